#pragma once
// Frames of the serial link: '~'-delimited, with 'e' as the escape byte and a CRC-16/XMODEM
// behind the content. Both sides of the link (the protocol object and the simulated radio of the
// tests) build and cut frames with these routines only.
//
// Data frame on the wire (offsets of the unescaped content):
//   -       1  0x7E start delimiter
//   0..1    2  product letters "ZQ", never escaped
//   2       1  command byte
//   3..     n  arguments, little-endian
//   n+3..4  2  CRC-16 of content 0..n+2, low byte first
//   -       1  0x7E end delimiter
// Every command, argument and CRC byte equal to 0x7E or 0x65 goes out behind an extra 0x65.
// The identity request has "IDID" in place of letters and command; its answer begins "ID".

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

namespace link_frame {
constexpr char delimiter = 0x7E;
constexpr char escape = 0x65;
// The receive thread drops a frame buffer that grows past this many raw bytes.
constexpr int max_raw_bytes = 2000;
// Content (letters to CRC) of one frame is collected in this many bytes; fuller frames are lost.
constexpr int content_capacity = 500;
constexpr int crc_size = 2;
// Data bytes of one chunk of the configurator streams (commands 28 and 29).
constexpr int chunk_size = 256;
}  // namespace link_frame

using CrcTable = quint16[256];

// Entry i: the CRC register after shifting i, placed in the high byte, through eight steps.
void build_crc_table(CrcTable& table);
// CRC-16/XMODEM (poly 0x1021, init 0, not reflected) of the first `length` bytes of `bytes`;
// a length beyond the data stops at its end.
quint16 crc16_with_table(const CrcTable& table, const QByteArray& bytes, int length);

void append_escaped(QByteArray& out, char byte);
// A whole frame: delimiter, `letters` as they are, `body` escaped, `crc` escaped (low byte
// first), delimiter. `crc` is taken as given so that a test peer can send a damaged frame.
QByteArray encode_frame(const QByteArray& letters, const QByteArray& body, quint16 crc);
// A frame whose CRC covers `letters` followed by `body`.
QByteArray build_frame(const CrcTable& table, const QByteArray& letters, const QByteArray& body);

// The unescaped content (CRC included) of every frame that ends in `raw`, in order. A frame
// whose content does not fit `content_capacity` is dropped whole.
QVector<QByteArray> frame_contents(const QByteArray& raw);
// The last two content bytes are the CRC of the bytes before them.
bool frame_crc_ok(const CrcTable& table, const QByteArray& content);

// Cuts a byte stream into raw frames as they arrive in pieces: each frame keeps its escape
// bytes and its end delimiter, without the start delimiter. Bytes between frames and repeated
// delimiters are skipped.
class FrameCollector {
public:
    QByteArray frame;     // raw bytes of the frame being collected
    bool in_frame = false;
    char last_byte = 0;   // for the escape rule; 0 after an escaped 'e'

    // Calls sink(const QByteArray& raw_frame) for each frame completed by `bytes`.
    template <class Sink>
    void feed(const QByteArray& bytes, Sink&& sink)
    {
        for (const char b : bytes) {
            if (b == link_frame::delimiter) {
                if (!in_frame) {
                    // between frames: nothing stored
                } else if (last_byte == link_frame::escape) {
                    frame.append(b);
                } else {
                    in_frame = false;
                    frame.append(b);
                    sink(static_cast<const QByteArray&>(frame));
                    frame.clear();
                }
                last_byte = b;
            } else {
                in_frame = true;
                frame.append(b);
                // "ee" is a literal 'e' that escapes nothing after it.
                last_byte = (last_byte == link_frame::escape && b == link_frame::escape) ? char(0) : b;
            }
            if (frame.size() > link_frame::max_raw_bytes)
                frame.clear();
        }
    }

    void clear()
    {
        frame.clear();
        in_frame = false;
        last_byte = 0;
    }
};
