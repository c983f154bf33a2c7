/*
 * Runs start-up in a fixed order: the translation and scale are set before MainWindow exists, the
 * window is shown before on_shown runs, and app.exec comes last.
 */
#include "ui/start_up.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui/main_window.h"

bool prepare_application(QApplication& app)
{
    // Every text of the program is Russian; Qt's own follow where their translation is installed.
    const bool translated = install_qt_translation(app);
    set_ui_scale_from_screen();
    return translated;
}

int run_configurator(int& argc, char** argv, const std::function<void(MainWindow&)>& on_shown)
{
    QApplication app(argc, argv);
    // The result is ignored, so a missing Qt translation does not stop the program; Qt's texts
    // just stay English.
    prepare_application(app);
    MainWindow window;
    show_main_window(window);
    if (on_shown)
        on_shown(window);
    return app.exec();
}

void show_main_window(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the window's own width stands in for the screen width.
    show_for_desktop(window, screen ? screen->geometry().width() : window.width());
}
