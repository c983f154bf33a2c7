#pragma once
// Column widths remembered in the settings file. Each record's payload is a ColumnWidthBlob:
//
//   per column, in column order:
//   +0      u16 LE   key length n (no terminator)
//   +2      n        key, ASCII
//   +2+n    u16 LE   width in pixels (low 16 bits of the view's column width)
//
// The record around it (key as a QDataStream C string, then a qint32 payload length) follows the
// stream's byte order; the blob itself is little-endian whatever the stream says.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>
#include <QtGlobal>

class QDataStream;
class QTableView;

using ColumnWidthBlob = QByteArray;

// Widths read back are kept within these bounds, so a damaged file cannot hide or blow up a column.
constexpr int min_column_width = 5;
constexpr int max_column_width = 1024;

// One blob entry per key, in order; widths beyond the list count as 0.
ColumnWidthBlob make_column_width_blob(const QList<QByteArray>& keys, const QVector<int>& widths);

// The (column, clamped width) pairs that a blob assigns, in stored order. Parsing stops at a cut-off
// entry; keys that match no column are skipped.
QVector<QPair<int, quint16>> parse_column_width_blob(const ColumnWidthBlob& blob,
                                                     const QList<QByteArray>& keys);

// Writes one settings record: record_key, the blob length, the blob of the view's current widths.
// True when the stream is still Ok.
bool save_column_widths(QDataStream& stream, const char* record_key, const QList<QByteArray>& keys,
                        const QTableView* view);

// Reads a payload of `length` bytes and applies its widths to column_widths and the view (either may
// be missing). False, with nothing applied, when the payload cannot be read whole or the length is
// negative; true otherwise, whatever the payload holds.
bool restore_column_widths(QDataStream& stream, int length, const QList<QByteArray>& keys,
                           QVector<quint16>* column_widths, QTableView* view);
