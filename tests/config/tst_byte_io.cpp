/*
 * Checks the single-byte text conversion and the little-endian byte reader and writer used by the
 * config code. to_8bit and from_8bit are tested as a Windows-1251 round trip, with '?' for
 * characters the code page lacks. write_name16 and read_name16 are tested as a fixed 16-byte name
 * field. ByteReader is tested for its failure flag on reads past the end, and ByteWriter for byte
 * order and fixed-width padding. QtTest runs each matching _data slot first to supply the rows for
 * the data-driven slots.
 */
#include <QtTest>

#include "config/byte_io.h"

class ByteIoTest : public QObject {
    Q_OBJECT
private slots:
    void names_use_windows_1251_data();
    void names_use_windows_1251();
    void unencodable_characters_become_question_marks_data();
    void unencodable_characters_become_question_marks();
    void name_field_is_zero_padded_and_cut_to_16_bytes_data();
    void name_field_is_zero_padded_and_cut_to_16_bytes();
    void reader_refuses_reads_past_the_end();
    void writer_puts_numbers_little_endian();
};

void ByteIoTest::names_use_windows_1251_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("latin") << QString("ZQ374 CH1") << QByteArray("ZQ374 CH1");
    QTest::newRow("cyrillic") << QString("Диспетчер")
                              << QByteArray::fromHex("C4E8F1EFE5F2F7E5F0");
    QTest::newRow("yo and ukrainian letters") << QString("Ёё Її Єє Ґґ")
                                              << QByteArray::fromHex("A8B820AFBF20AABA20A5B4");
    QTest::newRow("punctuation of the code page") << QString("№«»—…€")
                                                  << QByteArray::fromHex("B9ABBB9785 88");
    // A byte the code page leaves unassigned maps to the code point of the same value and back, so
    // such a byte survives a read and rewrite.
    QTest::newRow("unassigned byte 0x98 survives") << QString(QChar(0x98)) << QByteArray("\x98", 1);
    // Embedded zero bytes must not end the string in either direction; the explicit length 3 keeps
    // the zero inside the QByteArray.
    QTest::newRow("zero bytes kept") << QString("A") + QChar(0) + QString("B")
                                     << QByteArray("A\0B", 3);
}

void ByteIoTest::names_use_windows_1251()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Both directions are compared, so every row must be a lossless round trip.
    QCOMPARE(to_8bit(text), bytes);
    QCOMPARE(from_8bit(bytes), text);
}

void ByteIoTest::unencodable_characters_become_question_marks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("greek") << QString("αβ") << QByteArray("??");
    QTest::newRow("cjk between cyrillic") << QString("Я中Я") << QByteArray::fromHex("DF3FDF");
    // The emoji is one code point stored as two UTF-16 units, yet it must yield a single '?', so
    // conversion goes by code point rather than by unit.
    QTest::newRow("emoji is one character") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << QByteArray("a?b");
}

void ByteIoTest::unencodable_characters_become_question_marks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Only the encode direction is compared, since a '?' cannot decode back to the character it
    // replaced.
    QCOMPARE(to_8bit(text), bytes);
}

void ByteIoTest::name_field_is_zero_padded_and_cut_to_16_bytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("short") << QString("Канал 1")
                           << QByteArray::fromHex("CAE0EDE0EB2031000000000000000000");
    QTest::newRow("exactly 16 cyrillic") << QString("Ретранслятор-12А")
                                         << QByteArray::fromHex("D0E5F2F0E0EDF1EBFFF2EEF02D3132C0");
    // The 17th character is dropped, giving exactly the same 16 bytes as the row above.
    QTest::newRow("17 characters cut") << QString("Ретранслятор-12АБ")
                                       << QByteArray::fromHex("D0E5F2F0E0EDF1EBFFF2EEF02D3132C0");
    // An empty name still fills the whole field with sixteen zero bytes.
    QTest::newRow("empty") << QString() << QByteArray(16, '\0');
}

void ByteIoTest::name_field_is_zero_padded_and_cut_to_16_bytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    QByteArray out;
    ByteWriter w(out);
    // The field is always 16 bytes: 'Канал 1' is 7 characters, so 9 zero bytes follow it.
    write_name16(w, name);
    QCOMPARE(out, field);
    // A name from a file written on a Russian PC reads back with its padding.
    ByteReader r(field);
    const QString read = read_name16(r);
    // The reader keeps the zero padding as QChar(0) characters, so the string is 16 long;
    // stripping them must give the first 16 characters of the name.
    QCOMPARE(read.size(), 16);
    QCOMPARE(QString(read).remove(QChar(0)), name.left(16));
}

void ByteIoTest::reader_refuses_reads_past_the_end()
{
    const QByteArray data = QByteArray::fromHex("0102030405");
    ByteReader r(data);
    // Reads are little-endian: bytes 01 02 give 0x0201, then 03 04 05 give 0x050403, using up all
    // five bytes.
    QCOMPARE(r.u16(), quint16(0x0201));
    QCOMPARE(r.u24(), quint32(0x050403));
    QVERIFY(!r.failed());
    // A read past the end returns 0 and sets the failure flag instead of throwing.
    QCOMPARE(r.u8(), quint8(0));
    QVERIFY(r.failed());

    ByteReader r2(data, 3);
    // A four-byte read needs more bytes than remain after 3, so it fails and leaves nothing
    // remaining.
    QCOMPARE(r2.u32(), quint32(0));
    QVERIFY(r2.failed());
    QCOMPARE(r2.remaining(), 0);
    // After the failure bytes() returns empty, while at() still indexes the whole data, giving 0
    // for a negative index and 5 at index 4.
    QCOMPARE(r2.bytes(1), QByteArray());
    QCOMPARE(r2.at(-1), quint8(0));
    QCOMPARE(r2.at(4), quint8(5));

    ByteReader r3(data);
    // Skipping more bytes than exist also counts as a failure.
    r3.skip(6);
    QVERIFY(r3.failed());
    // A negative count is never readable.
    QVERIFY(!ByteReader(data).can_read(-1));
}

void ByteIoTest::writer_puts_numbers_little_endian()
{
    QByteArray out;
    ByteWriter w(out);
    // version(0x0102) is expected to give 02 00, keeping only the low byte in a two-byte field.
    w.version(0x0102);
    w.u16(0xABCD);
    // u24 writes the low three bytes 78 56 34 and drops 0x12.
    w.u24(0x12345678);
    w.u32(0x01020304);
    // fixed pads 'abc' with two spaces to width 5, and the next call cuts 'abcdef' to 'ab'.
    w.fixed("abc", 5, ' ');
    w.fixed("abcdef", 2, ' ');
    QCOMPARE(out, QByteArray::fromHex("0200CDAB785634040302016162632020 6162"));
}

QTEST_GUILESS_MAIN(ByteIoTest)
#include "tst_byte_io.moc"
