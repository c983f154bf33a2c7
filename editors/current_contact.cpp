/*
 * Builds the contact detail form and ties its three inputs to the contacts model. The constructor
 * lays out name, type and DMR ID inputs with the apply button in the group box. The model's
 * bind_editor_form then attaches itself, fills one binding per column, sets the input limits and
 * clears the form. The apply button commits the form through apply_current_row.
 */
#include "editors/current_contact.h"

#include <QVBoxLayout>

#include "widgets/wheel_guard.h"

// The 3 is the number of bound columns, matching the bindings 0 to 2 that bind_editor_form fills.
_CurrentContact::_CurrentContact(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, 3, Kind::list, SLOT(destroy_model_contact()))
{
    auto* layout = new QVBoxLayout(box);
    layout->setObjectName(QStringLiteral("verticalLayoutContact"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    labelContactName = add_form_label(layout, "labelContactName", QStringLiteral("Название:"));
    lineEditContactName = add_form_widget<QLineEdit>(layout, "lineEditContactName");
    labelContactType = add_form_label(layout, "labelContactType", QStringLiteral("Тип:"));
    comboContactType = add_form_widget<QComboBox>(layout, "comboContactType");
    labelContactDmrId = add_form_label(layout, "labelContactDmrId", QStringLiteral("Идентификатор DMR:"));
    spinBoxContactDmrId = add_form_widget<QSpinBox>(layout, "spinBoxContactDmrId");
    btnSetValuesContact = add_apply_row(layout, "btnSetValuesContact");
    // A tall page keeps the form at the top.
    layout->addStretch();
    keep_wheel_from_values(box);

    set_has_name_column(true);
    connect(btnSetValuesContact, SIGNAL(clicked()), this, SLOT(on_btnSetValuesContact_clicked()));
}

void _CurrentContact::destroy_model_contact()
{
    forget_model();
}

void _CurrentContact::on_btnSetValuesContact_clicked()
{
    apply_current_row();
}

// Does nothing for a null editor. Each binding index is the model column it edits (0 name, 1 type,
// 2 DMR ID), so this order must follow the model's columns. The form is cleared only after the
// limits and the type list are set.
void _ContactsModel::bind_editor_form(QSharedPointer<_CurrentContact>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    editor->bindings[0] = DetailEditor::line_edit_binding(editor->lineEditContactName);
    editor->bindings[1] = DetailEditor::combo_binding(editor->comboContactType);
    editor->bindings[2] = DetailEditor::spin_binding(editor->spinBoxContactDmrId);
    editor->lineEditContactName->setMaxLength(max_name_length);
    editor->comboContactType->addItems(type_names);
    editor->spinBoxContactDmrId->setRange(0, int(max_dmr_id));
    editor->clear_current_row();
}
