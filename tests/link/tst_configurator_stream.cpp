/*
 * Checks the record stream the configurator exchanges with the radio: requests built as records,
 * streams cut into 256-byte chunks padded with 0xFF, answer chunks joined until the end marker,
 * answer records read back, and result records parsed. The helpers build records with
 * append_record, a header followed by its body, and answer_stream adds the end marker and padding
 * as the radio does. The data rows give the exact bytes or sizes expected. The reassembly test
 * also reads the joined stream back into records and compares them with the records that were
 * sent.
 */
#include <QtTest>

#include "link/configurator_stream.h"

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray record(quint16 type, const QByteArray& body)
{
    // Builds a single record through the same append_record the code under test uses, so rows can
    // state expected bytes against it.
    QByteArray r;
    append_record(r, type, body);
    return r;
}

// A record of `total` bytes in all (header included), its body counting up from `seed`.
QByteArray record_of_size(quint16 type, int total, int seed = 0)
{
    QByteArray body;
    // For example, with total 20 the body has 20 minus the header size bytes, seed, seed+1 and so
    // on, wrapping at 256.
    for (int i = 0; i < total - configurator_stream::header_size; ++i)
        body.append(char((seed + i) & 0xFF));
    return record(type, body);
}

QByteArray result_of(quint32 code, quint16 type, quint16 block)
{
    QByteArray body;
    // The 8-byte body: the 4-byte code low byte first, then the request type and the block, two
    // bytes each, low byte first.
    for (int i = 0; i < 4; ++i)
        body.append(char((code >> (8 * i)) & 0xFF));
    body.append(char(type & 0xFF)).append(char(type >> 8));
    body.append(char(block & 0xFF)).append(char(block >> 8));
    return record(3, body);
}

// As the radio sends it: the records, the end marker, 0xFF up to whole chunks.
QByteArray answer_stream(const QByteArray& records)
{
    QByteArray s = records + hex("ffff");
    // Rounds up to whole 256-byte chunks: a 13-byte result plus the 2-byte marker makes 15 bytes,
    // padded to 256.
    const int whole = (s.size() + 255) / 256 * 256;
    return s + QByteArray(whole - s.size(), char(0xFF));
}

}  // namespace

class ConfiguratorStreamTest : public QObject {
    Q_OBJECT
private slots:
    void builds_request_records_data();
    void builds_request_records();
    void cuts_streams_into_padded_chunks_data();
    void cuts_streams_into_padded_chunks();
    void reassembles_answer_streams_chunk_by_chunk_data();
    void reassembles_answer_streams_chunk_by_chunk();
    void reads_answer_records_data();
    void reads_answer_records();
    void takes_result_records_of_exactly_eight_bytes_data();
    void takes_result_records_of_exactly_eight_bytes();
};

void ConfiguratorStreamTest::builds_request_records_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("expected");
    QByteArray s;
    append_result_request(s);
    QTest::newRow("result request") << s << hex("0500000000");
    s = record(1, QByteArray(1, char(configurator_stream::structure_request_value)));
    append_result_request(s);
    // The structure request is followed in the same stream by the result request, and the two
    // records are compared as a pair.
    QTest::newRow("structure request") << s << hex("010001000002" "0500000000");
    // The encoding is the type in two bytes, the body length in three, both low byte first, then
    // the body; here type 9, length 4, then the 4-byte body.
    QTest::newRow("read of block 4, version 2, UHF") << record(9, hex("04000200")) << hex("090004000004000200");
    QTest::newRow("write of block 258") << record(16, hex("0201aabbcc")) << hex("100005000002" "01aabbcc");
    QTest::newRow("save to flash") << record(4, QByteArray()) << hex("0400000000");
    // Only the 5-byte header is kept: length 0x012345 appears as 45 23 01 after type 02 00.
    QTest::newRow("24-bit length") << record(2, QByteArray(0x012345, 'x')).left(5) << hex("0200452301");
}

void ConfiguratorStreamTest::builds_request_records()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so a failure shows which byte differs.
    QCOMPARE(stream.toHex(' '), expected.toHex(' '));
}

void ConfiguratorStreamTest::cuts_streams_into_padded_chunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunks");
    QTest::newRow("empty: one chunk of 0xFF") << 0 << 1;
    QTest::newRow("1 byte") << 1 << 1;
    // These rows need room for two 0xFF bytes after the data: 254 + 2 = 256 fits one chunk, 255 +
    // 2 = 257 needs a second, and 510 + 2 = 512 fills exactly two.
    QTest::newRow("254: two padding bytes") << 254 << 1;
    QTest::newRow("255: one padding byte needs another chunk") << 255 << 2;
    QTest::newRow("256: full chunk needs another") << 256 << 2;
    QTest::newRow("257") << 257 << 2;
    QTest::newRow("510") << 510 << 2;
    QTest::newRow("511") << 511 << 3;
    QTest::newRow("512") << 512 << 3;
    QTest::newRow("513: last chunk one data byte") << 513 << 3;
}

void ConfiguratorStreamTest::cuts_streams_into_padded_chunks()
{
    QFETCH(int, size);
    QFETCH(int, chunks);
    QByteArray stream;
    for (int i = 0; i < size; ++i)
        stream.append(char(i * 7 + 1));
    QCOMPARE(stream_chunk_count(size), chunks);
    QByteArray joined;
    for (int n = 0; n < chunks; ++n) {
        const QByteArray chunk = stream_chunk(stream, n);
        QCOMPARE(chunk.size(), 256);
        joined += chunk;
    }
    // The data, then nothing but 0xFF: at least two bytes of it, and no chunk more than needed.
    QCOMPARE(joined.left(size), stream);
    const QByteArray padding = joined.mid(size);
    QCOMPARE(padding, QByteArray(padding.size(), char(0xFF)));
    QVERIFY(padding.size() >= 2);
    // Padding is at most 257 bytes, so a stream never takes a whole extra chunk beyond the one its
    // two padding bytes need.
    QVERIFY(padding.size() - 256 < 2);
}

void ConfiguratorStreamTest::reassembles_answer_streams_chunk_by_chunk_data()
{
    // `bytes` as they come in chunks; the end must be reported with chunk `end_chunk` (-1: never)
    // and the stream must then hold `kept` bytes, the records first.
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("end_chunk");
    QTest::addColumn<int>("kept");

    const QByteArray result = result_of(0, 3, 1);
    auto row = [](const char* name, const QByteArray& records, int end_chunk, int kept) {
        // Each plain row feeds the bytes exactly as answer_stream builds them, and `kept` is
        // counted in bytes of the joined stream.
        QTest::newRow(name) << records << answer_stream(records) << end_chunk << kept;
    };
    row("end marker alone", QByteArray(), 0, 0);
    row("one result record", result, 0, 13);
    for (int k = 1; k <= 4; ++k) {
        // The result record starts at byte 256-k, so k bytes of its 5-byte header are in chunk 0
        // and the rest in chunk 1; kept is 256-k+13.
        const QByteArray records = record_of_size(2, 256 - k) + result;
        QTest::newRow(qPrintable(QString("result header split after %1 bytes").arg(k)))
            << records << answer_stream(records) << 1 << records.size();
    }
    // 256 + 13 = 269: the first record fills chunk 0 and the result with its marker ends in chunk
    // 1.
    row("record ends with the chunk", record_of_size(2, 256) + result, 1, 269);
    row("end marker at a chunk start", record_of_size(2, 256), 1, 256);
    // The first marker byte stays, and the first four bytes of the next chunk come with it.
    row("end marker split over two chunks", record_of_size(2, 255), 1, 260);
    // 100 + 154 = 254 bytes, so the marker takes the last two bytes of chunk 0 and no second chunk
    // is read.
    row("two records end one byte before the chunk", record_of_size(2, 100) + record_of_size(4, 154), 0, 254);
    // The body of 300 0xFF bytes must be taken by its length, not as a marker: 5 + 300 + 13 = 318.
    row("FF FF inside a body", record(2, QByteArray(300, char(0xFF))) + result, 1, 318);
    // The body's 0xFF run starts at byte 5 + 251 = 256, the first byte of chunk 1; kept is 5 + 291
    // + 13 = 309.
    row("FF FF at a chunk start inside a body", record(2, QByteArray(251, 'a') + QByteArray(40, char(0xFF))) + result,
        1, 309);
    // 705 + 13 = 718 bytes plus the marker stays under 768, so the end comes with chunk 2.
    row("body over three chunks", record_of_size(16, 705) + result, 2, 718);
    // Three headers with 0, 0 and 8 body bytes: 5 + 5 + 13 = 23.
    row("empty bodies", record(2, QByteArray()) + record(3, QByteArray()) + result, 0, 23);

    // A header that promises more than ever comes: every byte is kept, the end never found.
    const QByteArray endless = hex("0200ffffff") + QByteArray(3 * 256 - 5, char(0xFF));
    QTest::newRow("length beyond the stream") << endless << endless << -1 << endless.size();
}

void ConfiguratorStreamTest::reassembles_answer_streams_chunk_by_chunk()
{
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, bytes);
    QFETCH(int, end_chunk);
    QFETCH(int, kept);
    // Every row must be whole chunks, since the loop feeds exactly 256 bytes at a time.
    QCOMPARE(bytes.size() % 256, 0);
    QByteArray stream;
    int ended_at = -1;
    for (int n = 0; n < bytes.size() / 256; ++n) {
        // Stops at the first chunk that reports the end; with -1 every chunk was fed without an
        // end.
        if (append_stream_chunk(stream, bytes.mid(n * 256, 256))) {
            ended_at = n;
            break;
        }
    }
    QCOMPARE(ended_at, end_chunk);
    QCOMPARE(stream.size(), kept);
    // Only the record part is compared, since a split marker can leave extra bytes after it, as
    // the 260 row does.
    QCOMPARE(stream.left(records.size()).toHex(), records.toHex());
    // The stream reads as the records that were sent.
    const QVector<ConfiguratorRecord> got = read_answer_records(stream);
    // The records are read from a stream ending in a marker, so both sides stop at the same place.
    const QVector<ConfiguratorRecord> sent = read_answer_records(records + hex("ffff"));
    QCOMPARE(got.size(), sent.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].type, sent[i].type);
        QCOMPARE(got[i].body, sent[i].body);
    }
}

void ConfiguratorStreamTest::reads_answer_records_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("empty") << QByteArray() << QList<int>() << QList<int>();
    // Reading stops at the marker, so the type 3 record after it is not returned.
    QTest::newRow("stops at the end marker") << hex("0200020000aabb" "ffff" "0300000000") << QList<int>{2}
                                             << QList<int>{2};
    QTest::newRow("ends without a marker") << hex("0200010000aa" "1000000000") << QList<int>{2, 16}
                                           << QList<int>{1, 0};
    // The second header promises 5 body bytes but only 2 follow, so reading ends with the first
    // record.
    QTest::newRow("record overrunning the stream ends it") << hex("0200010000aa" "0200050000aabb")
                                                           << QList<int>{2} << QList<int>{1};
    // Fewer bytes than a header after the last record are dropped, not read as a record.
    QTest::newRow("fewer than five bytes left") << hex("0200000000" "0300") << QList<int>{2} << QList<int>{0};
    QTest::newRow("one byte left") << hex("0200000000" "03") << QList<int>{2} << QList<int>{0};
    QTest::newRow("unknown types are read too") << hex("7700010000ee" "0300000000") << QList<int>{0x77, 3}
                                                << QList<int>{1, 0};
    // The body is read by its length of 3, so its two 0xFF bytes are data, and the marker after it
    // ends the stream.
    QTest::newRow("FF FF in a body is data") << hex("020003000001ffff" "ffff") << QList<int>{2} << QList<int>{3};
}

void ConfiguratorStreamTest::reads_answer_records()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, lengths);
    const QVector<ConfiguratorRecord> got = read_answer_records(stream);
    QList<int> got_types, got_lengths;
    for (const ConfiguratorRecord& r : got) {
        got_types << r.type;
        got_lengths << r.body.size();
    }
    QCOMPARE(got_types, types);
    QCOMPARE(got_lengths, lengths);
}

void ConfiguratorStreamTest::takes_result_records_of_exactly_eight_bytes_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<quint32>("result");
    QTest::addColumn<int>("request_type");
    QTest::addColumn<int>("block");
    // For example, code 0x0A0B0C0D comes back whole, along with type 7 and block 0x0102.
    QTest::newRow("result") << result_of(0x0A0B0C0D, 7, 0x0102) << true << quint32(0x0A0B0C0D) << 7 << 0x0102;
    // A type 3 record whose body is not exactly 8 bytes is not taken as a result, and neither is
    // an 8-byte record of another type.
    QTest::newRow("seven bytes skipped") << hex("03000700000000000001000100") << false << quint32(0) << 0 << 0;
    QTest::newRow("nine bytes skipped") << hex("0300090000000000000100010000") << false << quint32(0) << 0 << 0;
    QTest::newRow("other type") << hex("02000800000000000001000100") << false << quint32(0) << 0 << 0;
}

void ConfiguratorStreamTest::takes_result_records_of_exactly_eight_bytes()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, taken);
    QFETCH(quint32, result);
    QFETCH(int, request_type);
    QFETCH(int, block);
    const QVector<ConfiguratorRecord> records = read_answer_records(stream);
    // Each row holds exactly one record, so the parse is checked on that record alone.
    QCOMPARE(records.size(), 1);
    ConfiguratorResultRecord r;
    QCOMPARE(parse_result_record(records[0], r), taken);
    // The fields are checked only for taken records; what a rejected parse leaves in `r` is not
    // tested.
    if (taken) {
        QCOMPARE(r.result, result);
        QCOMPARE(int(r.request_type), request_type);
        QCOMPARE(int(r.block), block);
    }
}

QTEST_GUILESS_MAIN(ConfiguratorStreamTest)
#include "tst_configurator_stream.moc"
