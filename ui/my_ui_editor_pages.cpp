// Page makers of the about-device page (0 "Об устройстве") and the network page (13 "Сеть"): each
// holds a form editor and its model directly, without a page controller.

#include "ui/my_ui_main_window.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>

#include "editors/current_config_net.h"
#include "editors/current_hardware_info.h"
#include "models/config_net_model.h"
#include "models/hardware_info_model.h"
#include "ui/main_window.h"
#include "ui/page_containers.h"

namespace {

// Both pages: a zero grid, growing sideways, never narrower than nothing.
QGridLayout* editor_page_grid(QWidget* page)
{
    // The page takes its size hint as its least width and grows into any spare width; zero stretch
    // on both axes leaves the share of space to the size policies alone.
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    page->setSizePolicy(policy);
    // Clears any explicit minimum, so only the size hint and policy bound the page.
    page->setMinimumSize(0, 0);
    return zero_grid(page);
}

}  // namespace

void MyUi_MainWindow::create_about_device_page(const QFont&, const QFont& plain_font)
{
    // Created without a parent; addWidget on stacked_widget later makes the stack its owner.
    about_device_page = new QWidget;
    about_device_page_layout = editor_page_grid(about_device_page);
    about_device_box = new QGroupBox(about_device_page);
    about_device_box->setObjectName(QStringLiteral("groupBoxHardwareInfo"));
    // Equal minimum and maximum fix the box at 390 pixels wide.
    about_device_box->setMinimumWidth(390);
    about_device_box->setMaximumWidth(390);
    about_device_page_layout->addWidget(about_device_box, 0, 0, 1, 1);
    // The right spacer takes the spare width and the bottom spacer in row 1 the spare height, so
    // the box stays in the top-left cell.
    about_device_right_spacer = new QSpacerItem(539, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    about_device_page_layout->addItem(about_device_right_spacer, 0, 1, 1, 1);
    about_device_bottom_spacer = new QSpacerItem(20, 544, QSizePolicy::Minimum, QSizePolicy::Expanding);
    about_device_page_layout->addItem(about_device_bottom_spacer, 1, 0, 1, 1);

    QFont editor_font = plain_font;
    // The editor builds its form inside about_device_box, so the box must exist first.
    hardware_info_editor = QSharedPointer<_CurrentHardwareInfo>::create(main_window, about_device_box, &editor_font);
    stacked_widget->addWidget(about_device_page);

    // The model is made after the editor, since bind_editor_form is handed the editor.
    hardware_info_model = QSharedPointer<_HardwareInfoModel>::create(main_window, main_window);
    hardware_info_model->bind_editor_form(hardware_info_editor);
}

void MyUi_MainWindow::create_config_net_page(const QFont&, const QFont& plain_font)
{
    config_net_page = new QWidget;
    config_net_page_layout = editor_page_grid(config_net_page);
    // The editor is built into the scroll widget before setWidget, so the content is complete when
    // the scroll area takes it.
    config_net_scroll_area = frameless_scroll_area(config_net_page);
    config_net_scroll_widget = scroll_widget(778, 643);

    QFont editor_font = plain_font;
    config_net_editor = QSharedPointer<_CurrentConfigNet>::create(main_window, config_net_scroll_widget, &editor_font);
    config_net_scroll_area->setWidget(config_net_scroll_widget);
    config_net_page_layout->addWidget(config_net_scroll_area, 0, 0, 1, 1);
    stacked_widget->addWidget(config_net_page);

    // config_net_editor must exist before setup_ui connects the general editor's DMR ID signal to
    // it.
    config_net_model = QSharedPointer<_ConfigNetModel>::create(main_window, main_window);
    config_net_model->bind_editor_form(config_net_editor);
}
