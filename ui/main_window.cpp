/*
 * Builds and tears down the main window. Construction registers resources, builds the UI, loads
 * settings and the recent-files menu, fills the model list, connects the protocol's port signals
 * and picks the start-up port. The destructor saves settings and closes the port before deleting
 * the UI. Free helpers set the Qt translation and UI scale and show the window.
 */
#include "ui/main_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QResizeEvent>
#include <QScreen>
#include <QTranslator>

#include "link/zq374_com_protocol.h"
#include "ui/about_dialog.h"
#include "ui/com_port_source.h"
#include "ui/my_ui_main_window.h"
#include "widgets/ui_scale.h"

const char program_version[] = "2.4";
const char settings_file_name[] = "settings.zqst";

// The icons live in the ui library; a static library's resources must be registered by hand.
void init_ui_resources()
{
    // A function-local static is initialised once, so the resources are registered once however
    // often this is called.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()), block_versions(ListVersionBlocks::with_defaults()),
      protocol(QSharedPointer<ZQ374_COM_Protocol>::create())
{
    init_ui_resources();
    ui = new My_Ui::MainWindow(this);
    ui->setup_ui();
    ui->load_settings(QString::fromLatin1(settings_file_name));
    ui->build_recent_menu();
    ui->fill_model_vector(models);
    setWindowTitle(QStringLiteral("Конфигуратор ZQ3xx (v. %1)").arg(QLatin1String(program_version)));

    connect(protocol.data(), SIGNAL(ErrorOpenComPort()), this, SLOT(error_open_com_port()));
    connect(protocol.data(), SIGNAL(CloseComPort()), this, SLOT(close_com_port()));
    connect(protocol.data(), SIGNAL(ErrorWorkComPort()), this, SLOT(error_work_com_port()));

    // show_port_errors is still false here and set true only afterwards, so a failed start-up
    // opening stays silent.
    open_start_up_port();
    show_port_errors = true;
}

MainWindow::~MainWindow()
{
    // Saved first, while the UI still exists.
    ui->save_settings(QString::fromLatin1(settings_file_name));
    // The close signal still finds the controls: the UI goes after the port.
    protocol->close_port_if_open(true);
    delete ui;
    ui = nullptr;
}

void MainWindow::open_start_up_port()
{
    const ComPortSource& source = com_port_source();
    const std::vector<ComPortEntry> ports = source.list();
    // E.g. saved 5 and COM5 listed: selected and opened. Saved 5, in range but not listed:
    // selected by number, left closed. Otherwise the first listed port, closed. With no port
    // listed and an out-of-range number, nothing is selected.
    const quint16 saved = ui->saved_com_number;
    for (const ComPortEntry& port : ports) {
        if (port.number == saved) {
            ui->select_com_port(port);
            EnDisCOMPort(true);
            return;
        }
    }
    if (saved >= first_com_port && saved <= last_com_port)
        ui->select_com_port(source.make(saved));  // remembered, although not there now
    else if (!ports.empty())
        ui->select_com_port(ports.front());
    EnDisCOMPort(false);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // ui is null before the constructor creates it and after the destructor deletes it.
    if (ui)
        ui->SortingToolButtons();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
}

void MainWindow::on_action_exit_triggered()
{
    close();
}

void MainWindow::About_Program()
{
    const QString text = about_text(QLatin1String(program_version));
    // One dialog per opening; it goes away when closed.
    AboutDialog* dialog = new AboutDialog();
    // The dialog deletes itself when closed, so nothing else keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->set_info(QImage(QStringLiteral(":logo.ico")), text);
    dialog->show();
}

bool install_qt_translation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // Looked up in Qt's translations directory; on failure the translator is deleted, and on
    // success the app, its parent, owns it.
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

void set_ui_scale_from_screen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ui_scale = screen->logicalDotsPerInchX() / 96.0;
}

void show_for_desktop(QWidget& window, int desktop_width)
{
    // E.g. a 1280-wide desktop and a 1400-wide window: maximised.
    if (desktop_width < window.width())
        window.showMaximized();
    else
        window.show();
}
