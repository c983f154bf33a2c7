#pragma once
// Shared first checks of the block decoders: the version, then a version word at all, then the
// length their shape demands. Nothing of a section changes before these pass.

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

// A block of one fixed length per version: the header, then exactly lengths[version] bytes.
template <size_t N>
BlockCodecError check_fixed_block(quint16 version, quint16 max_version, const QByteArray& data,
                                  const int (&lengths)[N])
{
    if (version > max_version || size_t(version) >= N)
        return BlockCodecError::UnknownVersion;
    if (BlockCodecError e = check_block_header(version, max_version, data); e != BlockCodecError::Ok)
        return e;
    return data.size() == lengths[version] ? BlockCodecError::Ok : BlockCodecError::BadContent;
}

// Whether a list block may end after its version word, and then holds no records.
enum class CountByte { optional, required };

// A list block of fixed-size records: the header, then the count byte and exactly that many
// records, counted before any capacity cap.
inline BlockCodecError check_fixed_records(quint16 version, quint16 max_version, const QByteArray& data,
                                           int record_length, CountByte count_byte = CountByte::optional)
{
    if (BlockCodecError e = check_block_header(version, max_version, data); e != BlockCodecError::Ok)
        return e;
    if (data.size() <= 2)
        return count_byte == CountByte::required ? BlockCodecError::BadContent : BlockCodecError::Ok;
    return data.size() == 3 + list_count_byte(data) * record_length ? BlockCodecError::Ok
                                                                     : BlockCodecError::BadContent;
}

// The same with a record length per version.
template <size_t N>
BlockCodecError check_fixed_records(quint16 version, quint16 max_version, const QByteArray& data,
                                    const int (&record_lengths)[N])
{
    if (version > max_version || size_t(version) >= N)
        return BlockCodecError::UnknownVersion;
    return check_fixed_records(version, max_version, data, record_lengths[version]);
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
