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
class QDataStream;
class QCheckBox;
class QFont;
class QFrame;
class QGridLayout;
class QMenu;
class QMenuBar;
class QProgressDialog;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QWidget;
class _ClientCoefficientPowerModel;
class _ConfigButtonsParametr;
class _ConfigNetModel;
struct ConfigurationModels;
class _CurrentConfigNet;
class _CurrentGeneralParametr;
class _CurrentHardwareInfo;
class _GeneralParametrModel;
class _HardwareInfoModel;
class _GPSParametr;
class _ParametrParametr;
class _Tier3Parametr;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class QGroupBox;
class _PositionsParametr;
class _DigitalChannelsParametr;
class _AnalogChannelsParametr;
class _ScanChannelsParametr;
class _ContactsParametr;
class _ExContactsParametr;
class _GroupContactsParametr;
class _TextMessagesParametr;
class _FastActionParametr;

// A recently used configuration file and its entry in the "Последние конфигурации" menu (none
// until the menu is built).
struct RecentFileEntry {
    QString path;
    QPointer<QAction> action;
};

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

    // Page makers of the about-device page 0 and the network page 13: the form editor and its model
    // directly, no page controller.
    void create_about_device_page(const QFont& small_font, const QFont& plain_font);
    void create_config_net_page(const QFont& small_font, const QFont& plain_font);

    // Page makers of the form pages 1 to 3; each adds one page to the stack.
    void create_parametr_page(const QFont& small_font, const QFont& plain_font);
    void create_tier3_page(const QFont& small_font, const QFont& plain_font);
    void create_config_buttons_page(const QFont& small_font, const QFont& plain_font);

    // Page makers of the list pages 4 to 11, in page order; each adds one page to the stack.
    void create_positions_page(const QFont& small_font, const QFont& plain_font);
    void create_digital_channels_page(const QFont& small_font, const QFont& plain_font);
    void create_analog_channels_page(const QFont& small_font, const QFont& plain_font);
    void create_scan_channels_page(const QFont& small_font, const QFont& plain_font);
    void create_contacts_page(const QFont& small_font, const QFont& plain_font);
    void create_group_contacts_page(const QFont& small_font, const QFont& plain_font);
    void create_text_messages_page(const QFont& small_font, const QFont& plain_font);
    void create_fast_action_page(const QFont& small_font, const QFont& plain_font);
    // Page maker of the GNSS page 12.
    void create_gps_page(const QFont& small_font, const QFont& plain_font);

    void fill_model_vector(BlockModelList& models);
    // The sixteen models of the pages in block order, null where a page is missing.
    ConfigurationModels configuration_models() const;
    // The model links of the set-up and the two editor links; once, before any load.
    void link_models();

    // Steps of the read, write and clone commands. The form editors copy their widgets into their
    // models before every encoding: hardware, general, sound events, Tier III, network.
    void commit_editors();
    bool identify_device(QProgressDialog* progress);
    // Shows the radio's firmware version in "Версия ПО:" when it was read.
    bool read_firmware_version(QProgressDialog* progress);

    // Settings file: a header and length-prefixed records. Problems are never reported.
    void load_settings(const QString& path);
    bool serialize_settings(QByteArray& out);
    // Writes only when the bytes differ from the last ones read or written.
    void save_settings(const QString& path);

    // One read and one write operation per settings key. A read takes the payload length and is
    // false when the payload could not be read whole; a write is false when the stream failed.
    // The table widths go through their models; the other keys are skipped on reading and never
    // written.
    bool read_about_device_section(QDataStream& stream, int length);
    bool read_parametr_section(QDataStream& stream, int length);
    bool read_parametr_tier3_section(QDataStream& stream, int length);
    bool read_config_buttons_section(QDataStream& stream, int length);
    bool read_channels_section(QDataStream& stream, int length);
    bool read_digital_channels_section(QDataStream& stream, int length);
    bool read_analog_channels_section(QDataStream& stream, int length);
    bool read_scan_section(QDataStream& stream, int length);
    bool read_contact_section(QDataStream& stream, int length);
    bool read_ex_contact_section(QDataStream& stream, int length);
    bool read_contact_groups_section(QDataStream& stream, int length);
    bool read_text_message_section(QDataStream& stream, int length);
    bool read_action_press_section(QDataStream& stream, int length);
    bool read_gps_section(QDataStream& stream, int length);
    bool read_config_net_section(QDataStream& stream, int length);
    bool write_about_device_section(QDataStream& stream, const char* key);
    bool write_parametr_section(QDataStream& stream, const char* key);
    bool write_parametr_tier3_section(QDataStream& stream, const char* key);
    bool write_config_buttons_section(QDataStream& stream, const char* key);
    bool write_channels_section(QDataStream& stream, const char* key);
    bool write_digital_channels_section(QDataStream& stream, const char* key);
    bool write_analog_channels_section(QDataStream& stream, const char* key);
    bool write_scan_section(QDataStream& stream, const char* key);
    bool write_contact_section(QDataStream& stream, const char* key);
    bool write_ex_contact_section(QDataStream& stream, const char* key);
    bool write_contact_groups_section(QDataStream& stream, const char* key);
    bool write_text_message_section(QDataStream& stream, const char* key);
    bool write_action_press_section(QDataStream& stream, const char* key);
    bool write_gps_section(QDataStream& stream, const char* key);
    bool write_config_net_section(QDataStream& stream, const char* key);

    // Recent files, most recent first, each with its menu action.
    void build_recent_menu();
    // Puts the path at the top of the list and the menu, once.
    void add_recent_file(const QString& path);
    // The path of the entry whose action is `sender`; empty when none is.
    QString recent_file_for_action(const QObject* sender) const;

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

    // Page 0: page widget, grid, the editor's box and the spacers.
    QWidget* about_device_page = nullptr;
    QGridLayout* about_device_page_layout = nullptr;
    QGroupBox* about_device_box = nullptr;
    QSpacerItem* about_device_right_spacer = nullptr;
    QSpacerItem* about_device_bottom_spacer = nullptr;
    QSharedPointer<_HardwareInfoModel> hardware_info_model;
    QSharedPointer<_CurrentHardwareInfo> hardware_info_editor;

    QSharedPointer<_ClientCoefficientPowerModel> client_coefficient_power_model;

    // Pages 1 to 3: page widget, layout, scroll area and its inner widget, page controller. The
    // general-parameter editor's three forms sit on pages 1, 3 and 12.
    QWidget* parametr_page_widget = nullptr;
    QVBoxLayout* parametr_page_layout = nullptr;
    QScrollArea* parametr_scroll_area = nullptr;
    QWidget* parametr_scroll_widget = nullptr;
    QSharedPointer<_ParametrParametr> parametr_page;
    // Created after the pages and bound to the editor whose forms pages 1, 3 and 12 hold.
    QSharedPointer<_GeneralParametrModel> general_parametr_model;
    QSharedPointer<_CurrentGeneralParametr> general_parametr_editor;
    QWidget* tier3_page_widget = nullptr;
    QGridLayout* tier3_page_layout = nullptr;
    QScrollArea* tier3_scroll_area = nullptr;
    QWidget* tier3_scroll_widget = nullptr;
    QSharedPointer<_Tier3Parametr> tier3_page;
    QWidget* config_buttons_page_widget = nullptr;
    QVBoxLayout* config_buttons_page_layout = nullptr;
    QScrollArea* config_buttons_scroll_area = nullptr;
    QWidget* config_buttons_scroll_widget = nullptr;
    QSharedPointer<_ConfigButtonsParametr> config_buttons_page;

    // Pages 4 to 11: page widget, its layout, scroll area and inner widget where the page has them,
    // and the page controller.
    QWidget* positions_page = nullptr;
    QVBoxLayout* positions_page_layout = nullptr;
    QScrollArea* positions_scroll_area = nullptr;
    QWidget* positions_scroll_widget = nullptr;
    QGridLayout* positions_scroll_layout = nullptr;
    QGroupBox* positions_box = nullptr;
    QSharedPointer<_PositionsParametr> positions_parametr;
    QWidget* digital_channels_page = nullptr;
    QGridLayout* digital_channels_page_layout = nullptr;
    QScrollArea* digital_channels_scroll_area = nullptr;
    QWidget* digital_channels_scroll_widget = nullptr;
    QSharedPointer<_DigitalChannelsParametr> digital_channels_parametr;
    QWidget* analog_channels_page = nullptr;
    QGridLayout* analog_channels_page_layout = nullptr;
    QScrollArea* analog_channels_scroll_area = nullptr;
    QWidget* analog_channels_scroll_widget = nullptr;
    QSharedPointer<_AnalogChannelsParametr> analog_channels_parametr;
    QWidget* scan_channels_page = nullptr;
    QSharedPointer<_ScanChannelsParametr> scan_channels_parametr;
    QWidget* contacts_page = nullptr;
    QGridLayout* contacts_page_layout = nullptr;
    QTabWidget* contacts_tab_widget = nullptr;
    QSharedPointer<_ContactsParametr> contacts_parametr;
    QSharedPointer<_ExContactsParametr> ex_contacts_parametr;
    QWidget* group_contacts_page = nullptr;
    QSharedPointer<_GroupContactsParametr> group_contacts_parametr;
    QWidget* text_messages_page = nullptr;
    QSharedPointer<_TextMessagesParametr> text_messages_parametr;
    QWidget* fast_action_page = nullptr;
    QSharedPointer<_FastActionParametr> fast_action_parametr;

    // Page 12.
    QWidget* gps_page_widget = nullptr;
    QGridLayout* gps_page_layout = nullptr;
    QScrollArea* gps_scroll_area = nullptr;
    QWidget* gps_scroll_widget = nullptr;
    QSharedPointer<_GPSParametr> gps_page;

    // Page 13: page widget, grid, scroll area and its inner widget, on which the editor builds.
    QWidget* config_net_page = nullptr;
    QGridLayout* config_net_page_layout = nullptr;
    QScrollArea* config_net_scroll_area = nullptr;
    QWidget* config_net_scroll_widget = nullptr;
    QSharedPointer<_ConfigNetModel> config_net_model;
    QSharedPointer<_CurrentConfigNet> config_net_editor;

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
    QList<RecentFileEntry> recent_files;
    QByteArray settings_snapshot;

    // Set by the monitoring, clock and GPS pages; null while a page does not exist.
    QPointer<QPushButton> monitoring_button;
    QPointer<QCheckBox> clock_poll_check;
    QPointer<QPushButton> gps_monitoring_button;

private:
    // The records after a matching header; false when the header does not match.
    bool read_settings_records(const QByteArray& data);
    // A new menu action for the entry, added to the menu and connected to the window's slot.
    void attach_recent_action(RecentFileEntry& entry);
    // Takes every entry's action out of the menu; the entries forget them.
    void detach_recent_actions();
};

namespace My_Ui {
class MainWindow : public MyUi_MainWindow {
    Q_OBJECT
public:
    using MyUi_MainWindow::MyUi_MainWindow;
};
}  // namespace My_Ui
