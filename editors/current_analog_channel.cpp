/*
 * Builds the analog channel detail form in a group box and ties it to the analog channel model.
 * The constructor lays out labels, combos, TPL spins and DCS edits on a two-column grid with copy
 * and apply buttons, and connects their signals to slots that write to the shown row through
 * ModelEditor helpers. The model's bind_editor_form then fills one ColumnBinding for each of the
 * 15 columns and sets each input up from a prototype row. It reads the widgets the constructor
 * created, so it must follow construction.
 */
#include "editors/current_analog_channel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/text_room.h"
#include "widgets/wheel_guard.h"

namespace {
// Column numbers match the binding slots in bind_editor_form: 1 and 2 are the frequency combos, 7
// the receive criterion combo and 11 the transmit subtone combo; last_column + 1 gives the 15
// columns passed to ModelEditor.
constexpr int name_column = 0;
constexpr int receive_column = 1;
constexpr int transmit_column = 2;
constexpr int criterion_column = 7;
constexpr int subtone_column = 11;
constexpr int last_column = 14;
// Maximum width of the code combos beside the TPL and DCS inputs.
constexpr int code_combo_width = 70;
} // namespace

_CurrentAnalogChannel::_CurrentAnalogChannel(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, last_column + 1, Kind::list, SLOT(destroy_model_analog_channel()),
                  {{SIGNAL(changed_column_in_channel(int)), SLOT(change_column_in_channel(int))}})
{
    auto* layout = new QVBoxLayout(box);
    layout->setObjectName(QStringLiteral("verticalLayoutACh"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayoutACh"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);

    // Rows 0 and 4 stay empty.
    labelAChName = add_grid_label(1, "labelAChName", QStringLiteral("Название канала:"));
    lineEditAChName = new QLineEdit(box);
    lineEditAChName->setObjectName(QStringLiteral("lineEditAChName"));
    grid->addWidget(lineEditAChName, 1, 1);

    // A line built with across spans both grid columns; the others sit in value column 1 beside a
    // label in column 0.
    QHBoxLayout* frequency_labels = add_grid_line(2, "horizontalLayoutAChFrecLabels", true);
    labelAChFrecReceiv = add_form_label(frequency_labels, "labelAChFrecReceiv", QStringLiteral("Частота приема:"));
    frequency_labels->addStretch();
    // The "c" of this label has always been a Latin letter.
    labelAChFrecTransmit =
        add_form_label(frequency_labels, "labelAChFrecTransmit", QStringLiteral("Чаcтота передачи:"));

    QHBoxLayout* frequencies = add_grid_line(3, "horizontalLayoutAChFrec", true);
    comboAChFrecReceiv = add_form_widget<QComboBox>(frequencies, "comboAChFrecReceiv");
    btnCopyFrec_2 = add_form_widget<QPushButton>(frequencies, "btnCopyFrec_2");
    btnCopyFrec_2->setText(QStringLiteral("Копировать"));
    btnCopyFrec_2->setMaximumWidth(95);
    comboAChFrecTransmit = add_form_widget<QComboBox>(frequencies, "comboAChFrecTransmit");

    // Puts a label in column 0 and a combo in column 1 of one grid row, returns the combo and
    // hands the label back through the reference.
    const auto combo_row = [this, box](int row, const char* label_name, const QString& text, QLabel*& label,
                                       const char* combo_name) {
        label = add_grid_label(row, label_name, text);
        auto* combo = new QComboBox(box);
        combo->setObjectName(QLatin1String(combo_name));
        grid->addWidget(combo, row, 1);
        return combo;
    };
    comboAChSignalCalling1 = combo_row(5, "labelAChSignalCalling1", QStringLiteral("Сигнал вызова \"А\":"),
                                       labelAChSignalCalling1, "comboAChSignalCalling1");
    comboAChSignalCalling2 = combo_row(6, "labelAChSignalCalling2", QStringLiteral("Сигнал вызова \"Б\":"),
                                       labelAChSignalCalling2, "comboAChSignalCalling2");
    comboAChFreqStep = combo_row(7, "labelAChFreqStep", QStringLiteral("Ширина полосы канала:"), labelAChFreqStep,
                                 "comboAChFreqStep");
    comboAChCorrVoice = combo_row(8, "labelAChCorrVoice", QStringLiteral("Коррекция голоса:"), labelAChCorrVoice,
                                  "comboAChCorrVoice");

    add_separator(9, "lineAChReceivTop");
    labelAChReceivPart = add_grid_label(10, "labelAChReceivPart", QStringLiteral("Прием:"));
    add_separator(11, "lineAChReceivBottom");
    comboAChReceiv = combo_row(12, "labelAChReceiv", QStringLiteral("Критерий приема звука:"), labelAChReceiv,
                               "comboAChReceiv");
    labelAChReceiv_TPL = add_grid_label(13, "labelAChReceiv_TPL", QStringLiteral("Частота TPL:"));
    // Rows 13 and 20 pair a TPL spin with its code combo, which bind_editor_form later makes the
    // spin's companion.
    QHBoxLayout* receive_tpl = add_grid_line(13, "horizontalLayoutAChReceiv_TPL", false);
    spinAChReceiv_TPL = add_form_widget<QDoubleSpinBoxTPL>(receive_tpl, "spinAChReceiv_TPL");
    comboAChReceiv_TPL = add_form_widget<QComboBox>(receive_tpl, "comboAChReceiv_TPL");
    comboAChReceiv_TPL->setMaximumWidth(code_combo_width);
    labelAChReceiv_DCS = add_grid_label(14, "labelAChReceiv_DCS", QStringLiteral("Код DCS:"));
    QHBoxLayout* receive_dcs = add_grid_line(14, "horizontalLayoutAChReceiv_DCS", false);
    lineEditAChReceiv_DCS = add_form_widget<QLineEditDCS>(receive_dcs, "lineEditAChReceiv_DCS");
    comboAChReceiv_DCS = add_form_widget<QComboBox>(receive_dcs, "comboAChReceiv_DCS");
    comboAChReceiv_DCS->setMaximumWidth(code_combo_width);
    comboAChReceiv_InvDCS = combo_row(15, "labelAChReceiv_InvDCS", QStringLiteral("Инверсия DCS:"),
                                      labelAChReceiv_InvDCS, "comboAChReceiv_InvDCS");

    add_separator(16, "lineAChTransmitTop");
    labelAChTransmitPart = add_grid_label(17, "labelAChTransmitPart", QStringLiteral("Передача:"));
    add_separator(18, "lineAChTransmitBottom");
    comboAChTransmit_Subton = combo_row(19, "labelAChTransmit_Subton", QStringLiteral("Субтон:"),
                                        labelAChTransmit_Subton, "comboAChTransmit_Subton");
    labelAChTransmit_TPL = add_grid_label(20, "labelAChTransmit_TPL", QStringLiteral("Частота TPL:"));
    QHBoxLayout* transmit_tpl = add_grid_line(20, "horizontalLayoutAChTransmit_TPL", false);
    spinAChTransmit_TPL = add_form_widget<QDoubleSpinBoxTPL>(transmit_tpl, "spinAChTransmit_TPL");
    comboAChTransmit_TPL = add_form_widget<QComboBox>(transmit_tpl, "comboAChTransmit_TPL");
    comboAChTransmit_TPL->setMaximumWidth(code_combo_width);
    labelAChTransmit_DCS = add_grid_label(21, "labelAChTransmit_DCS", QStringLiteral("Код DCS:"));
    QHBoxLayout* transmit_dcs = add_grid_line(21, "horizontalLayoutAChTransmit_DCS", false);
    lineEditAChTransmit_DCS = add_form_widget<QLineEditDCS>(transmit_dcs, "lineEditAChTransmit_DCS");
    comboAChTransmit_DCS = add_form_widget<QComboBox>(transmit_dcs, "comboAChTransmit_DCS");
    comboAChTransmit_DCS->setMaximumWidth(code_combo_width);
    comboAChTransmit_InvDCS = combo_row(22, "labelAChTransmit_InvDCS", QStringLiteral("Инверсия DCS:"),
                                        labelAChTransmit_InvDCS, "comboAChTransmit_InvDCS");
    add_separator(23, "lineAChEnd");

    // The apply button sits below the grid, and the stretch keeps the form at the top of the box.
    btnSetValuesACH = add_apply_row(layout, "btnSetValuesACH");
    layout->addStretch();
    keep_texts_whole(box);
    keep_wheel_from_values(box);

    set_has_name_column(true);
    // Only the criterion and subtone combos get activated handlers; both write through
    // choose_kind.
    connect(comboAChReceiv, SIGNAL(activated(int)), this, SLOT(on_comboAChReceiv_activated(int)));
    connect(comboAChTransmit_Subton, SIGNAL(activated(int)), this,
            SLOT(on_comboAChTransmit_Subton_activated(int)));
    connect(btnCopyFrec_2, SIGNAL(clicked()), this, SLOT(on_btnCopyFrec_2_clicked()));
    connect(btnSetValuesACH, SIGNAL(clicked()), this, SLOT(on_btnSetValuesACH_clicked()));
}

QLabel* _CurrentAnalogChannel::add_grid_label(int row, const char* object_name, const QString& text)
{
    auto* label = new QLabel(text, box());
    label->setObjectName(QLatin1String(object_name));
    grid->addWidget(label, row, 0);
    return label;
}

void _CurrentAnalogChannel::add_separator(int row, const char* object_name)
{
    auto* line = new QFrame(box());
    line->setObjectName(QLatin1String(object_name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Spans both grid columns of its row.
    grid->addWidget(line, row, 0, 1, 2);
}

QHBoxLayout* _CurrentAnalogChannel::add_grid_line(int row, const char* object_name, bool across)
{
    auto* line = new QHBoxLayout();
    line->setObjectName(QLatin1String(object_name));
    line->setSpacing(6);
    line->setContentsMargins(0, 0, 0, 0);
    if (across)
        grid->addLayout(line, row, 0, 1, 2);
    else
        grid->addLayout(line, row, 1);
    return line;
}

void _CurrentAnalogChannel::set_line_edit_from_variant(QWidget* widget, const QVariant& value)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit)
        return;
    edit->setText(value.toString());
    // QLineEdit emits textChanged only when the text differs, so the signal is sent again to make
    // listeners react even to an unchanged value; on a real change they hear it twice.
    emit edit->textChanged(edit->text());
}

void _CurrentAnalogChannel::set_double_spin_from_variant(QWidget* widget, const QVariant& value)
{
    auto* spin = qobject_cast<QDoubleSpinBox*>(widget);
    if (!spin)
        return;
    spin->setValue(value.toDouble());
    // As for line edits, valueChanged is sent again so listeners run even when the new value
    // equals the old one.
    emit spin->valueChanged(spin->value());
}

void _CurrentAnalogChannel::set_buttons_enabled(bool on)
{
    btnCopyFrec_2->setEnabled(on);
    btnSetValuesACH->setEnabled(on);
}

void _CurrentAnalogChannel::after_reset()
{
    // The frequency combos of columns 1 and 2 are cleared after a model reset.
    clear_refilling_combos({receive_column, transmit_column});
}

void _CurrentAnalogChannel::change_column_in_channel(int column)
{
    refill_shown_combo(column);
}

void _CurrentAnalogChannel::destroy_model_analog_channel()
{
    forget_model();
}

void _CurrentAnalogChannel::choose_kind(int column, int index)
{
    // Nothing happens without a shown row or when the chosen index already equals the column's raw
    // value, so picking the same entry again writes nothing; otherwise the row is set with
    // EditRole and refresh_enabling runs.
    if (!showing_row())
        return;
    if (current_row()->column_data(column, raw_value_role).toInt() == index)
        return;
    current_row()->set_column(column, index, Qt::EditRole);
    refresh_enabling();
}

void _CurrentAnalogChannel::on_comboAChReceiv_activated(int index)
{
    choose_kind(criterion_column, index);
}

void _CurrentAnalogChannel::on_comboAChTransmit_Subton_activated(int index)
{
    choose_kind(subtone_column, index);
}

void _CurrentAnalogChannel::on_btnCopyFrec_2_clicked()
{
    if (!showing_row())
        return;
    // The receive entry is stored into the row first, so the raw value copied to the transmit
    // column is the one the receive combo shows.
    store_entry(receive_column);
    set_and_show_entry(transmit_column, current_row()->column_data(receive_column, raw_value_role));
}

void _CurrentAnalogChannel::on_btnSetValuesACH_clicked()
{
    apply_current_row();
}

void _AnalogChannelModel::bind_editor_form(QSharedPointer<_CurrentAnalogChannel>& editor)
{
    // A null editor is left unbound.
    if (!editor)
        return;
    _CurrentAnalogChannel& e = *editor;
    e.set_model(this);

    // Line edits and double spins use this editor's setters, which send the change signals again,
    // together with the DetailEditor getters.
    const auto line_edit = [](QLineEdit* widget) {
        ColumnBinding b;
        b.set_value = &_CurrentAnalogChannel::set_line_edit_from_variant;
        b.get_value = &DetailEditor::variant_from_line_edit;
        b.widget = widget;
        return b;
    };
    const auto double_spin = [](QDoubleSpinBox* widget) {
        ColumnBinding b;
        b.set_value = &_CurrentAnalogChannel::set_double_spin_from_variant;
        b.get_value = &DetailEditor::variant_from_double_spin;
        b.widget = widget;
        return b;
    };
    const auto with_companion = [](ColumnBinding b, QWidget* companion) {
        b.companion = companion;
        return b;
    };
    // Slot numbers are the model columns; slots 8, 9, 12 and 13 pair a TPL spin or DCS edit with
    // its code combo, which the tone and dcs steps below rely on.
    QVector<ColumnBinding>& b = e.bindings;
    b[0] = line_edit(e.lineEditAChName);
    b[1] = DetailEditor::combo_binding(e.comboAChFrecReceiv);
    b[2] = DetailEditor::combo_binding(e.comboAChFrecTransmit);
    b[3] = DetailEditor::combo_binding(e.comboAChSignalCalling1);
    b[4] = DetailEditor::combo_binding(e.comboAChSignalCalling2);
    b[3].refill_items = 1; // the call-signal labels follow the signals model
    b[4].refill_items = 1;
    b[5] = DetailEditor::combo_binding(e.comboAChFreqStep);
    b[6] = DetailEditor::combo_binding(e.comboAChCorrVoice);
    b[7] = DetailEditor::combo_binding(e.comboAChReceiv);
    b[8] = with_companion(double_spin(e.spinAChReceiv_TPL), e.comboAChReceiv_TPL);
    b[9] = with_companion(line_edit(e.lineEditAChReceiv_DCS), e.comboAChReceiv_DCS);
    b[10] = DetailEditor::combo_binding(e.comboAChReceiv_InvDCS);
    b[11] = DetailEditor::combo_binding(e.comboAChTransmit_Subton);
    b[12] = with_companion(double_spin(e.spinAChTransmit_TPL), e.comboAChTransmit_TPL);
    b[13] = with_companion(line_edit(e.lineEditAChTransmit_DCS), e.comboAChTransmit_DCS);
    b[14] = DetailEditor::combo_binding(e.comboAChTransmit_InvDCS);

    e.lineEditAChName->setMaxLength(max_name_length);
    // Combos and inputs are set up from the model's prototype row, not from any real channel row.
    const RowPtr shown = prototype_row();
    const auto fill = [&shown, &b](int column) {
        shown->setup_combo_editor(column, qobject_cast<QComboBox*>(b[column].widget));
    };
    // Columns 1 to 7 are all combos; the name column 0 gets only its length limit.
    for (int column = 1; column <= 7; ++column)
        fill(column);
    // The static_cast relies on slots 8 and 12 holding the TPL spins and slots 9 and 13 the DCS
    // edits bound above; each input is also given its companion combo through set_combo_box.
    const auto tone = [&shown, &b](int column) {
        auto* spin = static_cast<QDoubleSpinBoxTPL*>(b[column].widget);
        shown->setup_double_spin_editor(column, spin);
        if (auto* codes = qobject_cast<QComboBox*>(b[column].companion))
            spin->set_combo_box(codes);
    };
    const auto dcs = [&shown, &b](int column) {
        auto* edit = static_cast<QLineEditDCS*>(b[column].widget);
        shown->setup_line_editor(column, edit);
        if (auto* codes = qobject_cast<QComboBox*>(b[column].companion))
            edit->set_combo_box(codes);
    };
    tone(8);
    dcs(9);
    fill(10);
    fill(11);
    tone(12);
    dcs(13);
    fill(14);
    // Binding ends with no row shown.
    e.clear_current_row();
}
