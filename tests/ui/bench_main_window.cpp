// Time from constructing the main window to its first exposed show, offscreen, without a settings
// file (each run in a fresh working directory). Prints every run and the medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "ui/main_window.h"
#include "ui/window_fixture.h"

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_ui_scale_from_screen();
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    QTextStream out(stdout);
    std::vector<double> all;
    for (int i = 0; i < runs; ++i) {
        TempWorkDir work;
        QElapsedTimer timer;
        timer.start();
        double ms = 0;
        {
            MainWindow window;
            window.show();
            if (!QTest::qWaitForWindowExposed(&window, 5000)) {
                out << "window not exposed\n";
                return 1;
            }
            ms = timer.nsecsElapsed() / 1e6;
        }
        all.push_back(ms);
        out << "run " << i + 1 << ": " << QString::number(ms, 'f', 1) << " ms\n";
    }
    const std::vector<double> warm(all.begin() + 1, all.end());
    out << "first (cold) run: " << QString::number(all.front(), 'f', 1) << " ms\n";
    out << "median of " << all.size() << " runs: " << QString::number(median(all), 'f', 1) << " ms\n";
    out << "median without the first: " << QString::number(median(warm), 'f', 1) << " ms\n";
    return 0;
}
