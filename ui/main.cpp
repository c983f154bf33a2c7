#include <QApplication>

#include "ui/main_window.h"
#include "ui/start_up.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepare_application(app);
    MainWindow window;
    show_main_window(window);
    return app.exec();
}
