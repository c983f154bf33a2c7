#pragma once
// The configurator's top-level window: the version table of the configuration held, the sixteen
// section models, the serial protocol object, the transfer object and the window's contents.

#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

#include "config/block_lists.h"
#include "config/block_versions.h"
#include "link/configurator_transfer.h"
#include "ui/block_model_list.h"

class ConfigImage;
class QCoreApplication;
class QEvent;
class QProgressDialog;
class QResizeEvent;
class ZQ374_COM_Protocol;

namespace My_Ui {
class MainWindow;
}

// The program's own version, shown in the title and the About box.
extern const char program_version[];

// The settings file, in the working directory.
extern const char settings_file_name[];

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    ListVersionBlocks block_versions;
    BlockModelList models;
    // The dialog of the running read, write or clone; owned by that command.
    QPointer<QProgressDialog> progress_dialog;
    // Port errors are silent while the window is being built.
    bool show_port_errors = false;
    bool transfer_busy = false;
    QSharedPointer<ZQ374_COM_Protocol> protocol;
    ConfiguratorTransfer transfer;
    My_Ui::MainWindow* ui = nullptr;

    // The steps the radio and file commands share. Decoding and encoding report their failure in a
    // box; a null image fails at once. Applying sets the band and loads every model.
    bool decode_configuration(ConfigImage* image, const BlockDataList& blocks, ListVersionBlocks& versions);
    bool encode_configuration(ConfigImage* image, EncodedBlockList& blocks, const ListVersionBlocks& versions,
                              bool clone);
    void apply_configuration(const ConfigImage* image);

    // The ".ZQ3xx" file: the reader loads the models only when the whole file decodes; the writer
    // replaces an existing file only once the new one is written whole.
    void load_config_file(const QString& path);
    void save_config_file(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void on_actionCOM_triggered();
    void on_action_exit_triggered();
    void EnDisCOMPort(bool state);
    void About_Program();
    void Load_Config();
    void Save_Config();
    void Load_Resent_Config();
    void on_action_read_triggered();
    void on_action_write_triggered();
    void Write_Clone_triggered();
    void open_com_port();
    void error_open_com_port();
    void close_com_port();
    void error_work_com_port();

private:
    // The saved port when the PC lists it (opened), else the saved number or the first listed
    // port (closed).
    void open_start_up_port();
};

// The primary screen's logical DPI over 96 into ui_scale; 1.0 stays without a screen.
void set_ui_scale_from_screen();

// Qt's own texts (file dialogs, standard buttons, edit menus) in Russian, whatever the system's
// language; false, and Qt's English texts, when qtbase_ru.qm is not installed.
bool install_qt_translation(QCoreApplication& app);

// Registers the icons (":logo.ico" and the others); the window does it itself.
void init_ui_resources();

// Shows the window maximised when the desktop is narrower than the window, otherwise normally.
void show_for_desktop(QWidget& window, int desktop_width);

// The open and save dialogs of the file commands: parent, caption, start location and filter give
// the chosen path, empty for none. Tests put their own in place, so no real dialog opens.
struct ConfigFileDialogs {
    using Dialog = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    Dialog open;  // ConfigFileDialog for opening
    Dialog save;  // ConfigFileDialog for saving
};

// The real dialogs (ConfigFileDialog), which the program uses unless a test has put its own in place.
ConfigFileDialogs standard_config_file_dialogs();
const ConfigFileDialogs& config_file_dialogs();

// Puts `dialogs` in place while it lives and restores the previous ones afterwards.
class ScopedConfigFileDialogs {
public:
    explicit ScopedConfigFileDialogs(ConfigFileDialogs dialogs);
    ~ScopedConfigFileDialogs();
    ScopedConfigFileDialogs(const ScopedConfigFileDialogs&) = delete;
    ScopedConfigFileDialogs& operator=(const ScopedConfigFileDialogs&) = delete;

private:
    ConfigFileDialogs previous;
};
