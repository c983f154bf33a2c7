// The settings file "settings.zqst": a little-endian data stream of
//
//   +0    17 bytes   "settings_zq374_v0", no terminator
//   +17   records to the end of the file, each:
//           u32      key length K, terminating zero included
//           K        ASCII key and its zero
//           s32      payload length P
//           P        payload
//
// "COM_NAME" (P = 2): the serial port number as a signed 16-bit integer, FF FF for none.
// Unknown keys are skipped. The file is outside input: a record that does not fit in what is left
// ends the reading there, and everything read before it stays.

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <cstring>

#include "ui/my_ui_main_window.h"

namespace {

constexpr char settings_header[] = "settings_zq374_v0";
constexpr int settings_header_size = sizeof(settings_header) - 1;
constexpr char com_name_key[] = "COM_NAME";
constexpr qint32 com_name_payload_size = 2;

qint64 bytes_left(const QDataStream& in)
{
    return in.device()->bytesAvailable();
}

// The key as a zero-terminated string: the bytes before the first zero.
QByteArray key_text(const QByteArray& key)
{
    const int end = key.indexOf('\0');
    return end < 0 ? key : key.left(end);
}

}  // namespace

void MyUi_MainWindow::read_settings_records(const QByteArray& data)
{
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    char header[settings_header_size];
    if (in.readRawData(header, settings_header_size) != settings_header_size ||
        std::memcmp(header, settings_header, settings_header_size) != 0)
        return;  // not ours: ignored as a whole

    while (!in.atEnd()) {
        quint32 key_length = 0;
        in >> key_length;
        if (in.status() != QDataStream::Ok || key_length == 0 || key_length > quint64(bytes_left(in)))
            return;
        QByteArray key(int(key_length), '\0');
        if (in.readRawData(key.data(), key.size()) != key.size() || in.atEnd())
            return;
        qint32 payload_length = 0;
        in >> payload_length;
        if (in.status() != QDataStream::Ok || payload_length <= 0 || payload_length > bytes_left(in))
            return;

        if (key_text(key) == com_name_key && payload_length == com_name_payload_size) {
            qint16 number = 0;
            in >> number;
            saved_com_number = quint16(number);
        } else if (in.skipRawData(payload_length) != payload_length) {
            return;
        }
        if (in.status() != QDataStream::Ok)
            return;
    }
}

void MyUi_MainWindow::load_settings(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        file.close();
        read_settings_records(data);
    }
    // What reading left is what the file holds: an unchanged run writes nothing.
    settings_snapshot.clear();
    QByteArray current;
    if (serialize_settings(current))
        settings_snapshot = current;
}

bool MyUi_MainWindow::serialize_settings(QByteArray& out)
{
    out.clear();
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData(settings_header, settings_header_size);
    stream << com_name_key << com_name_payload_size << qint16(saved_com_number);
    return stream.status() == QDataStream::Ok;
}

void MyUi_MainWindow::save_settings(const QString& path)
{
    QByteArray bytes;
    if (!serialize_settings(bytes) || bytes == settings_snapshot)
        return;
    // Through a temporary file, so a failed write leaves the old file whole. Never reported.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    if (file.commit())
        settings_snapshot = bytes;
}
