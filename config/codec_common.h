#pragma once
// Shared first checks of every block decoder: the version, then a version word at all.

#include "config/config_image.h"

#include <QByteArray>

inline BlockCodecError check_block_header(quint16 version, quint16 max_version, const QByteArray& data)
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    if (data.size() < 2)
        return BlockCodecError::BadContent;
    return BlockCodecError::Ok;
}

// Byte 2 of a list block (its count), 0 when the block ends after its version word.
inline int list_count_byte(const QByteArray& data)
{
    return data.size() > 2 ? quint8(data[2]) : 0;
}
