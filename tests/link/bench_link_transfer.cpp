// A full read and a full write of a configuration with every list at capacity, through the
// simulated radio paced at 115200 baud. Not run by CTest; prints its figures.

#include <QtTest>

#include <QProgressDialog>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "config/sample_image.h"
#include "link/configurator_transfer.h"
#include "link/zq374_com_protocol.h"
#include "support/port_checks.h"
#include "support/simulated_radio.h"

namespace {

struct Tally {
    int exchanges = 0;
    qint64 bytes = 0;  // both directions, frames as on the wire
};

Tally tally(const SimulatedRadio& radio)
{
    // Both figures are running totals; report takes the difference between two tallies, so only
    // one phase is counted.
    return {radio.request_count(28) + radio.request_count(29),
            radio.received_bytes().size() + radio.sent_byte_count()};
}

void report(const char* what, qint64 elapsed_ms, const Tally& before, const Tally& after)
{
    const int exchanges = after.exchanges - before.exchanges;
    const qint64 bytes = after.bytes - before.bytes;
    // The time the counted bytes need on the wire at the simulator's pace, with byte_time_us given
    // in microseconds per byte.
    const double bytes_ms = double(bytes) * SimulatedRadio::byte_time_us / 1000.0;
    const double busy_ms = double(exchanges) * TransferTimings().busy_wait_ms_per_request;
    // The least time the exchanges could take: the busy waits plus the bytes. For example, 40
    // exchanges with a 50 ms wait give 2000 ms, plus the bytes' time.
    const double floor_ms = busy_ms + bytes_ms;
    qInfo("%s: %lld ms, %d exchanges, %lld bytes = %.0f ms at 115200 baud", what, elapsed_ms, exchanges, bytes,
          bytes_ms);
    qInfo("  floor (50 ms busy wait per exchange + bytes): %.0f ms; beyond it %.2f ms per exchange", floor_ms,
          (double(elapsed_ms) - floor_ms) / exchanges);
    // Every exchange here moves less than 50 ms of bytes, which the radio sends during the busy wait.
    qInfo("  busy waits alone: %.0f ms; beyond them %.2f ms per exchange", busy_ms,
          (double(elapsed_ms) - busy_ms) / exchanges);
}

}  // namespace

class TransferBenchmark : public QObject {
    Q_OBJECT
private slots:
    void full_read_and_write();
};

void TransferBenchmark::full_read_and_write()
{
    const ConfigImage image = full_image();
    SimulatedRadio radio;
    QVERIFY2(radio.is_ready(), qPrintable(radio.failure()));
    // The simulator's structure is chosen from the image's band field, so the structure the radio
    // reports matches the blocks loaded after it.
    radio.set_structure(SimulatedRadio::standard_structure(image.hardware_info.band == 1));
    EncodedBlockList encoded(ListVersionBlocks::block_count);
    int total = 0;
    for (int b = 0; b < ListVersionBlocks::block_count; ++b) {
        // Each block is encoded at the program's own version for it and loaded into the radio, so
        // the read must return these exact bytes.
        encoded[b].version = ListVersionBlocks::program_version(b);
        QCOMPARE(image.encode_section(b, encoded[b].version, encoded[b].data), BlockCodecError::Ok);
        radio.set_block(b, encoded[b].data);
        total += encoded[b].data.size();
    }
    qInfo("configuration: %d bytes in 16 blocks", total);
    // Pacing is switched on after the blocks are loaded, so it affects the timed transfers that
    // follow.
    radio.set_paced(true);

    auto protocol = QSharedPointer<ZQ374_COM_Protocol>::create();
    protocol->open_port(radio.device_name());
    QVERIFY_PORT_OPEN(*protocol);
    QProgressDialog progress;
    ConfiguratorTransfer transfer;

    ListVersionBlocks versions;
    versions.set_defaults();
    BlockDataList blocks;
    // The tally is taken just before the timer starts, so only the read's exchanges and bytes are
    // counted.
    Tally before = tally(radio);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(transfer.read_all(protocol, &progress, blocks, versions));
    report("read (structure and 16 blocks)", clock.elapsed(), before, tally(radio));
    for (int b = 0; b < ListVersionBlocks::block_count; ++b)
        QCOMPARE(blocks[b], encoded[b].data);

    // The write road reads the structure first; only the write itself is timed.
    ListVersionBlocks target;
    target.set_defaults();
    // The structure read fills `target`, including which blocks are writable, before the write
    // uses it.
    QVERIFY(transfer.read_structure(protocol, &progress, target));
    // Blocks are cleared before the write, so a matching block afterwards can only have come from
    // the write.
    radio.clear_blocks();
    before = tally(radio);
    clock.restart();
    QVERIFY(transfer.write_all(protocol, &progress, encoded, target, "Запись данных"));
    report("write (14 writable blocks and the flash save)", clock.elapsed(), before, tally(radio));
    for (int b = 0; b < ListVersionBlocks::block_count; ++b)
        if (target.entries[size_t(b)].writable)
            QCOMPARE(radio.block(b), encoded[b].data);
    // One flash save is expected after the whole write, not one per block.
    QCOMPARE(radio.flash_save_count(), 1);
}

QTEST_MAIN(TransferBenchmark)
#include "bench_link_transfer.moc"
