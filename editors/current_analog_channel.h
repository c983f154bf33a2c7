#pragma once
// Detail editor of the analog channel table: name, both frequencies, call signals, bandwidth,
// voice correction and the receive and transmit sub-tone settings of the selected channel, stored
// by "Применить". The TPL and DCS inputs work with code combos beside them; the receive criterion
// and the transmit sub-tone kind decide which of them are enabled.

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/detail_editor.h"
#include "models/analog_channel_model.h"
#include "widgets/q_double_spin_box_tpl.h"
#include "widgets/q_line_edit_dcs.h"

class _CurrentAnalogChannel : public ModelEditor<_AnalogChannelModel> {
    Q_OBJECT
public:
    _CurrentAnalogChannel(QWidget* message_parent, QGroupBox* box);

    // The setters of this form emit the widget's change signal once more after setting it, so a
    // coupled code combo follows the shown value even when the value did not change.
    static void set_line_edit_from_variant(QWidget* widget, const QVariant& value);
    static void set_double_spin_from_variant(QWidget* widget, const QVariant& value);

    QLabel* labelAChName;
    QLineEdit* lineEditAChName;
    QLabel* labelAChFrecReceiv;
    QLabel* labelAChFrecTransmit;
    QComboBox* comboAChFrecReceiv;
    QPushButton* btnCopyFrec_2;
    QComboBox* comboAChFrecTransmit;
    QLabel* labelAChSignalCalling1;
    QComboBox* comboAChSignalCalling1;
    QLabel* labelAChSignalCalling2;
    QComboBox* comboAChSignalCalling2;
    QLabel* labelAChFreqStep;
    QComboBox* comboAChFreqStep;
    QLabel* labelAChCorrVoice;
    QComboBox* comboAChCorrVoice;
    QLabel* labelAChReceivPart;
    QLabel* labelAChReceiv;
    QComboBox* comboAChReceiv;
    QLabel* labelAChReceiv_TPL;
    QDoubleSpinBoxTPL* spinAChReceiv_TPL;
    QComboBox* comboAChReceiv_TPL;
    QLabel* labelAChReceiv_DCS;
    QLineEditDCS* lineEditAChReceiv_DCS;
    QComboBox* comboAChReceiv_DCS;
    QLabel* labelAChReceiv_InvDCS;
    QComboBox* comboAChReceiv_InvDCS;
    QLabel* labelAChTransmitPart;
    QLabel* labelAChTransmit_Subton;
    QComboBox* comboAChTransmit_Subton;
    QLabel* labelAChTransmit_TPL;
    QDoubleSpinBoxTPL* spinAChTransmit_TPL;
    QComboBox* comboAChTransmit_TPL;
    QLabel* labelAChTransmit_DCS;
    QLineEditDCS* lineEditAChTransmit_DCS;
    QComboBox* comboAChTransmit_DCS;
    QLabel* labelAChTransmit_InvDCS;
    QComboBox* comboAChTransmit_InvDCS;
    QPushButton* btnSetValuesACH;

public slots:
    void change_column_in_channel(int column);
    void destroy_model_analog_channel();
    void on_comboAChReceiv_activated(int index);
    void on_comboAChTransmit_Subton_activated(int index);
    void on_btnCopyFrec_2_clicked();
    void on_btnSetValuesACH_clicked();

protected:
    QString title_prefix() const override { return QStringLiteral("Аналоговый канал № "); }
    void set_buttons_enabled(bool on) override;
    bool decides_enabling(int column) const override { return column == 7 || column == 11; }
    // Emptied, then both frequency combos take the list of the model's (perhaps new) band.
    void after_reset() override;

private:
    // A sub-tone choice made in the form (column 7 or 11): into the copy, then the enabled state.
    void choose_kind(int column, int index);

    // Form building: a label in grid column 0 and the row's widget or layout in column 1, a
    // separator line across both columns.
    QLabel* add_grid_label(int row, const char* object_name, const QString& text);
    void add_separator(int row, const char* object_name);
    // A line of widgets side by side, placed in the grid (column 1, or across both columns).
    QHBoxLayout* add_grid_line(int row, const char* object_name, bool across);

    QGridLayout* grid = nullptr;
};
