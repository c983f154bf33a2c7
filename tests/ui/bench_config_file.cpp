// Opening and saving a maximal configuration file (every list at capacity) through the window's
// file functions, the window shown offscreen, boxes captured. Prints every run and the medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "support/bench_timing.h"
#include "ui/config_file_fixture.h"

int main(int argc, char* argv[])
{
    // Set before QApplication is built, since the platform plugin is chosen then; the offscreen
    // platform lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument gives the run count, at least 3: "1" gives 3 runs, and no argument gives
    // 51.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 51;
    QTextStream out(stdout);

    FileWindow w;
    w.window->show();
    if (!QTest::qWaitForWindowExposed(w.window.get(), 5000)) {
        out << "window not exposed\n";
        return 1;
    }
    const QString source =
        w.write_file("maximal.ZQ3xx", file_fixture::config_file(file_fixture::full_blocks(), "FW 1.07"));
    const QString target = w.work.file("saved.ZQ3xx");
    out << "file: " << w.work.read("maximal.ZQ3xx").size() << " bytes\n";

    std::vector<double> opens;
    std::vector<double> saves;
    for (int i = 0; i < runs; ++i) {
        // Cleared each run, so the check below sees only the boxes raised by this open and save.
        w.capture.clear();
        QElapsedTimer timer;
        timer.start();
        w.window->load_config_file(source);
        opens.push_back(timer.nsecsElapsed() / 1e6);
        // Pending events run between the timed spans, so the work they queue is counted in neither
        // measure.
        QCoreApplication::processEvents();

        timer.restart();
        w.window->save_config_file(target);
        saves.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        // Each run must raise exactly one box, the load success text; anything else ends the bench
        // with exit code 1.
        if (w.capture.texts() != QStringList{QStringLiteral("Данные успешно загружены")}) {
            out << "unexpected boxes: " << w.capture.texts().join(" | ") << "\n";
            return 1;
        }
        out << "run " << i + 1 << ": open " << QString::number(opens.back(), 'f', 2) << " ms, save "
            << QString::number(saves.back(), 'f', 2) << " ms\n";
    }
    // Printed once, so it shows the size written by the last save.
    out << "saved file: " << w.work.read("saved.ZQ3xx").size() << " bytes\n";
    out << "median of " << runs << " runs: open " << QString::number(median(opens), 'f', 2) << " ms, save "
        << QString::number(median(saves), 'f', 2) << " ms\n";
    return 0;
}
