#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    set_ui_scale_from_screen();
    MainWindow window;
    const QScreen* screen = QGuiApplication::primaryScreen();
    show_for_desktop(window, screen ? screen->geometry().width() : window.width());
    return app.exec();
}
