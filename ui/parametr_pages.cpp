/*
 * Builds the contents of the three form pages into the inner widget each page maker hands in, then
 * creates each page's model and binds it to the page's editor. The parameter page has a top row
 * holding the general box, the monitoring box and a spacer. The general box carries the
 * general-parameter editor's form, the sound box and the clock box. That editor's squelch value is
 * passed on to the radio and to the monitoring graph. The Tier III page makes only its editor and
 * model. The button page puts the general editor's button form above the tone settings box. Where
 * the UI holder has no general-parameter editor, its forms and the squelch link are left out.
 */
#include "ui/parametr_pages.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/current_general_parametr.h"
#include "editors/current_sound_event.h"
#include "editors/current_tier3.h"
#include "link/zq374_com_protocol.h"
#include "models/sound_event_model.h"
#include "models/tier3_model.h"
#include "ui/clock_monitoring.h"
#include "ui/main_window.h"
#include "ui/monitoring_parametr.h"
#include "ui/my_ui_main_window.h"
#include "ui/tone_frequenz_parametr.h"

// ---- "Параметры" ----

_ParametrParametr::_ParametrParametr(MyUi_MainWindow* ui, QWidget* inner, const QFont& small_font,
                                     const QFont& plain_font)
    : ui(ui)
{
    page_layout = new QVBoxLayout(inner);
    page_layout->setSpacing(6);
    page_layout->setContentsMargins(0, 0, 0, 0);
    top_row = new QHBoxLayout;
    top_row->setSpacing(6);
    general_box = new QGroupBox(inner);
    general_box->setObjectName(QStringLiteral("groupGeneral"));
    general_box->setMinimumSize(0, 423);
    general_box->setTitle(QStringLiteral("Общие настройки:"));
    // Not narrower than its form needs: where the page is too narrow, it scrolls instead.
    general_box->setSizePolicy(QSizePolicy::Minimum, general_box->sizePolicy().verticalPolicy());
    sound_box = new QGroupBox(general_box);
    sound_box->setObjectName(QStringLiteral("groupSoundEvents"));
    sound_box->setFont(small_font);
    sound_box->setTitle(QStringLiteral("Настройка звуковых оповещений:"));
    sound_grid = new QGridLayout(sound_box);
    sound_grid->setSpacing(6);
    sound_grid->setContentsMargins(11, 11, 11, 11);

    // The clock is created before the form is set up because the form needs its box.
    clock = QSharedPointer<_ClockMonitoring>::create(ui, inner);
    // The parameter form places the sound box and the clock box in the general box.
    if (ui->general_parametr_editor)
        ui->general_parametr_editor->setup_parametr_form(general_box, plain_font, sound_box, clock->clock_box);
    // The sound editor takes its fonts by address, so local copies are passed.
    QFont sound_label_font = small_font;
    QFont sound_combo_font = plain_font;
    sound_event_editor = QSharedPointer<_CurrentSoundEvent>::create(ui->main_window, sound_box, sound_grid,
                                                                    &sound_label_font, &sound_combo_font);
    top_row->addWidget(general_box);

    monitoring = QSharedPointer<_MonitoringParametr>::create(ui, inner, plain_font);
    top_row->addWidget(monitoring->monitoring_box);
    // The horizontal spacer keeps the two boxes at the left. The bottom spacer keeps the row at
    // the top of the page.
    right_spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    top_row->addItem(right_spacer);
    page_layout->addLayout(top_row);
    bottom_spacer = new QSpacerItem(20, 135, QSizePolicy::Minimum, QSizePolicy::Expanding);
    page_layout->addItem(bottom_spacer);

    // This comes last because binding needs the sound editor made above.
    create_model();
}

// The members go in the reverse of their order: sound editor, sound model, clock, monitoring.
_ParametrParametr::~_ParametrParametr() = default;

// Both constructor arguments are the main window. The squelch link uses string-based SIGNAL/SLOT,
// so a mismatched name is caught only at run time.
void _ParametrParametr::create_model()
{
    sound_event_model = QSharedPointer<_SoundEventModel>::create(ui->main_window, ui->main_window);
    sound_event_model->bind_editor_form(sound_event_editor);
    if (ui->general_parametr_editor)
        connect(ui->general_parametr_editor.data(), SIGNAL(spnPSh_valueChanged(int)), this,
                SLOT(on_spnPSh_valueChanged(int)));
}

// The masked value keeps only the low byte, so 300 would be sent as 44. Nothing goes to the radio
// while the port is closed or in error, but the monitoring threshold is set in every case.
void _ParametrParametr::on_spnPSh_valueChanged(int value)
{
    ZQ374_COM_Protocol* protocol = ui->main_window->protocol.data();
    // Changes in quick succession reach the radio as one command with the last value.
    if (protocol->port_open() && !protocol->port_error())
        protocol->set_psch(quint8(value & 0xFF));
    monitoring->set_threshold(value);
}

// ---- "Параметры Tier 3" ----

_Tier3Parametr::_Tier3Parametr(MyUi_MainWindow* ui, QWidget* inner, const QFont& small_font, const QFont& plain_font)
    : ui(ui)
{
    // The editor is made before the model because create_model binds it.
    editor = QSharedPointer<_CurrentTier3>::create(ui->main_window, inner, small_font, plain_font);
    create_model();
}

// The editor goes before the model.
_Tier3Parametr::~_Tier3Parametr() = default;

void _Tier3Parametr::create_model()
{
    model = QSharedPointer<_Tier3Model>::create(ui->main_window, ui->main_window);
    model->bind_editor_form(editor);
}

// ---- "Настройка кнопок" ----

_ConfigButtonsParametr::_ConfigButtonsParametr(MyUi_MainWindow* ui, QWidget* inner, const QFont& small_font,
                                               const QFont& plain_font)
    : ui(ui)
{
    // The button form takes row 0 and the tone box row 1. Without a general editor, row 0 stays
    // empty and buttons_form stays null.
    page_grid = new QGridLayout(inner);
    page_grid->setSpacing(6);
    page_grid->setContentsMargins(0, 0, 0, 0);
    if (ui->general_parametr_editor) {
        buttons_form = ui->general_parametr_editor->setup_buttons_form(inner, small_font, plain_font);
        page_grid->addWidget(buttons_form, 0, 0, 1, 1);
    }
    tone_page = QSharedPointer<_ToneFrequenzParametr>::create(ui, inner);
    page_grid->addWidget(tone_page->settings_box, 1, 0, 1, 1);
    // The tone page's model is created only after its box has been placed in the grid.
    tone_page->create_model();
}

_ConfigButtonsParametr::~_ConfigButtonsParametr() = default;
