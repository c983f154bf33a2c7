#pragma once
// The main window's contents, built by hand: actions, the section button bar above the page stack,
// menus and tool bar; the port-dependent controls and their texts; the settings file.
//
// The widgets belong to the main window's widget tree; this object holds pointers to them and,
// through shared pointers, the models and editors that have no page of their own.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

#include "link/com_ports.h"
#include "ui/block_model_list.h"

class MainWindow;
class QAction;
class QAbstractButton;
class QCheckBox;
class QFont;
class QFrame;
class QGridLayout;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QWidget;
class _ClientCoefficientPowerModel;

class MyUi_MainWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int window_width = 1160;
    static constexpr int window_height = 818;
    static constexpr int section_count = 14;
    // Section buttons are laid out in rows of buttons this size, without gaps.
    static constexpr int section_button_width = 130;
    static constexpr int section_button_height = 20;
    static constexpr quint16 no_saved_port = 0xFFFF;

    explicit MyUi_MainWindow(MainWindow* main_window);
    ~MyUi_MainWindow() override;
    MyUi_MainWindow(const MyUi_MainWindow&) = delete;
    MyUi_MainWindow& operator=(const MyUi_MainWindow&) = delete;

    void setup_ui();
    void create_actions();
    void create_menus();
    void create_tool_bar();
    void create_section_buttons();
    void add_section_button(const QString& text, bool checked);

    void fill_model_vector(BlockModelList& models);

    // Settings file: a header and length-prefixed records. Problems are never reported.
    void load_settings(const QString& path);
    bool serialize_settings(QByteArray& out);
    // Writes only when the bytes differ from the last ones read or written.
    void save_settings(const QString& path);

    // Port selection and the port-dependent controls.
    void select_com_port(const ComPortEntry& port);
    void set_port_ui_enabled(bool on);
    void set_band(quint8 new_band);
    // Text of the port toggle button for the open or closed state.
    QString port_toggle_text(bool open) const;

    // The signal monitoring, clock poll and GPS monitoring controls; each is looked at only when its
    // page exists.
    bool is_polling_active() const;
    void stop_polling();
    void enable_polling_controls();
    void disable_polling_controls();

public slots:
    void tabBtn_Toggle(bool checked);
    void Clear_History();
    void SortingToolButtons();

public:
    QAction* action_load = nullptr;
    QAction* action_save = nullptr;
    QAction* action_exit = nullptr;
    QAction* action_about = nullptr;
    QAction* action_com_port = nullptr;
    QAction* action_read = nullptr;
    QAction* action_write = nullptr;
    QAction* action_clear_list = nullptr;
    QAction* action_clone = nullptr;
    QAction* action_port_toggle = nullptr;

    QWidget* central_widget = nullptr;
    QWidget* section_bar = nullptr;
    QGridLayout* section_bar_layout = nullptr;
    QFrame* page_frame = nullptr;
    QGridLayout* page_frame_layout = nullptr;
    QStackedWidget* stacked_widget = nullptr;

    QSharedPointer<_ClientCoefficientPowerModel> client_coefficient_power_model;

    QMenuBar* menu_bar = nullptr;
    QMenu* menu_file = nullptr;
    QMenu* menu_recent = nullptr;
    QMenu* menu_help = nullptr;
    QMenu* menu_settings = nullptr;
    QMenu* menu_config = nullptr;

    QToolBar* tool_bar = nullptr;
    QPushButton* mode_button = nullptr;
    QPushButton* button_read = nullptr;
    QPushButton* button_write = nullptr;
    QPushButton* button_clone = nullptr;
    QPushButton* button_com_settings = nullptr;
    QPushButton* button_port_toggle = nullptr;

    MainWindow* main_window = nullptr;
    QList<QToolButton*> section_buttons;
    bool toggle_guard = false;
    quint8 band = 0;

    quint16 saved_com_number = no_saved_port;
    ComPortEntry selected_port;
    QByteArray settings_snapshot;

    // Set by the monitoring, clock and GPS pages; null while a page does not exist.
    QPointer<QPushButton> monitoring_button;
    QPointer<QCheckBox> clock_poll_check;
    QPointer<QPushButton> gps_monitoring_button;

private:
    void read_settings_records(const QByteArray& data);
};

namespace My_Ui {
class MainWindow : public MyUi_MainWindow {
    Q_OBJECT
public:
    using MyUi_MainWindow::MyUi_MainWindow;
};
}  // namespace My_Ui
