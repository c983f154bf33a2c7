// The page makers of the form pages (1 "Параметры", 2 "Параметры Tier 3", 3 "Настройка кнопок") and
// of the GNSS page (12 "ГЛОНАСС+GPS"), and their polling controls for the window.

#include "ui/my_ui_main_window.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/clock_monitoring.h"
#include "ui/gps_parametr.h"
#include "ui/monitoring_parametr.h"
#include "ui/page_containers.h"
#include "ui/parametr_pages.h"

void MyUi_MainWindow::create_parametr_page(const QFont& small_font, const QFont& plain_font)
{
    parametr_page_widget = new QWidget;
    // A single column, unlike the grid of the tier 3 and GPS pages; the scroll area is its only
    // item.
    parametr_page_layout = zero_column(parametr_page_widget);
    parametr_scroll_area = frameless_scroll_area(parametr_page_widget);
    // Both scroll bars appear only when the content exceeds the view, and AdjustToContents lets
    // the area's size hint follow the content.
    parametr_scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    parametr_scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    parametr_scroll_area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    parametr_scroll_widget = scroll_widget(1088, 677);
    // The page object gets this UI object, not main_window, and its forms are reached through its
    // members monitoring, clock, sound_event_model and tone_page.
    parametr_page = QSharedPointer<_ParametrParametr>::create(this, parametr_scroll_widget, small_font, plain_font);
    parametr_scroll_area->setWidget(parametr_scroll_widget);
    parametr_page_layout->addWidget(parametr_scroll_area);
    stacked_widget->addWidget(parametr_page_widget);

    // Copied out so the polling helpers in the main window file can reach the monitoring button
    // and the clock poll box directly; they test each pointer for null.
    monitoring_button = parametr_page->monitoring->start_button;
    clock_poll_check = parametr_page->clock->poll_check;
}

void MyUi_MainWindow::create_tier3_page(const QFont& small_font, const QFont& plain_font)
{
    tier3_page_widget = new QWidget;
    tier3_page_layout = zero_grid(tier3_page_widget);
    tier3_scroll_area = frameless_scroll_area(tier3_page_widget);
    tier3_scroll_widget = scroll_widget(778, 643);
    // The tier 3 form is built into a 778 by 643 scroll widget, which the page grid shows in cell
    // 0,0.
    tier3_page = QSharedPointer<_Tier3Parametr>::create(this, tier3_scroll_widget, small_font, plain_font);
    tier3_scroll_area->setWidget(tier3_scroll_widget);
    tier3_page_layout->addWidget(tier3_scroll_area, 0, 0, 1, 1);
    stacked_widget->addWidget(tier3_page_widget);
}

void MyUi_MainWindow::create_config_buttons_page(const QFont& small_font, const QFont& plain_font)
{
    config_buttons_page_widget = new QWidget;
    config_buttons_page_layout = zero_column(config_buttons_page_widget);
    config_buttons_scroll_area = frameless_scroll_area(config_buttons_page_widget);
    config_buttons_scroll_widget = scroll_widget(1103, 668);
    config_buttons_page =
        QSharedPointer<_ConfigButtonsParametr>::create(this, config_buttons_scroll_widget, small_font, plain_font);
    config_buttons_scroll_area->setWidget(config_buttons_scroll_widget);
    config_buttons_page_layout->addWidget(config_buttons_scroll_area);
    stacked_widget->addWidget(config_buttons_page_widget);
}

// Only plain_font reaches the GPS form; small_font is taken for the common page-maker signature.
void MyUi_MainWindow::create_gps_page(const QFont& small_font, const QFont& plain_font)
{
    (void)small_font;
    gps_page_widget = new QWidget;
    gps_page_layout = zero_grid(gps_page_widget);
    gps_scroll_area = frameless_scroll_area(gps_page_widget);
    gps_scroll_widget = scroll_widget(1044, 473);
    gps_page = QSharedPointer<_GPSParametr>::create(this, gps_scroll_widget, plain_font);
    gps_scroll_area->setWidget(gps_scroll_widget);
    gps_page_layout->addWidget(gps_scroll_area, 0, 0, 1, 1);
    stacked_widget->addWidget(gps_page_widget);

    // Kept for is_polling_active, stop_polling and the enable and disable helpers, which treat the
    // GPS button like the monitoring button.
    gps_monitoring_button = gps_page->btnGPSMonitoring;
}
