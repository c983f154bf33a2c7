/*
 * Checks how serial port numbers map to device nodes and how the devices present are listed.
 * make_com_port_entry_in and list_com_ports_in take a device directory and the system's list of
 * reported nodes, so the tests pass a made-up or temporary directory and a list of their own.
 * Paths are rewritten to DEV before comparing, so the expected strings do not depend on where that
 * directory lives. The last test runs the real listing on this machine and checks only its order
 * and that each name follows from its number.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "link/com_ports.h"

namespace {

QStringList entries_text(const std::vector<ComPortEntry>& ports, const QString& dir)
{
    // Each entry becomes "number name" with the directory replaced by DEV; for example 129 and
    // <dir>/ttyS0 give "129 DEV/ttyS0".
    QStringList out;
    for (const ComPortEntry& p : ports)
        out << QStringLiteral("%1 %2").arg(p.number).arg(QString(p.name).replace(dir, QStringLiteral("DEV")));
    return out;
}

bool touch(const QString& path)
{
    // Creates an empty file at `path`, which is enough for a device node to count as present;
    // returns false if it cannot be created.
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

}  // namespace

class ComPortsTest : public QObject {
    Q_OBJECT
private slots:
    void numbers_map_to_device_names_data();
    void numbers_map_to_device_names();
    void lists_present_devices_in_number_order();
    void lists_nothing_without_serial_devices();
    void system_listing_is_ordered_and_consistent();
};

void ComPortsTest::numbers_map_to_device_names_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    // The ranges run in blocks of 64: 1 to 64 are ttyUSB0 to ttyUSB63, 65 to 128 ttyACM, 129 to
    // 192 ttyS.
    QTest::newRow("1 first USB adapter") << 1 << "DEV/ttyUSB0";
    QTest::newRow("64 last USB adapter") << 64 << "DEV/ttyUSB63";
    QTest::newRow("65 first ACM modem") << 65 << "DEV/ttyACM0";
    QTest::newRow("128 last ACM modem") << 128 << "DEV/ttyACM63";
    QTest::newRow("129 first UART") << 129 << "DEV/ttyS0";
    QTest::newRow("192 last UART") << 192 << "DEV/ttyS63";
    // Numbers from 193 on are the system's nodes that fall in no range, by name: rfcomm0, ttyAMA0,
    // ttyUSB64 (past ttyUSB63). ttyS0 is in the UART range, so it is not counted among them.
    QTest::newRow("193 first other device, by name") << 193 << "DEV/rfcomm0";
    QTest::newRow("194 second other device") << 194 << "DEV/ttyAMA0";
    QTest::newRow("195 third other device") << 195 << "DEV/ttyUSB64";
    QTest::newRow("196 no such other device") << 196 << "";
    QTest::newRow("0 is no port") << 0 << "";
    QTest::newRow("-1 is none") << -1 << "";
    QTest::newRow("257 is out of range") << 257 << "";
}

void ComPortsTest::numbers_map_to_device_names()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    const QString dir = QStringLiteral("/nonexistent-dev");
    const QStringList system{dir + "/ttyUSB64", dir + "/ttyS0", dir + "/rfcomm0", dir + "/ttyAMA0"};
    const ComPortEntry entry = make_com_port_entry_in(number, dir, system);
    // The number comes back unchanged even when there is no name, as the 0, -1 and 257 rows show.
    QCOMPARE(entry.number, number);
    QCOMPARE(QString(entry.name).replace(dir, "DEV"), name);
}

void ComPortsTest::lists_present_devices_in_number_order()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path();
    // tty0 and ptmx are nodes with no serial name, so they never appear in the expected list.
    for (const char* node : {"ttyUSB0", "ttyUSB63", "ttyACM2", "ttyS0", "ttyS1", "ttyS3", "ttyAMA0", "ttyUSB64",
                             "rfcomm0", "tty0", "ptmx"})
        QVERIFY(touch(d + "/" + node));
    // ttyUSB63 is busy and unreadable to us: still listed, the system reports only what it may.
    QFile::setPermissions(d + "/ttyUSB63", QFileDevice::Permissions());
    // ttyS1 is a node without a UART: the system does not report it. ttyS5 is reported but gone.
    const QStringList system{d + "/ttyS3", d + "/rfcomm0", d + "/ttyS0", d + "/ttyAMA0", d + "/ttyS5",
                             d + "/ttyUSB0"};
    // ttyUSB0 is held open read-write during the listing, and it is still expected at number 1.
    QFile busy(d + "/ttyUSB0");
    QVERIFY(busy.open(QIODevice::ReadWrite));

    // USB and ACM nodes are expected because they exist, whether the system reports them or not
    // (ttyUSB63, ttyACM2). ttyS and other nodes are expected only when they both exist and are
    // reported, which drops ttyS1, ttyS5 and ttyUSB64.
    QCOMPARE(entries_text(list_com_ports_in(d, system), d),
             QStringList({"1 DEV/ttyUSB0", "64 DEV/ttyUSB63", "67 DEV/ttyACM2", "129 DEV/ttyS0", "132 DEV/ttyS3",
                          "193 DEV/rfcomm0", "194 DEV/ttyAMA0"}));
}

void ComPortsTest::lists_nothing_without_serial_devices()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(touch(dir.path() + "/tty0"));
    // A directory with only a non-serial node and an empty system list gives no entries at all.
    QVERIFY(list_com_ports_in(dir.path(), QStringList()).empty());
}

void ComPortsTest::system_listing_is_ordered_and_consistent()
{
    // Whatever this machine has: ascending unique numbers whose names are their numbers' names.
    const std::vector<ComPortEntry> ports = list_com_ports();
    int last = 0;
    for (const ComPortEntry& p : ports) {
        // Numbers must be strictly greater than the last one, which proves both order and
        // uniqueness.
        QVERIFY(p.number > last);
        QVERIFY(p.number <= last_com_port);
        QCOMPARE(make_com_port_entry(p.number).name, p.name);
        last = p.number;
    }
    // Outside the tests the directory is /dev: number 5 is the fifth USB node and 130 the second
    // UART.
    QCOMPARE(make_com_port_entry(5).name, QStringLiteral("/dev/ttyUSB4"));
    QCOMPARE(make_com_port_entry(130).name, QStringLiteral("/dev/ttyS1"));
}

QTEST_GUILESS_MAIN(ComPortsTest)
#include "tst_com_ports.moc"
