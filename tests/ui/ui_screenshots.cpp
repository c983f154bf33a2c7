// Grabs the start window (fresh machine: no settings file, port 3 present and closed), the port
// chooser and the About box into <folder>/i22-*.png, the save dialog into <folder>/save-dialog.png, then, with a full configuration opened, the
// Tier III, button (both tabs) and network pages at the window size given (WxH; else as the program
// shows it on this screen) into <folder>/page-<n>-<W>x<H>.png; with "long", the configuration with
// the longest names (page-<n>-<W>x<H>-long.png). Run it under a real X server (Xvfb at 96 dpi) or
// offscreen.

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include "models/configuration_fixture.h"
#include "editors/current_general_parametr.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/window_fixture.h"
#include "ui/window_pages.h"
#include "widgets/messages/message_box.h"
#include "widgets/settled_layout.h"

namespace {

// Grabbed once the layouts have settled (the section bar is placed 10 ms after a page change).
bool save(QWidget* widget, const QString& path)
{
    const bool ok = settled_layout::settle() && widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << "\n";
    return ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        QTextStream(stderr) << "usage: ui_screenshots <folder> [WxH [long]]\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QStringList size = argc >= 3 ? QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x')) : QStringList();
    const bool long_names = argc == 4 && QLatin1String(argv[3]) == QLatin1String("long");
    install_qt_translation(app);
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
        ok = save(&window, folder + "/i22-main-window.png") && ok;

        on_next_modal_dialog([&](QDialog* dialog) {
            ok = save(dialog, folder + "/i22-port-chooser.png") && ok;
            dialog->reject();
        });
        window.on_actionCOM_triggered();

        // The save dialog as it opens, closed again without a file (the box that says so is kept quiet).
        on_next_modal_dialog([&](QDialog* dialog) {
            ok = save(dialog, folder + "/save-dialog.png") && ok;
            dialog->reject();
        });
        {
            MessageCapture quiet;
            window.Save_Config();
        }

        window.About_Program();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("AboutDialog") && w->isVisible()) {
                ok = QTest::qWaitForWindowExposed(w) && ok;
                ok = save(w, folder + "/i22-about.png") && ok;
                w->close();
            }
        }
        // The closed box deletes itself later: before its window goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        MessageCapture quiet;
        MainWindow window;
        ok = window_pages::open_configuration(window, long_names ? configuration_fixture::long_name_configuration()
                                                                 : configuration_fixture::full_configuration()) &&
             ok;
        if (size.size() == 2) {
            window.resize(size[0].toInt(), size[1].toInt());
            window.show();
        } else {
            const QScreen* screen = QGuiApplication::primaryScreen();
            show_for_desktop(window, screen ? screen->geometry().width() : window.width());
        }
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        const auto shoot = [&](const QString& name) {
            ok = save(&window, folder + QStringLiteral("/%1-%2x%3%4.png")
                                            .arg(name)
                                            .arg(window.width())
                                            .arg(window.height())
                                            .arg(long_names ? QStringLiteral("-long") : QString())) &&
                 ok;
        };
        for (const int page : {2, 3, 13}) {
            QTest::mouseClick(window.ui->section_buttons.at(page), Qt::LeftButton);
            shoot(QStringLiteral("page-%1").arg(page, 2, 10, QLatin1Char('0')));
            if (page == 3) {
                window.ui->general_parametr_editor->tabButtons->setCurrentIndex(1);
                shoot(QStringLiteral("page-03-digital"));
                window.ui->general_parametr_editor->tabButtons->setCurrentIndex(0);
            }
        }
    }
    return ok ? 0 : 1;
}
