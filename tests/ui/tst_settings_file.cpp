// The settings file: its bytes as written, the reader's stop rules on damaged and foreign files,
// the rule that a file is written only when its bytes changed, the recent files, and a run of the
// window that writes port, table widths and recent files at exit and finds them at the next start.

#include <QDataStream>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>

#include <memory>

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
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

namespace {

// Writes the low 32 bits of v, least significant byte first. For example, 9 gives 09 00 00 00,
// 0x7FFFFFFF gives ff ff ff 7f, and -5 gives fb ff ff ff.
QByteArray le32(qint64 v)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// A record with any key bytes (the zero included as given) and any stated payload length.
QByteArray raw_record(const QByteArray& key_bytes, qint64 stated_length, const QByteArray& payload)
{
    // A record is laid out as key length, key bytes, stated payload length, then payload. The
    // stated length need not match the payload, and the tests use this to build damaged records.
    return le32(key_bytes.size()) + key_bytes + le32(stated_length) + payload;
}

QByteArray record(const QByteArray& key, const QByteArray& payload)
{
    // The terminating zero is counted in the key length, so "COM_NAME" is stored with length 9,
    // which is the 09000000 expected by the writer tests.
    return raw_record(key + '\0', payload.size(), payload);
}

QByteArray port(int number)
{
    // The port is stored as a two-byte little-endian payload: 300 gives 2c 01, and 0xFFFF gives ff
    // ff.
    return record("COM_NAME", QByteArray().append(char(number & 0xFF)).append(char((number >> 8) & 0xFF)));
}

// The writer's files start with these bytes. A file whose header differs by a single character is
// treated as foreign.
const QByteArray header("settings_zq374_v0");

QByteArray written_by(int number, const QStringList& recent = {})
{
    // Expected bytes come from the writer itself, for the state given. On failure the result is
    // "failed", so a comparison fails visibly instead of matching an empty result.
    My_Ui::MainWindow holder(nullptr);
    holder.saved_com_number = quint16(number);
    for (const QString& path : recent)
        holder.recent_files.append({path, nullptr});
    QByteArray out;
    return holder.serialize_settings(out) ? out : QByteArray("failed");
}

QByteArray utf16(const QString& path)
{
    QByteArray out;
    for (const QChar c : path)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

QByteArray recent_payload(const QStringList& paths)
{
    QByteArray payload;
    // Each path is stored as its byte length (two bytes per QChar) followed by its units. For
    // example, "/a" gives 04 00 00 00 2f 00 61 00.
    for (const QString& path : paths)
        payload += le32(path.size() * 2) + utf16(path);
    return payload;
}

QByteArray recent(const QStringList& paths)
{
    return record("RECENT_FILES", recent_payload(paths));
}

QStringList paths_of(const QList<RecentFileEntry>& entries)
{
    QStringList out;
    for (const RecentFileEntry& entry : entries)
        out << entry.path;
    return out;
}

QStringList numbered_paths(int count)
{
    QStringList out;
    // The paths run "/p/0", "/p/1", and so on, so a cut list can be compared with a shorter call.
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("/p/%1").arg(i);
    return out;
}

// A table whose widths the file keeps: its record, its view and its column keys.
struct WidthTable {
    const char* record;
    QTableView* view;
    QList<QByteArray> keys;
};

// The eight tables in the order of their records, with the column keys they are stored under.
QVector<WidthTable> width_tables(MyUi_MainWindow& ui)
{
    // The order must match the order of the records in the file, because
    // window_exit_and_start_again builds its expected bytes in this order. Each key list must also
    // be as long as its model's columnCount(), which that test checks.
    return {
        {"Channels", ui.positions_parametr->table_view, {"Column_TypePosition", "Column_IndexList"}},
        {"DigitalChannels", ui.digital_channels_parametr->table_view,
         {"Column_Name", "Column_Regim", "Column_Slot", "Column_Colour", "Column_ChannelReceiv",
          "Column_ChannelTransmit", "Column_RSSI", "Column_GPS", "Column_CallAbonnent", "Column_ReceivGroup",
          "Column_SendInfo", "Column_TimeSendInfoAbonnent"}},
        {"AnalogChannels", ui.analog_channels_parametr->table_view,
         {"Column_Name", "Column_ChannelReceiv", "Column_ChannelTransmit", "Column_SignalCalling1",
          "Column_SignalCalling2", "Column_FreqStep", "Column_CorrVoice", "Column_Receiv_Canon", "Column_Receiv_TPL",
          "Column_Receiv_DCS", "Column_Receiv_InvDCS", "Column_Transmit_Subton", "Column_Transmit_TPL",
          "Column_Transmit_DCS", "Column_Transmit_InvDCS"}},
        {"Contact", ui.contacts_parametr->table_view, {"Column_Name", "Column_Type", "Column_DMR_ID"}},
        {"ExContact", ui.ex_contacts_parametr->table_view, {"Column_Name", "Column_Type", "Column_Address"}},
        {"ContactGroups", ui.group_contacts_parametr->editor->tableViewGroupContacts, {"Column_Name", "Column_DMRID"}},
        {"TextMessage", ui.text_messages_parametr->table_view, {"Column_Message"}},
        {"ActionPress", ui.fast_action_parametr->table_view, {"Column_Type", "Column_Contact", "Column_Message"}},
    };
}

// Table t's column c is given this width before exit.
int test_width(int t, int c)
{
    // Each table and column gets its own width. For example, t=2, c=3 gives 40+60+9=109, and the
    // widest, t=7, c=2, gives 256, which needs both bytes that width_record writes.
    return 40 + 30 * t + 3 * c;
}

QByteArray width_record(const WidthTable& table, int t)
{
    QByteArray blob;
    for (int c = 0; c < table.keys.size(); ++c) {
        const QByteArray& key = table.keys[c];
        // Each entry is written as a two-byte little-endian key length (the zero is the high byte,
        // since keys are under 256 bytes), the key bytes without a terminator, and then the width
        // as two little-endian bytes.
        blob.append(char(key.size())).append('\0').append(key);
        blob.append(char(test_width(t, c) & 0xFF)).append(char(test_width(t, c) >> 8));
    }
    return record(table.record, blob);
}

QVector<int> widths_of(const QTableView* view)
{
    QVector<int> out;
    // All of the model's columns are read, so an extra or missing column would change the list.
    for (int c = 0; c < view->model()->columnCount(); ++c)
        out << view->columnWidth(c);
    return out;
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void writes_header_and_port_record_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("bytes");
        // The key length is 9 ("COM_NAME" plus its zero), followed by a payload length of 2. Port
        // 256 is written as 00 01, and the value meaning no port is written as ff ff.
        const QByteArray key = QByteArray::fromHex("09000000") + "COM_NAME" + '\0' + QByteArray::fromHex("02000000");
        QTest::newRow("port 3") << 3 << header + key + QByteArray::fromHex("0300");
        QTest::newRow("port 256") << 256 << header + key + QByteArray::fromHex("0001");
        QTest::newRow("none") << 0xFFFF << header + key + QByteArray::fromHex("ffff");
    }

    void writes_header_and_port_record()
    {
        QFETCH(int, number);
        QFETCH(QByteArray, bytes);
        // The toHex(' ') form makes a failure show its differing bytes one by one.
        QCOMPARE(written_by(number).toHex(' '), bytes.toHex(' '));
    }

    void reads_records_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("number");  // saved_com_number afterwards; 0xFFFF none
        const int none = 0xFFFF;
        QTest::newRow("no file contents") << QByteArray() << none;
        QTest::newRow("header only") << header << none;
        // Sixteen bytes is one byte short of the header, so the reader finds no header.
        QTest::newRow("cut header") << header.left(16) << none;
        QTest::newRow("foreign header") << QByteArray("settings_zq374_v1") + port(3) << none;
        QTest::newRow("port 3") << header + port(3) << 3;
        // The reader does not range-check the port, so 300 is kept as it was read.
        QTest::newRow("port 300 kept as read") << header + port(300) << 300;
        QTest::newRow("-1 is none") << header + port(0xFFFF) << none;
        QTest::newRow("last port record wins") << header + port(3) + port(5) << 5;
        // A COM_NAME record with a four-byte payload is passed over without ending the reading, so
        // the port record after it still counts.
        QTest::newRow("COM_NAME of 4 bytes skipped")
            << header + record("COM_NAME", QByteArray("\x03\0\0\0", 4)) + port(5) << 5;
        QTest::newRow("COM_NAME of 4 bytes alone") << header + record("COM_NAME", QByteArray("\x03\0\0\0", 4)) << none;
        QTest::newRow("unknown key skipped") << header + record("Whatever", QByteArray(10, 'z')) + port(4) << 4;
        QTest::newRow("skip key skipped") << header + record("GPS", QByteArray(3, '\1')) + port(4) << 4;
        // The key is compared only up to its first zero byte, so the bytes after it are ignored,
        // while "COM_NAMEX" does not match.
        QTest::newRow("key as a C string") << header + raw_record(QByteArray("COM_NAME\0tail", 13), 2, QByteArray("\x06\0", 2)) << 6;
        QTest::newRow("longer key differs") << header + record("COM_NAMEX", QByteArray("\x06\0", 2)) << none;
        // A stated payload length of zero, a negative one, or one past the end stops the reading
        // at that record. Records before it stay, and records after it are never reached.
        QTest::newRow("payload 0 ends reading") << header + raw_record(QByteArray("Scan\0", 5), 0, "") + port(4) << none;
        QTest::newRow("negative payload ends reading, earlier stays")
            << header + port(3) + raw_record(QByteArray("Scan\0", 5), -5, "abcde") + port(4) << 3;
        QTest::newRow("payload past the end") << header + port(3) + raw_record(QByteArray("Scan\0", 5), 1000, "abc") << 3;
        QTest::newRow("port payload cut") << header + raw_record(QByteArray("COM_NAME\0", 9), 2, "\x07") << none;
        // A key length past the end of the data, a key length of zero, a key with nothing after
        // it, or a cut payload length all end the reading, while earlier records keep their
        // effect.
        QTest::newRow("key length past the end") << header + port(3) + le32(0x7FFFFFFF) + "COM" << 3;
        QTest::newRow("key length 0 ends reading") << header + le32(0) + port(4) << none;
        QTest::newRow("nothing after the key") << header + port(3) + le32(5) + QByteArray("Scan\0", 5) << 3;
        QTest::newRow("cut payload length") << header + port(3) + le32(5) + QByteArray("Scan\0", 5) + "\x02\0" << 3;
        // One byte too few for a key length is ignored, and the port read before it stays.
        QTest::newRow("stray byte at the end") << header + port(8) + "\x01" << 8;
    }

    // Whatever the file holds, the snapshot is what the writer makes of the state read.
    void reads_records()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, number);
        TempWorkDir work;
        // TempWorkDir provides a scratch directory, so each row reads its own file.
        QVERIFY(work.write("settings.zqst", file));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(work.file("settings.zqst"));
        QCOMPARE(int(holder.saved_com_number), number);
        // The snapshot is what the writer makes of the state that was read, not the file's bytes,
        // so unknown and damaged records never enter it.
        QCOMPARE(holder.settings_snapshot, written_by(number));
    }

    void missing_or_unreadable_file_leaves_defaults_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("missing") << false;
        QTest::newRow("a directory") << true;
    }

    void missing_or_unreadable_file_leaves_defaults()
    {
        QFETCH(bool, directory);
        TempWorkDir work;
        // A directory at the file's path makes opening it as a file fail.
        if (directory)
            QVERIFY(QDir(work.file("")).mkdir("settings.zqst"));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(work.file("settings.zqst"));
        // A missing or unreadable file leaves no port selected, and the snapshot matches what the
        // writer makes for that default state.
        QCOMPARE(int(holder.saved_com_number), 0xFFFF);
        QCOMPARE(holder.settings_snapshot, written_by(0xFFFF));
    }

    void writes_only_changed_bytes()
    {
        TempWorkDir work;
        const QString path = work.file("settings.zqst");
        // After the load the snapshot is written_by(3), and nothing has changed. The save
        // therefore finds equal bytes and skips the write, which is why the file still holds its
        // Scan record, one the writer never makes.
        const QByteArray kept = header + port(3) + record("Scan", "abc");
        QVERIFY(work.write("settings.zqst", kept));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(path);
        holder.save_settings(path);
        QCOMPARE(work.read("settings.zqst"), kept);  // same settings: not written

        // Only the port number reaches the file; the name given with it does not.
        holder.select_com_port({5, QStringLiteral("/dev/ttyUSB4")});
        holder.save_settings(path);
        QCOMPARE(work.read("settings.zqst"), written_by(5));
        QCOMPARE(holder.settings_snapshot, written_by(5));

        // The snapshot moved with the write: the same state is not written again.
        QVERIFY(QFile::remove(path));
        holder.save_settings(path);
        QVERIFY(!work.exists("settings.zqst"));

        // next_run is built before the change, and its load runs after the save, so it sees port
        // 9.
        My_Ui::MainWindow next_run(nullptr);
        holder.select_com_port({9, QString()});
        holder.save_settings(path);
        next_run.load_settings(path);
        QCOMPARE(int(next_run.saved_com_number), 9);
    }

    // A file that cannot be written is not reported and does not count as written.
    void failed_write_keeps_the_old_snapshot()
    {
        TempWorkDir work;
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(work.file("settings.zqst"));
        const QByteArray before = holder.settings_snapshot;
        holder.saved_com_number = 4;
        // Writing into a folder that does not exist fails, and the snapshot stays as it was. The
        // next save to a valid path therefore still sees the change and writes port 4.
        holder.save_settings(work.file("no-such-folder/settings.zqst"));
        QCOMPARE(holder.settings_snapshot, before);
        holder.save_settings(work.file("settings.zqst"));
        QCOMPARE(work.read("settings.zqst"), written_by(4));
    }

    // Damaged files of every kind: never a crash or a read outside the data (the sanitizers watch).
    void survives_damaged_files()
    {
        TempWorkDir work;
        const QByteArray good = header + record("Channels", QByteArray(12, '\5')) + port(3) +
                                record("RECENT_FILES", QByteArray(20, '\0')) + port(7);
        // The fixed seed 22 makes every run try the same 3000 damaged files.
        QRandomGenerator random(22);
        for (int round = 0; round < 3000; ++round) {
            QByteArray file = good;
            // Each file gets from one to six changes: a byte overwritten, a truncation, a byte
            // inserted, or four bytes replaced by ff ff ff 7f, which is 0x7FFFFFFF as a length.
            const int changes = 1 + int(random.bounded(6));
            for (int c = 0; c < changes; ++c) {
                const int at = int(random.bounded(file.size()));
                switch (random.bounded(4)) {
                case 0: file[at] = char(random.bounded(256)); break;
                case 1: file.truncate(at); break;
                case 2: file.insert(at, char(random.bounded(256))); break;
                default: file.replace(at, 4, QByteArray::fromHex("ffffff7f")); break;
                }
                // Once the file is empty, no position is left to pick, so the changes stop.
                if (file.isEmpty())
                    break;
            }
            QVERIFY(work.write("settings.zqst", file));
            My_Ui::MainWindow holder(nullptr);
            holder.load_settings(work.file("settings.zqst"));
            // The rule holds for any input: the snapshot equals the writer's bytes for the port
            // and recent files actually read.
            QCOMPARE(holder.settings_snapshot, written_by(holder.saved_com_number, paths_of(holder.recent_files)));
        }
    }

    void writes_recent_files_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QByteArray>("record");  // after the port record
        const QByteArray key = QByteArray::fromHex("0d000000") + "RECENT_FILES" + '\0';
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("only empty paths") << QStringList{"", ""} << QByteArray();
        QTest::newRow("two, an empty one left out")
            << QStringList{"A\u0411", "", "c"}
            << key + QByteArray::fromHex("0e000000" "04000000" "4100" "1104" "02000000" "6300");
    }

    void writes_recent_files()
    {
        QFETCH(QStringList, paths);
        QFETCH(QByteArray, record);
        // The recent-files record follows the port record directly, so it is appended to the bytes
        // written for the port alone.
        QCOMPARE(written_by(3, paths).toHex(' '), (written_by(3) + record).toHex(' '));
    }

    void reads_recent_files_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("number");  // a port record after the recent files read or not
        const int none = 0xFFFF;
        const QStringList one{QStringLiteral("/конфигурации/один.ZQ3xx")};
        QTest::newRow("one") << header + recent(one) + port(5) << one << 5;
        // Records are added together: a second RECENT_FILES record extends the list instead of
        // replacing it.
        QTest::newRow("two records add up") << header + recent({"/a"}) + recent({"/b", "/c"}) << QStringList{"/a", "/b", "/c"} << none;
        QTest::newRow("empty path skipped") << header + record("RECENT_FILES", le32(0) + recent_payload({"/a"})) + port(5)
                                            << QStringList{"/a"} << 5;
        // The stated length of 3 covers "a\0" and the single byte "b"; the odd byte that does not
        // complete a unit is dropped, and reading goes on with "/z".
        QTest::newRow("odd length: the half unit dropped")
            << header + record("RECENT_FILES", le32(3) + QByteArray("a\0b", 3) + recent_payload({"/z"})) + port(5)
            << QStringList{"a", "/z"} << 5;
        // Four bytes at the end of the payload end only the list, so the port record after it is
        // still read.
        QTest::newRow("four bytes left end the list") << header + record("RECENT_FILES", recent_payload({"/a"}) + le32(16)) + port(5)
                                                     << QStringList{"/a"} << 5;
        // A path length past the payload keeps the paths read so far but ends the reading of the
        // whole file, so the later port is never read.
        QTest::newRow("path past the payload ends the reading")
            << header + record("RECENT_FILES", recent_payload({"/a"}) + le32(100) + "xx") + port(5) << QStringList{"/a"} << none;
        QTest::newRow("huge path length ends the reading")
            << header + record("RECENT_FILES", le32(0xFFFFFFFF) + "xxxx") + port(5) << QStringList() << none;
        // A stated payload length past the end drops the whole record, so no paths are kept.
        QTest::newRow("payload past the end") << header + raw_record(QByteArray("RECENT_FILES\0", 13), 100, recent_payload({"/a"}))
                                              << QStringList() << none;
        // The reading stops at the damaged Scan record, so the recent files after it are never
        // seen.
        QTest::newRow("after a damaged record") << header + raw_record(QByteArray("Scan\0", 5), 0, "") + recent({"/a"})
                                                << QStringList() << none;
        // Only the first thirty paths are kept, whether or not a damaged record follows.
        QTest::newRow("thirty-five: the first thirty") << header + recent(numbered_paths(35)) + port(5)
                                                       << numbered_paths(30) << 5;
        QTest::newRow("the cut also after a damaged record")
            << header + recent(numbered_paths(31)) + raw_record(QByteArray("Scan\0", 5), -1, "") << numbered_paths(30) << none;
        QTest::newRow("foreign header") << QByteArray("settings_zq374_v1") + recent({"/a"}) << QStringList() << none;
    }

    void reads_recent_files()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, paths);
        QFETCH(int, number);
        TempWorkDir work;
        QVERIFY(work.write("settings.zqst", file));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(work.file("settings.zqst"));
        QCOMPARE(paths_of(holder.recent_files), paths);
        QCOMPARE(int(holder.saved_com_number), number);
        QCOMPARE(holder.settings_snapshot, written_by(number, paths));
    }

    // A run of the window: port, widths and recent files go into the file at exit, byte by byte,
    // and the next run finds them again; a run that changes nothing writes nothing.
    void window_exit_and_start_again()
    {
        TempWorkDir work;
        TestPorts ports;
        // With only port 2 available, the window selects it at start, as the next check expects.
        QVERIFY(ports.add(2));
        MessageCapture capture;
        auto window = std::make_unique<MainWindow>();
        MyUi_MainWindow* ui = window->ui;
        QCOMPARE(ui->selected_port.number, 2);
        const QVector<WidthTable> tables = width_tables(*ui);
        for (int t = 0; t < tables.size(); ++t) {
            QCOMPARE(tables[t].view->model()->columnCount(), tables[t].keys.size());
            for (int c = 0; c < tables[t].keys.size(); ++c)
                tables[t].view->setColumnWidth(c, test_width(t, c));
        }
        const QStringList paths{QStringLiteral("/конфигурации/новая.ZQ3xx"), work.file("old.ZQ3xx")};
        // paths[1] is added before paths[0], so the expected list, newest first, is paths[0] then
        // paths[1].
        ui->add_recent_file(paths[1]);
        ui->add_recent_file(paths[0]);
        // Destroying the window writes the settings, and the bytes checked next come from this
        // step.
        window.reset();

        // The expected order is the header, the port, the eight width records in width_tables
        // order, and then the recent files.
        QByteArray expected = header + port(2);
        for (int t = 0; t < tables.size(); ++t)
            expected += width_record(tables[t], t);
        expected += recent(paths);
        QCOMPARE(work.read("settings.zqst").toHex(' '), expected.toHex(' '));

        window = std::make_unique<MainWindow>();
        ui = window->ui;
        QCOMPARE(ui->selected_port.number, 2);
        QCOMPARE(int(ui->saved_com_number), 2);
        const QVector<WidthTable> again = width_tables(*ui);
        for (int t = 0; t < again.size(); ++t) {
            QVector<int> widths;
            for (int c = 0; c < again[t].keys.size(); ++c)
                widths << test_width(t, c);
            QCOMPARE(widths_of(again[t].view), widths);
        }
        // The scan group editor's channel tables take the channel tables' widths.
        QCOMPARE(widths_of(ui->scan_channels_parametr->editor->tableViewDigitalChannels), widths_of(again[1].view));
        // The scan group editor's tables copy the widths of table 1 (digital channels) and table 2
        // (analog channels).
        QCOMPARE(widths_of(ui->scan_channels_parametr->editor->tableViewAnalogChannels), widths_of(again[2].view));
        QCOMPARE(paths_of(ui->recent_files), paths);
        // Two recent paths give three menu actions, and the newest path is expected at index 1.
        QCOMPARE(ui->menu_recent->actions().size(), 3);
        QCOMPARE(ui->menu_recent->actions().at(1)->text(), paths[0]);
        QVERIFY(capture.messages.isEmpty());

        // The window was loaded from this file and nothing has changed since, so destroying it
        // writes nothing and the removed file stays gone.
        QVERIFY(QFile::remove(work.file("settings.zqst")));
        window.reset();
        QVERIFY(!work.exists("settings.zqst"));
    }

    // A damaged record after the width records: the widths read before it stay, on the scan group
    // editor's tables too.
    void widths_before_a_damaged_record_stay()
    {
        TempWorkDir work;
        TestPorts ports;
        MessageCapture capture;
        QVector<int> default_contacts;
        {
            // A plain window, in its own scope and before any file exists, gives the default
            // contact widths for comparison.
            MainWindow plain;
            default_contacts = widths_of(plain.ui->contacts_parametr->table_view);
        }
        QByteArray digital_blob;
        // Each blob entry has an 11-byte key ("Column_Name" or "Column_Slot") and a width of 0x4d
        // (77) or 0x3d (61); Column_Slot is column 2 of the digital table.
        digital_blob += QByteArray::fromHex("0b00") + "Column_Name" + QByteArray::fromHex("4d00");  // 77
        digital_blob += QByteArray::fromHex("0b00") + "Column_Slot" + QByteArray::fromHex("3d00");  // 61
        const QByteArray contact_blob = QByteArray::fromHex("0b00") + "Column_Name" + QByteArray::fromHex("5800");
        QVERIFY(work.write("settings.zqst", header + record("DigitalChannels", digital_blob) +
                                                raw_record(QByteArray("Contact\0", 8), 50, contact_blob)));
        MainWindow window;
        const QTableView* digital = window.ui->digital_channels_parametr->table_view;
        QCOMPARE(digital->columnWidth(0), 77);
        QCOMPARE(digital->columnWidth(2), 61);
        QCOMPARE(widths_of(window.ui->scan_channels_parametr->editor->tableViewDigitalChannels), widths_of(digital));
        QCOMPARE(widths_of(window.ui->contacts_parametr->table_view), default_contacts);
    }
};

QTEST_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"
