/*
 * Builds the main window's actions, menus, tool bar and section bar, plus a stack of fourteen
 * pages that the section buttons switch between. setup_ui must run once and in its order: actions
 * before the menus that list them, the shared editor and power model before the page makers, the
 * page makers in section order, then model linking and widget-tree tuning, and only then menus,
 * tool bar and buttons. The checkable section buttons act as one exclusive group through
 * tabBtn_Toggle and toggle_guard, and SortingToolButtons wraps them into rows and fits the page
 * frame beneath. configuration_models gathers model pointers from the page controllers for linking
 * and for the block list. The port and polling helpers keep the tool bar buttons, the menu actions
 * and the pages' polling controls in step.
 */
#include "ui/my_ui_main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "editors/current_config_net.h"
#include "editors/current_general_parametr.h"
#include "editors/current_receiv_groups.h"
#include "editors/current_scan_channel.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/client_coefficient_power_model.h"
#include "models/config_net_model.h"
#include "models/configuration_models.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/extendet_contacts_model.h"
#include "models/fast_click_action_model.h"
#include "models/general_parametr_model.h"
#include "models/hardware_info_model.h"
#include "models/position_model.h"
#include "models/receiv_groups_model.h"
#include "models/scan_channel_model.h"
#include "models/sound_event_model.h"
#include "models/text_messages_model.h"
#include "models/tier3_model.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/fit_font.h"
#include "ui/main_window.h"
#include "ui/parametr_pages.h"
#include "ui/tone_frequenz_parametr.h"
#include "widgets/tab_route.h"
#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

namespace {

// Button i shows page i.
const char* const section_texts[MyUi_MainWindow::section_count] = {
    "Об устройстве", "Параметры", "Параметры Tier 3", "Настройка кнопок", "Каналы",
    "Цифр. каналы", "Аналог. каналы", "Сканирование", "Контакты", "Группы контактов",
    "Текстовые сообщения", "Доступ одним нажатием", "ГЛОНАСС+GPS", "Сеть",
};

// Bar and frame are inset by this much from the window's left edge, and the frame's bottom edge
// lies this far above the window's bottom.
constexpr int bar_margin = 5;
constexpr int frame_bottom_gap = 55;
// The styles draw a tool button's text this far inside its edges.
constexpr int section_text_margin = 4;

// A default font of normal weight; the pages take the small one (8 pt) and the plain one.
QFont normal_weight_font(int point_size)
{
    // A point size of 0 or less keeps the default size; setup_ui calls normal_weight_font(0) for
    // the plain font and normal_weight_font(8) for the small one.
    QFont font;
    if (point_size > 0)
        font.setPointSize(point_size);
    font.setBold(false);
    font.setWeight(QFont::Normal);
    return font;
}

QPushButton* tool_bar_button(QToolBar* bar, const QString& text, const char* icon, bool enabled)
{
    auto* button = new QPushButton;
    button->setText(text);
    // A null icon path leaves the button without an icon, as for the mode button and the port
    // toggle.
    if (icon)
        button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setEnabled(enabled);
    // The tool bar becomes the button's owner, so callers keep only the pointers they need.
    bar->addWidget(button);
    return button;
}

bool is_monitoring(const QPushButton* button)
{
    // Monitoring state is read from the button's text: a button offering "Откл. Мониторинг" means
    // monitoring is running. A null button counts as not monitoring.
    return button && button->text() == QStringLiteral("Откл. Мониторинг");
}

}  // namespace

// Only stores the window; nothing is built until setup_ui.
MyUi_MainWindow::MyUi_MainWindow(MainWindow* main_window) : main_window(main_window) {}

MyUi_MainWindow::~MyUi_MainWindow() = default;

void MyUi_MainWindow::setup_ui()
{
    main_window->resize(window_width, window_height);
    // The window may shrink to 600 by 400; SortingToolButtons then wraps the section buttons into
    // more rows.
    main_window->setMinimumSize(600, 400);
    main_window->setAnimated(false);
    main_window->setTabShape(QTabWidget::Triangular);

    create_actions();

    central_widget = new QWidget(main_window);
    section_bar = new QWidget(central_widget);
    // A starting geometry only; SortingToolButtons replaces it once the buttons are laid out.
    section_bar->setGeometry(5, 5, 1111, 45);
    section_bar->setMinimumSize(0, 37);
    // Holds nothing: the section buttons are placed by hand (SortingToolButtons).
    section_bar_layout = new QGridLayout(section_bar);
    section_bar_layout->setSpacing(6);
    section_bar_layout->setContentsMargins(11, 11, 11, 11);
    page_frame = new QFrame(central_widget);
    // Also a starting geometry, recomputed from the number of button rows by SortingToolButtons.
    page_frame->setGeometry(5, 45, 1141, 706);
    page_frame->setFrameShape(QFrame::StyledPanel);
    page_frame->setFrameShadow(QFrame::Plain);
    page_frame_layout = new QGridLayout(page_frame);
    page_frame_layout->setSpacing(6);
    page_frame_layout->setContentsMargins(11, 11, 11, 11);
    stacked_widget = new QStackedWidget(page_frame);

    const QFont small_font = normal_weight_font(8);
    // Set on the stack so every page inherits the 8-point font unless it sets its own.
    stacked_widget->setFont(small_font);
    stacked_widget->setAutoFillBackground(false);

    // Before the pages: the parameter, button and GPS pages each build one of its three forms.
    general_parametr_editor = QSharedPointer<_CurrentGeneralParametr>::create(main_window);
    // Unlike the other models, this one gets a null second constructor argument.
    client_coefficient_power_model =
        QSharedPointer<_ClientCoefficientPowerModel>::create(main_window, nullptr);

    // The fourteen pages in section order: button i shows page i.
    const QFont plain_font = normal_weight_font(0);
    // addWidget appends, so each page's index is the number of page makers called before it:
    // create_positions_page is fifth, so its page sits at index 4 under "Каналы".
    create_about_device_page(small_font, plain_font);
    create_parametr_page(small_font, plain_font);
    create_tier3_page(small_font, plain_font);
    create_config_buttons_page(small_font, plain_font);
    create_positions_page(small_font, plain_font);
    create_digital_channels_page(small_font, plain_font);
    create_analog_channels_page(small_font, plain_font);
    create_scan_channels_page(small_font, plain_font);
    create_contacts_page(small_font, plain_font);
    create_group_contacts_page(small_font, plain_font);
    create_text_messages_page(small_font, plain_font);
    create_fast_action_page(small_font, plain_font);
    create_gps_page(small_font, plain_font);
    create_config_net_page(small_font, plain_font);

    // Made after every page, and before link_models, because configuration_models reads
    // general_parametr_model; were it made later, link_models would see null here.
    general_parametr_model = QSharedPointer<_GeneralParametrModel>::create(main_window, main_window);
    general_parametr_model->bind_editor_form(general_parametr_editor);
    link_models();
    // The network page's radio IP follows the radio's own DMR ID while it is edited.
    connect(general_parametr_editor.data(), SIGNAL(spnDMR_ID_valueChanged(int)), config_net_editor.data(),
            SLOT(change_my_dmr_id(int)));

    // The stack joins the frame's layout only after all fourteen pages are in it.
    page_frame_layout->addWidget(stacked_widget, 0, 0, 1, 1);
    main_window->setCentralWidget(central_widget);
    // The widths and heights of the page forms are defaults: no text is cut where the font needs
    // more, the pages scroll instead.
    keep_texts_whole(stacked_widget);
    // The widget-tree helpers run after every page maker, so they reach the widgets of all pages.
    keep_wheel_from_values(stacked_widget);
    // Tab stops only where a page shows its focus (not on its scroll areas or pictures), and goes
    // through each page in reading order.
    keep_tab_route_natural(stacked_widget);
    keep_tab_route_in_reading_order(stacked_widget);

    // Menus need the actions from create_actions; the tool bar needs band for set_band; the
    // section buttons come last, once the stack holds its pages.
    create_menus();
    create_tool_bar();
    create_section_buttons();
    stacked_widget->setCurrentIndex(0);
}

void MyUi_MainWindow::create_actions()
{
    auto make = [this](const QString& text) {
        // Each action is parented to the window, which owns it.
        auto* action = new QAction(main_window);
        action->setText(text);
        return action;
    };
    action_load = make(QStringLiteral("Загрузить из файла"));
    action_save = make(QStringLiteral("Сохранить в файл"));
    action_exit = make(QStringLiteral("Выход"));
    action_about = make(QStringLiteral("О программе"));
    QIcon logo;
    logo.addFile(QStringLiteral(":/logo.ico"), QSize(), QIcon::Normal, QIcon::Off);
    action_about->setIcon(logo);
    action_com_port = make(QStringLiteral("COM порт"));
    // The settings action is a plain command, while the port toggle starts unchecked;
    // set_port_ui_enabled later sets this action and the tool bar's toggle button to the same
    // state.
    action_com_port->setCheckable(false);
    action_read = make(QStringLiteral("Считать данные"));
    action_write = make(QStringLiteral("Записать данные"));
    action_clear_list = make(QStringLiteral("Очистить список"));
    action_clone = make(QStringLiteral("Клонировать"));
    action_port_toggle = make(QStringLiteral("Вкл./Откл. порт"));
    action_port_toggle->setCheckable(true);
    action_port_toggle->setChecked(false);

    connect(action_com_port, SIGNAL(triggered()), main_window, SLOT(on_actionCOM_triggered()));
    connect(action_exit, SIGNAL(triggered()), main_window, SLOT(on_action_exit_triggered()));
    connect(action_about, SIGNAL(triggered()), main_window, SLOT(About_Program()));
    connect(action_load, SIGNAL(triggered()), main_window, SLOT(Load_Config()));
    connect(action_save, SIGNAL(triggered()), main_window, SLOT(Save_Config()));
    // The only action connected to this object rather than to the window.
    connect(action_clear_list, SIGNAL(triggered()), this, SLOT(Clear_History()));
    connect(action_clone, SIGNAL(triggered()), main_window, SLOT(Write_Clone_triggered()));
    // triggered(bool) passes the new check state to EnDisCOMPort.
    connect(action_port_toggle, SIGNAL(triggered(bool)), main_window, SLOT(EnDisCOMPort(bool)));
    connect(action_read, SIGNAL(triggered()), main_window, SLOT(on_action_read_triggered()));
    connect(action_write, SIGNAL(triggered()), main_window, SLOT(on_action_write_triggered()));
}

void MyUi_MainWindow::create_menus()
{
    menu_bar = new QMenuBar(main_window);
    // As wide as the starting window and 21 pixels high.
    menu_bar->setGeometry(0, 0, window_width, 21);
    menu_file = new QMenu(QStringLiteral("Файл"), menu_bar);
    menu_recent = new QMenu(QStringLiteral("Последние конфигурации"), menu_file);
    menu_help = new QMenu(QStringLiteral("Справка"), menu_bar);
    menu_settings = new QMenu(QStringLiteral("Настройки"), menu_bar);
    menu_config = new QMenu(QStringLiteral("Конфигурирование"), menu_bar);
    main_window->setMenuBar(menu_bar);

    // The order of these calls is the order of the menus on the bar: File, Configuring, Settings,
    // Help.
    menu_bar->addAction(menu_file->menuAction());
    menu_bar->addAction(menu_config->menuAction());
    menu_bar->addAction(menu_settings->menuAction());
    menu_bar->addAction(menu_help->menuAction());

    menu_file->addAction(action_load);
    menu_file->addAction(action_save);
    // The recent-configurations submenu sits between Save and Exit and holds only the clear-list
    // action here.
    menu_file->addAction(menu_recent->menuAction());
    menu_file->addAction(action_exit);
    menu_recent->addAction(action_clear_list);
    menu_config->addAction(action_read);
    menu_config->addAction(action_write);
    menu_config->addAction(action_clone);
    menu_settings->addAction(action_com_port);
    menu_settings->addAction(action_port_toggle);
    menu_help->addAction(action_about);
}

void MyUi_MainWindow::create_tool_bar()
{
    tool_bar = new QToolBar(main_window);
    main_window->addToolBar(Qt::TopToolBarArea, tool_bar);

    // Starts empty and disabled; it only shows the band.
    mode_button = tool_bar_button(tool_bar, QString(), nullptr, false);
    QFont bold = mode_button->font();
    bold.setBold(true);
    bold.setWeight(QFont::Bold);
    mode_button->setFont(bold);
    // set_band writes the text into mode_button, so it can run only after the button exists.
    set_band(band);
    // Open and save are kept only as locals, because nothing changes them after they are
    // connected.
    QPushButton* open_button = tool_bar_button(tool_bar, QStringLiteral("Открыть"), ":open_file.ico", true);
    QPushButton* save_button = tool_bar_button(tool_bar, QStringLiteral("Сохранить"), ":save_file.ico", true);
    // Read, write and clone start disabled; set_port_ui_enabled(true) enables them together with
    // the matching menu actions.
    button_read = tool_bar_button(tool_bar, QStringLiteral("Считать"), ":write_rvs.ico", false);
    button_write = tool_bar_button(tool_bar, QStringLiteral("Записать"), ":save_rvs.ico", false);
    button_clone = tool_bar_button(tool_bar, QStringLiteral("Клонировать"), ":save_rvs.ico", false);
    // "СОМ" in Cyrillic letters here, unlike the Latin "COM" of the menu action.
    button_com_settings = tool_bar_button(tool_bar, QStringLiteral("Настройки \u0421\u041E\u041C"), ":config.ico", true);
    button_port_toggle = tool_bar_button(tool_bar, QStringLiteral("Вкл. COM порт"), nullptr, true);
    button_port_toggle->setCheckable(true);
    // The toggle starts checked, while its menu action starts unchecked.
    button_port_toggle->setChecked(true);
    QPushButton* exit_button = tool_bar_button(tool_bar, QStringLiteral("Выход"), ":QXIT.ico", true);
    tool_bar->setMovable(false);

    connect(open_button, SIGNAL(clicked(bool)), main_window, SLOT(Load_Config()));
    connect(save_button, SIGNAL(clicked(bool)), main_window, SLOT(Save_Config()));
    connect(button_read, SIGNAL(clicked(bool)), main_window, SLOT(on_action_read_triggered()));
    connect(button_write, SIGNAL(clicked(bool)), main_window, SLOT(on_action_write_triggered()));
    connect(button_clone, SIGNAL(clicked(bool)), main_window, SLOT(Write_Clone_triggered()));
    connect(button_com_settings, SIGNAL(clicked(bool)), main_window, SLOT(on_actionCOM_triggered()));
    connect(button_port_toggle, SIGNAL(clicked(bool)), main_window, SLOT(EnDisCOMPort(bool)));
    // Closes the window directly, not through on_action_exit_triggered as the menu's Exit does.
    connect(exit_button, SIGNAL(clicked(bool)), main_window, SLOT(close()));
}

void MyUi_MainWindow::create_section_buttons()
{
    // The list index must equal the stack index, so it starts empty and fills in section order.
    section_buttons.clear();
    QStringList texts;
    for (int i = 0; i < section_count; ++i) {
        texts.append(QString::fromUtf8(section_texts[i]));
        // Only button 0 starts checked, which matches setCurrentIndex(0) in setup_ui.
        add_section_button(texts.last(), i == 0);
    }
    // One font for the whole bar, small enough for the longest text inside a button.
    section_bar->setFont(font_fitting(section_bar->font(), texts, section_button_width - 2 * section_text_margin,
                                      section_button_height - 2, 1));
    // By then the window is shown and the buttons are visible.
    QTimer::singleShot(10, this, SLOT(SortingToolButtons()));
}

void MyUi_MainWindow::add_section_button(const QString& text, bool checked)
{
    // A child of section_bar but not in its layout; SortingToolButtons sets its geometry.
    auto* button = new QToolButton(section_bar);
    section_buttons.append(button);
    button->setText(text);
    button->setCheckable(true);
    // Before the connection, so the first button's check switches nothing.
    button->setChecked(checked);
    // toggled, not clicked, is connected, so checks made from code also reach tabBtn_Toggle;
    // toggle_guard exists to absorb those.
    connect(button, SIGNAL(toggled(bool)), this, SLOT(tabBtn_Toggle(bool)));
}

void MyUi_MainWindow::tabBtn_Toggle(bool checked)
{
    // Unchecking the other buttons re-enters here through their own toggled signals.
    if (toggle_guard)
        return;
    toggle_guard = true;
    // sender() is null if the slot is called directly; every use below checks clicked_button.
    auto* clicked_button = qobject_cast<QToolButton*>(sender());
    if (checked) {
        // The focus leaves a page that is put away for the button clicked: Qt would hand it on to
        // the next control in the route, a box of the new page that the wheel would then change.
        if (QWidget* focus = QApplication::focusWidget(); focus && clicked_button && stacked_widget->isAncestorOf(focus))
            clicked_button->setFocus(Qt::OtherFocusReason);
        // Button i shows page i: clicking button 13, "Сеть", shows the network page.
        for (int i = 0; i < section_buttons.size(); ++i) {
            QToolButton* button = section_buttons.at(i);
            if (button == clicked_button)
                stacked_widget->setCurrentIndex(i);
            else if (button->isChecked())
                button->setChecked(false);
        }
        // The bar is laid out again 10 ms later, after the toggle has been handled.
        QTimer::singleShot(10, this, SLOT(SortingToolButtons()));
    } else if (clicked_button) {
        // The checked button stays checked when clicked again.
        clicked_button->setChecked(true);
    }
    // Cleared last, so only the signals raised inside this call are ignored.
    toggle_guard = false;
}

void MyUi_MainWindow::SortingToolButtons()
{
    // Nothing to place if setup_ui has not yet built the bar and frame.
    if (!section_bar || !page_frame)
        return;
    const int width = main_window->width();
    const int height = main_window->height();
    // Usable width is the window width less 5 pixels on each side.
    const int row_width = width - 2 * bar_margin;
    int x = 0;
    int row = 0;
    for (QToolButton* button : section_buttons) {
        if (!button->isVisible())
            continue;
        // A button fits if its last pixel lies left of row_width. For a button width of 100 and a
        // row_width of 1000, the button at x = 900 fits (900 + 99 = 999), and the next one, at x =
        // 1000, starts a new row.
        if (!(x + section_button_width - 1 < row_width)) {
            row += section_button_height;
            x = 0;
        }
        button->setGeometry(x, row, section_button_width, section_button_height);
        x += section_button_width;
    }
    // row holds the top of the last row, so adding one button height covers every row.
    section_bar->setGeometry(bar_margin, bar_margin, row_width, row + section_button_height);
    // The bar spans y = 5 to row + height + 5, so the frame begins right at the bar's bottom edge.
    const int frame_top = row + section_button_height + bar_margin;
    // With a 768-pixel-high window and a single 30-pixel row, frame_top is 35 and the frame is 768
    // − 55 − 35 + 1 = 679 high.
    page_frame->setGeometry(bar_margin, frame_top, row_width, height - frame_bottom_gap - frame_top + 1);
}

ConfigurationModels MyUi_MainWindow::configuration_models() const
{
    // A controller that has not been made yields a null model pointer here instead of a crash; the
    // four models held directly come from their shared pointers.
    ConfigurationModels m;
    m.hardware_info = hardware_info_model.data();
    m.general = general_parametr_model.data();
    m.sound_events = parametr_page ? parametr_page->sound_event_model.data() : nullptr;
    m.positions = positions_parametr ? positions_parametr->model.data() : nullptr;
    m.digital_channels = digital_channels_parametr ? digital_channels_parametr->model.data() : nullptr;
    m.analog_channels = analog_channels_parametr ? analog_channels_parametr->model.data() : nullptr;
    m.contacts = contacts_parametr ? contacts_parametr->model.data() : nullptr;
    m.receive_groups = group_contacts_parametr ? group_contacts_parametr->model.data() : nullptr;
    m.scan_groups = scan_channels_parametr ? scan_channels_parametr->model.data() : nullptr;
    // The analog signal model sits two levels down, so both the page and its tone page are
    // checked.
    m.analog_signals =
        config_buttons_page && config_buttons_page->tone_page ? config_buttons_page->tone_page->model.data() : nullptr;
    m.tier3 = tier3_page ? tier3_page->model.data() : nullptr;
    m.extendet_contacts = ex_contacts_parametr ? ex_contacts_parametr->model.data() : nullptr;
    m.text_messages = text_messages_parametr ? text_messages_parametr->model.data() : nullptr;
    m.fast_click_actions = fast_action_parametr ? fast_action_parametr->model.data() : nullptr;
    m.client_coefficient_power = client_coefficient_power_model.data();
    m.config_net = config_net_model.data();
    return m;
}

void MyUi_MainWindow::link_models()
{
    // The pointers are gathered once, and the same set serves for linking and for the two editors
    // below.
    const ConfigurationModels m = configuration_models();
    m.link_models();
    // The two editors that show other models' rows: no model follows them, so they may come last.
    if (scan_channels_parametr && scan_channels_parametr->editor)
        scan_channels_parametr->editor->set_channel_models(m.digital_channels, m.analog_channels);
    if (group_contacts_parametr && group_contacts_parametr->editor)
        group_contacts_parametr->editor->set_group_contacts_model(m.contacts);
}

void MyUi_MainWindow::fill_model_vector(BlockModelList& list)
{
    // The list is replaced, not appended to, and is rebuilt from the current models on each call.
    list = configuration_models().block_model_list();
}

// ---- port state ----

QString MyUi_MainWindow::port_toggle_text(bool open) const
{
    // "СОМ" in Cyrillic letters in these texts.
    const QString text = open ? QStringLiteral("Откл. \u0421\u041E\u041C Порт") : QStringLiteral("Вкл. \u0421\u041E\u041C Порт");
    // The port number is cast to 16 bits before the range test.
    const quint16 number = quint16(selected_port.number);
    // With no port name, or a number outside first_com_port to last_com_port, the text has no
    // suffix; an open port 3 in range gives "Откл. СОМ Порт(СОМ3)".
    if (selected_port.name.isEmpty() || number < first_com_port || number > last_com_port)
        return text;
    return text + QStringLiteral("(\u0421\u041E\u041C%1)").arg(number);
}

void MyUi_MainWindow::select_com_port(const ComPortEntry& port)
{
    selected_port = port;
    // The number is also kept apart from selected_port.
    saved_com_number = quint16(port.number);
    if (button_port_toggle)
        button_port_toggle->setText(port_toggle_text(button_port_toggle->isChecked()));
}

void MyUi_MainWindow::set_port_ui_enabled(bool on)
{
    // Setting check states from code emits neither triggered nor clicked.
    action_port_toggle->setChecked(on);
    // Read, write and clone follow the port state together, in both the menu and the tool bar.
    action_read->setEnabled(on);
    action_write->setEnabled(on);
    action_clone->setEnabled(on);
    button_read->setEnabled(on);
    button_write->setEnabled(on);
    button_clone->setEnabled(on);
    button_port_toggle->setChecked(on);
    // The text changes along with the check state, so both always show the same state.
    button_port_toggle->setText(port_toggle_text(on));
}

void MyUi_MainWindow::set_band(quint8 new_band)
{
    band = new_band;
    // Band 1 shows "ДМВ"; every other value shows "УКВ".
    mode_button->setText(band == 1 ? QStringLiteral(" Режим: ДМВ ") : QStringLiteral(" Режим: УКВ "));
}

// ---- polling controls ----

bool MyUi_MainWindow::is_polling_active() const
{
    // Polling counts as active when either monitoring button shows its switch-off text or the
    // clock poll box is checked.
    return is_monitoring(monitoring_button) || (clock_poll_check && clock_poll_check->isChecked()) ||
           is_monitoring(gps_monitoring_button);
}

void MyUi_MainWindow::stop_polling()
{
    // Each page switches itself off as if its control had been used.
    if (is_monitoring(monitoring_button))
        emit monitoring_button->clicked(false);
    if (clock_poll_check && clock_poll_check->isChecked())
        emit clock_poll_check->toggled(false);
    if (is_monitoring(gps_monitoring_button))
        emit gps_monitoring_button->clicked(false);
}

void MyUi_MainWindow::enable_polling_controls()
{
    // Each control exists only after its page maker has run, hence the null checks.
    if (monitoring_button)
        monitoring_button->setEnabled(true);
    if (clock_poll_check)
        clock_poll_check->setEnabled(true);
    if (gps_monitoring_button)
        gps_monitoring_button->setEnabled(true);
}

void MyUi_MainWindow::disable_polling_controls()
{
    if (monitoring_button)
        monitoring_button->setEnabled(false);
    if (clock_poll_check)
        clock_poll_check->setEnabled(false);
    if (gps_monitoring_button)
        gps_monitoring_button->setEnabled(false);
    // Unchecking emits a real toggled(false) first, so stop_polling then finds the box unchecked
    // and stops only the two monitoring buttons.
    if (clock_poll_check)
        clock_poll_check->setChecked(false);
    // Runs after the controls are disabled; stop_polling emits signals directly, so the disabled
    // state does not block it.
    stop_polling();
}
