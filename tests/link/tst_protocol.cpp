/*
 * Runs ZQ374_COM_Protocol against a SimulatedRadio on a pseudo-terminal. It checks the exact wire
 * bytes of each request, which answers fill which values and clear which pending flags, how port
 * errors close the port and which signals follow, the 50 ms coalescing of the squelch threshold,
 * and the GPS stream. init builds a fresh radio and protocol for each test and records signal
 * names in events. Ask rows map through key_of, ask, pending and stored to the radio's answer key,
 * the call, the flag and the kept value; a settle helper's answer is the barrier for earlier
 * frames.
 */
#include <QSerialPort>
#include <QtTest>

#include <functional>
#include <memory>

#include <pty.h>
#include <unistd.h>

#include "link/zq374_com_protocol.h"
#include "support/port_checks.h"
#include "support/radio_barrier.h"
#include "support/simulated_radio.h"

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray data(quint8 command, const char* arguments_hex = "")
{
    return SimulatedRadio::data_content(command, hex(arguments_hex));
}

// The chunk number goes low byte first, then the tail; for 0x0102 the arguments start 02 01. Read
// and write answers are matched on this number.
QByteArray chunk_answer(quint8 command, quint16 number, const QByteArray& tail)
{
    QByteArray arguments(2, '\0');
    arguments[0] = char(number & 0xFF);
    arguments[1] = char(number >> 8);
    return SimulatedRadio::data_content(command, arguments + tail);
}

// Every byte value, so the chunk carries bytes that must be escaped.
QByteArray all_byte_values()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// Builds expected wire bytes with the framing escape: 7E 01 65 becomes 65 7E 01 65 65. The CRC
// bytes are added separately by the caller.
QByteArray escaped(const QByteArray& bytes)
{
    QByteArray out;
    for (const char b : bytes) {
        if (b == '\x7e' || b == '\x65')
            out.append('\x65');
        out.append(b);
    }
    return out;
}

// These numbers follow "ZQ" on the wire: version 1 is the 01 in 7E 5A 51 01, and status, squelch
// and rssi are 05, 13 and 12 in the three frames of request_status. The clock is read with 33
// (0x21) and set with 34 (0x22); per the answer rows, a read is answered with 34.
constexpr quint8 cmd_version = 1;
constexpr quint8 cmd_status = 5;
constexpr quint8 cmd_psch = 16;
constexpr quint8 cmd_rssi = 18;
constexpr quint8 cmd_squelch = 19;
constexpr quint8 cmd_gps = 20;
constexpr quint8 cmd_nmea = 21;
constexpr quint8 cmd_read_chunk = 28;
constexpr quint8 cmd_write_chunk = 29;
constexpr quint8 cmd_read_clock = 33;
constexpr quint8 cmd_clock = 34;

// This goes out as 02 01. Read the other way round it would be 0x0201, the wrong number that
// several rows answer with.
constexpr quint16 test_chunk = 0x0102;

// Requests a row of a table can make, with what answers them and where their answer is kept.
enum class Ask { version, status, squelch, rssi, clock, read_chunk, write_chunk };

// The radio's NMEA stream repeats this sentence, and nmea_ignored_while_stream_off sends it as
// command 21 content.
const char* const gga_sentence = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

using RequestAction = std::function<void(ZQ374_COM_Protocol&)>;

}  // namespace

// These registrations let QTest data columns and QFETCH hold these types.
Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(RequestAction)
Q_DECLARE_METATYPE(SimulatedRadio::AnswerFault)

class ProtocolTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opens_port_at_115200_8n1();
    void a_pseudo_terminal_locked_elsewhere_is_not_handed_out();
    void a_serial_port_locks_its_device_where_the_radio_looks();
    void sends_exact_request_bytes_data();
    void sends_exact_request_bytes();
    void write_chunk_escapes_its_data();
    void stores_answers_that_match_their_request_data();
    void stores_answers_that_match_their_request();
    void ignores_answers_nobody_waits_for();
    void answers_after_setting_the_clock_are_ignored();
    void identity_rules_data();
    void identity_rules();
    void new_identity_request_clears_foreign_flag();
    void survives_split_delayed_and_garbled_answers_data();
    void survives_split_delayed_and_garbled_answers();
    void parses_many_frames_from_one_read();
    void coalesces_squelch_threshold_data();
    void coalesces_squelch_threshold();
    void squelch_threshold_leaves_50_ms_after_last_change();
    void close_drops_planned_squelch_threshold();
    void hang_up_reports_work_error_then_close();
    void a_failed_write_closes_the_port_within_its_request_data();
    void a_failed_write_closes_the_port_within_its_request();
    void errors_while_one_is_handled_are_not_reported();
    void failing_reopen_of_open_port_reports_open_error_then_close();
    void failing_open_of_closed_port_reports_only_open_error();
    void close_port_signals_only_when_asked();
    void reopen_restarts_receive_thread_with_fresh_state();
    void requests_on_closed_port_change_nothing();
    void port_errors_data();
    void port_errors();
    void nmea_stream_fills_gps_state_while_on();
    void nmea_ignored_while_stream_off();
    void stop_gps_on_closed_port_resets_gps_state();
    void destructor_closes_port_silently();

private:
    bool open();
    // Why the port did not open, as Qt says it.
    QByteArray open_failure() const { return why_port_closed(*protocol).toLocal8Bit(); }
    bool settle_with_identity();
    bool settle_with_version();
    bool settle_with_clock();
    void ask(Ask what);
    bool pending(Ask what) const;
    QByteArray stored(Ask what) const;
    int key_of(Ask what) const;
    void record_signals(ZQ374_COM_Protocol& p);
    // The GGA sentence of the stream reached the GPS state (its age is set by every parse).
    bool gga_taken() const { return protocol->gps_snapshot().gga_age > 0; }

    // Both are rebuilt by init for each test; cleanup resets the protocol first.
    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<ZQ374_COM_Protocol> protocol;
    QStringList events;
    // Both are read inside the ErrorWorkComPort handler. The defaults are the opposite of what the
    // tests expect, so a signal that never came fails those checks.
    bool error_flag_at_work_error = false;
    bool open_at_work_error = true;
    // Run while ErrorWorkComPort is handled, as a box's own event loop would run the port's events.
    std::function<void()> during_work_error;
};

// Every field is reset here before the signals are connected, so no test sees events, flags or a
// hook left by an earlier one.
void ProtocolTest::init()
{
    radio = std::make_unique<SimulatedRadio>();
    QVERIFY2(radio->is_ready(), qPrintable(radio->failure()));
    protocol = std::make_unique<ZQ374_COM_Protocol>();
    events.clear();
    error_flag_at_work_error = false;
    open_at_work_error = true;
    during_work_error = nullptr;
    record_signals(*protocol);
}

// The protocol is destroyed before the radio, so its port closes while the radio's pseudo-terminal
// still exists.
void ProtocolTest::cleanup()
{
    protocol.reset();
    radio.reset();
}

// The work-error handler reads the port's state at the moment of the signal, then runs
// during_work_error nested inside that emission. Calls made from the hook re-enter the protocol
// while it is still handling the first error.
void ProtocolTest::record_signals(ZQ374_COM_Protocol& p)
{
    connect(&p, &ZQ374_COM_Protocol::ErrorOpenComPort, this, [this] { events << "ErrorOpenComPort"; });
    connect(&p, &ZQ374_COM_Protocol::CloseComPort, this, [this] { events << "CloseComPort"; });
    connect(&p, &ZQ374_COM_Protocol::ErrorWorkComPort, this, [this, &p] {
        events << "ErrorWorkComPort";
        error_flag_at_work_error = p.port_error();
        open_at_work_error = p.port_open();
        if (during_work_error)
            during_work_error();
    });
}

// Success is read back from port_open after open_port returns; failures show up as
// ErrorOpenComPort in events.
bool ProtocolTest::open()
{
    protocol->open_port(radio->device_name());
    return protocol->port_open();
}

// Frames are handled in the order they were sent: once the answer to this request is in,
// every frame the radio sent before it has been handled too.
bool ProtocolTest::settle_with_identity()
{
    protocol->request_identity();
    return QTest::qWaitFor([this] { return !protocol->identity_pending(); }, 5000);
}

// Used where identity answers are under test, so settling sends no second identity request.
bool ProtocolTest::settle_with_version()
{
    protocol->request_version();
    return QTest::qWaitFor([this] { return !protocol->version_pending(); }, 5000);
}

// Used where version answers are among the frames under test.
bool ProtocolTest::settle_with_clock()
{
    protocol->request_date_time();
    return QTest::qWaitFor([this] { return !protocol->clock_pending(); }, 5000);
}

// Status, squelch and rssi have separate keys, although one request_status asks for all three. The
// clock's key is the read command 33, even though its answer comes back as 34.
int ProtocolTest::key_of(Ask what) const
{
    switch (what) {
    case Ask::version: return cmd_version;
    case Ask::status: return cmd_status;
    case Ask::squelch: return cmd_squelch;
    case Ask::rssi: return cmd_rssi;
    case Ask::clock: return cmd_read_clock;
    case Ask::read_chunk: return cmd_read_chunk;
    case Ask::write_chunk: return cmd_write_chunk;
    }
    return 0;
}

void ProtocolTest::ask(Ask what)
{
    switch (what) {
    case Ask::version: protocol->request_version(); break;
    case Ask::status:
    case Ask::squelch:
    case Ask::rssi: protocol->request_status(); break;
    case Ask::clock: protocol->request_date_time(); break;
    case Ask::read_chunk: protocol->read_chunk(test_chunk); break;
    case Ask::write_chunk: protocol->write_chunk(test_chunk, QByteArray(256, '\x5a')); break;
    }
}

// A write chunk counts as pending until write_answered is set, so an ignored answer still reads as
// not answered.
bool ProtocolTest::pending(Ask what) const
{
    switch (what) {
    case Ask::version: return protocol->version_pending();
    case Ask::status: return protocol->status_pending();
    case Ask::squelch: return protocol->squelch_pending();
    case Ask::rssi: return protocol->rssi_pending();
    case Ask::clock: return protocol->clock_pending();
    case Ask::read_chunk: return protocol->read_pending();
    case Ask::write_chunk: return protocol->write_pending() || !protocol->write_answered();
    }
    return true;
}

// Levels and the write result come back as one byte, so every row compares a QByteArray. Status
// keeps no value, so its rows expect an empty array.
QByteArray ProtocolTest::stored(Ask what) const
{
    switch (what) {
    case Ask::version: return protocol->version_bytes();
    case Ask::status: return QByteArray();
    case Ask::squelch: return QByteArray(1, char(protocol->squelch_level()));
    case Ask::rssi: return QByteArray(1, char(protocol->rssi_level()));
    case Ask::clock: return protocol->clock_bytes();
    case Ask::read_chunk: return protocol->read_data();
    case Ask::write_chunk: return QByteArray(1, char(protocol->write_result()));
    }
    return QByteArray();
}

// ---------------------------------------------------------------------------

void ProtocolTest::opens_port_at_115200_8n1()
{
    // The radio reports the line settings it sees on its end of the pseudo-terminal.
    QVERIFY2(open(), open_failure());
    const SimulatedRadio::LineSettings line = radio->line_settings();
    QVERIFY(line.valid);
    QCOMPARE(line.baud, 115200);
    QCOMPARE(line.data_bits, 8);
    QVERIFY(!line.parity);
    QVERIFY(!line.two_stop_bits);
}

// A pseudo-terminal number that another process has freed while its QSerialPort still holds the
// lock it took for the device (it closes the device first): a radio made then does not take it,
// so the port under test opens.
void ProtocolTest::a_pseudo_terminal_locked_elsewhere_is_not_handed_out()
{
    // A pseudo-terminal locked here as a QSerialPort of a live process leaves it. One that another
    // test process still holds a lock for is passed over, as the radio does.
    std::vector<std::pair<int, int>> pairs;
    QString device;
    std::unique_ptr<QLockFile> held;
    // The pairs stay open during the search, so each openpty returns a new number instead of the
    // one just tried. Up to 64 devices are tried until this process can take one's lock file.
    // After the loop all are closed, which frees the held device's number while its lock stays.
    for (int tries = 0; tries < 64 && !held; ++tries) {
        int master = -1;
        int slave = -1;
        char name[256] = {};
        QCOMPARE(openpty(&master, &slave, name, nullptr, nullptr), 0);
        pairs.emplace_back(master, slave);
        device = QString::fromLocal8Bit(name);
        const QString lock = serial_lock_path(device);
        QVERIFY2(!lock.isEmpty(), "no folder for serial port locks");
        held = std::make_unique<QLockFile>(lock);
        // tryLock(0) fails at once if another process holds this lock, and that device is skipped.
        if (!held->tryLock(0))
            held.reset();
    }
    QVERIFY(held);
    for (const auto& [master, slave] : pairs) {
        ::close(master);
        ::close(slave);
    }

    SimulatedRadio next;
    QVERIFY2(next.is_ready(), qPrintable(next.failure()));
    ZQ374_COM_Protocol port;
    port.open_port(next.device_name());
    QVERIFY_PORT_OPEN(port);
    // The new radio chose a device other than the one whose lock is still held.
    QVERIFY(next.device_name() != device);
}

// The radio's rule for where a device's lock file lies is checked against QSerialPort itself:
// the lock is there while a port holds the device open, and gone once it is closed.
void ProtocolTest::a_serial_port_locks_its_device_where_the_radio_looks()
{
    SimulatedRadio radio;
    QVERIFY2(radio.is_ready(), qPrintable(radio.failure()));
    const QString lock = serial_lock_path(radio.device_name());
    QVERIFY2(!lock.isEmpty(), "no folder for serial port locks");
    QVERIFY2(!QFileInfo::exists(lock), qPrintable(lock));
    QSerialPort port(radio.device_name());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QVERIFY2(QFileInfo::exists(lock), qPrintable(QStringLiteral("no lock file %1 while the port is open").arg(lock)));
    port.close();
    QVERIFY2(!QFileInfo::exists(lock), qPrintable(QStringLiteral("%1 left after the port closed").arg(lock)));
}

// wire is every byte the radio receives after the call. request_status sends three frames, for 05,
// 13 and 12. read_chunk(0x657E) sends its number low byte first, 7E then 65, each escaped, then
// CRC 44 71. In the set_psch rows the frame leaves only after the coalescing delay, which the
// polling in the test waits out.
void ProtocolTest::sends_exact_request_bytes_data()
{
    using Action = RequestAction;
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("identity") << Action([](ZQ374_COM_Protocol& p) { p.request_identity(); })
                              << hex("7e4944494492e37e");
    QTest::newRow("version") << Action([](ZQ374_COM_Protocol& p) { p.request_version(); })
                             << hex("7e5a5101a0b47e");
    QTest::newRow("status, squelch level, rssi")
        << Action([](ZQ374_COM_Protocol& p) { p.request_status(); })
        << hex("7e5a510524f47e" "7e5a5113d3867e" "7e5a5112f2967e");
    QTest::newRow("clock read") << Action([](ZQ374_COM_Protocol& p) { p.request_date_time(); })
                                << hex("7e5a5121c2907e");
    QTest::newRow("clock set")
        << Action([](ZQ374_COM_Protocol& p) { p.set_date_time(hex("123456311225")); })
        << hex("7e5a5122123456311225d0c47e");
    QTest::newRow("write finished") << Action([](ZQ374_COM_Protocol& p) { p.send_write_finished(); })
                                    << hex("7e5a5104018ba87e");
    QTest::newRow("gps stream on") << Action([](ZQ374_COM_Protocol& p) { p.start_gps(); })
                                   << hex("7e5a511401f8ab7e");
    QTest::newRow("gps stream off") << Action([](ZQ374_COM_Protocol& p) { p.stop_gps(); })
                                    << hex("7e5a511400d9bb7e");
    QTest::newRow("read chunk, number bytes 7E and 65 escaped")
        << Action([](ZQ374_COM_Protocol& p) { p.read_chunk(0x657E); }) << hex("7e5a511c657e65654471" "7e");
    QTest::newRow("read chunk, crc bytes 65 and 7E escaped")
        << Action([](ZQ374_COM_Protocol& p) { p.read_chunk(0x8B8E); }) << hex("7e5a511c8e8b6565657e7e");
    QTest::newRow("read chunk, crc bytes 7E and 65 escaped")
        << Action([](ZQ374_COM_Protocol& p) { p.read_chunk(0xB3A8); }) << hex("7e5a511ca8b3657e65657e");
    QTest::newRow("squelch threshold, crc low byte 65")
        << Action([](ZQ374_COM_Protocol& p) { p.set_psch(3); }) << hex("7e5a511003657e477e");
    QTest::newRow("squelch threshold, crc high byte 65")
        << Action([](ZQ374_COM_Protocol& p) { p.set_psch(16); }) << hex("7e5a5110102c65657e");
    QTest::newRow("squelch threshold 7F") << Action([](ZQ374_COM_Protocol& p) { p.set_psch(127); })
                                          << hex("7e5a51107f6565f87e");
}

void ProtocolTest::sends_exact_request_bytes()
{
    QFETCH(RequestAction, action);
    QFETCH(QByteArray, wire);
    QVERIFY2(open(), open_failure());
    action(*protocol);
    // Polled, because the bytes, and the delayed squelch frame, arrive after the call returns.
    QTRY_COMPARE(radio->received_bytes().toHex(' '), wire.toHex(' '));
}

void ProtocolTest::write_chunk_escapes_its_data()
{
    QVERIFY2(open(), open_failure());
    protocol->write_chunk(0x1234, all_byte_values());
    // CRC of "ZQ", 1D 34 12 and the bytes 00..FF: 0xE94A.
    const QByteArray wire = hex("7e5a511d3412") + escaped(all_byte_values()) + hex("4ae97e");
    QTRY_COMPARE(radio->received_bytes().toHex(' '), wire.toHex(' '));
    // The radio decodes the frame: exactly one write request, a good CRC, and arguments made of
    // the number 34 12 followed by the 256 raw bytes.
    QCOMPARE(radio->request_count(cmd_write_chunk), 1);
    QVERIFY(radio->requests_for(cmd_write_chunk).at(0).crc_ok);
    QCOMPARE(radio->requests_for(cmd_write_chunk).at(0).arguments, hex("3412") + all_byte_values());
}

// corrupt has the radio damage the CRC of its first answer. answered means the flag must be
// cleared, and value is what stored() returns afterwards. The defaults are six zero bytes for
// version and clock, 0 for the levels, FF for the write result and empty read data. The nine bytes
// of a version answer, 488 filler bytes and two CRC bytes make 499 content bytes, which are taken;
// 489 filler bytes reach 500, and the frame is lost.
void ProtocolTest::stores_answers_that_match_their_request_data()
{
    QTest::addColumn<Ask>("what");
    QTest::addColumn<QByteArrayList>("answers");
    QTest::addColumn<bool>("corrupt");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QByteArray>("value");

    const QByteArray no_version(6, '\0');
    QTest::newRow("version: six bytes") << Ask::version << QByteArrayList{data(1, "010200030400")}
                                        << false << true << hex("010200030400");
    QTest::newRow("version: longer answer, first six bytes")
        << Ask::version << QByteArrayList{data(1, "0102000304000909")} << false << true << hex("010200030400");
    QTest::newRow("version: one byte short ignored")
        << Ask::version << QByteArrayList{data(1, "0102000304")} << false << false << no_version;
    QTest::newRow("version: bad crc ignored")
        << Ask::version << QByteArrayList{data(1, "010200030400")} << true << false << no_version;
    QTest::newRow("version: other command ignored")
        << Ask::version << QByteArrayList{data(2, "010200030400")} << false << false << no_version;
    QTest::newRow("version: other product letters ignored")
        << Ask::version << QByteArrayList{QByteArray("QZ\x01") + hex("010200030400")} << false << false
        << no_version;
    QTest::newRow("version: frame of 499 content bytes taken")
        << Ask::version << QByteArrayList{data(1, "010200030400") + QByteArray(488, '\x11')} << false << true
        << hex("010200030400");
    QTest::newRow("version: frame of 500 content bytes lost")
        << Ask::version << QByteArrayList{data(1, "010200030400") + QByteArray(489, '\x11')} << false << false
        << no_version;
    QTest::newRow("version: escaped bytes in the answer")
        << Ask::version << QByteArrayList{data(1, "7e6565017e00")} << false << true << hex("7e6565017e00");

    QTest::newRow("squelch level") << Ask::squelch << QByteArrayList{data(19, "2a")} << false << true << hex("2a");
    QTest::newRow("squelch level: no level byte ignored")
        << Ask::squelch << QByteArrayList{data(19)} << false << false << hex("00");
    // After the first answer clears the flag, a later one does not overwrite the level.
    QTest::newRow("squelch level: second answer ignored")
        << Ask::squelch << QByteArrayList{data(19, "2a"), data(19, "55")} << false << true << hex("2a");
    QTest::newRow("rssi level") << Ask::rssi << QByteArrayList{data(18, "33")} << false << true << hex("33");
    QTest::newRow("rssi level: no level byte ignored")
        << Ask::rssi << QByteArrayList{data(18)} << false << false << hex("00");
    QTest::newRow("status") << Ask::status << QByteArrayList{data(5, "010007")} << false << true << QByteArray();
    QTest::newRow("status: one byte short ignored")
        << Ask::status << QByteArrayList{data(5, "0100")} << false << false << QByteArray();

    QTest::newRow("clock: answered by command 34")
        << Ask::clock << QByteArrayList{data(34, "123456010225")} << false << true << hex("123456010225");
    // 33 is the read request's own number; an answer carrying it is not taken.
    QTest::newRow("clock: command 33 is no answer")
        << Ask::clock << QByteArrayList{data(33, "123456010225")} << false << false << hex("000000000000");
    QTest::newRow("clock: one byte short ignored")
        << Ask::clock << QByteArrayList{data(34, "1234560102")} << false << false << hex("000000000000");

    const QByteArray chunk = all_byte_values();
    QTest::newRow("read chunk") << Ask::read_chunk
                                << QByteArrayList{chunk_answer(cmd_read_chunk, test_chunk, chunk)} << false
                                << true << chunk;
    QTest::newRow("read chunk: other number ignored")
        << Ask::read_chunk << QByteArrayList{chunk_answer(cmd_read_chunk, test_chunk + 1, chunk)} << false
        << false << QByteArray();
    QTest::newRow("read chunk: one byte short ignored")
        << Ask::read_chunk << QByteArrayList{chunk_answer(cmd_read_chunk, test_chunk, chunk.left(255))}
        << false << false << QByteArray();
    // The answer with the wrong number is skipped without ending the wait, so the next answer
    // still fills the data.
    QTest::newRow("read chunk: wrong number first, then the right one")
        << Ask::read_chunk
        << QByteArrayList{chunk_answer(cmd_read_chunk, 0x0201, QByteArray(256, 'x')),
                          chunk_answer(cmd_read_chunk, test_chunk, chunk)}
        << false << true << chunk;
    QTest::newRow("write chunk: success")
        << Ask::write_chunk << QByteArrayList{chunk_answer(cmd_write_chunk, test_chunk, hex("00"))} << false
        << true << hex("00");
    QTest::newRow("write chunk: refusal keeps its result")
        << Ask::write_chunk << QByteArrayList{chunk_answer(cmd_write_chunk, test_chunk, hex("03"))} << false
        << true << hex("03");
    // A mismatched write answer leaves the result at its default FF.
    QTest::newRow("write chunk: other number ignored")
        << Ask::write_chunk << QByteArrayList{chunk_answer(cmd_write_chunk, 0x0201, hex("00"))} << false
        << false << hex("ff");
    QTest::newRow("write chunk: no result byte ignored")
        << Ask::write_chunk << QByteArrayList{chunk_answer(cmd_write_chunk, test_chunk, QByteArray())} << false
        << false << hex("ff");
}

void ProtocolTest::stores_answers_that_match_their_request()
{
    QFETCH(Ask, what);
    QFETCH(QByteArrayList, answers);
    QFETCH(bool, corrupt);
    QFETCH(bool, answered);
    QFETCH(QByteArray, value);

    radio->set_answers(key_of(what), answers);
    if (corrupt) {
        SimulatedRadio::AnswerFault damaged;
        damaged.corrupt_crc = true;
        radio->queue_faults(QList<SimulatedRadio::AnswerFault>() << damaged);
    }
    QVERIFY2(open(), open_failure());
    ask(what);
    // pending is true right after the call, before any answer could be handled.
    // settle_with_identity then makes sure every answer the radio sent first has been processed.
    QVERIFY(pending(what));
    QVERIFY(settle_with_identity());
    QCOMPARE(pending(what), !answered);
    QCOMPARE(stored(what).toHex(' '), value.toHex(' '));
}

void ProtocolTest::ignores_answers_nobody_waits_for()
{
    QVERIFY2(open(), open_failure());
    // These are answers to requests never made, including a foreign identity. Each must leave its
    // value at the default, and IDXY must not set identity_foreign.
    const QByteArrayList unasked{
        data(cmd_version, "010200030400"),
        data(cmd_status, "010007"),
        data(cmd_squelch, "2a"),
        data(cmd_rssi, "33"),
        chunk_answer(cmd_read_chunk, 0, all_byte_values()),
        chunk_answer(cmd_write_chunk, 0, hex("00")),
        QByteArray("IDXY"),
    };
    for (const QByteArray& content : unasked)
        radio->send_content(content);
    // This test settles with the clock, because version answers are among the frames it checks.
    QVERIFY(settle_with_clock());

    QCOMPARE(protocol->version_bytes(), QByteArray(6, '\0'));
    QCOMPARE(protocol->squelch_level(), quint8(0));
    QCOMPARE(protocol->rssi_level(), quint8(0));
    QVERIFY(!protocol->status_pending());
    QVERIFY(protocol->read_data().isEmpty());
    QVERIFY(!protocol->write_answered());
    QCOMPARE(protocol->write_result(), quint8(255));
    QVERIFY(!protocol->identity_pending());
    QVERIFY(!protocol->identity_foreign());
}

void ProtocolTest::answers_after_setting_the_clock_are_ignored()
{
    // The radio answers the set command with a clock-shaped answer. No read is pending, so it must
    // not be stored.
    radio->set_answers(cmd_clock, {data(cmd_clock, "235959311299")});
    QVERIFY2(open(), open_failure());
    protocol->set_date_time(hex("123456311225"));
    QVERIFY(settle_with_version());
    QCOMPARE(protocol->clock_bytes(), QByteArray(6, '\0'));
    QVERIFY(!protocol->clock_pending());
    // The radio took the new time.
    QCOMPARE(radio->clock(), hex("123456311225"));
}

void ProtocolTest::identity_rules_data()
{
    // "IDZ" gives five content bytes with its CRC and is ignored. Bytes after the two device
    // letters don't matter. In "first answer counts" the later IDZQ does not undo the foreign flag
    // set by IDXY.
    QTest::addColumn<QByteArrayList>("answers");
    QTest::addColumn<bool>("corrupt");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("foreign");
    QTest::newRow("ZQ374") << QByteArrayList{"IDZQ"} << false << true << false;
    QTest::newRow("foreign device") << QByteArrayList{"IDXY"} << false << true << true;
    QTest::newRow("ZQ374 with more bytes") << QByteArrayList{"IDZQ\x03\x74"} << false << true << false;
    QTest::newRow("device bytes swapped are foreign") << QByteArrayList{"IDQZ"} << false << true << true;
    QTest::newRow("five content bytes ignored") << QByteArrayList{"IDZ"} << false << false << false;
    QTest::newRow("bad crc ignored") << QByteArrayList{"IDZQ"} << true << false << false;
    QTest::newRow("first answer counts") << QByteArrayList{"IDXY", "IDZQ"} << false << true << true;
    QTest::newRow("silent radio") << QByteArrayList{} << false << false << false;
}

void ProtocolTest::identity_rules()
{
    QFETCH(QByteArrayList, answers);
    QFETCH(bool, corrupt);
    QFETCH(bool, answered);
    QFETCH(bool, foreign);
    radio->set_answers(SimulatedRadio::identity_request, answers);
    if (corrupt) {
        SimulatedRadio::AnswerFault damaged;
        damaged.corrupt_crc = true;
        radio->queue_faults(QList<SimulatedRadio::AnswerFault>() << damaged);
    }
    QVERIFY2(open(), open_failure());
    protocol->request_identity();
    QVERIFY(protocol->identity_pending());
    // This test settles with the version, because identity is what it checks.
    QVERIFY(settle_with_version());
    QCOMPARE(protocol->identity_pending(), !answered);
    QCOMPARE(protocol->identity_foreign(), foreign);
}

void ProtocolTest::new_identity_request_clears_foreign_flag()
{
    radio->set_identity("XY");
    QVERIFY2(open(), open_failure());
    QVERIFY(settle_with_identity());
    QVERIFY(protocol->identity_foreign());
    radio->set_identity("ZQ");
    protocol->request_identity();
    // Checked before any answer can arrive: request_identity clears the flag as soon as it is
    // called. The request count of 2 includes the one from settle_with_identity.
    QVERIFY(!protocol->identity_foreign());
    QTRY_VERIFY(!protocol->identity_pending());
    QVERIFY(!protocol->identity_foreign());
    QCOMPARE(radio->request_count(SimulatedRadio::identity_request), 2);
}

// Each fault applies to the version answer: pieces of 1 or 3 bytes with 2 ms gaps, garbage ahead
// with its own delimiters and escapes, 3000 garbage bytes (past the receive thread's 2000-byte raw
// limit), a 150 ms delay, or a dropped answer. f is reused, so the three-byte row keeps the 2 ms
// gap.
void ProtocolTest::survives_split_delayed_and_garbled_answers_data()
{
    using Fault = SimulatedRadio::AnswerFault;
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("answered");
    Fault f;
    f.piece_size = 1;
    f.piece_gap_ms = 2;
    QTest::newRow("one byte per read") << f << true;
    f.piece_size = 3;
    QTest::newRow("three bytes per read") << f << true;
    f = Fault();
    f.garbage_before = hex("112233");
    QTest::newRow("garbage before the frame") << f << true;
    f.garbage_before = hex("7e7e1165227e33");
    QTest::newRow("garbage with delimiters and escapes") << f << true;
    f.garbage_before = QByteArray(3000, '\x11');
    QTest::newRow("long garbage") << f << true;
    f = Fault();
    f.delay_ms = 150;
    QTest::newRow("late answer") << f << true;
    f.delay_ms = 0;
    f.drop = true;
    QTest::newRow("dropped answer") << f << false;
}

void ProtocolTest::survives_split_delayed_and_garbled_answers()
{
    using Fault = SimulatedRadio::AnswerFault;
    QFETCH(Fault, fault);
    QFETCH(bool, answered);
    // This version contains 7E and 65, so the answer carries escapes that splitting can cut in
    // two.
    radio->set_version(hex("7e0265030465"));
    radio->queue_faults({fault});
    QVERIFY2(open(), open_failure());
    protocol->request_version();
    QVERIFY(settle_with_identity());
    QCOMPARE(protocol->version_pending(), !answered);
    QCOMPARE(protocol->version_bytes(), answered ? hex("7e0265030465") : QByteArray(6, '\0'));
}

void ProtocolTest::parses_many_frames_from_one_read()
{
    // All three answers leave the radio in one write.
    radio->set_answers(cmd_status, {data(cmd_status, "010007"), data(cmd_squelch, "2a"), data(cmd_rssi, "33")});
    // Squelch and rssi get no answers of their own, so their levels can only come from the frames
    // in the status write.
    radio->set_answers(cmd_squelch, {});
    radio->set_answers(cmd_rssi, {});
    QVERIFY2(open(), open_failure());
    protocol->request_status();
    QTRY_VERIFY(!protocol->rssi_pending());
    QVERIFY(!protocol->status_pending());
    QVERIFY(!protocol->squelch_pending());
    QCOMPARE(protocol->squelch_level(), quint8(0x2a));
    QCOMPARE(protocol->rssi_level(), quint8(0x33));
}

void ProtocolTest::coalesces_squelch_threshold_data()
{
    // Calls of set_psch, each followed by a pause: 0 none, n > 0 that many ms without processing
    // events (the timer cannot fire), until_sent until the planned frame has reached the radio.
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("pauses");
    QTest::addColumn<QByteArray>("sent");
    const int until_sent = -1;
    // Calls within 50 ms of each other send only the last value: 5, 6, 7 with 20 ms pauses send
    // 07, and 5, 6, 5 send 05 once. A value is sent again once the previous frame has gone out.
    QTest::newRow("same value twice goes out once") << QList<int>{5, 5} << QList<int>{0, 0} << hex("05");
    QTest::newRow("same value within 50 ms goes out once")
        << QList<int>{5, 5, 5} << QList<int>{20, 20, 0} << hex("05");
    QTest::newRow("three values: only the last") << QList<int>{5, 6, 7} << QList<int>{20, 20, 0} << hex("07");
    QTest::newRow("changed back within 50 ms") << QList<int>{5, 6, 5} << QList<int>{0, 0, 0} << hex("05");
    QTest::newRow("same value again after it went out")
        << QList<int>{5, 5} << QList<int>{until_sent, 0} << hex("0505");
    QTest::newRow("new value after it went out")
        << QList<int>{5, 9} << QList<int>{until_sent, 0} << hex("0509");
}

void ProtocolTest::coalesces_squelch_threshold()
{
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, pauses);
    QFETCH(QByteArray, sent);
    // Each threshold request carries one argument byte, so the concatenation holds one byte per
    // request and its size counts them.
    auto sent_values = [this] {
        QByteArray v;
        for (const SimulatedRadio::Request& r : radio->requests_for(cmd_psch))
            v.append(r.arguments);
        return v;
    };
    QVERIFY2(open(), open_failure());
    for (int i = 0; i < values.size(); ++i) {
        const int before = sent_values().size();
        protocol->set_psch(quint8(values.at(i)));
        // A pause that blocks the event loop: no timer runs meanwhile, however loaded the machine.
        if (pauses.at(i) > 0)
            QTest::qSleep(pauses.at(i));
        else if (pauses.at(i) < 0)
            QTRY_COMPARE(sent_values().size(), before + 1);
    }
    QTRY_COMPARE(sent_values().size(), sent.size());
    // Well past another 50 ms, nothing more.
    QTest::qWait(3 * ZQ374_COM_Protocol::delayed_command_ms);
    QVERIFY(radio_barrier::heard_all_sent(*protocol, *radio));
    QCOMPARE(sent_values().toHex(' '), sent.toHex(' '));
}

void ProtocolTest::squelch_threshold_leaves_50_ms_after_last_change()
{
    QVERIFY2(open(), open_failure());
    protocol->set_psch(1);
    QTest::qSleep(30);  // blocks the event loop: the first timer cannot run out meanwhile
    protocol->set_psch(2);
    // The clock starts after the second call, so it measures from the last change. 47 is 50 ms
    // less 5 %, rounded down.
    QElapsedTimer since_last;
    since_last.start();
    QTRY_COMPARE(radio->request_count(cmd_psch), 1);
    // Coarse timers may fire up to 5 % early.
    QVERIFY2(since_last.elapsed() >= 47, qPrintable(QString::number(since_last.elapsed())));
    QCOMPARE(radio->requests_for(cmd_psch).at(0).arguments, hex("02"));
}

void ProtocolTest::close_drops_planned_squelch_threshold()
{
    QVERIFY2(open(), open_failure());
    protocol->set_psch(7);
    // close_port(false) closes without a signal, and the reopened port must not send the planned
    // 7.
    protocol->close_port(false);
    QVERIFY2(open(), open_failure());
    QTest::qWait(3 * ZQ374_COM_Protocol::delayed_command_ms);
    QVERIFY(radio_barrier::heard_all_sent(*protocol, *radio));
    QCOMPARE(radio->request_count(cmd_psch), 0);
}

void ProtocolTest::hang_up_reports_work_error_then_close()
{
    QVERIFY2(open(), open_failure());
    QVERIFY(settle_with_version());
    // The radio drops its end of the line while the port is open and idle.
    radio->hang_up();
    QTRY_COMPARE(events, QStringList({"ErrorWorkComPort", "CloseComPort"}));
    QVERIFY(error_flag_at_work_error);
    // Closed before it is reported: whatever runs while it is handled finds the port closed.
    QVERIFY(!open_at_work_error);
    QVERIFY(!protocol->port_open());
    QVERIFY(!protocol->port_error());
    // The answers of the lost radio are gone with it.
    QCOMPARE(protocol->version_bytes(), QByteArray(6, '\0'));
    // A request on the closed port changes nothing.
    protocol->request_version();
    QVERIFY(!protocol->version_pending());
    // The name of the lost device is not opened again here: another test process may own a new
    // pseudo-terminal of that name by now.
}

// write_chunk has no row here. The status row covers a request of three frames.
void ProtocolTest::a_failed_write_closes_the_port_within_its_request_data()
{
    QTest::addColumn<Ask>("what");
    QTest::newRow("version") << Ask::version;
    QTest::newRow("status, squelch and RSSI") << Ask::status;
    QTest::newRow("clock") << Ask::clock;
    QTest::newRow("read chunk") << Ask::read_chunk;
}

// A request sent to a pulled radio fails in its own write, not at a later pass of the event loop
// (which could find the port half gone): when the call returns, the port is closed and reported,
// and nothing waits for an answer. Nor does the rest of a request of several frames go out.
void ProtocolTest::a_failed_write_closes_the_port_within_its_request()
{
    QFETCH(Ask, what);
    QVERIFY2(open(), open_failure());
    QVERIFY(settle_with_version());
    radio->hang_up();
    ask(what);
    // Compared at once, not polled: both signals were emitted before ask returned.
    QCOMPARE(events, QStringList({"ErrorWorkComPort", "CloseComPort"}));
    QVERIFY(!open_at_work_error);
    QVERIFY(!protocol->port_open());
    // Squelch and rssi are checked too, because request_status sends their frames after the status
    // frame.
    for (Ask flag : {what, Ask::squelch, Ask::rssi})
        QVERIFY(!pending(flag));
}

// What a box shown for the error lets run in its own event loop: the port's further errors,
// polls and requests. None of it reports again or reaches the line.
void ProtocolTest::errors_while_one_is_handled_are_not_reported()
{
    QVERIFY2(open(), open_failure());
    QVERIFY(settle_with_version());
    // Runs nested inside the first ErrorWorkComPort; processEvents lets queued port events run
    // during that handling.
    during_work_error = [this] {
        protocol->error_comport(QSerialPort::ResourceError);
        protocol->error_comport(QSerialPort::WriteError);
        protocol->request_status();
        protocol->request_version();
        QCoreApplication::processEvents();
    };
    // Clearing what the radio received earlier lets request_total count only bytes sent after the
    // error.
    radio->clear_received();
    protocol->error_comport(QSerialPort::ReadError);
    QCOMPARE(events, QStringList({"ErrorWorkComPort", "CloseComPort"}));
    QVERIFY(!protocol->status_pending());
    QVERIFY(!protocol->version_pending());
    QTest::qWait(150);  // well past the line's delivery
    QCOMPARE(radio->request_total(), 0);
}

void ProtocolTest::failing_reopen_of_open_port_reports_open_error_then_close()
{
    QVERIFY2(open(), open_failure());
    // Opening a bad name while a port is open closes the open one: the open error comes first,
    // then the close.
    protocol->open_port("/dev/zq374-no-such-port");
    QCOMPARE(events, QStringList({"ErrorOpenComPort", "CloseComPort"}));
    QVERIFY(!protocol->port_open());
    QVERIFY(!protocol->port_error());
    // And the radio can be opened again afterwards.
    events.clear();
    QVERIFY2(open(), open_failure());
    QVERIFY(settle_with_version());
    QVERIFY(events.isEmpty());
}

void ProtocolTest::failing_open_of_closed_port_reports_only_open_error()
{
    protocol->open_port("/dev/zq374-no-such-port");
    QCOMPARE(events, QStringList({"ErrorOpenComPort"}));
    QVERIFY(!protocol->port_open());
}

// close_port emits CloseComPort only when given true. close_port_if_open on a closed port does
// nothing, even with true.
void ProtocolTest::close_port_signals_only_when_asked()
{
    QVERIFY2(open(), open_failure());
    protocol->close_port(false);
    QVERIFY(events.isEmpty());
    QVERIFY2(open(), open_failure());
    protocol->close_port(true);
    QCOMPARE(events, QStringList({"CloseComPort"}));
    protocol->close_port_if_open(true);
    QCOMPARE(events, QStringList({"CloseComPort"}));
    QVERIFY2(open(), open_failure());
    protocol->close_port_if_open(true);
    QCOMPARE(events, QStringList({"CloseComPort", "CloseComPort"}));
    QVERIFY(!protocol->port_open());
}

// Each round leaves a squelch answer and a chunk read unanswered, plus a half frame 7E 5A 51 01,
// when the port closes. Afterwards nothing is pending and every stored value is back at its
// default. The next round's version answer then parses, so no part of the half frame was carried
// over.
void ProtocolTest::reopen_restarts_receive_thread_with_fresh_state()
{
    for (int round = 0; round < 3; ++round) {
        QVERIFY2(open(), open_failure());
        QVERIFY(settle_with_version());
        QCOMPARE(protocol->version_bytes(), hex("010200030400"));
        // Leave requests unanswered and a frame half-received when the port closes.
        radio->set_answers(cmd_squelch, {});
        radio->set_answers(cmd_read_chunk, {});
        protocol->request_status();
        protocol->read_chunk(3);
        radio->send_raw(hex("7e5a5101"));
        // The status answer shows the radio has taken the requests. Squelch and the chunk read
        // stay pending until the close.
        QTRY_VERIFY(!protocol->status_pending());
        protocol->close_port(false);

        QVERIFY(!protocol->squelch_pending());
        QVERIFY(!protocol->read_pending());
        QVERIFY(!protocol->version_pending());
        QCOMPARE(protocol->version_bytes(), QByteArray(6, '\0'));
        QCOMPARE(protocol->write_result(), quint8(255));
        QVERIFY(protocol->read_data().isEmpty());
        // Restores the radio's usual answers for the next round.
        radio->answer_normally(cmd_squelch);
        radio->answer_normally(cmd_read_chunk);
    }
    QVERIFY(events.isEmpty());
}

void ProtocolTest::requests_on_closed_port_change_nothing()
{
    QVERIFY2(open(), open_failure());
    protocol->close_port(false);
    protocol->request_identity();
    protocol->request_status();
    protocol->request_date_time();
    protocol->set_date_time(hex("123456311225"));
    protocol->request_version();
    protocol->start_gps();
    protocol->write_chunk(1, QByteArray(256, 'x'));
    protocol->read_chunk(1);
    protocol->send_write_finished();
    protocol->send_frame(hex("01"));

    QVERIFY(!protocol->identity_pending());
    QVERIFY(!protocol->status_pending());
    QVERIFY(!protocol->squelch_pending());
    QVERIFY(!protocol->rssi_pending());
    QVERIFY(!protocol->clock_pending());
    QVERIFY(!protocol->version_pending());
    QVERIFY(!protocol->gps_on());
    QVERIFY(!protocol->write_pending());
    QVERIFY(!protocol->read_pending());
    QCOMPARE(protocol->chunk_number(), quint16(0));
    // No marker can follow on a closed port: well past the line's delivery instead.
    QTest::qWait(150);
    QCOMPARE(radio->request_total(), 0);
}

void ProtocolTest::port_errors_data()
{
    // Parity, framing and break errors keep the port open with no signal. Resource, read, write
    // and timeout errors close it and emit two signals. A closed port ignores errors.
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("open_before");
    QTest::addColumn<QStringList>("signals_sent");
    QTest::addColumn<bool>("open_after");
    const QStringList lost{"ErrorWorkComPort", "CloseComPort"};
    QTest::newRow("no error") << QSerialPort::NoError << true << QStringList() << true;
    QTest::newRow("parity error kept open") << QSerialPort::ParityError << true << QStringList() << true;
    QTest::newRow("framing error kept open") << QSerialPort::FramingError << true << QStringList() << true;
    QTest::newRow("break kept open") << QSerialPort::BreakConditionError << true << QStringList() << true;
    QTest::newRow("resource error closes") << QSerialPort::ResourceError << true << lost << false;
    QTest::newRow("read error closes") << QSerialPort::ReadError << true << lost << false;
    QTest::newRow("write error closes") << QSerialPort::WriteError << true << lost << false;
    QTest::newRow("timeout closes") << QSerialPort::TimeoutError << true << lost << false;
    QTest::newRow("closed port ignores errors") << QSerialPort::ResourceError << false << QStringList() << false;
}

void ProtocolTest::port_errors()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(bool, open_before);
    QFETCH(QStringList, signals_sent);
    QFETCH(bool, open_after);
    if (open_before)
        QVERIFY2(open(), open_failure());
    protocol->error_comport(error);
    QCOMPARE(events, signals_sent);
    QCOMPARE(protocol->port_open(), open_after);
    // port_error is false afterwards in every row, including those where the error closed the
    // port.
    QVERIFY(!protocol->port_error());
    if (open_after)
        QVERIFY(settle_with_version());
}

void ProtocolTest::nmea_stream_fills_gps_state_while_on()
{
    // The radio repeats the GGA sentence while its stream is switched on.
    radio->set_nmea(gga_sentence, 20);
    QVERIFY2(open(), open_failure());
    protocol->start_gps();
    QVERIFY(protocol->gps_on());
    QTRY_VERIFY(radio->gps_stream_on());
    QTRY_VERIFY(gga_taken());
    QVERIFY(!protocol->gps_snapshot().sentence_log.isEmpty());
    // Switching on again keeps what was received.
    protocol->start_gps();
    QVERIFY(gga_taken());

    // stop_gps clears the GPS state at once. Settling after the radio's stream is off shows that
    // no late sentence refills it.
    protocol->stop_gps();
    QVERIFY(!protocol->gps_on());
    QVERIFY(!gga_taken());
    QTRY_VERIFY(!radio->gps_stream_on());
    QVERIFY(settle_with_version());
    QVERIFY(!gga_taken());
}

void ProtocolTest::nmea_ignored_while_stream_off()
{
    QVERIFY2(open(), open_failure());
    // The NMEA content arrives while the stream is off and must be dropped without entering the
    // sentence log.
    radio->send_content(data(cmd_nmea) + gga_sentence);
    QVERIFY(settle_with_version());
    QVERIFY(protocol->gps_snapshot().sentence_log.isEmpty());
    QVERIFY(!gga_taken());
}

void ProtocolTest::stop_gps_on_closed_port_resets_gps_state()
{
    radio->set_nmea(gga_sentence, 20);
    QVERIFY2(open(), open_failure());
    protocol->start_gps();
    QTRY_VERIFY(gga_taken());
    protocol->close_port(false);
    // Closing ends the stream but keeps the state for the page...
    QVERIFY(!protocol->gps_on());
    QVERIFY(gga_taken());
    // ...until the page switches it off.
    protocol->stop_gps();
    QVERIFY(!protocol->gps_on());
    QVERIFY(!gga_taken());
    // Only the start frame reached the radio; stop_gps on a closed port sends nothing.
    QCOMPARE(radio->request_count(cmd_gps), 1);
}

void ProtocolTest::destructor_closes_port_silently()
{
    QVERIFY2(open(), open_failure());
    QVERIFY(settle_with_version());
    radio->set_nmea(gga_sentence, 5);
    protocol->start_gps();
    QTRY_VERIFY(gga_taken());
    // Destroying the protocol while the GPS stream runs emits no signal. It also frees the device,
    // as the second port's open shows.
    protocol.reset();
    QVERIFY(events.isEmpty());
    // The device is free again.
    ZQ374_COM_Protocol second;
    second.open_port(radio->device_name());
    QVERIFY_PORT_OPEN(second);
}

QTEST_GUILESS_MAIN(ProtocolTest)
#include "tst_protocol.moc"
