// The settings file "settings.zqst": a little-endian data stream of
//
//   +0    17 bytes   "settings_zq374_v0", no terminator
//   +17   records to the end of the file, each:
//           u32      key length K, terminating zero included
//           K        ASCII key and its zero
//           s32      payload length P
//           P        payload
//
// Records written, in this order:
//   "COM_NAME"          P = 2: the serial port number as a signed 16-bit integer, FF FF for none
//   "Channels", "DigitalChannels", "AnalogChannels", "Contact", "ExContact", "ContactGroups",
//   "TextMessage", "ActionPress"
//                       the column widths of the eight tables (widgets/column_widths.h)
//   "RECENT_FILES"      only when there is a path: per path, most recent first, a u32 byte length
//                       and the path in UTF-16LE; no count, no terminator
// Unknown keys are skipped. The file is outside input: a record or a path that does not fit in what
// is left ends the reading there, and everything read before it stays.
//
// Also here: the recent-files list and its menu.

#include <QAction>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QMenu>
#include <QSaveFile>

#include <cstring>

#include "config/byte_io.h"
#include "editors/current_receiv_groups.h"
#include "editors/current_scan_channel.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"

namespace {

constexpr char settings_header[] = "settings_zq374_v0";
constexpr int settings_header_size = sizeof(settings_header) - 1;
constexpr char com_name_key[] = "COM_NAME";
constexpr qint32 com_name_payload_size = 2;
constexpr char recent_files_key[] = "RECENT_FILES";
// The list read from the file is cut to this; while the program runs it has no bound.
constexpr int max_recent_files_read = 30;

using ReadOperation = bool (MyUi_MainWindow::*)(QDataStream&, int);
using WriteOperation = bool (MyUi_MainWindow::*)(QDataStream&, const char*);

struct SettingsKey {
    const char* key;
    ReadOperation read;
    WriteOperation write;
};

const SettingsKey settings_keys[] = {
    {"AboutDevice", &MyUi_MainWindow::read_about_device_section, &MyUi_MainWindow::write_about_device_section},
    {"Parametr", &MyUi_MainWindow::read_parametr_section, &MyUi_MainWindow::write_parametr_section},
    {"ParametrTier3", &MyUi_MainWindow::read_parametr_tier3_section, &MyUi_MainWindow::write_parametr_tier3_section},
    {"ConfigButtons", &MyUi_MainWindow::read_config_buttons_section, &MyUi_MainWindow::write_config_buttons_section},
    {"Channels", &MyUi_MainWindow::read_channels_section, &MyUi_MainWindow::write_channels_section},
    {"DigitalChannels", &MyUi_MainWindow::read_digital_channels_section,
     &MyUi_MainWindow::write_digital_channels_section},
    {"AnalogChannels", &MyUi_MainWindow::read_analog_channels_section, &MyUi_MainWindow::write_analog_channels_section},
    {"Scan", &MyUi_MainWindow::read_scan_section, &MyUi_MainWindow::write_scan_section},
    {"Contact", &MyUi_MainWindow::read_contact_section, &MyUi_MainWindow::write_contact_section},
    {"ExContact", &MyUi_MainWindow::read_ex_contact_section, &MyUi_MainWindow::write_ex_contact_section},
    {"ContactGroups", &MyUi_MainWindow::read_contact_groups_section, &MyUi_MainWindow::write_contact_groups_section},
    {"TextMessage", &MyUi_MainWindow::read_text_message_section, &MyUi_MainWindow::write_text_message_section},
    {"ActionPress", &MyUi_MainWindow::read_action_press_section, &MyUi_MainWindow::write_action_press_section},
    {"GPS", &MyUi_MainWindow::read_gps_section, &MyUi_MainWindow::write_gps_section},
    {"ConfigNet", &MyUi_MainWindow::read_config_net_section, &MyUi_MainWindow::write_config_net_section},
};

// The width records, in the order they are written.
const char* const width_record_keys[] = {
    "Channels", "DigitalChannels", "AnalogChannels", "Contact", "ExContact", "ContactGroups", "TextMessage",
    "ActionPress",
};

const SettingsKey* find_key(const QByteArray& key)
{
    for (const SettingsKey& k : settings_keys) {
        if (key == k.key)
            return &k;
    }
    return nullptr;
}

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

bool skip_payload(QDataStream& in, int length)
{
    return in.skipRawData(length) == length && in.status() == QDataStream::Ok;
}

// A list page's table: its model restores and saves the view's widths. Without the page (a holder
// whose window was never built) the record is skipped on reading and not written.
template <class Page>
bool restore_page_widths(const QSharedPointer<Page>& page, QDataStream& in, int length)
{
    if (!page || !page->model)
        return skip_payload(in, length);
    return page->model->restore_column_widths(in, length, page->table_view);
}

template <class Page>
bool save_page_widths(const QSharedPointer<Page>& page, QDataStream& out, const char* key)
{
    if (!page || !page->model)
        return out.status() == QDataStream::Ok;
    return page->model->save_column_widths(out, key, page->table_view);
}

// The receive-group editor's address book and its table.
_GroupContactsModel* address_book(const QSharedPointer<_GroupContactsParametr>& page)
{
    return page && page->editor ? page->editor->address_book() : nullptr;
}

QByteArray recent_files_payload(const QList<RecentFileEntry>& entries)
{
    QByteArray payload;
    ByteWriter w(payload);
    for (const RecentFileEntry& entry : entries) {
        if (entry.path.isEmpty())
            continue;
        w.u32(quint32(entry.path.size()) * 2);
        for (const QChar c : entry.path)
            w.u16(c.unicode());
    }
    return payload;
}

// Appends the payload's paths; false when a path's length runs past the payload's end.
bool read_recent_files(const QByteArray& payload, QList<RecentFileEntry>& entries)
{
    ByteReader r(payload);
    while (r.remaining() > 4) {
        const quint32 length = r.u32();
        if (length > quint32(r.remaining()))
            return false;
        if (length == 0)
            continue;
        QString path;
        path.reserve(int(length / 2));
        for (quint32 i = 0; i < length / 2; ++i)
            path.append(QChar(r.u16()));
        r.skip(int(length % 2));
        entries.append({path, nullptr});
    }
    return true;
}

// A path with '&' would lose it to the menu's shortcut marking.
QString menu_text(const QString& path)
{
    QString text = path;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// ---- reading ----

bool MyUi_MainWindow::read_settings_records(const QByteArray& data)
{
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    char header[settings_header_size];
    if (in.readRawData(header, settings_header_size) != settings_header_size ||
        std::memcmp(header, settings_header, settings_header_size) != 0)
        return false;  // not ours: ignored as a whole

    while (!in.atEnd()) {
        quint32 key_length = 0;
        in >> key_length;
        if (in.status() != QDataStream::Ok || key_length == 0 || key_length > quint64(bytes_left(in)))
            break;
        QByteArray key(int(key_length), '\0');
        if (in.readRawData(key.data(), key.size()) != key.size() || in.atEnd())
            break;
        qint32 payload_length = 0;
        in >> payload_length;
        if (in.status() != QDataStream::Ok || payload_length <= 0 || payload_length > bytes_left(in))
            break;

        const QByteArray name = key_text(key);
        bool go_on = true;
        if (const SettingsKey* known = find_key(name)) {
            go_on = (this->*known->read)(in, payload_length);
        } else if (name == com_name_key && payload_length == com_name_payload_size) {
            qint16 number = 0;
            in >> number;
            saved_com_number = quint16(number);
        } else if (name == recent_files_key) {
            QByteArray payload(payload_length, '\0');
            go_on = in.readRawData(payload.data(), payload.size()) == payload.size() &&
                    read_recent_files(payload, recent_files);
        } else {
            go_on = skip_payload(in, payload_length);
        }
        if (!go_on || in.status() != QDataStream::Ok)
            break;
    }
    return true;
}

void MyUi_MainWindow::load_settings(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        file.close();
        if (read_settings_records(data)) {
            while (recent_files.size() > max_recent_files_read) {
                if (QAction* action = recent_files.last().action)
                    action->deleteLater();
                recent_files.removeLast();
            }
            // The scan editor's channel tables show the widths the channel tables were given.
            if (scan_channels_parametr && scan_channels_parametr->editor)
                scan_channels_parametr->editor->apply_column_widths();
        }
    }
    // What reading left is what the file holds: an unchanged run writes nothing.
    settings_snapshot.clear();
    QByteArray current;
    if (serialize_settings(current))
        settings_snapshot = current;
}

bool MyUi_MainWindow::read_about_device_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

bool MyUi_MainWindow::read_parametr_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

bool MyUi_MainWindow::read_parametr_tier3_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

bool MyUi_MainWindow::read_config_buttons_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

bool MyUi_MainWindow::read_channels_section(QDataStream& stream, int length)
{
    return restore_page_widths(positions_parametr, stream, length);
}

bool MyUi_MainWindow::read_digital_channels_section(QDataStream& stream, int length)
{
    return restore_page_widths(digital_channels_parametr, stream, length);
}

bool MyUi_MainWindow::read_analog_channels_section(QDataStream& stream, int length)
{
    return restore_page_widths(analog_channels_parametr, stream, length);
}

bool MyUi_MainWindow::read_scan_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

bool MyUi_MainWindow::read_contact_section(QDataStream& stream, int length)
{
    return restore_page_widths(contacts_parametr, stream, length);
}

bool MyUi_MainWindow::read_ex_contact_section(QDataStream& stream, int length)
{
    return restore_page_widths(ex_contacts_parametr, stream, length);
}

bool MyUi_MainWindow::read_contact_groups_section(QDataStream& stream, int length)
{
    _GroupContactsModel* book = address_book(group_contacts_parametr);
    if (!book)
        return skip_payload(stream, length);
    return book->restore_column_widths(stream, length, group_contacts_parametr->editor->tableViewGroupContacts);
}

bool MyUi_MainWindow::read_text_message_section(QDataStream& stream, int length)
{
    return restore_page_widths(text_messages_parametr, stream, length);
}

bool MyUi_MainWindow::read_action_press_section(QDataStream& stream, int length)
{
    return restore_page_widths(fast_action_parametr, stream, length);
}

bool MyUi_MainWindow::read_gps_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

bool MyUi_MainWindow::read_config_net_section(QDataStream& stream, int length)
{
    return skip_payload(stream, length);
}

// ---- writing ----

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
    for (const char* key : width_record_keys) {
        if (!(this->*find_key(key)->write)(stream, key))
            return false;
    }
    const QByteArray recent = recent_files_payload(recent_files);
    if (!recent.isEmpty()) {
        stream << recent_files_key << qint32(recent.size());
        stream.writeRawData(recent.constData(), recent.size());
    }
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

bool MyUi_MainWindow::write_about_device_section(QDataStream&, const char*)
{
    return true;
}

bool MyUi_MainWindow::write_parametr_section(QDataStream&, const char*)
{
    return true;
}

bool MyUi_MainWindow::write_parametr_tier3_section(QDataStream&, const char*)
{
    return true;
}

bool MyUi_MainWindow::write_config_buttons_section(QDataStream&, const char*)
{
    return true;
}

bool MyUi_MainWindow::write_channels_section(QDataStream& stream, const char* key)
{
    return save_page_widths(positions_parametr, stream, key);
}

bool MyUi_MainWindow::write_digital_channels_section(QDataStream& stream, const char* key)
{
    return save_page_widths(digital_channels_parametr, stream, key);
}

bool MyUi_MainWindow::write_analog_channels_section(QDataStream& stream, const char* key)
{
    return save_page_widths(analog_channels_parametr, stream, key);
}

bool MyUi_MainWindow::write_scan_section(QDataStream&, const char*)
{
    return true;
}

bool MyUi_MainWindow::write_contact_section(QDataStream& stream, const char* key)
{
    return save_page_widths(contacts_parametr, stream, key);
}

bool MyUi_MainWindow::write_ex_contact_section(QDataStream& stream, const char* key)
{
    return save_page_widths(ex_contacts_parametr, stream, key);
}

bool MyUi_MainWindow::write_contact_groups_section(QDataStream& stream, const char* key)
{
    const _GroupContactsModel* book = address_book(group_contacts_parametr);
    if (!book)
        return stream.status() == QDataStream::Ok;
    return book->save_column_widths(stream, key, group_contacts_parametr->editor->tableViewGroupContacts);
}

bool MyUi_MainWindow::write_text_message_section(QDataStream& stream, const char* key)
{
    return save_page_widths(text_messages_parametr, stream, key);
}

bool MyUi_MainWindow::write_action_press_section(QDataStream& stream, const char* key)
{
    return save_page_widths(fast_action_parametr, stream, key);
}

bool MyUi_MainWindow::write_gps_section(QDataStream&, const char*)
{
    return true;
}

bool MyUi_MainWindow::write_config_net_section(QDataStream&, const char*)
{
    return true;
}

// ---- recent files ----

void MyUi_MainWindow::attach_recent_action(RecentFileEntry& entry)
{
    if (!entry.action) {
        QObject* parent = main_window ? static_cast<QObject*>(main_window) : this;
        entry.action = new QAction(menu_text(entry.path), parent);
    }
    if (menu_recent)
        menu_recent->addAction(entry.action);
    if (main_window)
        connect(entry.action.data(), SIGNAL(triggered()), main_window, SLOT(Load_Resent_Config()),
                Qt::UniqueConnection);
}

void MyUi_MainWindow::detach_recent_actions()
{
    for (RecentFileEntry& entry : recent_files) {
        if (!entry.action)
            continue;
        if (menu_recent)
            menu_recent->removeAction(entry.action);
        // Later: the action may be the one whose signal is being handled.
        entry.action->deleteLater();
        entry.action = nullptr;
    }
}

void MyUi_MainWindow::build_recent_menu()
{
    for (RecentFileEntry& entry : recent_files)
        attach_recent_action(entry);
}

void MyUi_MainWindow::add_recent_file(const QString& path)
{
    detach_recent_actions();
    for (int i = 0; i < recent_files.size(); ++i) {
        if (recent_files.at(i).path == path) {
            recent_files.removeAt(i);
            break;
        }
    }
    recent_files.prepend({path, nullptr});
    build_recent_menu();
}

QString MyUi_MainWindow::recent_file_for_action(const QObject* sender) const
{
    for (const RecentFileEntry& entry : recent_files) {
        if (sender && entry.action.data() == sender)
            return entry.path;
    }
    return QString();
}

void MyUi_MainWindow::Clear_History()
{
    detach_recent_actions();
    recent_files.clear();
}
