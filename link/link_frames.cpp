/*
 * Builds and cuts the link frames: a table-driven CRC-16, an encoder that escapes body and CRC
 * bytes, a decoder that strips delimiters and escapes, and a CRC check on the decoded content. The
 * table must be filled by build_crc_table before the CRC, build and check routines read it.
 */
#include "link/link_frames.h"

#include <array>

namespace {
constexpr quint16 crc_polynomial = 0x1021;
}

void build_crc_table(CrcTable& table)
{
    for (int i = 0; i < 256; ++i) {
        // Byte i starts in the high byte; each of the eight steps shifts left and XORs the
        // polynomial when the top bit was set.
        quint16 reg = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 0x8000) ? quint16((reg << 1) ^ crc_polynomial) : quint16(reg << 1);
        table[i] = reg;
    }
}

quint16 crc16_with_table(const CrcTable& table, const QByteArray& bytes, int length)
{
    // A negative length covers no bytes and gives CRC 0.
    const int n = qBound(0, length, bytes.size());
    quint16 reg = 0;
    for (int i = 0; i < n; ++i) {
        const quint8 b = static_cast<quint8>(bytes.at(i));
        // The table entry for the high byte XOR the next byte does eight bit steps at once.
        reg = quint16((reg << 8) ^ table[((reg >> 8) ^ b) & 0xFF]);
    }
    return reg;
}

void append_escaped(QByteArray& out, char byte)
{
    if (byte == link_frame::delimiter || byte == link_frame::escape)
        out.append(link_frame::escape);
    out.append(byte);
}

QByteArray encode_frame(const QByteArray& letters, const QByteArray& body, quint16 crc)
{
    QByteArray out;
    // Reserves for the worst case: every body and CRC byte escaped, plus the two delimiters.
    out.reserve(letters.size() + 2 * (body.size() + link_frame::crc_size) + 2);
    out.append(link_frame::delimiter);
    out.append(letters);
    for (const char b : body)
        append_escaped(out, b);
    append_escaped(out, char(crc & 0xFF));
    append_escaped(out, char(crc >> 8));
    out.append(link_frame::delimiter);
    return out;
}

QByteArray build_frame(const CrcTable& table, const QByteArray& letters, const QByteArray& body)
{
    // The CRC covers the letters too, although they go out unescaped.
    const QByteArray covered = letters + body;
    return encode_frame(letters, body, crc16_with_table(table, covered, covered.size()));
}

QVector<QByteArray> frame_contents(const QByteArray& raw)
{
    QVector<QByteArray> frames;
    std::array<char, link_frame::content_capacity> content;
    int count = 0;
    bool inside = false;
    bool escaped = false;
    bool overflow = false;
    for (const char b : raw) {
        if (!inside) {
            if (b == link_frame::delimiter)
                continue;
            inside = true;
            count = 0;
            overflow = false;
            // An escape as the first content byte makes the next byte, even a delimiter, literal
            // content.
            escaped = b == link_frame::escape;
            if (!escaped)
                content[count++] = b;
            continue;
        }
        if (!escaped && b == link_frame::escape) {
            escaped = true;
            continue;
        }
        if (!escaped && b == link_frame::delimiter) {
            // Frames over capacity are lost whole; their tail is never taken as a frame.
            if (!overflow)
                frames.append(QByteArray(content.data(), count));
            inside = false;
            count = 0;
            continue;
        }
        escaped = false;
        content[count++] = b;
        // Wrapping count to 0 keeps writes inside the array, and the overflow flag then drops the
        // frame.
        if (count == link_frame::content_capacity) {
            count = 0;
            overflow = true;
        }
    }
    return frames;
}

bool frame_crc_ok(const CrcTable& table, const QByteArray& content)
{
    const int n = content.size();
    if (n < link_frame::crc_size + 1)
        return false;
    // The CRC is read low byte first.
    const quint16 carried = quint16(quint8(content.at(n - 2)) | (quint8(content.at(n - 1)) << 8));
    return crc16_with_table(table, content, n - link_frame::crc_size) == carried;
}
