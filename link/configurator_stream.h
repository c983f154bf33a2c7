#pragma once
// Configurator request streams: the records that reach the radio's configuration store and the
// 256-byte chunks that carry them (write-chunk command out, read-chunk command back).
//
// Record, little-endian:
//   0  2  type (ConfiguratorRecordType going out, ConfiguratorAnswerType coming back)
//   2  3  body length in bytes (24-bit)
//   5  n  body
// FF FF where the next type would begin ends a stream; no length follows it.

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include "link/link_frames.h"

// Requests, sent by the configurator.
enum class ConfiguratorRecordType : quint16 {
    structure_request = 1,       // body: one byte, structure_request_value
    write_common = 2,            // body: 16-bit block number, block bytes
    read_common = 3,             // body: 16-bit block number, 16-bit block version
    save_to_flash = 4,           // empty
    result_request = 5,          // empty
    write_vhf = 6,
    read_vhf = 7,
    write_uhf = 8,
    read_uhf = 9,
    write_factory_vhf = 10,      // never sent here; named in result messages
    write_factory_uhf = 11,
    write_individual = 16,
    read_individual = 17,
};

// Answers, sent by the radio.
enum class ConfiguratorAnswerType : quint16 {
    structure = 1,        // format, band code, block items
    common_data = 2,      // 16-bit block number, block bytes
    result = 3,           // exactly result_body_size bytes
    vhf_data = 4,
    uhf_data = 5,
    individual_data = 16,
};

// 32-bit result code of a result record.
enum class ConfiguratorResult : quint32 {
    success = 0,
    unknown_block_version = 1,
    configurator_too_big = 2,
    flash_write_error = 3,
    unknown_operation = 4,
    unknown_block_command = 5,
    malformed_command = 6,
    unknown_block_number = 7,
    wrong_block_length = 8,
    buffer_overflow = 9,
    model_mismatch = 10,
    command_mismatch = 11,
};

constexpr quint16 record_type_value(ConfiguratorRecordType t) { return static_cast<quint16>(t); }
constexpr quint16 answer_type_value(ConfiguratorAnswerType t) { return static_cast<quint16>(t); }
constexpr quint32 result_value(ConfiguratorResult r) { return static_cast<quint32>(r); }

namespace configurator_stream {
constexpr int chunk_size = link_frame::chunk_size;
constexpr int header_size = 5;
constexpr quint16 end_marker = 0xFFFF;
constexpr char pad_byte = char(0xFF);
// The radio takes no longer request stream.
constexpr int max_stream_size = 0xFFFF00;
// Answer chunks are numbered 0..last_read_chunk; a stream without its end by then is refused.
constexpr int last_read_chunk = 0xFFFE;
constexpr int max_record_length = 0xFFFFFF;
// Result body: 32-bit result code, 16-bit request type, 16-bit block number.
constexpr int result_body_size = 8;
// The one structure request this configurator sends.
constexpr quint8 structure_request_value = 2;
}  // namespace configurator_stream

// Appends one record; a body longer than the 24-bit length field can tell is cut to it.
void append_record(QByteArray& stream, quint16 type, const QByteArray& body = QByteArray());
// The result request that closes every request stream (05 00 00 00 00).
void append_result_request(QByteArray& stream);

// Number of chunks that carry `stream_size` bytes. The padding of the last chunk must give at
// least two 0xFF bytes after the last record, so a stream that fills its last chunk, or leaves
// only one byte of it, gets one more chunk of 0xFF.
int stream_chunk_count(int stream_size);
// Chunk `number` of the stream: its 256 bytes from number * 256, padded with 0xFF.
QByteArray stream_chunk(const QByteArray& stream, int number);

// Appends one received chunk to an answer stream; true when the end marker was reached (then
// the marker and what follows it in the chunk are not appended). The stream holds whole records
// and at most one incomplete record at its end; its record boundaries are found again from its
// start for every chunk. Bodies are taken as they come, 0xFF bytes included.
bool append_stream_chunk(QByteArray& stream, const QByteArray& chunk);

struct ConfiguratorRecord {
    quint16 type = 0;
    QByteArray body;
};

// The records of an answer stream up to its end marker; a record that runs past the end of the
// stream ends the reading. Records of every type are returned; each reader skips what it does
// not know.
QVector<ConfiguratorRecord> read_answer_records(const QByteArray& stream);

// A result record's body, when the record is one (type 3 with exactly 8 body bytes).
struct ConfiguratorResultRecord {
    quint32 result = 0;
    quint16 request_type = 0;
    quint16 block = 0;
};
bool parse_result_record(const ConfiguratorRecord& record, ConfiguratorResultRecord& out);
