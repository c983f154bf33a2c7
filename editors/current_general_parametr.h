#pragma once
// The form editor of the general parameters. It has no box of its own: the parameter page, the
// button page and the GPS page each hand it a container, and it builds its parameter form, its
// button form (two tabs) and its GPS form into them; one binding table ties the three forms to the
// model. The main window commits it before every encoding.
//
// It also relays the squelch threshold (the parameter page sends it to the radio) and the DMR ID
// (the network editor shows the radio's IP address from it) as they change.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabWidget>

#include <array>

#include "editors/detail_editor.h"
#include "models/general_parametr_model.h"

class _CurrentGeneralParametr : public ModelEditor<_GeneralParametrModel> {
    Q_OBJECT
public:
    // Builds no widget: the pages call the three setup_*_form operations.
    explicit _CurrentGeneralParametr(QWidget* main_window);

    // The parameter form in the page's "Общие настройки:" box, with the sound event box and the
    // clock widget placed in it (either may be null).
    void setup_parametr_form(QWidget* container, const QFont& label_font, QWidget* sound_event_box,
                             QWidget* clock_widget);
    // The button form: a tab widget made a child of the container; the page places it (and gets it
    // back here).
    QTabWidget* setup_buttons_form(QWidget* container, const QFont& group_font, const QFont& label_font);
    // The GPS form in the page's "Режим работы GPS:" box.
    void setup_gps_form(QWidget* container, const QFont& label_font);

    // The spin box accessor pair of this editor; the entry's gate (only the GPS poll time has one)
    // comes along. With a gate: the gate is checked and the spin box enabled exactly when the value
    // is not 0.
    static void set_gated_spin_from_variant(QWidget* widget, QCheckBox* gate, const QVariant& value);
    // 0 when the entry's gate is not checked.
    static QVariant variant_from_gated_spin(QWidget* widget, QCheckBox* gate);

    using Setter = void (*)(QWidget*, QCheckBox*, const QVariant&);
    using Getter = QVariant (*)(QWidget*, QCheckBox*);
    // A binding entry of this editor: the pair bound to the entry's widget and gate.
    static ColumnBinding make_binding(QWidget* widget, QCheckBox* gate, Setter set, Getter get);

    // The widget of a model column (null for the analog F1 key and before its form is built).
    QWidget* column_widget(int column) const;

    // Parameter form.
    QSpinBox* spnDMR_ID = nullptr;
    QSpinBox* spnPSh = nullptr;
    QComboBox* comboRecorderState = nullptr;
    QDoubleSpinBox* dspnLongPressTime = nullptr;
    QGroupBox* groupMicGain = nullptr;
    QSpinBox* spnInternalMicGain = nullptr;
    QSpinBox* spnExternalMicGain = nullptr;
    QComboBox* comboDmrAttenuator = nullptr;
    // Button form: the combos of columns 2..33 (null for 2 and 6).
    QTabWidget* tabButtons = nullptr;
    std::array<QComboBox*, GeneralParametrRow::button_count> button_combos{};
    // GPS form.
    QCheckBox* chkGPS = nullptr;
    QSpinBox* spnGPSPollTime = nullptr;

signals:
    void spnPSh_valueChanged(int value);
    void spnDMR_ID_valueChanged(int value);

public slots:
    void destroy_model_general_parametr();
    // A button column's list is about to change: the combo's choice goes into the model now,
    // converted with the list as it still is.
    void pre_changed_column_in_function_buttons(int column);
    void on_spnPSh_valueChanged(int value);
    void on_chkGPS_clicked(bool checked);
    void on_spnDMR_ID_valueChanged(int value);

protected:
    // The gate follows the column's enabled state too.
    void set_entry_enabled(int column, bool enabled) override;

private:
    QComboBox* make_button_combo(QWidget* parent, const QFont& font, int column);
    // One tab: the radio keys' group and the headset buttons' group side by side.
    QWidget* make_button_tab(const QFont& group_font, const QFont& label_font, int first_radio_column,
                             const QStringList& radio_labels, int first_headset_column, const char* tab_name);
};
