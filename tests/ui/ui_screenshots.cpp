// Grabs the start window (fresh machine: no settings file, port 3 present and closed), the port
// chooser and the About box into <folder>/i22-*.png. Run it under a real X server (Xvfb at 96 dpi)
// or offscreen.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextStream>

#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/window_fixture.h"

namespace {

bool save(QWidget* widget, const QString& path)
{
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << "\n";
    return ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: ui_screenshots <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    set_ui_scale_from_screen();
    TempWorkDir work;
    TestPorts ports;
    ports.add(3);
    bool ok = true;
    {
        MainWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        QTest::qWait(100);
        ok = save(&window, folder + "/i22-main-window.png") && ok;

        on_next_modal_dialog([&](QDialog* dialog) {
            QTest::qWait(50);
            ok = save(dialog, folder + "/i22-port-chooser.png") && ok;
            dialog->reject();
        });
        window.on_actionCOM_triggered();

        window.About_Program();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("AboutDialog") && w->isVisible()) {
                ok = QTest::qWaitForWindowExposed(w) && ok;
                QTest::qWait(50);
                ok = save(w, folder + "/i22-about.png") && ok;
                w->close();
            }
        }
        QTest::qWait(20);
    }
    return ok ? 0 : 1;
}
