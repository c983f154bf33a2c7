#pragma once
// Shared first checks of every block decoder: the version, then a version word at all.

#include "config/config_image.h"

#include "config/byte_io.h"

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

// The checks of a list block whose records vary in length, made before anything changes: the
// header, a count within the capacity, and every record inside the block. `skip_one` moves past
// one record and returns false when it does not fit (or its own counts are too high).
template <typename SkipOne>
BlockCodecError check_variable_records(quint16 version, quint16 max_version, const QByteArray& data, int capacity,
                                       SkipOne skip_one)
{
    if (BlockCodecError e = check_block_header(version, max_version, data); e != BlockCodecError::Ok)
        return e;
    const int n = list_count_byte(data);
    if (n > capacity)
        return BlockCodecError::BadContent;
    ByteReader walk(data, 3);
    for (int i = 0; i < n; ++i)
        if (!skip_one(walk))
            return BlockCodecError::BadContent;
    return BlockCodecError::Ok;
}
