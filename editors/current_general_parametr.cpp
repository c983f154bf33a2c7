/*
 * Builds the general-parameter form, two tabs of function-button combos and a GPS form on
 * containers the caller supplies, then binds each column of the general-parameter record to one
 * widget. column_widget maps a gp_col column to its widget, and looks up button columns in
 * button_combos, which make_button_combo fills. bind_editor_form turns that map into bindings:
 * combos, one double spin box, and spin boxes that may have a check box gate, where an unchecked
 * gate disables the spin box and reads as zero. It then takes ranges and items from the default
 * record. The three setup_ methods must run before bind_editor_form, since column_widget returns
 * the widgets they create.
 */
#include "editors/current_general_parametr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

namespace {

constexpr int press_columns = 4; // a long press column lies four after its short press column

// Column c's place in button_combos.
size_t combo_slot(int column) { return size_t(column - gp_col::first_button); }

} // namespace

// No group box; one entry per gp_col column; form kind. The model's
// pre_changed_column_in_function_buttons signal reaches the slot of the same name.
_CurrentGeneralParametr::_CurrentGeneralParametr(QWidget* main_window)
    : ModelEditor(main_window, nullptr, gp_col::count, Kind::form, SLOT(destroy_model_general_parametr()),
                  {{SIGNAL(pre_changed_column_in_function_buttons(int)),
                    SLOT(pre_changed_column_in_function_buttons(int))}})
{
    // The gated setter decides the poll time's spin box.
    set_enabling_before_values(true);
}

// ---- forms ----

void _CurrentGeneralParametr::setup_parametr_form(QWidget* container, const QFont& label_font,
                                                  QWidget* sound_event_box, QWidget* clock_widget)
{
    auto* page = new QVBoxLayout(container);
    page->setObjectName(QStringLiteral("layoutGeneralParametr"));
    page->setSpacing(6);
    page->setContentsMargins(11, 11, 11, 11);

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridGeneralParametr"));
    grid->setSpacing(6);
    grid->setContentsMargins(-1, 0, -1, -1);
    // The DMR ID and long-press rows use label_font; the other labels keep the container's font.
    QLabel* dmr_label = make_named_label(container, QStringLiteral("DMR идентификатор:"), QStringLiteral("lblDMR_ID"));
    dmr_label->setFont(label_font);
    grid->addWidget(dmr_label, 0, 0);
    spnDMR_ID = new QSpinBox(container);
    spnDMR_ID->setObjectName(QStringLiteral("spnDMR_ID"));
    spnDMR_ID->setFont(label_font);
    grid->addWidget(spnDMR_ID, 0, 1);
    // The expanding spacer in column 2 keeps the fields at the left edge.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(make_named_label(container, QStringLiteral("Порог ПШ:"), QStringLiteral("lblPSh")), 1, 0);
    spnPSh = new QSpinBox(container);
    spnPSh->setObjectName(QStringLiteral("spnPSh"));
    grid->addWidget(spnPSh, 1, 1);
    grid->addWidget(
        make_named_label(container, QStringLiteral("Состояние регистратора:"), QStringLiteral("lblRecorderState")), 3, 0);
    comboRecorderState = new QComboBox(container);
    comboRecorderState->setObjectName(QStringLiteral("comboRecorderState"));
    grid->addWidget(comboRecorderState, 3, 1);
    QLabel* long_press_label = make_named_label(container, QStringLiteral("Время определения длинного нажатия:"),
                                          QStringLiteral("lblLongPressTime"));
    long_press_label->setFont(label_font);
    grid->addWidget(long_press_label, 4, 0);
    dspnLongPressTime = new QDoubleSpinBox(container);
    dspnLongPressTime->setObjectName(QStringLiteral("dspnLongPressTime"));
    dspnLongPressTime->setFont(label_font);
    grid->addWidget(dspnLongPressTime, 4, 1);
    page->addLayout(grid);

    auto* gains_row = new QHBoxLayout();
    gains_row->setObjectName(QStringLiteral("layoutMicGainRow"));
    gains_row->setSpacing(6);
    gains_row->setContentsMargins(0, 0, -1, -1);
    // The microphone gains and the DMR attenuator share one group box, placed in a row with the
    // optional sound-event box.
    groupMicGain = new QGroupBox(QStringLiteral("Усиление микрофонов:"), container);
    groupMicGain->setObjectName(QStringLiteral("groupMicGain"));
    groupMicGain->setFont(label_font);
    auto* gains = new QGridLayout(groupMicGain);
    gains->setObjectName(QStringLiteral("gridMicGain"));
    gains->setSpacing(6);
    gains->setContentsMargins(11, 11, 11, 11);
    gains->addWidget(make_named_label(groupMicGain, QStringLiteral("Внутренний:"), QStringLiteral("lblInternalMicGain")), 0, 0);
    spnInternalMicGain = new QSpinBox(groupMicGain);
    spnInternalMicGain->setObjectName(QStringLiteral("spnInternalMicGain"));
    gains->addWidget(spnInternalMicGain, 0, 1);
    gains->addWidget(make_named_label(groupMicGain, QStringLiteral("Внешний:"), QStringLiteral("lblExternalMicGain")), 1, 0);
    spnExternalMicGain = new QSpinBox(groupMicGain);
    spnExternalMicGain->setObjectName(QStringLiteral("spnExternalMicGain"));
    gains->addWidget(spnExternalMicGain, 1, 1);
    gains->addWidget(make_named_label(groupMicGain, QStringLiteral("Аттенюатор DMR:"), QStringLiteral("lblDmrAttenuator")),
                     2, 0);
    comboDmrAttenuator = new QComboBox(groupMicGain);
    comboDmrAttenuator->setObjectName(QStringLiteral("comboDmrAttenuator"));
    gains->addWidget(comboDmrAttenuator, 2, 1);
    gains_row->addWidget(groupMicGain);
    // The sound-event box and the clock are optional; when given, the layout makes them children
    // of the container.
    if (sound_event_box)
        gains_row->addWidget(sound_event_box);
    page->addLayout(gains_row);

    auto* clock_row = new QHBoxLayout();
    clock_row->setObjectName(QStringLiteral("layoutClockRow"));
    if (clock_widget)
        clock_row->addWidget(clock_widget);
    clock_row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    page->addLayout(clock_row);
    // The bottom spacer pushes every row to the top of the page.
    page->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    keep_wheel_from_values(container);

    // The squelch threshold and DMR ID changes are passed on as this object's own signals.
    connect(spnPSh, SIGNAL(valueChanged(int)), this, SLOT(on_spnPSh_valueChanged(int)));
    connect(spnDMR_ID, SIGNAL(valueChanged(int)), this, SLOT(on_spnDMR_ID_valueChanged(int)));
}

// column must be a button column, at or after gp_col::first_button, so its slot lies inside
// button_combos. The object name carries the column, for example comboButton12.
QComboBox* _CurrentGeneralParametr::make_button_combo(QWidget* parent, const QFont& font, int column)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("comboButton%1").arg(column));
    combo->setFont(font);
    button_combos[combo_slot(column)] = combo;
    return combo;
}

// Builds one tab with two groups, radio keys from first_radio_column with radio_labels and four
// headset keys from first_headset_column. add_press_rows gets press_columns as the distance from a
// short-press column to its long-press column, and a factory that makes and records each combo.
QWidget* _CurrentGeneralParametr::make_button_tab(const QFont& group_font, const QFont& label_font,
                                                 int first_radio_column, const QStringList& radio_labels,
                                                 int first_headset_column, const char* tab_name)
{
    auto* tab = new QWidget();
    tab->setObjectName(QLatin1String(tab_name));
    auto* tab_layout = new QVBoxLayout(tab);
    tab_layout->setSpacing(6);
    tab_layout->setContentsMargins(11, 11, 11, 11);
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    tab_layout->addLayout(row);

    const QString stem = QLatin1String(tab_name);
    // The lambda takes its surroundings by reference; it is called only within this function, so
    // the references stay valid.
    const auto group = [&](const QString& title, const QString& name, int first_column, const QStringList& labels) {
        auto* box = new QGroupBox(title, tab);
        box->setObjectName(name);
        // The minimum size keeps both groups wide enough for their rows.
        box->setMinimumSize(400, 150);
        box->setFont(group_font);
        auto* grid = new QGridLayout(box);
        grid->setSpacing(6);
        add_press_rows(grid, box, name, labels, first_column, press_columns, label_font,
                       [&](int column) { return make_button_combo(box, label_font, column); });
        row->addWidget(box);
    };
    group(QStringLiteral("Настройка функций кнопок радиостанции:"), stem + QStringLiteral("Radio"), first_radio_column,
          radio_labels);
    group(QStringLiteral("Настройка функций кнопок гарнитуры:"), stem + QStringLiteral("Headset"), first_headset_column,
          {QStringLiteral("Кнопка 1:"), QStringLiteral("Кнопка 2:"), QStringLiteral("Кнопка 3:"),
           QStringLiteral("Кнопка 4:")});
    return tab;
}

QTabWidget* _CurrentGeneralParametr::setup_buttons_form(QWidget* container, const QFont& group_font,
                                                      const QFont& label_font)
{
    tabButtons = new QTabWidget(container);
    tabButtons->setObjectName(QStringLiteral("tabButtons"));
    QFont tab_font;
    tab_font.setPointSize(10);
    tab_font.setWeight(QFont::Normal);
    tabButtons->setFont(tab_font);
    tabButtons->setMaximumHeight(220);
    // The analog F1 key is fixed in the radio: its group starts at F2.
    tabButtons->addTab(make_button_tab(group_font, label_font, gp_col::analog_f1_short + 1,
                                       {QStringLiteral("F2:"), QStringLiteral("F3"), QStringLiteral("F4:")},
                                       gp_col::first_headset_button, "tabAnalogButtons"),
                       QStringLiteral("Настройка функций кнопок в аналоговом режиме"));
    // In the digital tab F1 to F4 take four short-press columns from first_digital_button and
    // their long presses the next four, so the headset group starts 2 × 4 = 8 columns later. For a
    // first column of 40: radio 40 to 47, headset from 48.
    tabButtons->addTab(make_button_tab(group_font, label_font, gp_col::first_digital_button,
                                       {QStringLiteral("F1:"), QStringLiteral("F2:"), QStringLiteral("F3"),
                                        QStringLiteral("F4:")},
                                       gp_col::first_digital_button + 2 * press_columns, "tabDigitalButtons"),
                       QStringLiteral("Настройка функций кнопок в цифровом режиме"));
    // The analog tab is shown first.
    tabButtons->setCurrentIndex(0);
    keep_texts_whole(tabButtons);
    keep_wheel_from_values(tabButtons);
    return tabButtons;
}

void _CurrentGeneralParametr::setup_gps_form(QWidget* container, const QFont& label_font)
{
    auto* layout = new QVBoxLayout(container);
    layout->setObjectName(QStringLiteral("layoutGps"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    chkGPS = new QCheckBox(QStringLiteral("Состояние GPS"), container);
    chkGPS->setObjectName(QStringLiteral("chkGPS"));
    // The box starts unchecked while the spin box is enabled; set_gated_spin_from_variant sets
    // both from the stored value.
    chkGPS->setChecked(false);
    layout->addWidget(chkGPS);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("layoutGpsPollTime"));
    row->setSpacing(6);
    QLabel* label = make_named_label(container, QStringLiteral("Время опроса:"), QStringLiteral("lblGPSPollTime"));
    label->setFont(label_font);
    row->addWidget(label);
    spnGPSPollTime = new QSpinBox(container);
    spnGPSPollTime->setObjectName(QStringLiteral("spnGPSPollTime"));
    spnGPSPollTime->setFont(label_font);
    spnGPSPollTime->setEnabled(true);
    row->addWidget(spnGPSPollTime);
    layout->addLayout(row);
    keep_wheel_from_values(container);

    // A click enables or disables the poll-time spin box directly; the stored value changes only
    // through the binding's getter.
    connect(chkGPS, SIGNAL(clicked(bool)), this, SLOT(on_chkGPS_clicked(bool)));
}

QWidget* _CurrentGeneralParametr::column_widget(int column) const
{
    switch (column) {
    case gp_col::dmr_id: return spnDMR_ID;
    case gp_col::gps_poll_time: return spnGPSPollTime;
    case gp_col::long_press_time: return dspnLongPressTime;
    case gp_col::internal_mic_gain: return spnInternalMicGain;
    case gp_col::external_mic_gain: return spnExternalMicGain;
    case gp_col::squelch_threshold: return spnPSh;
    case gp_col::recorder_state: return comboRecorderState;
    case gp_col::dmr_attenuator: return comboDmrAttenuator;
    // Columns that belong to no widget give null, which the casts in bind_editor_form pass on as
    // null.
    default: return gp_col::is_button(column) ? button_combos[combo_slot(column)] : nullptr;
    }
}

// ---- accessors ----

void _CurrentGeneralParametr::set_gated_spin_from_variant(QWidget* widget, QCheckBox* gate, const QVariant& value)
{
    // Without a gate only the value is set. With a gate a nonzero value checks the box and enables
    // the spin box, while 0 unchecks it and disables it. The value is written in both cases, and
    // QSpinBox clamps it to its range.
    auto* spin = qobject_cast<QSpinBox*>(widget);
    if (!spin)
        return;
    if (gate) {
        const bool on = value.toInt() != 0;
        spin->setEnabled(on);
        gate->setChecked(on);
    }
    spin->setValue(value.toInt());
}

QVariant _CurrentGeneralParametr::variant_from_gated_spin(QWidget* widget, QCheckBox* gate)
{
    auto* spin = qobject_cast<QSpinBox*>(widget);
    if (!spin)
        return QVariant();
    // An unchecked gate reads 0 whatever the spin box shows: 30 with the box cleared stores 0. A
    // binding without a gate reads the spin box.
    return gate && !gate->isChecked() ? 0 : spin->value();
}

// Wraps a setter and getter that take a gate into the two-argument form of the binding, with set,
// get and gate captured by value.
ColumnBinding _CurrentGeneralParametr::make_binding(QWidget* widget, QCheckBox* gate, Setter set, Getter get)
{
    ColumnBinding b;
    b.set_value = [set, gate](QWidget* w, const QVariant& v) { set(w, gate, v); };
    b.get_value = [get, gate](QWidget* w) { return get(w, gate); };
    b.gate = gate;
    b.widget = widget;
    return b;
}

// ---- the cycle ----

void _CurrentGeneralParametr::set_entry_enabled(int column, bool enabled)
{
    // The gate check box is enabled together with its spin box; the bounds test guards columns
    // outside bindings.
    DetailEditor::set_entry_enabled(column, enabled);
    if (column >= 0 && column < bindings.size() && bindings[column].gate)
        bindings[column].gate->setEnabled(enabled);
}

// ---- slots ----

void _CurrentGeneralParametr::destroy_model_general_parametr()
{
    // Drops the model link when the model is destroyed.
    forget_model();
}

void _CurrentGeneralParametr::pre_changed_column_in_function_buttons(int column)
{
    // Passes the column on before the button function list changes.
    store_choice_before_list_change(column);
}

void _CurrentGeneralParametr::on_spnPSh_valueChanged(int value)
{
    emit spnPSh_valueChanged(value);
}

void _CurrentGeneralParametr::on_chkGPS_clicked(bool checked)
{
    // The poll-time spin box exists only after setup_gps_form has run.
    if (spnGPSPollTime)
        spnGPSPollTime->setEnabled(checked);
}

void _CurrentGeneralParametr::on_spnDMR_ID_valueChanged(int value)
{
    emit spnDMR_ID_valueChanged(value);
}

// ---- the model's binding of the three forms ----

void _GeneralParametrModel::bind_editor_form(QSharedPointer<_CurrentGeneralParametr>& editor)
{
    if (!editor)
        return;
    using E = _CurrentGeneralParametr;
    E& e = *editor;
    e.set_model(this);
    // Button, recorder-state and attenuator columns get combo bindings and the long-press time a
    // double spin binding. Each other column is a spin box, and only the GPS poll time is gated by
    // chkGPS.
    for (int c = 0; c < gp_col::count; ++c) {
        QWidget* widget = e.column_widget(c);
        if (gp_col::is_button(c) || c == gp_col::recorder_state || c == gp_col::dmr_attenuator) {
            e.bindings[c] = E::combo_binding(qobject_cast<QComboBox*>(widget));
            // Button combos get 1, because their function lists can change at run time; the
            // recorder and attenuator lists are fixed.
            e.bindings[c].refill_items = gp_col::is_button(c) ? 1 : 0;
        } else if (c == gp_col::long_press_time) {
            e.bindings[c] = E::double_spin_binding(qobject_cast<QDoubleSpinBox*>(widget));
        } else {
            e.bindings[c] = E::make_binding(widget, c == gp_col::gps_poll_time ? e.chkGPS : nullptr,
                                            &E::set_gated_spin_from_variant, &E::variant_from_gated_spin);
        }
    }

    // The widgets' ranges and items, from the default record, in column order.
    const GeneralParametrRow& d = *default_row();
    for (int c = 0; c < gp_col::count; ++c) {
        QWidget* widget = e.bindings[c].widget;
        if (gp_col::is_button(c) || c == gp_col::recorder_state || c == gp_col::dmr_attenuator)
            d.setup_combo_editor(c, qobject_cast<QComboBox*>(widget));
        else if (c == gp_col::long_press_time)
            d.setup_double_spin_editor(c, qobject_cast<QDoubleSpinBox*>(widget));
        else
            d.setup_spin_editor(c, qobject_cast<QSpinBox*>(widget));
    }
    // The form shows row 0 as soon as it is bound.
    e.selection_table_row(0);
}
