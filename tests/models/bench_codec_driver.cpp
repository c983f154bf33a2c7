// The whole configuration between blocks and the sixteen models, every list at capacity: decode and
// load, and save and encode. Medians of many runs. Not run by CTest; build it in Release.

#include <QtTest>

#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "configuration_fixture.h"
#include "models/configuration_models.h"

using namespace configuration_fixture;

namespace {

// An odd count, so that index size/2 in the sorted times is the true middle run: with 101 runs,
// ms[50] has fifty runs on each side.
constexpr int runs = 101;

// Times step once per run with a fresh timer, sorts the figures and logs the median with the
// fastest and slowest; step is called with no arguments.
template <class Step>
void report_median(const char* what, Step step)
{
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        // Nanoseconds divided by a million give milliseconds with a fraction: 2,345,000 ns becomes
        // 2.345 ms.
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    qInfo("%s: median %.2f ms (min %.2f, max %.2f, %d runs)", what, ms[ms.size() / 2], ms.front(), ms.back(), runs);
}

} // namespace

class CodecDriverBenchmark : public QObject {
    Q_OBJECT
private slots:
    void decode_and_load_full_configuration();
    void save_and_encode_full_configuration();
};

void CodecDriverBenchmark::decode_and_load_full_configuration()
{
    QWidget owner;
    ConfigurationModelSet set(&owner);
    const BlockModelList models = set.block_model_list();
    const BlockDataList blocks = radio_blocks(full_configuration());
    int bytes = 0;
    for (const QByteArray& b : blocks)
        bytes += b.size();
    qInfo("full configuration: %d block bytes", bytes);
    // Once a decode fails, ok stays false and later runs skip the decode, so the single check
    // after all runs still catches any failure.
    bool ok = true;
    report_median("decode + load", [&] {
        // The versions and image are rebuilt inside each run, so every timed decode starts from
        // defaults rather than from the previous run's state.
        ListVersionBlocks versions;
        versions.set_defaults();
        ConfigImage image;
        QString error;
        ok = ok && image.decode_blocks(models, blocks, error, versions);
        image.load_into_models(models);
    });
    QVERIFY(ok);
}

void CodecDriverBenchmark::save_and_encode_full_configuration()
{
    QWidget owner;
    ConfigurationModelSet set(&owner);
    const BlockModelList models = set.block_model_list();
    ListVersionBlocks versions;
    versions.set_defaults();
    // The models are filled once, outside the timing, so each timed run measures only the save and
    // encode of what they hold.
    ConfigImage read;
    QString error;
    QVERIFY(read.decode_blocks(models, radio_blocks(full_configuration()), error, versions));
    read.load_into_models(models);
    bool ok = true;
    report_median("save + encode", [&] {
        // Each run encodes into a new image and block list, so no run builds on another's output.
        ConfigImage image;
        EncodedBlockList out;
        ok = ok && image.encode_blocks(models, out, error, versions, false);
    });
    QVERIFY(ok);
}

QTEST_MAIN(CodecDriverBenchmark)
#include "bench_codec_driver.moc"
