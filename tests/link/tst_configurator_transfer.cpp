/*
 * Drives a ConfiguratorTransfer against a SimulatedRadio reached through a ZQ374_COM_Protocol
 * port. The tests check the bytes each operation puts on the wire, which answer and result records
 * it accepts or rejects, the messages it shows through a MessageCapture, and how it gets through
 * link faults. init builds a fresh radio, port, progress dialog, capture and transfer for every
 * test function and data row, and cleanup tears them down in a fixed order. The helpers at the top
 * build answer records and block contents independently of the code under test, and FaultSetup
 * callbacks get a FaultContext to arm the radio before the operation runs. Timing tests rely on
 * answer_waits to cut short waits that no answer can end, and switch that off when the link's own
 * time-outs are what is measured.
 */
#include <QtTest>

#include <QProgressBar>
#include <QProgressDialog>

#include <atomic>
#include <functional>
#include <memory>

#include "config/block_versions.h"
#include "link/configurator_transfer.h"
#include "support/port_checks.h"
#include "widgets/messages/message_box.h"
#include "link/zq374_com_protocol.h"
#include "support/answer_waits.h"
#include "support/radio_barrier.h"
#include "support/simulated_radio.h"

namespace {

using Radio = SimulatedRadio;
using Table = SimulatedRadio::StructureTable;

// Turns a hex literal into raw bytes, so expected request streams and hand-made answers can be
// written as they appear on the wire.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Two bytes, low byte first: le16(0x1234) gives 0x34 then 0x12.
QByteArray le16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}

// Answer records as the radio would put them, built here independently of the code under test.
QByteArray rec(quint16 type, const QByteArray& body)
{
    // A record starts with its type as two little-endian bytes.
    QByteArray r = le16(type);
    // Then the body length in three little-endian bytes, so a 5-byte body gives 05 00 00; a body
    // of 16 MiB or more would lose its top bits.
    r.append(char(body.size() & 0xFF)).append(char((body.size() >> 8) & 0xFF)).append(char(body.size() >> 16));
    return r + body;
}

// A result record (type 3) with an eight-byte body: the 32-bit result code, then the request type
// and the block number it answers, all little-endian.
QByteArray result_rec(quint32 code, quint16 type, quint16 block)
{
    QByteArray body;
    // Code bytes go lowest first, so result_rec(9, 1, 0) yields the body 09 00 00 00 01 00 00 00.
    for (int i = 0; i < 4; ++i)
        body.append(char((code >> (8 * i)) & 0xFF));
    return rec(3, body + le16(type) + le16(block));
}

// A data answer: the record type stands for the request mode, and the body opens with the block
// number before the block's bytes, so a body under two bytes carries no whole block number.
QByteArray data_rec(quint16 type, quint16 block, const QByteArray& data)
{
    return rec(type, le16(block) + data);
}

// Block bytes that need escaping on the link and hold FF FF pairs.
QByteArray pattern(int block, int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i) {
        // Every 50 bytes the run restarts with FF FF 7E 65, then filler; for block 2, byte 4 gives
        // 2 * 31 + 4 * 7 = 90. A block shorter than 4 bytes holds only part of that head.
        const int k = i % 50;
        // The char conversion keeps only the low eight bits of the filler, so large block numbers
        // and offsets wrap.
        b.append(k < 2 ? char(0xFF) : k == 2 ? char(0x7E) : k == 3 ? char(0x65) : char(block * 31 + i * 7));
    }
    return b;
}

// Builds a structure table for the simulated radio to answer with, from its format, band code and
// items, for rows that need a table other than the standard ones.
Table structure(quint8 format, quint8 band_code, const QList<Radio::StructureItem>& items)
{
    Table t;
    t.format = format;
    t.band_code = band_code;
    t.items = items;
    return t;
}

// Items for blocks 0..15 at their program versions with these statuses.
QList<Radio::StructureItem> items_with(const QList<int>& statuses)
{
    QList<Radio::StructureItem> items;
    // Item b gets block number b and the program's version for that block; items from 16 on, used
    // to overfill a table, get version 1.
    for (int b = 0; b < statuses.size(); ++b)
        items.append({quint8(b), b < 16 ? ListVersionBlocks::program_version(b) : quint16(1), quint8(statuses[b])});
    return items;
}

// Status per block for the standard VHF table; rows copy and change it. In the rows, status 1
// gives mode 1 on a VHF radio and mode 2 on a UHF one.
const QList<int> vhf_statuses{0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
// Expected device and used versions for blocks 0..15 when the structure lists each block at its
// program version, as items_with does.
const QList<int> program_versions{1, 2, 0, 0, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1};
// Sixteen ones: every block marked present.
const QString all_present = "1111111111111111";

// Joins the mode numbers into one string, one digit per block, so a whole table is compared in a
// single QCOMPARE; a mode above 9 would take two characters.
QString modes_of(const ListVersionBlocks& v)
{
    QString s;
    for (const BlockVersionEntry& e : v.entries)
        s += QString::number(int(e.mode));
    return s;
}

// The present flags as a digit string, in block order, as modes_of does for modes.
QString present_of(const ListVersionBlocks& v)
{
    QString s;
    for (const BlockVersionEntry& e : v.entries)
        s += QString::number(e.present);
    return s;
}

// Device versions in block order, for comparison with program_versions or a changed copy of it.
QList<int> devices_of(const ListVersionBlocks& v)
{
    QList<int> l;
    for (const BlockVersionEntry& e : v.entries)
        l << e.device_version;
    return l;
}

// Used versions in block order, compared with the same lists as the device versions.
QList<int> used_of(const ListVersionBlocks& v)
{
    QList<int> l;
    for (const BlockVersionEntry& e : v.entries)
        l << e.used_version;
    return l;
}

// Longest run of the same chunk request (command and chunk number) sent one after the other.
int longest_repeat(const QList<Radio::Request>& requests)
{
    // run counts how many requests in a row carried the same key and starts again at 1 when the
    // key changes; longest keeps the highest run seen.
    int longest = 0, run = 0;
    QByteArray last;
    for (const Radio::Request& r : requests) {
        // For chunk requests the first two argument bytes are the chunk number, so chunk 0 sent
        // twice gives a run of 2, while chunk 0 then chunk 1 gives runs of 1. A request with fewer
        // arguments is keyed on what it has.
        const QByteArray key = QByteArray::number(r.key) + ':' + r.arguments.left(2).toHex();
        run = key == last ? run + 1 : 1;
        last = key;
        longest = qMax(longest, run);
    }
    return longest;
}

// Request codes as the simulated radio records them; the tests count and filter the radio's
// requests by these.
constexpr int cmd_version = 1;
constexpr int cmd_read_chunk = 28;
constexpr int cmd_write_chunk = 29;

// An NMEA sentence the radio mixes into its answers in the GPS row.
const char* const gga_sentence = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// The operation a data row runs: one of the transfer's block-level calls, or a whole-configuration
// read or write.
enum class Op { check_identity, read_block, write_block, save_to_flash, read_all, write_all };

// The exchanges that wait for one answer: the three single commands, and a chunk sent or received.
enum class Exchange { identity, version, clock, write_chunk, read_chunk };

// Request code of the clock read; reads_clock_with_or_without_dialog uses the literal 33 for the
// same code.
constexpr int cmd_read_date_time = 33;

// The request the radio leaves unanswered for an exchange to fail on it.
int silent_request(Exchange e)
{
    // Each chunk exchange maps to its chunk command, so silencing that command makes the first
    // chunk of read_all fail.
    switch (e) {
    case Exchange::identity: return SimulatedRadio::identity_request;
    case Exchange::version: return cmd_version;
    case Exchange::clock: return cmd_read_date_time;
    case Exchange::write_chunk: return cmd_write_chunk;
    case Exchange::read_chunk: return cmd_read_chunk;
    }
    // Reached only for a value outside the enumeration.
    return SimulatedRadio::unknown_request;
}

// The link's own short time-outs, for the rows in which no answer the link can take ever comes
// (and the radio cannot tell); three attempts per exchange, as with the radio's own waits.
TransferTimings short_timings()
{
    // Starts from the defaults and shortens three waits; attempt_count keeps its default, which
    // the timing rows take as three: 3 * (5 + 50) = 165 ms and 3 * (5 + 200) = 615 ms.
    TransferTimings t;
    t.busy_wait_ms_per_request = 5;
    t.chunk_answer_ms = 200;
    t.command_answer_ms = 50;
    return t;
}

// What a FaultSetup needs to arm a fault: raw pointers into the fixture and into the running
// test's locals, valid only while that test runs.
struct FaultContext {
    SimulatedRadio* radio;
    ZQ374_COM_Protocol* protocol;
    ConfiguratorTransfer* transfer;
    QProgressDialog* progress;
    std::atomic<int>* cancel_mark;  // requests the radio had received when it asked to cancel
    bool* gps_fed;                  // the NMEA frames must have reached the GPS state
};
using FaultSetup = std::function<void(const FaultContext&)>;

// Presses the dialog's cancel button (from the GUI thread) when the radio receives the nth
// request of this key; the answer to it still goes out.
void cancel_at(const FaultContext& c, int key, int nth)
{
    // Held by shared pointers because the hook is copied into the radio, and every copy must see
    // the same counts from call to call.
    auto seen = std::make_shared<int>(0);
    auto total = std::make_shared<int>(0);
    QProgressDialog* dialog = c.progress;
    std::atomic<int>* mark = c.cancel_mark;
    // The hook counts every request the radio receives in total, and only those with this key in
    // seen.
    c.radio->set_request_hook([=](const Radio::Request& r) {
        ++*total;
        if (r.key == key && ++*seen == nth) {
            // At this point total includes the cancelling request itself, so it is the number of
            // requests the radio should have heard once nothing more is sent.
            mark->store(*total);
            // Queued, so the cancel runs in the dialog's thread when its events are next
            // processed, not inside the radio's handling of the request.
            QMetaObject::invokeMethod(dialog, "cancel", Qt::QueuedConnection);
        }
    });
}

}  // namespace

// Registered so these types can pass through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Exchange)
Q_DECLARE_METATYPE(TransferTimings)
Q_DECLARE_METATYPE(FaultSetup)
Q_DECLARE_METATYPE(SimulatedRadio::StructureTable)

class ConfiguratorTransferTest : public QObject {
    Q_OBJECT
private slots:
    // Builds a fresh radio, port, dialog, capture and transfer before every test function and
    // every data row.
    void init();
    // Releases them in an order that keeps the radio from seeing requests while it is destroyed.
    void cleanup();

    // Each _data function fills the columns its test function fetches, and Qt Test runs the test
    // once per row.
    void sends_streams_in_numbered_padded_chunks_data();
    void sends_streams_in_numbered_padded_chunks();
    void refuses_stream_above_radio_limit();
    void paced_radio_takes_the_time_of_its_bytes();
    void checks_identity_data();
    void checks_identity();
    void formats_firmware_version_data();
    void formats_firmware_version();
    void reports_unanswered_version_unless_cancelled_data();
    void reports_unanswered_version_unless_cancelled();
    void reads_clock_with_or_without_dialog();
    void reads_structure_data();
    void reads_structure();
    void sends_block_requests_by_mode_data();
    void sends_block_requests_by_mode();
    void result_records_decide_operations_data();
    void result_records_decide_operations();
    void shows_result_messages_data();
    void shows_result_messages();
    void names_commands_data();
    void names_commands();
    void writes_then_reads_back_every_block();
    void skips_absent_unwritable_and_empty_blocks();
    void survives_link_faults_data();
    void survives_link_faults();
    void waits_out_every_attempt_of_a_silent_radio_data();
    void waits_out_every_attempt_of_a_silent_radio();

private:
    // Starts recording every value the dialog's bar reports into progress_values.
    void record_progress();
    // Runs one exchange: a block read sends its request (write chunks), then receives the answer.
    bool run_exchange(Exchange exchange);
    // Texts of the messages shown so far, in the order they were shown.
    QStringList texts() const { return capture->texts(); }

    // Created in init and reset in cleanup in a set order, since the port talks to the radio and
    // the transfer uses the port.
    std::unique_ptr<SimulatedRadio> radio;
    // Shared, because the transfer calls take the port as a QSharedPointer.
    QSharedPointer<ZQ374_COM_Protocol> protocol;
    std::unique_ptr<QProgressDialog> progress;
    std::unique_ptr<MessageCapture> capture;
    std::unique_ptr<ConfiguratorTransfer> transfer;
    // Values the progress bar passed through since recording began; cleared by init and by tests
    // between phases.
    QList<int> progress_values;
};

void ConfiguratorTransferTest::init()
{
    // A radio that could not be set up fails the test here with its reason, before any port is
    // opened.
    radio = std::make_unique<SimulatedRadio>();
    QVERIFY2(radio->is_ready(), qPrintable(radio->failure()));
    protocol = QSharedPointer<ZQ374_COM_Protocol>::create();
    // The port connects to the radio's device; QVERIFY_PORT_OPEN then fails the test if it did not
    // open.
    protocol->open_port(radio->device_name());
    QVERIFY_PORT_OPEN(*protocol);
    // Not modal: nothing here may wait for a user.
    progress = std::make_unique<QProgressDialog>();
    // A percent range, which the progress values checked in the whole-configuration tests rest on.
    progress->setRange(0, 100);
    capture = std::make_unique<MessageCapture>();
    // The transfer under test; its timings stay at their defaults unless a row sets them.
    transfer = std::make_unique<ConfiguratorTransfer>();
    // However late the radio answers, it is waited for; a request it leaves unanswered is given
    // up on at once, and so is the wait on a port that failed.
    answer_waits::wait_patiently(*transfer, *protocol, {radio.get()});
    // Cleared so a row never inherits values recorded by the one before.
    progress_values.clear();
}

void ConfiguratorTransferTest::cleanup()
{
    // Stops answer_waits from cutting waits on this radio; skipped when there is no radio.
    if (radio)
        answer_waits::stop_cutting(*radio);
    // The transfer goes first, before the port and radio its waits were tied to.
    transfer.reset();
    // The port first, so the radio sees no request (and calls no hook) while it goes.
    protocol.reset();
    radio.reset();
    capture.reset();
    progress.reset();
}

void ConfiguratorTransferTest::record_progress()
{
    // The bar is a child widget found by type; the test fails if the dialog has none.
    QProgressBar* bar = progress->findChild<QProgressBar*>();
    QVERIFY(bar);
    // Each call adds one more connection, so calling it twice in one test would record every value
    // twice.
    connect(bar, &QProgressBar::valueChanged, this, [this](int v) { progress_values << v; });
}

bool ConfiguratorTransferTest::run_exchange(Exchange exchange)
{
    QString version;
    std::vector<quint8> clock;
    // Only the chunk exchanges use versions and blocks, which read_all fills.
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    BlockDataList blocks;
    switch (exchange) {
    case Exchange::identity: return transfer->check_identity(protocol, progress.get());
    case Exchange::version: return transfer->read_version(protocol, progress.get(), version);
    // The clock exchange runs with a null dialog, which read_date_time accepts.
    case Exchange::clock: return transfer->read_date_time(protocol, nullptr, clock);
    // Both chunk exchanges run read_all: it first writes a request in chunks and then reads the
    // answer in chunks, so silencing either chunk command makes it fail.
    case Exchange::write_chunk:
    case Exchange::read_chunk: return transfer->read_all(protocol, progress.get(), blocks, versions);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

// ---- streams ----

void ConfiguratorTransferTest::sends_streams_in_numbered_padded_chunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunks");
    // The boundary rows: 254 bytes fit one chunk, while 255 and 256 already need a second.
    QTest::newRow("254 bytes: one chunk") << 254 << 1;
    QTest::newRow("255 bytes: two chunks") << 255 << 2;
    QTest::newRow("256 bytes: two chunks") << 256 << 2;
    // 513 bytes take three chunks: two full ones and a third holding one byte and 255 bytes of
    // padding.
    QTest::newRow("513 bytes: three chunks") << 513 << 3;
}

void ConfiguratorTransferTest::sends_streams_in_numbered_padded_chunks()
{
    QFETCH(int, size);
    QFETCH(int, chunks);
    // Bytes 0, 1, 2 and so on, so a misplaced or dropped chunk shows as a shifted value.
    QByteArray stream;
    for (int i = 0; i < size; ++i)
        stream.append(char(i));
    QVERIFY(transfer->send_stream(protocol, progress.get(), stream));
    const QList<Radio::Request> sent = radio->requests_for(cmd_write_chunk);
    QCOMPARE(sent.size(), chunks);
    QByteArray joined;
    // Each chunk's first two argument bytes number it from 0, little-endian, and every chunk
    // carries exactly 256 data bytes whatever the stream size.
    for (int n = 0; n < chunks; ++n) {
        QCOMPARE(sent[n].arguments.left(2), le16(quint16(n)));
        QCOMPARE(sent[n].arguments.size(), 2 + 256);
        joined += sent[n].arguments.mid(2);
    }
    // Joined, the chunks give the stream followed by FF padding to the end of the last chunk; 255
    // bytes are sent as 512, the first chunk holding all 255 bytes and one FF, the second only FF.
    QCOMPARE(joined.left(size), stream);
    // chunks * 256 - size padding bytes, such as 2 * 256 - 256 = 256 for the 256-byte row.
    QCOMPARE(joined.mid(size), QByteArray(chunks * 256 - size, char(0xFF)));
}

void ConfiguratorTransferTest::refuses_stream_above_radio_limit()
{
    // A stream of 0xFFFF01 bytes is refused before anything goes out.
    QVERIFY(!transfer->send_stream(protocol, progress.get(), QByteArray(0xFFFF01, 'x')));
    // Waits until the radio has heard everything the port sent, so the zero count below is not
    // read too early.
    QVERIFY(radio_barrier::heard_all_sent(*protocol, *radio));
    QCOMPARE(radio_barrier::requests_heard(*radio), 0);
}

// The benchmark's figures rest on this.
void ConfiguratorTransferTest::paced_radio_takes_the_time_of_its_bytes()
{
    // The radio now delivers bytes no faster than Radio::byte_time_us each.
    radio->set_paced(true);
    QElapsedTimer clock;
    clock.start();
    // A single chunk read straight on the protocol, without the transfer or its waits.
    protocol->read_chunk(0);
    // A tight poll: the QTRY macros sleep far longer than the bytes take.
    while (protocol->read_data().isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
    // Fails when no answer arrived within five seconds.
    QVERIFY(!protocol->read_data().isEmpty());
    const qint64 elapsed_us = clock.nsecsElapsed() / 1000;
    // Both directions count: the request bytes the radio received and the answer bytes it sent,
    // more than 256 since the answer carries a whole chunk.
    const qint64 bytes = radio->received_bytes().size() + radio->sent_byte_count();
    QVERIFY(bytes > 256);
    // Elapsed time must be at least bytes * byte_time_us microseconds, so 300 bytes take at least
    // 300 times that time.
    QVERIFY2(elapsed_us >= qint64(double(bytes) * Radio::byte_time_us),
             qPrintable(QString("%1 bytes in %2 us").arg(bytes).arg(elapsed_us)));
}

// ---- single commands ----

void ConfiguratorTransferTest::checks_identity_data()
{
    QTest::addColumn<QByteArray>("device");  // empty: the radio stays silent; "-": it hangs up
    // cancel_first cancels the dialog before the call; requests is how many identity requests the
    // radio should receive.
    QTest::addColumn<bool>("cancel_first");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("requests");
    // Identity ZQ is accepted after one request with no message.
    QTest::newRow("ZQ374") << QByteArray("ZQ") << false << true << QStringList() << 1;
    QTest::newRow("foreign device") << QByteArray("XY") << false << false
                                    << QStringList{"Подключенное устройство не ZQ374"} << 1;
    // Silence uses all three attempts and shows nothing; only a wrong device is reported.
    QTest::newRow("silent: three attempts, no message") << QByteArray() << false << false << QStringList() << 3;
    // A dialog cancelled beforehand stops the check before any request goes out.
    QTest::newRow("cancelled: nothing sent") << QByteArray("ZQ") << true << false << QStringList() << 0;
    // Closing the port clears the awaiting flag; that is no answer.
    QTest::newRow("port lost on the request") << QByteArray("-") << false << false << QStringList() << 1;
}

void ConfiguratorTransferTest::checks_identity()
{
    QFETCH(QByteArray, device);
    QFETCH(bool, cancel_first);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);
    QFETCH(int, requests);
    // An empty answer list: the radio receives the request but does not answer it.
    if (device.isEmpty())
        radio->set_answers(Radio::identity_request, {});
    else if (device == "-")
        radio->hang_up_at(Radio::identity_request, 1);
    else
        radio->set_identity(device);
    // The cancel happens before the call, so the check sees a cancelled dialog from its start.
    if (cancel_first)
        progress->cancel();
    QCOMPARE(transfer->check_identity(protocol, progress.get()), ok);
    QCOMPARE(texts(), messages);
    // A shown message must be an error titled ОШИБКА and parented to the dialog.
    if (!messages.isEmpty()) {
        QCOMPARE(capture->titles(), QStringList{"ОШИБКА"});
        QCOMPARE(capture->messages[0].parent, progress.get());
    }
    QCOMPARE(radio->request_count(Radio::identity_request), requests);
}

void ConfiguratorTransferTest::formats_firmware_version_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Six bytes give four numbers, a byte, a 16-bit little-endian field, a byte and another 16-bit
    // field, printed as a.b:c:d.
    QTest::newRow("small numbers") << hex("010200030400") << "1.2:3:4";
    // 01, then 00 01, then 03, then 00 01: each 16-bit field reads as 0x0100 = 256, so the text is
    // 1.256:3:256.
    QTest::newRow("16-bit fields little-endian") << hex("010001030001") << "1.256:3:256";
    // All FF gives 255 and 65535, so neither kind of field is read as signed.
    QTest::newRow("largest") << hex("ffffffffffff") << "255.65535:255:65535";
    QTest::newRow("zeros") << hex("000000000000") << "0.0:0:0";
}

void ConfiguratorTransferTest::formats_firmware_version()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    radio->set_version(bytes);
    // Starts non-empty, so a result of "old" with text appended would fail the comparison;
    // read_version must replace the text.
    QString version = "old";
    QVERIFY(transfer->read_version(protocol, progress.get(), version));
    QCOMPARE(version, text);
    // A successful read shows no message.
    QVERIFY(texts().isEmpty());
}

void ConfiguratorTransferTest::reports_unanswered_version_unless_cancelled_data()
{
    QTest::addColumn<FaultSetup>("setup");
    QTest::addColumn<QStringList>("messages");
    // The one message, titled Чтение данных, appears only when the radio stays silent without a
    // cancel.
    const QStringList told{"Ошибка чтения версии"};
    QTest::newRow("silent radio") << FaultSetup([](const FaultContext& c) { c.radio->set_answers(cmd_version, {}); })
                                  << told;
    // Cancelled at the first version request while the radio stays silent: failure, no message.
    QTest::newRow("cancelled while waiting") << FaultSetup([](const FaultContext& c) {
        c.radio->set_answers(cmd_version, {});
        cancel_at(c, cmd_version, 1);
    }) << QStringList();
    // Cancelled at the first request although the radio answers it: read_version still fails, with
    // no message.
    QTest::newRow("cancelled although answered")
        << FaultSetup([](const FaultContext& c) { cancel_at(c, cmd_version, 1); }) << QStringList();
    // The port closes at the first version request: failure without a message.
    QTest::newRow("port lost") << FaultSetup([](const FaultContext& c) { c.radio->hang_up_at(cmd_version, 1); })
                               << QStringList();
}

void ConfiguratorTransferTest::reports_unanswered_version_unless_cancelled()
{
    QFETCH(FaultSetup, setup);
    QFETCH(QStringList, messages);
    // cancel_at needs somewhere to store its mark, though this test does not check it.
    std::atomic<int> mark{-1};
    bool gps_fed = false;
    // Arms the row's fault on the fixture's own objects before the call.
    setup({radio.get(), protocol.get(), transfer.get(), progress.get(), &mark, &gps_fed});
    QString version;
    QVERIFY(!transfer->read_version(protocol, progress.get(), version));
    QCOMPARE(texts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(capture->titles(), QStringList{"Чтение данных"});
    // A failed read leaves the version text empty.
    QVERIFY(version.isEmpty());
    // Cancel and hang-up rows may stop before every attempt is used, so only an upper bound is
    // checked.
    QVERIFY(radio->request_count(cmd_version) <= transfer->timings().attempt_count);
}

void ConfiguratorTransferTest::reads_clock_with_or_without_dialog()
{
    // Six clock bytes, which the vector must receive byte for byte.
    radio->set_clock(hex("235958311299"));
    // Starts with two stale entries, so appending instead of replacing would fail the comparison.
    std::vector<quint8> clock{9, 9};
    QVERIFY(transfer->read_date_time(protocol, nullptr, clock));
    QCOMPARE(clock, (std::vector<quint8>{0x23, 0x59, 0x58, 0x31, 0x12, 0x99}));
    clock.clear();
    // The same read through a dialog also succeeds.
    QVERIFY(transfer->read_date_time(protocol, progress.get(), clock));
    QCOMPARE(clock.size(), size_t(6));

    // Silencing request 33 makes the third read fail.
    radio->set_answers(33, {});
    QVERIFY(!transfer->read_date_time(protocol, nullptr, clock));
    // The failed read leaves the vector empty although it held six bytes from the read before.
    QVERIFY(clock.empty());
    // The failure shows no message.
    QVERIFY(texts().isEmpty());
    // One request for each of the two successful reads, plus one per attempt of the failed one.
    QCOMPARE(radio->request_count(33), 2 + transfer->timings().attempt_count);
}

// ---- structure ----

void ConfiguratorTransferTest::reads_structure_data()
{
    // The table the radio answers the structure request with.
    QTest::addColumn<Table>("table");
    QTest::addColumn<QByteArray>("records");  // in place of the radio's own answer, when given
    QTest::addColumn<bool>("ok");
    // transfer->band after the read: 0 for VHF, 1 for UHF.
    QTest::addColumn<int>("band");
    // Per-block modes as a digit string; an empty string skips all per-block checks.
    QTest::addColumn<QString>("modes");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QList<int>>("devices");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<QStringList>("messages");

    // Mode 1 where vhf_statuses has status 1, otherwise 0.
    const QString vhf_modes = "0001110010000000";
    const QString untouched_modes = "0000000000000000";
    // The radio's standard table: false gives the VHF one, true the UHF one with band code 221.
    const Table vhf = Radio::standard_structure(false);
    const QList<int> pv = program_versions;
    const QStringList none;

    QTest::newRow("format 2, VHF") << vhf << QByteArray() << true << 0 << vhf_modes << all_present << pv << pv << none;
    QTest::newRow("format 2, UHF code 221: band blocks UHF")
        << Radio::standard_structure(true) << QByteArray() << true << 1 << "0002220020000000" << all_present << pv
        << pv << none;

    // Block 6 gets status 16 and block 7 status 255 with version 9: block 6 becomes mode 3, block
    // 7 is marked absent, and its device version 9 is still taken while its used version stays at
    // the program's.
    Table t = vhf;
    t.items[6].status = 16;
    t.items[7] = {7, 9, 255};
    QList<int> devices = pv;
    devices[7] = 9;
    QTest::newRow("format 2, status 16 individual, 255 absent with its version")
        << t << QByteArray() << true << 0 << "0001113010000000" << "1111111011111111" << devices << pv << none;

    // An item for block 20, beyond the sixteen entries, is skipped without failing the read.
    t = vhf;
    t.items.append({20, 5, 0});
    QTest::newRow("format 2, block 20 skipped") << t << QByteArray() << true << 0 << vhf_modes << all_present << pv
                                                << pv << none;

    // Only blocks 1 and 2 listed: every other block is marked absent, block 1 with status 0 keeps
    // mode 0, and block 2 with status 1 gets mode 1.
    t = structure(2, 0, {{1, 2, 0}, {2, 0, 1}});
    QTest::newRow("format 2, unlisted blocks absent")
        << t << QByteArray() << true << 0 << "0010000000000000" << "0110000000000000" << pv << pv << none;

    // Status 3 is not accepted, so the read fails and the per-block values are not checked.
    t = vhf;
    t.items[2].status = 3;
    QTest::newRow("format 2, unknown status fails") << t << QByteArray() << false << 0 << QString() << QString()
                                                    << QList<int>() << QList<int>() << none;
    // Format 2 with band code 1 fails and leaves all modes at 0, while band is still set to 0.
    t = vhf;
    t.band_code = 1;
    QTest::newRow("format 2, band code 1 ignored") << t << QByteArray() << false << 0 << untouched_modes
                                                   << all_present << pv << pv << none;

    // Format 1 with band code 1 reads as UHF; status 2 on block 3 makes it mode 3 and absent.
    QList<int> statuses = vhf_statuses;
    statuses[3] = 2;
    t = structure(1, 1, items_with(statuses));
    QTest::newRow("format 1, UHF code 1, status 2 individual and absent")
        << t << QByteArray() << true << 1 << "0003220020000000" << "1110111111111111" << pv << pv << none;

    // Format 0 with twenty items: only the first sixteen are read, and the four extra status-7
    // items cause no failure.
    statuses = vhf_statuses + QList<int>{7, 7, 7, 7};
    QTest::newRow("format 0, twenty items: only sixteen taken")
        << structure(0, 0, items_with(statuses)) << QByteArray() << true << 0 << vhf_modes << all_present << pv << pv
        << none;
    QTest::newRow("format 0, band code 2 ignored") << structure(0, 2, items_with(vhf_statuses)) << QByteArray()
                                                   << false << 0 << untouched_modes << all_present << pv << pv << none;
    QTest::newRow("format 3 ignored") << structure(3, 0, items_with(vhf_statuses)) << QByteArray() << false << 0
                                      << untouched_modes << all_present << pv << pv << none;

    // A device version above the program's (block 1: 3 against 2) leaves the used version at the
    // program's; lower ones (block 4: 1 against 2, block 0: 0 against 1) lower it.
    t = vhf;
    t.items[1].version = 3;
    t.items[4].version = 1;
    t.items[0].version = 0;
    devices = pv;
    devices[1] = 3;
    devices[4] = 1;
    devices[0] = 0;
    // Used versions differ from program_versions only where the device version is lower.
    QList<int> used = pv;
    used[4] = 1;
    used[0] = 0;
    QTest::newRow("used version: the smaller of device and program")
        << t << QByteArray() << true << 0 << vhf_modes << all_present << devices << used << none;
    // Format 2 with no items fails, and every block is marked absent.
    QTest::newRow("no items: nothing understood") << structure(2, 0, {}) << QByteArray() << false << 0
                                                  << untouched_modes << "0000000000000000" << pv << pv << none;

    // Answer streams written by hand.
    QByteArray good = hex("0200");
    // Each of the sixteen items as four bytes: block number, version as two little-endian bytes,
    // status.
    for (int b = 0; b < 16; ++b)
        good += char(b) + le16(quint16(pv[b])) + char(vhf_statuses[b]);
    // Wrapped as a type-1 record, the type these rows use for the structure answer.
    good = rec(1, good);
    const QByteArray ok_result = result_rec(0, 1, 0);
    // A type-1 record with a one-byte body is skipped as too short; with no other structure record
    // the read fails, although a success result follows.
    QTest::newRow("structure body shorter than two bytes skipped")
        << vhf << rec(1, hex("02")) + ok_result << false << 0 << untouched_modes << all_present << pv << pv << none;
    QTest::newRow("short structure record, then a good one")
        << vhf << rec(1, hex("02")) + good + ok_result << true << 0 << vhf_modes << all_present << pv << pv << none;
    // The structure is still applied, as the modes show, but the success result came before it and
    // none follows, so the read fails.
    QTest::newRow("result before the structure does not end the read")
        << vhf << ok_result + good << false << 0 << vhf_modes << all_present << pv << pv << none;
    QTest::newRow("result before and after the structure")
        << vhf << ok_result + good + ok_result << true << 0 << vhf_modes << all_present << pv << pv << none;
    // Code 9 for the structure request is shown without ending the read, so the success result
    // after it ends the read with success; code 6 in the next row ends it with failure.
    QTest::newRow("refusal shown, reading goes on")
        << vhf << good + result_rec(9, 1, 0) + ok_result << true << 0 << vhf_modes << all_present << pv << pv
        << QStringList{"Переполнен буффер"};
    QTest::newRow("structure request refused")
        << vhf << good + result_rec(6, 1, 0) << false << 0 << vhf_modes << all_present << pv << pv
        << QStringList{"Неправильно сформирована команда"};
    // A success result naming request type 3 rather than 1 is ignored, so the read never gets its
    // result.
    QTest::newRow("result of another request does not end it")
        << vhf << good + result_rec(0, 3, 0) << false << 0 << vhf_modes << all_present << pv << pv << none;
    // A type-3 record with a nine-byte body, one byte more than a result, is skipped rather than
    // read as a result.
    QTest::newRow("result record of nine bytes skipped")
        << vhf << good + rec(3, hex("000000000100000000")) << false << 0 << vhf_modes << all_present << pv << pv
        << none;
}

void ConfiguratorTransferTest::reads_structure()
{
    QFETCH(Table, table);
    QFETCH(QByteArray, records);
    QFETCH(bool, ok);
    QFETCH(int, band);
    QFETCH(QString, modes);
    QFETCH(QString, present);
    QFETCH(QList<int>, devices);
    QFETCH(QList<int>, used);
    QFETCH(QStringList, messages);
    // Both are set in every row; the records column says when they stand in for the radio's own
    // answer.
    radio->set_structure(table);
    radio->set_answer_records(records);
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    // Copied so the checks below show the read left the spare entry outside the sixteen blocks as
    // it was.
    const BlockVersionEntry spare = versions.spare;
    // A value no row expects, so each row shows read_structure writes band: every row expects 0 or
    // 1.
    transfer->band = 7;
    QCOMPARE(transfer->read_structure(protocol, progress.get(), versions), ok);
    QCOMPARE(int(transfer->band), band);
    if (!modes.isEmpty()) {
        QCOMPARE(modes_of(versions), modes);
        QCOMPARE(present_of(versions), present);
        QCOMPARE(devices_of(versions), devices);
        QCOMPARE(used_of(versions), used);
    }
    QCOMPARE(versions.spare.device_version, spare.device_version);
    QCOMPARE(versions.spare.present, spare.present);
    QCOMPARE(texts(), messages);
    // Every message the read shows must be titled Ошибка and parented to the dialog.
    for (const ShownMessage& m : capture->messages) {
        QCOMPARE(m.title, QString("Ошибка"));
        QCOMPARE(m.parent, progress.get());
    }
    // The request on the wire.
    QCOMPARE(radio->request_streams().value(0).toHex(' '), hex("010001000002" "0500000000").toHex(' '));
}

// ---- blocks ----

void ConfiguratorTransferTest::sends_block_requests_by_mode_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("used_version");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");  // the request stream up to its end marker; empty: none
    // The expected streams end with this result request, sent in the same stream after the block
    // request.
    const QByteArray result_request = hex("0500000000");
    // Reads name the block and its used version; the request type depends on the entry's mode,
    // with different types for common, VHF, UHF and individual blocks.
    QTest::newRow("read common") << Op::read_block << 1 << 0 << 2 << QByteArray()
                                 << hex("030004000001000200") + result_request;
    QTest::newRow("read VHF") << Op::read_block << 4 << 1 << 1 << QByteArray()
                              << hex("070004000004000100") + result_request;
    QTest::newRow("read UHF") << Op::read_block << 5 << 2 << 2 << QByteArray()
                              << hex("090004000005000200") + result_request;
    QTest::newRow("read individual") << Op::read_block << 6 << 3 << 1 << QByteArray()
                                     << hex("110004000006000100") + result_request;
    // Mode 4 is none of the four known ones, so the read fails before sending.
    QTest::newRow("read, unknown mode: nothing sent") << Op::read_block << 6 << 4 << 1 << QByteArray() << QByteArray();
    // Writes carry the block's encoded data after the block number instead of a version.
    QTest::newRow("write common") << Op::write_block << 2 << 0 << 0 << hex("aabb")
                                  << hex("02000400000200aabb") + result_request;
    QTest::newRow("write VHF") << Op::write_block << 3 << 1 << 0 << hex("7e65ff")
                               << hex("060005000003007e65ff") + result_request;
    QTest::newRow("write UHF") << Op::write_block << 8 << 2 << 0 << hex("7e65ff")
                               << hex("080005000008007e65ff") + result_request;
    QTest::newRow("write individual") << Op::write_block << 10 << 3 << 0 << hex("01")
                                      << hex("1000030000" "0a0001") + result_request;
    QTest::newRow("write, unknown mode: nothing sent") << Op::write_block << 10 << 9 << 0 << hex("01")
                                                       << QByteArray();
    // Saving to flash sends no block data, only its own request followed by the result request.
    QTest::newRow("save to flash") << Op::save_to_flash << 0 << 0 << 0 << QByteArray()
                                   << hex("0400000000") + result_request;
}

void ConfiguratorTransferTest::sends_block_requests_by_mode()
{
    QFETCH(Op, op);
    QFETCH(int, block);
    QFETCH(int, mode);
    QFETCH(int, used_version);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    // Only the tested block's mode and used version differ from the defaults.
    versions.entries[size_t(block)].mode = static_cast<BlockMode>(mode);
    versions.entries[size_t(block)].used_version = quint16(used_version);
    // Sixteen encoded blocks, all empty except the tested one.
    EncodedBlockList encoded(16);
    encoded[block].data = data;
    BlockDataList blocks;
    bool ok = false;
    if (op == Op::read_block)
        ok = transfer->read_block(protocol, progress.get(), versions, quint16(block), blocks);
    else if (op == Op::write_block)
        ok = transfer->write_block(protocol, progress.get(), versions, quint16(block), encoded);
    else
        ok = transfer->save_to_flash(protocol, progress.get());
    // An empty wire expectation means the call must fail and the radio must have heard nothing,
    // counted after the barrier.
    if (wire.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY(radio_barrier::heard_all_sent(*protocol, *radio));
        QCOMPARE(radio_barrier::requests_heard(*radio), 0);
    } else {
        // Exactly one request stream, carrying the block request and the result request together.
        QCOMPARE(radio->request_streams().size(), 1);
        QCOMPARE(radio->request_streams()[0].toHex(' '), wire.toHex(' '));
    }
}

void ConfiguratorTransferTest::result_records_decide_operations_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("messages");
    // Block 5, a common block: read request 3, data answer 2, write request 2.
    const QByteArray data = data_rec(2, 5, hex("0100aabbff"));
    // The success result for reading block 5 with request type 3.
    const QByteArray read_ok = result_rec(0, 3, 5);
    const QStringList none;
    // A read succeeds with its data record followed by the matching result.
    QTest::newRow("read: data then result") << Op::read_block << data + read_ok << true << hex("0100aabbff") << none;
    // Result first: the data arriving afterwards is still stored, but the read never sees a result
    // after it and fails.
    QTest::newRow("read: result before the data") << Op::read_block << read_ok + data << false << hex("0100aabbff")
                                                  << none;
    // Data for block 6 is not taken for block 5, so blocks[5] stays empty and the read fails.
    QTest::newRow("read: data of another block") << Op::read_block << data_rec(2, 6, hex("01")) + read_ok << false
                                                 << QByteArray() << none;
    // A type-4 data record does not answer a common-block read, which takes type 2.
    QTest::newRow("read: data answer of another mode") << Op::read_block << data_rec(4, 5, hex("01")) + read_ok
                                                       << false << QByteArray() << none;
    // A type-2 record with a one-byte body has no whole block number and is skipped.
    QTest::newRow("read: data body under two bytes skipped")
        << Op::read_block << rec(2, hex("05")) + data + read_ok << true << hex("0100aabbff") << none;
    // A data record holding only the block number: success with an empty block.
    QTest::newRow("read: empty block") << Op::read_block << data_rec(2, 5, QByteArray()) + read_ok << true
                                       << QByteArray() << none;
    // Two data records for block 5: the second one's bytes are kept.
    QTest::newRow("read: later data replaces earlier")
        << Op::read_block << data + data_rec(2, 5, hex("0200")) + read_ok << true << hex("0200") << none;
    // Code 8 after the data fails the read but keeps the data, and the message names block 5 and
    // the read command.
    QTest::newRow("read: refused after the data")
        << Op::read_block << data + result_rec(8, 3, 5) << false << hex("0100aabbff")
        << QStringList{"Неправильная длина блока 5(команда \"Чтение общего блока\")"};
    // A refusal naming request type 4 is shown but does not end the read.
    QTest::newRow("read: refusal of another request shown, read goes on")
        << Op::read_block << result_rec(9, 4, 0) + data + read_ok << true << hex("0100aabbff")
        << QStringList{"Переполнен буффер"};
    // Success for block 6 does not complete the read of block 5.
    QTest::newRow("read: result for another block") << Op::read_block << data + result_rec(0, 3, 6) << false
                                                    << hex("0100aabbff") << none;
    // A seven-byte result body is skipped.
    QTest::newRow("read: result record of seven bytes skipped")
        << Op::read_block << data + rec(3, hex("00000000030005")) << false << hex("0100aabbff") << none;
    // A write needs only the matching result record: type 2, block 5, code 0.
    QTest::newRow("write: accepted") << Op::write_block << result_rec(0, 2, 5) << true << QByteArray() << none;
    QTest::newRow("write: result for another block") << Op::write_block << result_rec(0, 2, 6) << false
                                                     << QByteArray() << none;
    QTest::newRow("write: result for another request") << Op::write_block << result_rec(0, 3, 5) << false
                                                       << QByteArray() << none;
    QTest::newRow("write: refused") << Op::write_block << result_rec(11, 2, 5) << false << QByteArray()
                                    << QStringList{"Несоответствие команды блоку 5(команда \"Запись общего блока\")"};
    // A refusal followed by a success result ends the write with success, with the refusal still
    // shown.
    QTest::newRow("write: refused, then accepted") << Op::write_block << result_rec(10, 2, 5) + result_rec(0, 2, 5)
                                                   << true << QByteArray()
                                                   << QStringList{"Несоответствие типа модели блоку 5(команда "
                                                                  "\"Запись общего блока\")"};
    // Records holding no result record leave the write without its result, so it fails.
    QTest::newRow("write: no result") << Op::write_block << QByteArray(hex("0200000000")) << false << QByteArray()
                                      << none;
    // The flash save is answered by a result naming request type 4 and block 0.
    QTest::newRow("save: accepted") << Op::save_to_flash << result_rec(0, 4, 0) << true << QByteArray() << none;
    QTest::newRow("save: flash error") << Op::save_to_flash << result_rec(3, 4, 0) << false << QByteArray()
                                       << QStringList{"Ошибка записи во флэш"};
    QTest::newRow("save: result of another request") << Op::save_to_flash << result_rec(0, 2, 0) << false
                                                     << QByteArray() << none;
}

void ConfiguratorTransferTest::result_records_decide_operations()
{
    QFETCH(Op, op);
    QFETCH(QByteArray, records);
    QFETCH(bool, ok);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, messages);
    // The given records replace what the radio answers.
    radio->set_answer_records(records);
    const ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    EncodedBlockList encoded(16);
    // Block 5's encoded data for the write rows; its contents do not affect the result.
    encoded[5].data = hex("0100");
    BlockDataList blocks;
    bool done = false;
    if (op == Op::read_block)
        done = transfer->read_block(protocol, progress.get(), versions, 5, blocks);
    else if (op == Op::write_block)
        done = transfer->write_block(protocol, progress.get(), versions, 5, encoded);
    else
        done = transfer->save_to_flash(protocol, progress.get());
    QCOMPARE(done, ok);
    QCOMPARE(texts(), messages);
    // blocks.value gives an empty array for a missing index, so rows expecting no data pass when
    // block 5 was never stored.
    if (op == Op::read_block)
        QCOMPARE(blocks.value(5).toHex(), data.toHex());
}

void ConfiguratorTransferTest::shows_result_messages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("block");
    QTest::addColumn<quint32>("result");
    QTest::addColumn<QString>("text");
    // Code 0 means success and shows nothing.
    QTest::newRow("0: no message") << 3 << 1 << quint32(0) << QString();
    // Codes 1, 5, 7, 8, 10 and 11 name the block and the command; codes 2, 3, 4, 6 and 9 stand
    // alone.
    QTest::newRow("1") << 3 << 1 << quint32(1) << "Неизвестная версия блока 1(команда \"Чтение общего блока\")";
    QTest::newRow("2") << 2 << 1 << quint32(2) << "Большой размер конфигуратора";
    QTest::newRow("3") << 4 << 0 << quint32(3) << "Ошибка записи во флэш";
    QTest::newRow("4") << 99 << 0 << quint32(4) << "Неизвестная операция";
    QTest::newRow("5") << 6 << 4 << quint32(5) << "Неизвестная команда блока 4(команда \"Запись блока УКВ\")";
    QTest::newRow("6") << 1 << 0 << quint32(6) << "Неправильно сформирована команда";
    QTest::newRow("7") << 9 << 300 << quint32(7) << "Неизвестный номер блока 300(команда \"Чтение блока ДМВ\")";
    QTest::newRow("8") << 8 << 5 << quint32(8) << "Неправильная длина блока 5(команда \"Запись блока ДМВ\")";
    QTest::newRow("9") << 7 << 3 << quint32(9) << "Переполнен буффер";
    QTest::newRow("10") << 16 << 2 << quint32(10)
                        << "Несоответствие типа модели блоку 2(команда \"Запись отдельных параметров блока\")";
    // Type 12 has no name, so its number stands in the message.
    QTest::newRow("11, unnamed type") << 12 << 2 << quint32(11) << "Несоответствие команды блоку 2(команда 12)";
    QTest::newRow("42") << 7 << 3 << quint32(42) << "Неизвестный результат 42 для блока 3(команда \"Чтение блока УКВ\")";
    // Unknown codes print the code and block; 0xFFFFFFFF prints as 4294967295, so the code is
    // printed unsigned.
    QTest::newRow("largest code unsigned") << 5 << 65535 << quint32(0xFFFFFFFF)
                                           << "Неизвестный результат 4294967295 для блока 65535(команда \"Запрос "
                                              "результата\")";
}

void ConfiguratorTransferTest::shows_result_messages()
{
    QFETCH(int, type);
    QFETCH(int, block);
    QFETCH(quint32, result);
    QFETCH(QString, text);
    // Static: shown without a transfer instance, parented to the dialog.
    ConfiguratorTransfer::show_result_error(quint16(type), quint16(block), result, progress.get());
    // An empty expected text means no message at all may be shown.
    if (text.isEmpty()) {
        QVERIFY(capture->messages.isEmpty());
        return;
    }
    QCOMPARE(capture->messages.size(), 1);
    QCOMPARE(capture->messages[0].kind, MessageKind::Warning);
    QCOMPARE(capture->messages[0].title, QString("Ошибка"));
    QCOMPARE(capture->messages[0].text, text);
    QCOMPARE(capture->messages[0].parent, progress.get());
}

void ConfiguratorTransferTest::names_commands_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "\"Запрос структуры конфигуратора\"";
    QTest::newRow("2") << 2 << "\"Запись общего блока\"";
    QTest::newRow("3") << 3 << "\"Чтение общего блока\"";
    QTest::newRow("4") << 4 << "\"Сохранение конфигуртора\"";
    QTest::newRow("5") << 5 << "\"Запрос результата\"";
    QTest::newRow("6") << 6 << "\"Запись блока УКВ\"";
    QTest::newRow("7") << 7 << "\"Чтение блока УКВ\"";
    QTest::newRow("8") << 8 << "\"Запись блока ДМВ\"";
    QTest::newRow("9") << 9 << "\"Чтение блока ДМВ\"";
    QTest::newRow("10") << 10 << "\"Запись заводских настроек блока УКВ\"";
    QTest::newRow("11") << 11 << "\"Запись заводских настроек блока ДМВ\"";
    QTest::newRow("16") << 16 << "\"Запись отдельных параметров блока\"";
    QTest::newRow("17") << 17 << "\"Чтение отдельных параметров блока\"";
    // Types without a name come back as the bare number, without quotes.
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("12") << 12 << "12";
    QTest::newRow("65535") << 65535 << "65535";
}

void ConfiguratorTransferTest::names_commands()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(command_name(quint16(type)), name);
}

// ---- whole configurations ----

void ConfiguratorTransferTest::writes_then_reads_back_every_block()
{
    // UHF radio with block 2 as individual parameters: every block mode is used.
    QList<int> statuses = vhf_statuses;
    // Status 16 on block 2 gives individual mode under format 2.
    statuses[2] = 16;
    // band_code_uhf_listed makes the radio UHF, so status-1 blocks take mode 2.
    radio->set_structure(structure(2, Radio::band_code_uhf_listed, items_with(statuses)));
    // Sizes that put the answer's result header, or its end marker, across a chunk boundary, and
    // request streams of 254, 255 and 256 bytes (blocks 9, 10 and 12).
    const QList<int> sizes{30, 235, 236, 245, 246, 247, 248, 249, 700, 242, 243, 2000, 244, 1, 20, 3};
    // Blocks 0 and 14 are filled beforehand; the write leaves them as they are.
    radio->set_block(0, pattern(100, 30));
    radio->set_block(14, pattern(114, 20));
    EncodedBlockList encoded(16);
    // Each block is encoded at its program version with a size from sizes, filled by pattern so it
    // holds bytes that need escaping.
    for (int b = 0; b < 16; ++b)
        encoded[b] = {ListVersionBlocks::program_version(b), pattern(b, sizes[b])};

    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    // The structure is read first, so versions carries the modes and band write_all needs.
    QVERIFY(transfer->read_structure(protocol, progress.get(), versions));
    QCOMPARE(int(transfer->band), 1);
    // Recording starts after the structure read, so only write_all's values are compared.
    record_progress();
    QVERIFY(transfer->write_all(protocol, progress.get(), encoded, versions, "Запись данных"));
    // The first 90 of the bar split in sixteen block steps: value n is n * 90 / 16 truncated, so
    // 5.625 gives 5, 22.5 gives 22 and n = 16 gives 90.
    QCOMPARE(progress_values, (QList<int>{0, 5, 11, 16, 22, 28, 33, 39, 45, 50, 56, 61, 67, 73, 78, 84, 90}));
    QCOMPARE(progress->labelText(), QString("Запись данных во флэш ZQ374"));
    QCOMPARE(radio->flash_save_count(), 1);
    for (int b = 0; b < 16; ++b) {
        // Blocks 0 and 14 keep the radio's own contents; every other block holds what was written.
        const QByteArray expected = b == 0 ? pattern(100, 30) : b == 14 ? pattern(114, 20) : encoded[b].data;
        QVERIFY2(radio->block(b) == expected, qPrintable(QString("block %1").arg(b)));
    }

    progress_values.clear();
    // Back to 0, so the read's values start from a known point.
    progress->setValue(0);
    // Setting 0 emits a change of its own, which got recorded and is dropped here.
    progress_values.clear();
    ListVersionBlocks read_versions = ListVersionBlocks::with_defaults();
    // Starts with three entries; read_all must leave exactly sixteen.
    BlockDataList blocks(3);
    QVERIFY(transfer->read_all(protocol, progress.get(), blocks, read_versions));
    // Read steps over the full range: n * 100 / 16 truncated for n = 1..15, so 6.25 gives 6 and
    // 93.75 gives 93.
    QCOMPARE(progress_values, (QList<int>{6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81, 87, 93}));
    QCOMPARE(blocks.size(), 16);
    for (int b = 0; b < 16; ++b)
        QVERIFY2(blocks[b] == radio->block(b), qPrintable(QString("block %1").arg(b)));
    // The read takes modes from the radio's structure afresh: block 2 individual, blocks 3, 4, 5
    // and 8 UHF.
    QCOMPARE(modes_of(read_versions), QString("0032220020000000"));
    QVERIFY(texts().isEmpty());
}

void ConfiguratorTransferTest::skips_absent_unwritable_and_empty_blocks()
{
    // Format 1: block 3 is individual parameters and left out of reading and writing.
    QList<int> statuses = vhf_statuses;
    // Under format 1, status 2 marks block 3 individual and absent.
    statuses[3] = 2;
    // Band code 0 gives a VHF radio.
    radio->set_structure(structure(1, 0, items_with(statuses)));
    // Every block on the radio holds a 10-byte pattern, so any block left unwritten can be
    // recognised.
    for (int b = 0; b < 16; ++b)
        radio->set_block(b, pattern(b, 10));
    EncodedBlockList encoded(16);
    // Block 5 gets no data, so it must be skipped as empty.
    for (int b = 0; b < 16; ++b)
        encoded[b].data = b == 5 ? QByteArray() : pattern(b + 50, 12);
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    QVERIFY(transfer->read_structure(protocol, progress.get(), versions));
    // Cleared after the structure read, so write_all sees block 7 as not writable.
    versions.entries[7].writable = 0;
    // Forgets the structure request, so the streams below come from write_all.
    radio->clear_received();
    record_progress();
    QVERIFY(transfer->write_all(protocol, progress.get(), encoded, versions, "Клонирование данных"));
    QList<int> written;
    // Picks write requests (first byte 2 for common, 6 for VHF) and reads the block number from
    // bytes 5 and 6, little-endian, as laid out in the expected write streams; the first stream is
    // left out.
    for (const QByteArray& s : radio->request_streams().mid(1))
        if (s.size() >= 7 && (s[0] == 2 || s[0] == 6))
            written << (quint8(s[5]) | quint8(s[6]) << 8);
    // Blocks 0, 3, 5, 7 and 14 are missing: 3 absent, 5 empty, 7 not writable, and 0 and 14 left
    // out as in the round-trip test.
    QCOMPARE(written, (QList<int>{1, 2, 4, 6, 8, 9, 10, 11, 12, 13, 15}));
    // The last step still reaches 90 although fewer blocks were written.
    QCOMPARE(progress_values.constLast(), 90);
    QCOMPARE(radio->flash_save_count(), 1);
    // Block 3 keeps the contents it had before the write.
    QCOMPARE(radio->block(3), pattern(3, 10));

    // Twenty entries going in; the read leaves sixteen.
    BlockDataList blocks(20);
    ListVersionBlocks read_versions = ListVersionBlocks::with_defaults();
    QVERIFY(transfer->read_all(protocol, progress.get(), blocks, read_versions));
    QCOMPARE(blocks.size(), 16);
    // Absent block 3 is not read, so its entry stays empty.
    QVERIFY(blocks[3].isEmpty());
    // Block 5 was skipped only for writing; reading returns the radio's untouched 10 bytes.
    QCOMPARE(blocks[5], pattern(5, 10));
    // No request other than a structure request (first byte 1) may name block 3 in bytes 5 and 6.
    for (const QByteArray& s : radio->request_streams())
        QVERIFY2(!(s.size() >= 7 && s[5] == 3 && s[6] == 0 && s[0] != 1), "block 3 was asked for");
    QVERIFY(texts().isEmpty());
}

// ---- faults ----

void ConfiguratorTransferTest::survives_link_faults_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<FaultSetup>("setup");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");
    // Whether the port must still be open afterwards.
    QTest::addColumn<bool>("port_open");
    QTest::addColumn<int>("chunk_requests");  // -1: not counted

    using Fault = SimulatedRadio::AnswerFault;
    const QStringList no_structure{"Ошибка чтения структуры конфигуратора"};
    const QStringList none;
    // standing arms a fault on every answer; once queues it for the next answer only.
    auto standing = [](Fault f) { return FaultSetup([f](const FaultContext& c) { c.radio->set_fault(f); }); };
    auto once = [](Fault f) { return FaultSetup([f](const FaultContext& c) { c.radio->queue_faults({f}); }); };

    Fault f;
    f.drop = true;
    // Every answer dropped: the first chunk exchange is tried three times and nothing follows, so
    // the read fails on the structure.
    QTest::newRow("silent radio") << Op::read_all << standing(f) << false << no_structure << true << 3;
    // One dropped answer costs one attempt; the write still succeeds.
    QTest::newRow("answer dropped once") << Op::write_all << once(f) << true << none << true << -1;
    f = Fault();
    f.garbage_only = true;
    // 600 bytes thick with 7E and 65, the values pattern also uses, sent in place of every answer.
    for (int i = 0; i < 600; ++i)
        f.garbage_before.append(char(i % 3 == 0 ? 0x7E : i % 3 == 1 ? 0x65 : i * 13));
    QTest::newRow("garbage only") << Op::read_all << standing(f) << false << no_structure << true << 3;
    // The write-chunk answer lacks its result byte; with short_timings the three attempts end
    // quickly.
    QTest::newRow("short garbage: chunk answers without their result byte")
        << Op::read_all << FaultSetup([](const FaultContext& c) {
               c.radio->set_answers(cmd_write_chunk, {Radio::data_content(cmd_write_chunk, hex("0000"))});
               c.transfer->set_timings(short_timings());
           })
        << false << no_structure << true << 3;
    f = Fault();
    f.garbage_before = hex("7e7e11655a517e7e0102");
    // A fixed run of junk before every answer, which must be skipped.
    QTest::newRow("garbage before every answer") << Op::write_all << standing(f) << true << none << true << -1;
    f = Fault();
    f.corrupt_crc = true;
    // One answer with a bad checksum costs one attempt.
    QTest::newRow("damaged answer once") << Op::read_all << once(f) << true << none << true << -1;
    // Answers numbered one above the chunk asked for are refused on every attempt.
    QTest::newRow("wrong chunk numbers")
        << Op::read_all << FaultSetup([](const FaultContext& c) { c.radio->set_chunk_number_offset(1); }) << false
        << no_structure << true << 3;
    // A refused chunk is sent again and the write succeeds.
    QTest::newRow("chunk refused once: resent, succeeds")
        << Op::write_all << FaultSetup([](const FaultContext& c) { c.radio->refuse_write_chunks(1); }) << true << none
        << true << -1;
    // Refusals of block 1's chunk use all three attempts, and the message names block 1.
    QTest::newRow("chunk refused three times")
        << Op::write_all << FaultSetup([](const FaultContext& c) { c.radio->refuse_write_chunks(3, 2); }) << false
        << QStringList{"Ошибка записи блока №1 конфигуратора. Операция прервана"} << true << 3;
    // Code 8 for request type 3 on block 2: the refusal is shown, then the read gives up with a
    // message of its own.
    QTest::newRow("block read refused")
        << Op::read_all << FaultSetup([](const FaultContext& c) { c.radio->set_result_code(3, 8, 2); }) << false
        << QStringList{"Неправильная длина блока 2(команда \"Чтение общего блока\")",
                       "Ошибка чтения блока №2 конфигуратора. Операция прервана"}
        << true << -1;
    // Code 3 for the flash save request ends the write with the flash message alone.
    QTest::newRow("flash save refused")
        << Op::write_all << FaultSetup([](const FaultContext& c) { c.radio->set_result_code(4, 3); }) << false
        << QStringList{"Ошибка записи во флэш"} << true << -1;
    // No answer to the flash save gives its own message.
    QTest::newRow("radio falls silent while saving to flash")
        << Op::write_all << FaultSetup([](const FaultContext& c) { c.radio->fall_silent_on_flash_save(); }) << false
        << QStringList{"Ошибка записи данных во флэш ZQ374. Операция прервана"} << true << -1;
    // NMEA frames come before every answer; they must reach the GPS state while the transfer still
    // succeeds.
    QTest::newRow("NMEA frames during the transfer") << Op::read_all << FaultSetup([](const FaultContext& c) {
        c.radio->set_nmea(gga_sentence, 3);
        c.protocol->start_gps();
        Fault nmea;
        nmea.garbage_before = Radio::nmea_frame(gga_sentence);
        c.radio->set_fault(nmea);
        *c.gps_fed = true;
    }) << true << none << true << -1;
    f = Fault();
    f.delay_ms = 60;  // past the busy wait: each answer is waited for
    QTest::newRow("late answers") << Op::write_all << standing(f) << true << none << true << -1;
    // The first attempt times out at once; the answer to it comes half a second later, while the
    // second attempt waits, and the answer to the second one after it.
    QTest::newRow("answer after the time-out, once") << Op::read_all << FaultSetup([](const FaultContext& c) {
        // Only the next answer is delayed, by 500 ms.
        Fault late;
        late.delay_ms = 500;
        c.radio->queue_faults({late});
        // The hook cuts only the wait running when the first request arrives; later requests wait
        // patiently.
        auto first = std::make_shared<bool>(true);
        ConfiguratorTransfer* transfer = c.transfer;
        c.radio->set_request_hook([first, transfer](const Radio::Request&) {
            if (*first)
                answer_waits::cut_running_wait(*transfer);
            *first = false;
        });
    }) << true << none << true << -1;
    f = Fault();
    // Answers arrive in 40-byte pieces 1 ms apart.
    f.piece_size = 40;
    f.piece_gap_ms = 1;
    QTest::newRow("answers in pieces") << Op::read_all << standing(f) << true << none << true << -1;
    // The port closes at the fourth chunk read: failure, no message, port closed.
    QTest::newRow("hang-up mid-read")
        << Op::read_all << FaultSetup([](const FaultContext& c) { c.radio->hang_up_at(cmd_read_chunk, 4); }) << false
        << none << false << -1;
    // The same at the third write chunk, mid-write.
    QTest::newRow("hang-up mid-write")
        << Op::write_all << FaultSetup([](const FaultContext& c) { c.radio->hang_up_at(cmd_write_chunk, 3); })
        << false << none << false << -1;
    // The dialog is cancelled before the call; the mark 0 means the radio must hear nothing at
    // all.
    QTest::newRow("cancelled before the start")
        << Op::read_all << FaultSetup([](const FaultContext& c) {
               c.progress->cancel();
               c.cancel_mark->store(0);
           })
        << false << none << true << 0;
    // Cancels at the third chunk read; cancel_at's mark is all the radio may have heard.
    QTest::newRow("cancel from the dialog mid-read")
        << Op::read_all << FaultSetup([](const FaultContext& c) { cancel_at(c, cmd_read_chunk, 3); }) << false << none
        << true << -1;
    QTest::newRow("cancel from the dialog mid-write")
        << Op::write_all << FaultSetup([](const FaultContext& c) { cancel_at(c, cmd_write_chunk, 3); }) << false
        << none << true << -1;
}

void ConfiguratorTransferTest::survives_link_faults()
{
    QFETCH(Op, op);
    QFETCH(FaultSetup, setup);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);
    QFETCH(bool, port_open);
    QFETCH(int, chunk_requests);

    // Blocks 1, 2 and 3; block 2 takes four chunks to read and two to write.
    radio->set_structure(structure(2, 0, {{1, 2, 0}, {2, 0, 0}, {3, 0, 0}}));
    EncodedBlockList encoded(16);
    for (int b = 1; b <= 3; ++b) {
        // Encoded data differs in content from the radio's blocks, and in size for block 2, so a
        // completed write shows on the radio.
        radio->set_block(b, pattern(b, b == 2 ? 1000 : 40));
        encoded[b].data = pattern(b + 10, b == 2 ? 300 : 40);
    }
    // -1 unless the row cancels.
    std::atomic<int> cancel_mark{-1};
    bool gps_fed = false;
    // Arms the row's fault after the structure and blocks are in place.
    setup({radio.get(), protocol.get(), transfer.get(), progress.get(), &cancel_mark, &gps_fed});

    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    BlockDataList blocks;
    QElapsedTimer clock;
    clock.start();
    // The timer spans only the operation, not the setup.
    const bool done = op == Op::read_all
                          ? transfer->read_all(protocol, progress.get(), blocks, versions)
                          : transfer->write_all(protocol, progress.get(), encoded, versions, "Запись данных");
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(done, ok);
    QCOMPARE(texts(), messages);
    // Messages are titled Ошибка for result errors, or with the operation's own title for the
    // transfer's reports.
    for (const ShownMessage& m : capture->messages) {
        QCOMPARE(m.parent, progress.get());
        QVERIFY(m.title == "Ошибка" || m.title == (op == Op::read_all ? "Чтение данных" : "Запись данных"));
    }
    // Only the hang-up rows expect the port closed.
    QCOMPARE(protocol->port_open(), port_open);
    // No wait ran out its patient time-out: where no answer came, it was cut short.
    QVERIFY2(elapsed < answer_waits::patient_ms, qPrintable(QString::number(elapsed)));
    // No key repeats more than attempt_count times in a row, so no chunk is tried beyond its
    // attempts.
    QVERIFY(longest_repeat(radio->requests()) <= transfer->timings().attempt_count);
    // Counts both chunk commands together, for rows where the total is known.
    if (chunk_requests >= 0)
        QCOMPARE(radio->request_count(cmd_read_chunk) + radio->request_count(cmd_write_chunk), chunk_requests);
    // A successful read must match the radio's blocks 1 to 3 byte for byte.
    if (ok && op == Op::read_all) {
        for (int b = 1; b <= 3; ++b)
            QCOMPARE(blocks.value(b), radio->block(b));
    }
    // A successful write leaves the radio with the encoded data and one flash save.
    if (ok && op == Op::write_all) {
        for (int b = 1; b <= 3; ++b)
            QCOMPARE(radio->block(b), encoded[b].data);
        QCOMPARE(radio->flash_save_count(), 1);
    }
    if (cancel_mark >= 0) {
        // Nothing more goes out after the cancel: well past the next request, were one sent.
        QTest::qWait(150);
        // Barrier before counting, so the count includes everything the port sent.
        QVERIFY(radio_barrier::heard_all_sent(*protocol, *radio));
        QCOMPARE(radio_barrier::requests_heard(*radio), int(cancel_mark));
    }
    // The GPS state must show a positive gga_age once the frames were read.
    if (gps_fed)
        QVERIFY(protocol->gps_snapshot().gga_age > 0);
}

void ConfiguratorTransferTest::waits_out_every_attempt_of_a_silent_radio_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<TransferTimings>("timings");
    QTest::addColumn<int>("answer_ms");  // the interval each attempt's answer wait must run with
    // The shortest time all attempts can take: attempts * (busy wait + answer wait), checked
    // against the timings first.
    QTest::addColumn<int>("floor_ms");
    // The radio's own waits, written out: 100 ms for a single command, 1000 ms for a chunk, three
    // attempts of busy wait and time-out: 3 * (50 + 100), 3 * (50 + 1000).
    const TransferTimings radio_waits;
    // 100 ms per answer for single commands: 3 * (50 + 100) = 450.
    QTest::newRow("identity") << Exchange::identity << radio_waits << 100 << 450;
    QTest::newRow("firmware version") << Exchange::version << radio_waits << 100 << 450;
    QTest::newRow("clock read") << Exchange::clock << radio_waits << 100 << 450;
    // 1000 ms per chunk answer: 3 * (50 + 1000) = 3150.
    QTest::newRow("write chunk") << Exchange::write_chunk << radio_waits << 1000 << 3150;
    QTest::newRow("read chunk") << Exchange::read_chunk << radio_waits << 1000 << 3150;
    // Waits set by the caller are the ones waited.
    QTest::newRow("identity, short waits") << Exchange::identity << short_timings() << 50 << 165;
    // short_timings: a 200 ms chunk answer, 3 * (5 + 200) = 615.
    QTest::newRow("read chunk, short waits") << Exchange::read_chunk << short_timings() << 200 << 615;
}

void ConfiguratorTransferTest::waits_out_every_attempt_of_a_silent_radio()
{
    QFETCH(Exchange, exchange);
    QFETCH(TransferTimings, timings);
    QFETCH(int, answer_ms);
    QFETCH(int, floor_ms);
    // Checks the row's own figures against the timings before measuring.
    QCOMPARE(timings.attempt_count * (timings.busy_wait_ms_per_request + answer_ms), floor_ms);
    // The link's own time-outs, uncut.
    answer_waits::stop_cutting(*radio);
    // The row's timings replace the transfer's for this exchange.
    transfer->set_timings(timings);
    const int key = silent_request(exchange);
    // The exchange's request goes unanswered on every attempt.
    radio->set_answers(key, {});
    // Each time the radio hears the silent request, the interval of the answer wait is noted. The
    // note is posted, so it is taken in the wait's own event processing, once the attempt's timer
    // runs; no other exchange starts the timer meanwhile, so a late note reads the same interval.
    QList<int> intervals;
    // A raw pointer is enough: the hook is cleared below, while the transfer still exists.
    ConfiguratorTransfer* waiting = transfer.get();
    // Only the silent request is noted, so the three intervals belong to the three attempts.
    radio->set_request_hook([&intervals, waiting, key](const Radio::Request& r) {
        if (r.key == key)
            QMetaObject::invokeMethod(
                &waiting->timer, [&intervals, waiting] { intervals << waiting->timer.interval(); },
                Qt::QueuedConnection);
    });
    QElapsedTimer clock;
    clock.start();
    const bool done = run_exchange(exchange);
    const qint64 elapsed = clock.elapsed();
    // The exchange must fail with every attempt spent.
    QVERIFY(!done);
    // The last attempt may still be on the line to a radio that a loaded machine holds up.
    QVERIFY(radio_barrier::heard_all_sent(*protocol, *radio));
    // Exactly three attempts reached the radio.
    QCOMPARE(radio->request_count(key), 3);
    // Posted notes may still be queued; QTRY processes events until all three arrive.
    QTRY_COMPARE(intervals.size(), 3);
    // Cleared so the hook, which refers to the local list, does not outlive it.
    radio->set_request_hook({});
    // Every attempt waits the same interval, the one set for its exchange.
    QCOMPARE(intervals, (QList<int>{answer_ms, answer_ms, answer_ms}));
    // Slowness only lengthens the waits: the lower bound holds on any machine. The answer timer
    // is a coarse one, which may fire up to 5 % early.
    QVERIFY2(elapsed >= floor_ms * 95 / 100, qPrintable(QString::number(elapsed)));
}

// Creates the application and runs every private slot, data rows included.
QTEST_MAIN(ConfiguratorTransferTest)
#include "tst_configurator_transfer.moc"
