/*
 * Builds request streams of typed, length-prefixed records, cuts them into fixed-size chunks
 * padded with 0xFF, and rebuilds answer streams chunk by chunk before splitting them back into
 * records. The sender calls append_record for each request, closes the stream with
 * append_result_request, then sends stream_chunk for each number below stream_chunk_count. The
 * receiver feeds each chunk to append_stream_chunk until it returns true, then passes the stream
 * to read_answer_records and checks result records with parse_result_record.
 */
#include "link/configurator_stream.h"

#include "config/byte_io.h"

using namespace configurator_stream;

namespace {

bool end_marker_at(const QByteArray& bytes, qint64 pos)
{
    // Both bytes must lie inside `bytes`, so a single trailing 0xFF is not a marker; in a chunk it
    // is kept as a one-byte partial header instead.
    return pos >= 0 && pos + 1 < bytes.size() && quint8(bytes[int(pos)]) == 0xFF &&
           quint8(bytes[int(pos + 1)]) == 0xFF;
}

// Body length of the whole header that starts at `pos`.
qint64 record_length(const QByteArray& bytes, qint64 pos)
{
    // Skips the 2 type bytes and reads the 24-bit length; the caller must make sure all five
    // header bytes are present.
    ByteReader r(bytes, int(pos) + 2);
    return r.u24();
}

}  // namespace

void append_record(QByteArray& stream, quint16 type, const QByteArray& body)
{
    // The body is cut to the longest length the field can hold, so the written length always
    // matches the bytes that follow.
    const int length = qMin(body.size(), max_record_length);
    ByteWriter w(stream);
    w.u16(type);
    w.u24(quint32(length));
    w.bytes(body.left(length));
}

void append_result_request(QByteArray& stream)
{
    append_record(stream, record_type_value(ConfiguratorRecordType::result_request));
}

int stream_chunk_count(int stream_size)
{
    // With 256-byte chunks, 300 bytes give 1 whole chunk and 44 left over, so 2 chunks. 256 bytes
    // leave 0 left over, so 2, the second all 0xFF. 255 bytes leave 255, so 2. 0 bytes give 1
    // chunk of padding only.
    const int size = qMax(0, stream_size);
    const int whole = size / chunk_size;
    const int rest = size % chunk_size;
    if (rest == 0 || rest == chunk_size - 1)
        return whole + (rest == 0 ? 1 : 2);
    return whole + 1;
}

QByteArray stream_chunk(const QByteArray& stream, int number)
{
    // A negative number reads as chunk 0, and a chunk that starts past the end of the stream is
    // all padding.
    const qint64 offset = qint64(qMax(0, number)) * chunk_size;
    QByteArray chunk = offset < stream.size() ? stream.mid(int(offset), chunk_size) : QByteArray();
    chunk.append(QByteArray(chunk_size - chunk.size(), pad_byte));
    return chunk;
}

bool append_stream_chunk(QByteArray& stream, const QByteArray& chunk)
{
    // Where the stream stands: at a boundary, inside a header of `header_part` bytes, or owing
    // `owed` body bytes of its last record.
    const qint64 size = stream.size();
    qint64 pos = 0;
    qint64 owed = 0;
    int header_part = 0;
    // Walks whole records from the start of the stream to find where the last one stops.
    while (pos < size) {
        const qint64 left = size - pos;
        if (end_marker_at(stream, pos))
            return true;
        if (left < header_size) {
            header_part = int(left);
            break;
        }
        // This is where the next record starts; when it lies past `size`, that many body bytes are
        // still owed.
        const qint64 next = pos + header_size + record_length(stream, pos);
        if (next > size) {
            owed = next - size;
            break;
        }
        pos = next;
    }

    const int n = chunk.size();
    int c = 0;
    // A header cut by the previous chunk is finished first, since its type and length are only
    // known once all five bytes are in.
    if (header_part > 0) {
        const int missing = header_size - header_part;
        c = qMin(missing, n);
        stream.append(chunk.left(c));
        if (c < missing)
            return false;
        const qint64 start = stream.size() - header_size;
        if (end_marker_at(stream, start))
            return true;
        owed = record_length(stream, start);
    }
    for (;;) {
        if (owed > 0) {
            // Body bytes are copied unread, so 0xFF inside a body is never taken for the marker.
            const int take = int(qMin<qint64>(owed, n - c));
            stream.append(chunk.mid(c, take));
            c += take;
            owed -= take;
            if (owed > 0)
                return false;
        }
        const int left = n - c;
        if (left == 0)
            return false;
        // The marker is only looked for where a new record would begin.
        if (end_marker_at(chunk, c))
            return true;
        if (left < header_size) {
            stream.append(chunk.mid(c, left));
            return false;
        }
        stream.append(chunk.mid(c, header_size));
        // A zero-length record leaves nothing owed, so the loop goes straight on to the next
        // header.
        owed = record_length(chunk, c);
        c += header_size;
    }
}

QVector<ConfiguratorRecord> read_answer_records(const QByteArray& stream)
{
    QVector<ConfiguratorRecord> records;
    ByteReader r(stream);
    // At least the two type bytes are needed to go on; fewer bytes at the end end the list.
    while (r.remaining() >= 2) {
        const int start = r.pos();
        const quint16 type = r.u16();
        if (type == end_marker || r.remaining() < header_size - 2)
            break;
        const quint32 length = r.u24();
        // A body cut short ends the reading; the records before it are still returned.
        if (qint64(length) > r.remaining())
            break;
        records.append({type, stream.mid(start + header_size, int(length))});
        r.skip(int(length));
    }
    return records;
}

bool parse_result_record(const ConfiguratorRecord& record, ConfiguratorResultRecord& out)
{
    // Any other type or body size leaves `out` untouched and returns false.
    if (record.type != answer_type_value(ConfiguratorAnswerType::result) ||
        record.body.size() != result_body_size)
        return false;
    ByteReader r(record.body);
    out.result = r.u32();
    out.request_type = r.u16();
    out.block = r.u16();
    return true;
}
