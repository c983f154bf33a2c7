/*
 * Implements the checked reader and the appending writer over one QByteArray, plus the
 * Windows-1251 text conversion used by name fields. ByteReader keeps a position and a sticky
 * failure flag: a read that does not fit returns 0 or an empty array and sets the flag, so a
 * decoder can read a whole record and test failed() once. ByteWriter only appends, low byte first,
 * and narrows each value to the width asked for. Text goes through one 128-entry table in both
 * directions.
 */
#include "config/byte_io.h"

#include <QHash>

quint8 ByteReader::at(int offset)
{
    // The position is not used or moved here; only the offset is checked against the data.
    if (offset < 0 || offset >= data_.size()) {
        failed_ = true;
        return 0;
    }
    return quint8(data_[offset]);
}

quint8 ByteReader::u8()
{
    if (!can_read(1)) {
        failed_ = true;
        return 0;
    }
    return quint8(data_[pos_++]);
}

quint16 ByteReader::u16()
{
    if (!can_read(2)) {
        failed_ = true;
        // Jumping to the end makes every later read fail as well, so a short field cannot be
        // followed by misaligned reads.
        pos_ = data_.size();
        return 0;
    }
    // Low byte first: the bytes 0x34 0x12 read as 0x1234.
    quint16 v = quint16(quint8(data_[pos_]) | (quint8(data_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
}

quint32 ByteReader::u24()
{
    if (!can_read(3)) {
        failed_ = true;
        pos_ = data_.size();
        return 0;
    }
    quint32 v = quint32(quint8(data_[pos_])) | (quint32(quint8(data_[pos_ + 1])) << 8) |
                (quint32(quint8(data_[pos_ + 2])) << 16);
    pos_ += 3;
    return v;
}

quint32 ByteReader::u32()
{
    if (!can_read(4)) {
        failed_ = true;
        pos_ = data_.size();
        return 0;
    }
    quint32 v = quint32(quint8(data_[pos_])) | (quint32(quint8(data_[pos_ + 1])) << 8) |
                (quint32(quint8(data_[pos_ + 2])) << 16) | (quint32(quint8(data_[pos_ + 3])) << 24);
    pos_ += 4;
    return v;
}

QByteArray ByteReader::bytes(int n)
{
    // A negative n fails as well, through can_read.
    if (!can_read(n)) {
        failed_ = true;
        pos_ = data_.size();
        return QByteArray();
    }
    QByteArray b = data_.mid(pos_, n);
    pos_ += n;
    return b;
}

void ByteReader::skip(int n)
{
    if (!can_read(n)) {
        failed_ = true;
        pos_ = data_.size();
        return;
    }
    pos_ += n;
}

void ByteWriter::version(quint16 v)
{
    out_.append(char(v & 0xFF));
    out_.append(char(0));
}

// Only the low 16 bits of v are kept: 0x12345 goes out as 0x45 0x23.
void ByteWriter::u16(quint32 v)
{
    out_.append(char(v & 0xFF));
    out_.append(char((v >> 8) & 0xFF));
}

void ByteWriter::u24(quint32 v)
{
    u16(v);
    out_.append(char((v >> 16) & 0xFF));
}

void ByteWriter::u32(quint32 v)
{
    // Two little-endian halves, so the four bytes come out lowest first.
    u16(v);
    u16(v >> 16);
}

void ByteWriter::fixed(const QByteArray& b, int width, char pad)
{
    // For example "ABC" at width 5 with pad '\0' gives "ABC\0\0"; a 20-byte input at width 16
    // keeps its first 16 bytes.
    QByteArray field = b.left(width);
    if (field.size() < width)
        field.append(QByteArray(width - field.size(), pad));
    out_.append(field);
}

namespace {

// Unicode of the bytes 0x80..0xFF in Windows-1251; 0x98 has no letter and maps to U+0098.
const quint16 cp1251_high[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const QHash<quint16, char>& cp1251_reverse()
{
    // Built on first use only; a function-local static is initialised once, even with concurrent
    // callers.
    static const QHash<quint16, char> table = [] {
        QHash<quint16, char> t;
        for (int i = 0; i < 128; ++i)
            t.insert(cp1251_high[i], char(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QByteArray to_8bit(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const QHash<quint16, char>& reverse = cp1251_reverse();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const ushort u = c.unicode();
        // ASCII passes through unchanged; only characters from 0x80 up need the table.
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        // A surrogate pair is one character that the code page cannot hold.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // For a surrogate pair the lookup still uses the high surrogate, which the table does not
        // hold, so the pair becomes a single '?'.
        auto it = reverse.constFind(u);
        out.append(it == reverse.constEnd() ? '?' : it.value());
    }
    return out;
}

QString from_8bit(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const quint8 b = quint8(ch);
        // Every byte becomes exactly one character, so the result has as many characters as there
        // were bytes and no input is rejected.
        out.append(QChar(b < 0x80 ? ushort(b) : cp1251_high[b - 0x80]));
    }
    return out;
}

void write_name16(ByteWriter& w, const QString& name)
{
    // Each character yields one byte, so at most the first 16 characters of a name are kept.
    w.fixed(to_8bit(name), 16, '\0');
}

QString read_name16(ByteReader& r)
{
    // Zero padding comes back as QChar(0) characters, which the contacts decoder strips; on a
    // block too short for 16 bytes the name is empty and the reader is marked failed.
    return from_8bit(r.bytes(16));
}
