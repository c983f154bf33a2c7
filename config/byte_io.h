#pragma once
// Bounds-checked little-endian access to block bytes. Every codec reads and writes through these;
// a read past the end yields 0 and marks the reader as failed instead of touching foreign memory.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class ByteReader {
public:
    explicit ByteReader(const QByteArray& data, int pos = 0) : data_(data), pos_(pos) {}

    int size() const { return data_.size(); }
    int pos() const { return pos_; }
    int remaining() const { return pos_ >= data_.size() ? 0 : data_.size() - pos_; }
    bool can_read(int n) const { return n >= 0 && pos_ >= 0 && n <= remaining(); }
    bool failed() const { return failed_; }

    // Byte at an absolute offset, without moving; 0 (and failed) outside the data.
    quint8 at(int offset);

    quint8 u8();
    quint16 u16();
    quint32 u24();
    quint32 u32();
    QByteArray bytes(int n);
    void skip(int n);
    void seek(int pos) { pos_ = pos; }

private:
    const QByteArray& data_;
    int pos_;
    bool failed_ = false;
};

class ByteWriter {
public:
    explicit ByteWriter(QByteArray& out) : out_(out) {}

    // Block versions go out as their low byte followed by 0.
    void version(quint16 v);
    void u8(quint32 v) { out_.append(char(v & 0xFF)); }
    void u16(quint32 v);
    void u24(quint32 v);
    void u32(quint32 v);
    void bytes(const QByteArray& b) { out_.append(b); }
    // Exactly `width` bytes: `b` cut to width, padded with `pad`.
    void fixed(const QByteArray& b, int width, char pad);

private:
    QByteArray& out_;
};

// Names travel as Windows-1251, the 8-bit encoding of the PCs the radios are configured from,
// whatever the locale of this process. Characters it cannot hold become '?'.
QByteArray to_8bit(const QString& text);
QString from_8bit(const QByteArray& bytes);

// A 16-byte name field: the 8-bit bytes padded with zeros and cut to 16.
void write_name16(ByteWriter& w, const QString& name);
QString read_name16(ByteReader& r);
