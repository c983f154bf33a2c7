#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every text of the program is Russian; Qt's own follow where their translation is installed.
    install_qt_translation(app);
    set_ui_scale_from_screen();
    MainWindow window;
    const QScreen* screen = QGuiApplication::primaryScreen();
    show_for_desktop(window, screen ? screen->geometry().width() : window.width());
    return app.exec();
}
