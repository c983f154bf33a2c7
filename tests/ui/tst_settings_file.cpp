// The settings file: its bytes as written, the reader's stop rules on damaged and foreign files,
// and the rule that a file is written only when its bytes changed.

#include <QDataStream>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"

namespace {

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
    return le32(key_bytes.size()) + key_bytes + le32(stated_length) + payload;
}

QByteArray record(const QByteArray& key, const QByteArray& payload)
{
    return raw_record(key + '\0', payload.size(), payload);
}

QByteArray port(int number)
{
    return record("COM_NAME", QByteArray().append(char(number & 0xFF)).append(char((number >> 8) & 0xFF)));
}

const QByteArray header("settings_zq374_v0");

QByteArray written_by(int number)
{
    My_Ui::MainWindow holder(nullptr);
    holder.saved_com_number = quint16(number);
    QByteArray out;
    return holder.serialize_settings(out) ? out : QByteArray("failed");
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void writes_header_and_port_record_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray key = QByteArray::fromHex("09000000") + "COM_NAME" + '\0' + QByteArray::fromHex("02000000");
        QTest::newRow("port 3") << 3 << header + key + QByteArray::fromHex("0300");
        QTest::newRow("port 256") << 256 << header + key + QByteArray::fromHex("0001");
        QTest::newRow("none") << 0xFFFF << header + key + QByteArray::fromHex("ffff");
    }

    void writes_header_and_port_record()
    {
        QFETCH(int, number);
        QFETCH(QByteArray, bytes);
        QCOMPARE(written_by(number).toHex(' '), bytes.toHex(' '));
    }

    void reads_records_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("number");  // saved_com_number afterwards; 0xFFFF none
        const int none = 0xFFFF;
        QTest::newRow("no file contents") << QByteArray() << none;
        QTest::newRow("header only") << header << none;
        QTest::newRow("cut header") << header.left(16) << none;
        QTest::newRow("foreign header") << QByteArray("settings_zq374_v1") + port(3) << none;
        QTest::newRow("port 3") << header + port(3) << 3;
        QTest::newRow("port 300 kept as read") << header + port(300) << 300;
        QTest::newRow("-1 is none") << header + port(0xFFFF) << none;
        QTest::newRow("last port record wins") << header + port(3) + port(5) << 5;
        QTest::newRow("COM_NAME of 4 bytes skipped")
            << header + record("COM_NAME", QByteArray("\x03\0\0\0", 4)) + port(5) << 5;
        QTest::newRow("COM_NAME of 4 bytes alone") << header + record("COM_NAME", QByteArray("\x03\0\0\0", 4)) << none;
        QTest::newRow("unknown key skipped") << header + record("Whatever", QByteArray(10, 'z')) + port(4) << 4;
        QTest::newRow("skip key skipped") << header + record("GPS", QByteArray(3, '\1')) + port(4) << 4;
        QTest::newRow("key as a C string") << header + raw_record(QByteArray("COM_NAME\0tail", 13), 2, QByteArray("\x06\0", 2)) << 6;
        QTest::newRow("longer key differs") << header + record("COM_NAMEX", QByteArray("\x06\0", 2)) << none;
        QTest::newRow("payload 0 ends reading") << header + raw_record(QByteArray("Scan\0", 5), 0, "") + port(4) << none;
        QTest::newRow("negative payload ends reading, earlier stays")
            << header + port(3) + raw_record(QByteArray("Scan\0", 5), -5, "abcde") + port(4) << 3;
        QTest::newRow("payload past the end") << header + port(3) + raw_record(QByteArray("Scan\0", 5), 1000, "abc") << 3;
        QTest::newRow("port payload cut") << header + raw_record(QByteArray("COM_NAME\0", 9), 2, "\x07") << none;
        QTest::newRow("key length past the end") << header + port(3) + le32(0x7FFFFFFF) + "COM" << 3;
        QTest::newRow("key length 0 ends reading") << header + le32(0) + port(4) << none;
        QTest::newRow("nothing after the key") << header + port(3) + le32(5) + QByteArray("Scan\0", 5) << 3;
        QTest::newRow("cut payload length") << header + port(3) + le32(5) + QByteArray("Scan\0", 5) + "\x02\0" << 3;
        QTest::newRow("stray byte at the end") << header + port(8) + "\x01" << 8;
    }

    // Whatever the file holds, the snapshot is what the writer makes of the state read.
    void reads_records()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, number);
        TempWorkDir work;
        QVERIFY(work.write("settings.zqst", file));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(work.file("settings.zqst"));
        QCOMPARE(int(holder.saved_com_number), number);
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
        if (directory)
            QVERIFY(QDir(work.file("")).mkdir("settings.zqst"));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(work.file("settings.zqst"));
        QCOMPARE(int(holder.saved_com_number), 0xFFFF);
        QCOMPARE(holder.settings_snapshot, written_by(0xFFFF));
    }

    void writes_only_changed_bytes()
    {
        TempWorkDir work;
        const QString path = work.file("settings.zqst");
        const QByteArray kept = header + port(3) + record("Scan", "abc");
        QVERIFY(work.write("settings.zqst", kept));
        My_Ui::MainWindow holder(nullptr);
        holder.load_settings(path);
        holder.save_settings(path);
        QCOMPARE(work.read("settings.zqst"), kept);  // same settings: not written

        holder.select_com_port({5, QStringLiteral("/dev/ttyUSB4")});
        holder.save_settings(path);
        QCOMPARE(work.read("settings.zqst"), written_by(5));
        QCOMPARE(holder.settings_snapshot, written_by(5));

        // The snapshot moved with the write: the same state is not written again.
        QVERIFY(QFile::remove(path));
        holder.save_settings(path);
        QVERIFY(!work.exists("settings.zqst"));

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
        QRandomGenerator random(22);
        for (int round = 0; round < 3000; ++round) {
            QByteArray file = good;
            const int changes = 1 + int(random.bounded(6));
            for (int c = 0; c < changes; ++c) {
                const int at = int(random.bounded(file.size()));
                switch (random.bounded(4)) {
                case 0: file[at] = char(random.bounded(256)); break;
                case 1: file.truncate(at); break;
                case 2: file.insert(at, char(random.bounded(256))); break;
                default: file.replace(at, 4, QByteArray::fromHex("ffffff7f")); break;
                }
                if (file.isEmpty())
                    break;
            }
            QVERIFY(work.write("settings.zqst", file));
            My_Ui::MainWindow holder(nullptr);
            holder.load_settings(work.file("settings.zqst"));
            QCOMPARE(holder.settings_snapshot, written_by(holder.saved_com_number));
        }
    }
};

QTEST_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"
