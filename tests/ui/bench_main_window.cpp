// Time from constructing the main window (all fourteen section pages with their models, editors and
// links) to its first exposed show, offscreen, without a settings file (each run in a fresh working
// directory); then the time to show each page once. Prints every run and the medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <QStackedWidget>
#include <QToolButton>

#include "support/bench_timing.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "widgets/my_base_abstract_model.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_ui_scale_from_screen();
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    QTextStream out(stdout);
    std::vector<double> all, pages;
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
            MyUi_MainWindow& ui = *window.ui;
            int built = 0;
            for (MyBaseAbstractModel* m : window.models)
                built += m != nullptr;
            if (ui.stacked_widget->count() != 14 || built != 16) {
                out << "pages or models missing\n";
                return 1;
            }
            // Each page laid out and drawn once, as the user first opens it.
            QElapsedTimer page_timer;
            page_timer.start();
            for (QToolButton* button : ui.section_buttons) {
                QTest::mouseClick(button, Qt::LeftButton);
                ui.stacked_widget->currentWidget()->grab();
            }
            pages.push_back(page_timer.nsecsElapsed() / 1e6);
        }
        all.push_back(ms);
        out << "run " << i + 1 << ": " << QString::number(ms, 'f', 1) << " ms, fourteen pages shown in "
            << QString::number(pages.back(), 'f', 1) << " ms\n";
    }
    const std::vector<double> warm(all.begin() + 1, all.end());
    out << "first (cold) run: " << QString::number(all.front(), 'f', 1) << " ms\n";
    out << "median of " << all.size() << " runs: " << QString::number(median(all), 'f', 1) << " ms\n";
    out << "median without the first: " << QString::number(median(warm), 'f', 1) << " ms\n";
    out << "median time to show the fourteen pages once: " << QString::number(median(pages), 'f', 1) << " ms\n";
    return 0;
}
