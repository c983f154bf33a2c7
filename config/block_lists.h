#pragma once
// The sixteen device blocks as they travel between the codec, the configuration file and the
// radio: one byte array per block number when read, one {version, bytes} pair when written.

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// One byte array per block number; an empty array means the block is absent.
using BlockDataList = QVector<QByteArray>;

struct EncodedBlock {
    quint16 version = 0;
    QByteArray data;  // empty: the block was not encoded
};

// Sixteen entries, indexed by block number.
using EncodedBlockList = QVector<EncodedBlock>;
