/*
 * Builds the read-only identity form in the about-device box and binds it to the hardware info
 * model. The constructor lays out the grid at once. The model's bind_editor_form later points the
 * editor at the model, binds month, year, serial number and model name, prepares each of those
 * widgets from the model's default row and selects row 0. The firmware version edit is built but
 * gets no binding. destroy_model_hardware_info, the slot handed to the base constructor, drops the
 * model.
 */
#include "editors/current_hardware_info.h"

#include <QGridLayout>
#include <QGroupBox>

#include <utility>

#include "widgets/wheel_guard.h"

_CurrentHardwareInfo::_CurrentHardwareInfo(QWidget* message_parent, QWidget* box, QFont* font)
    : ModelEditor(message_parent, qobject_cast<QGroupBox*>(box), hw_col::count, Kind::form,
                  SLOT(destroy_model_hardware_info())),
      box_widget_(box)
{
    build_form(font);
}

void _CurrentHardwareInfo::build_form(QFont* font)
{
    // A null font falls back to a default QFont, so the labels that take the given font always get
    // one.
    const QFont given = font ? *font : QFont();
    // Grid rows: 0 model name, 1 month, year and "г.", 2 serial number, 3 firmware version. Each
    // text edit spans columns 1 to 3.
    auto* grid = new QGridLayout(box_widget_);
    grid->setObjectName(QStringLiteral("gridHardwareInfo"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    const auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, box_widget_);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto read_only_text = [this](const char* name) {
        auto* edit = new QLineEdit(box_widget_);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFrame(false);
        edit->setReadOnly(true);
        return edit;
    };

    QLabel* model_label = label(QStringLiteral("Модель:"), "lblHardwareModelName");
    model_label->setFont(given);
    grid->addWidget(model_label, 0, 0);
    lineEditHardwareModelName = read_only_text("lineEditHardwareModelName");
    lineEditHardwareModelName->setMinimumWidth(200);
    // A fresh font at normal weight, so the model name does not take the label font.
    QFont name_font;
    name_font.setWeight(QFont::Normal);
    lineEditHardwareModelName->setFont(name_font);
    grid->addWidget(lineEditHardwareModelName, 0, 1, 1, 3);

    QLabel* date_label = label(QStringLiteral("Дата выпуска:"), "lblHardwareDate");
    date_label->setFont(given);
    grid->addWidget(date_label, 1, 0);
    comboHardwareMonth = new QComboBox(box_widget_);
    comboHardwareMonth->setObjectName(QStringLiteral("comboHardwareMonth"));
    // The combo and spin box are disabled so the date cannot be changed. The text edits stay
    // enabled but read-only, so their text can still be selected.
    comboHardwareMonth->setEditable(false);
    comboHardwareMonth->setEnabled(false);
    grid->addWidget(comboHardwareMonth, 1, 1);
    spnHardwareYear = new QSpinBox(box_widget_);
    spnHardwareYear->setObjectName(QStringLiteral("spnHardwareYear"));
    spnHardwareYear->setEnabled(false);
    grid->addWidget(spnHardwareYear, 1, 2);
    grid->addWidget(label(QStringLiteral("г."), "lblHardwareYearUnit"), 1, 3);

    QLabel* serial_label = label(QStringLiteral("Серийный номер:"), "lblHardwareSerialNumber");
    serial_label->setFont(given);
    grid->addWidget(serial_label, 2, 0);
    lineEditHardwareSerialNumber = read_only_text("lineEditHardwareSerialNumber");
    lineEditHardwareSerialNumber->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    lineEditHardwareSerialNumber->setMaximumHeight(100);
    lineEditHardwareSerialNumber->setFont(given);
    grid->addWidget(lineEditHardwareSerialNumber, 2, 1, 1, 3);

    // This label and the firmware edit keep the box's own font.
    grid->addWidget(label(QStringLiteral("Версия ПО:"), "lblHardwareFirmwareVersion"), 3, 0);
    firmware_version_edit = read_only_text("firmware_version_edit");
    grid->addWidget(firmware_version_edit, 3, 1, 1, 3);
    keep_wheel_from_values(box_widget_);
}

void _CurrentHardwareInfo::set_line_edit_from_variant(QWidget* widget, const QVariant& value)
{
    DetailEditor::set_line_edit_from_variant(widget, value);
    // qobject_cast is null for any other widget type, so only line edits have their cursor moved.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setCursorPosition(0);
}

void _CurrentHardwareInfo::destroy_model_hardware_info()
{
    forget_model();
}

// ---- the model's binding of this form ----

void _HardwareInfoModel::bind_editor_form(QSharedPointer<_CurrentHardwareInfo>& editor)
{
    // A null editor leaves the model unbound.
    if (!editor)
        return;
    using E = _CurrentHardwareInfo;
    E& e = *editor;
    e.set_model(this);
    e.bindings[hw_col::month] = E::combo_binding(e.comboHardwareMonth);
    e.bindings[hw_col::year] = E::spin_binding(e.spnHardwareYear);
    // Both text columns use the line edit binding but replace its setter with this class's setter,
    // so every shown value starts at its first character.
    for (auto [column, edit] :
         {std::pair<int, QLineEdit*>{hw_col::serial_number, e.lineEditHardwareSerialNumber},
          {hw_col::model_name, e.lineEditHardwareModelName}}) {
        e.bindings[column] = E::line_edit_binding(edit);
        e.bindings[column].set_value = &E::set_line_edit_from_variant;
    }

    // The widgets are prepared from the default row after the bindings are set and before row 0 is
    // selected.
    const HardwareInfoRow& d = *default_row();
    d.setup_combo_editor(hw_col::month, e.comboHardwareMonth);
    d.setup_spin_editor(hw_col::year, e.spnHardwareYear);
    d.setup_line_editor(hw_col::serial_number, e.lineEditHardwareSerialNumber);
    d.setup_line_editor(hw_col::model_name, e.lineEditHardwareModelName);

    // The form only ever shows row 0 of the model.
    e.selection_table_row(0);
}
