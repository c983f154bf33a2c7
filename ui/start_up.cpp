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

void show_main_window(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    show_for_desktop(window, screen ? screen->geometry().width() : window.width());
}
