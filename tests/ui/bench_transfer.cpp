// A full read, write and clone of a configuration with every list at capacity, through the window
// (its tool buttons, its progress dialog, decoding into and encoding from all sixteen models)
// against the simulated radio paced at 115200 baud, with the radio's own waits. Prints every run,
// the medians and their ratios to the wire time of the bytes moved and to the floor of one 50 ms
// wait per exchange. Not run by CTest: bench_transfer [runs [page shown]]

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <mutex>
#include <vector>

#include "editors/current_general_parametr.h"
#include "support/bench_timing.h"
#include "transfer_window.h"

using namespace transfer_window;

namespace {

// Requests the configurator waits for: identity, version, clock and the chunks of the request and
// answer streams.
int exchanges(const SimulatedRadio& radio)
{
    return radio.request_count(SimulatedRadio::identity_request) + radio.request_count(1) + radio.request_count(33) +
           radio.request_count(28) + radio.request_count(29);
}

struct Run {
    double ms = 0;
    double wire_ms = 0;
    double floor_ms = 0;
    int exchanges = 0;
    qint64 bytes = 0;
    double longest_gap_ms = 0;  // the longest time from one request to the next
    double tail_ms = 0;         // from the last request to the end of the command
};

Run measure(TransferWindow& t, QPushButton* button, const QString& expected_box)
{
    t.radio.clear_received();
    t.capture.clear();
    const qint64 sent_before = t.radio.sent_byte_count();
    QElapsedTimer timer;
    // When each request reached the radio, from the radio's thread.
    std::mutex guard;
    std::vector<qint64> arrivals;
    t.radio.set_request_hook([&](const SimulatedRadio::Request&) {
        const std::lock_guard<std::mutex> lock(guard);
        arrivals.push_back(timer.nsecsElapsed());
    });
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    Run r;
    r.ms = timer.nsecsElapsed() / 1e6;
    t.radio.set_request_hook({});
    for (size_t i = 1; i < arrivals.size(); ++i)
        r.longest_gap_ms = std::max(r.longest_gap_ms, (arrivals[i] - arrivals[i - 1]) / 1e6);
    if (!arrivals.empty())
        r.tail_ms = r.ms - arrivals.back() / 1e6;
    r.bytes = t.radio.received_bytes().size() + (t.radio.sent_byte_count() - sent_before);
    r.exchanges = exchanges(t.radio);
    r.wire_ms = double(r.bytes) * SimulatedRadio::byte_time_us / 1000.0;
    r.floor_ms = 50.0 * r.exchanges;
    if (t.capture.texts() != QStringList{expected_box})
        qWarning("unexpected boxes: %s", qPrintable(t.capture.texts().join(" / ")));
    return r;
}

void report(QTextStream& out, const char* what, const std::vector<Run>& runs)
{
    std::vector<double> ms, wire, floor, gap, tail;
    for (const Run& r : runs) {
        ms.push_back(r.ms);
        wire.push_back(r.ms / r.wire_ms);
        floor.push_back(r.ms / r.floor_ms);
        gap.push_back(r.longest_gap_ms);
        tail.push_back(r.tail_ms);
    }
    const Run& last = runs.back();
    out << what << ": median " << QString::number(median(ms), 'f', 0) << " ms; " << last.exchanges
        << " exchanges, " << last.bytes << " bytes (" << QString::number(last.wire_ms, 'f', 0)
        << " ms on the wire); median ratio to the wire time " << QString::number(median(wire), 'f', 2)
        << ", to the 50 ms floor (" << QString::number(last.floor_ms, 'f', 0) << " ms) "
        << QString::number(median(floor), 'f', 3) << "\n"
        << "  median longest time between two requests " << QString::number(median(gap), 'f', 1)
        << " ms; after the last request " << QString::number(median(tail), 'f', 1) << " ms\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);

    TransferWindow t;
    if (!t.start()) {
        out << "not started: " << t.failure() << "\n";
        return 1;
    }
    t.window->transfer.set_timings(TransferTimings());  // the radio's own waits
    put_configuration(t.radio, configuration_fixture::full_configuration());
    int block_bytes = 0;
    for (const QByteArray& b : blocks_of(t.radio))
        block_bytes += b.size();
    out << "configuration: " << block_bytes << " bytes in 16 blocks\n";
    // As the user sees it: the window shown on a page of a choice list (the button functions) with
    // its digital tab, whose combos follow every change of the contacts.
    const int page = argc > 2 ? atoi(argv[2]) : 3;
    t.show();
    QTest::mouseClick(t.ui().section_buttons.at(page), Qt::LeftButton);
    if (page == 3)
        t.ui().general_parametr_editor->tabButtons->setCurrentIndex(1);
    QApplication::processEvents();
    out << "window shown on page " << page << "\n";
    t.radio.set_paced(true);
    t.toggle_port();
    if (!t.protocol().port_open()) {
        out << "port not open\n";
        return 1;
    }

    std::vector<Run> reads, writes, clones;
    const QString written = QStringLiteral("Данные успешно записаны");
    for (int i = 0; i < runs; ++i) {
        reads.push_back(measure(t, t.ui().button_read,
                                QStringLiteral("Данные успешно считаны.\r\nИспользуются измененные коэффициенты мощности.")));
        writes.push_back(measure(t, t.ui().button_write, written));
        clones.push_back(measure(t, t.ui().button_clone, written));
        // The clone wrote DMR ID 0 into the radio: the next read starts from the same blocks again.
        put_configuration(t.radio, configuration_fixture::full_configuration());
        out << "run " << i + 1 << ": read " << QString::number(reads.back().ms, 'f', 0) << " ms, write "
            << QString::number(writes.back().ms, 'f', 0) << " ms, clone " << QString::number(clones.back().ms, 'f', 0)
            << " ms\n";
        out.flush();
    }
    report(out, "full read", reads);
    report(out, "full write", writes);
    report(out, "full clone", clones);
    return 0;
}
