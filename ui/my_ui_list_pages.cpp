// Page makers of the list pages (4 to 11): the page's containers and its controller, which lays
// out the rest and creates its model and editor.

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/my_ui_main_window.h"
#include "ui/page_containers.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"

// No list page uses small_font, and only the scanning page uses plain_font.
void MyUi_MainWindow::create_positions_page(const QFont&, const QFont&)
{
    positions_page = new QWidget;
    positions_page_layout = zero_column(positions_page);
    positions_scroll_area = frameless_scroll_area(positions_page);
    positions_scroll_widget = scroll_widget(1103, 668);
    positions_scroll_layout = zero_grid(positions_scroll_widget);
    positions_box = new QGroupBox(positions_scroll_widget);
    positions_box->setObjectName(QStringLiteral("groupBoxPositionPage"));
    // The box goes in row 1 of the scroll grid; row 0 holds nothing.
    positions_scroll_layout->addWidget(positions_box, 1, 0, 1, 1);
    // The controller is given the box as its parent and fills it; configuration_models later reads
    // its model member.
    positions_parametr = QSharedPointer<_PositionsParametr>(new _PositionsParametr(this, positions_box));
    positions_scroll_area->setWidget(positions_scroll_widget);
    positions_page_layout->addWidget(positions_scroll_area);
    stacked_widget->addWidget(positions_page);
}

void MyUi_MainWindow::create_digital_channels_page(const QFont&, const QFont&)
{
    digital_channels_page = new QWidget;
    digital_channels_page_layout = zero_grid(digital_channels_page);
    digital_channels_scroll_area = frameless_scroll_area(digital_channels_page);
    digital_channels_scroll_widget = scroll_widget(1103, 668);
    // The controller fills the scroll widget directly, with no group box between them.
    digital_channels_parametr = QSharedPointer<_DigitalChannelsParametr>(
        new _DigitalChannelsParametr(this, digital_channels_scroll_widget));
    digital_channels_scroll_area->setWidget(digital_channels_scroll_widget);
    // The scroll area spans columns 0 and 1 of the page grid.
    digital_channels_page_layout->addWidget(digital_channels_scroll_area, 0, 0, 1, 2);
    stacked_widget->addWidget(digital_channels_page);
}

void MyUi_MainWindow::create_analog_channels_page(const QFont&, const QFont&)
{
    analog_channels_page = new QWidget;
    analog_channels_page_layout = zero_grid(analog_channels_page);
    analog_channels_scroll_area = frameless_scroll_area(analog_channels_page);
    analog_channels_scroll_widget = scroll_widget(1103, 668);
    analog_channels_parametr =
        QSharedPointer<_AnalogChannelsParametr>(new _AnalogChannelsParametr(this, analog_channels_scroll_widget));
    analog_channels_scroll_area->setWidget(analog_channels_scroll_widget);
    // Placed the same way as the digital channel page, spanning two grid columns.
    analog_channels_page_layout->addWidget(analog_channels_scroll_area, 0, 0, 1, 2);
    stacked_widget->addWidget(analog_channels_page);
}

void MyUi_MainWindow::create_scan_channels_page(const QFont&, const QFont& plain_font)
{
    scan_channels_page = new QWidget;
    // No layout or scroll area is made here: the controller gets the bare page and plain_font and
    // builds everything inside it.
    scan_channels_parametr =
        QSharedPointer<_ScanChannelsParametr>(new _ScanChannelsParametr(this, scan_channels_page, plain_font));
    stacked_widget->addWidget(scan_channels_page);
}

void MyUi_MainWindow::create_contacts_page(const QFont&, const QFont&)
{
    contacts_page = new QWidget;
    contacts_page_layout = zero_grid(contacts_page);
    // The page's only child, a tab widget shared by two controllers.
    contacts_tab_widget = new QTabWidget(contacts_page);
    contacts_tab_widget->setObjectName(QStringLiteral("tabWidgetContacts"));
    contacts_page_layout->addWidget(contacts_tab_widget, 0, 0, 1, 1);
    contacts_parametr = QSharedPointer<_ContactsParametr>(new _ContactsParametr(this, contacts_tab_widget));
    // Both controllers get the same tab widget as parent; configuration_models reads one model
    // from each.
    ex_contacts_parametr = QSharedPointer<_ExContactsParametr>(new _ExContactsParametr(this, contacts_tab_widget));
    // Runs after both controllers, so the first tab added is the one shown.
    contacts_tab_widget->setCurrentIndex(0);
    stacked_widget->addWidget(contacts_page);
}

void MyUi_MainWindow::create_group_contacts_page(const QFont&, const QFont&)
{
    group_contacts_page = new QWidget;
    // A bare page again; link_models later hands this controller's editor the contacts model.
    group_contacts_parametr =
        QSharedPointer<_GroupContactsParametr>(new _GroupContactsParametr(this, group_contacts_page));
    stacked_widget->addWidget(group_contacts_page);
}

void MyUi_MainWindow::create_text_messages_page(const QFont&, const QFont&)
{
    text_messages_page = new QWidget;
    // A bare page filled wholly by the controller.
    text_messages_parametr =
        QSharedPointer<_TextMessagesParametr>(new _TextMessagesParametr(this, text_messages_page));
    stacked_widget->addWidget(text_messages_page);
}

void MyUi_MainWindow::create_fast_action_page(const QFont&, const QFont&)
{
    fast_action_page = new QWidget;
    // Like the other bare pages, added to the stack right after its controller is made, which
    // keeps it at index 11.
    fast_action_parametr = QSharedPointer<_FastActionParametr>(new _FastActionParametr(this, fast_action_page));
    stacked_widget->addWidget(fast_action_page);
}
