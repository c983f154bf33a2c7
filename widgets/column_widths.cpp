#include "widgets/column_widths.h"

#include <QDataStream>
#include <QTableView>

#include <algorithm>

#include "config/byte_io.h"

namespace {

// The payload comes from a file we do not trust: read it in slices, so a hostile length costs no
// more memory than the bytes that are really there.
constexpr int payload_slice = 4096;

quint16 clamp_width(quint16 width)
{
    if (width < min_column_width)
        return min_column_width;
    if (width > max_column_width)
        return max_column_width;
    return width;
}

// A stored key matches a column when its first min(n, k + 1) bytes equal those of the column key
// followed by a zero: the key itself, a proper prefix of it, or the key and a zero.
bool key_matches(const QByteArray& stored, const QByteArray& column_key)
{
    const int n = std::min(stored.size(), column_key.size() + 1);
    for (int i = 0; i < n; ++i) {
        const char expected = i < column_key.size() ? column_key[i] : '\0';
        if (stored[i] != expected)
            return false;
    }
    return true;
}

} // namespace

ColumnWidthBlob make_column_width_blob(const QList<QByteArray>& keys, const QVector<int>& widths)
{
    ColumnWidthBlob blob;
    ByteWriter w(blob);
    for (int c = 0; c < keys.size(); ++c) {
        const QByteArray key = keys[c].left(0xFFFF);
        w.u16(quint32(key.size()));
        w.bytes(key);
        w.u16(quint32(c < widths.size() ? widths[c] : 0) & 0xFFFF);
    }
    return blob;
}

QVector<QPair<int, quint16>> parse_column_width_blob(const ColumnWidthBlob& blob,
                                                     const QList<QByteArray>& keys)
{
    QVector<QPair<int, quint16>> found;
    ByteReader r(blob);
    while (r.remaining() >= 3) {
        const int n = r.u16();
        if (r.remaining() < n + 2)
            break; // cut off: keep what was found before it
        const QByteArray stored = r.bytes(n);
        const quint16 width = clamp_width(r.u16());
        if (r.failed())
            break;
        for (int c = 0; c < keys.size(); ++c) {
            if (key_matches(stored, keys[c])) {
                found.append({c, width});
                break;
            }
        }
    }
    return found;
}

bool save_column_widths(QDataStream& stream, const char* record_key, const QList<QByteArray>& keys,
                        const QTableView* view)
{
    QVector<int> widths;
    for (int c = 0; c < keys.size(); ++c)
        widths.append(view ? view->columnWidth(c) : 0);
    const ColumnWidthBlob blob = make_column_width_blob(keys, widths);
    stream << record_key;
    stream << qint32(blob.size());
    stream.writeRawData(blob.constData(), blob.size());
    return stream.status() == QDataStream::Ok;
}

bool restore_column_widths(QDataStream& stream, int length, const QList<QByteArray>& keys,
                           QVector<quint16>* column_widths, QTableView* view)
{
    if (length < 0 || stream.status() != QDataStream::Ok)
        return false;
    ColumnWidthBlob blob;
    while (blob.size() < length) {
        const int want = std::min(payload_slice, length - blob.size());
        const int start = blob.size();
        blob.resize(start + want);
        const int got = stream.readRawData(blob.data() + start, want);
        if (got != want)
            return false;
    }
    if (stream.status() != QDataStream::Ok)
        return false;

    for (const auto& entry : parse_column_width_blob(blob, keys)) {
        if (column_widths && entry.first < column_widths->size())
            (*column_widths)[entry.first] = entry.second;
        if (view)
            view->setColumnWidth(entry.first, entry.second);
    }
    return true;
}
