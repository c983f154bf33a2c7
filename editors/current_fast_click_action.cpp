/*
 * Builds and binds the editor of one fast-click action, with type, called subscriber and text
 * message combos and an apply button. A type change goes through the row's apply_type_change. Only
 * when that accepts is the type written and the type and message combos shown again, after which
 * refresh_enabling re-checks the entries. The apply button stores the row through
 * apply_current_row. bind_editor_form fills the combo bindings and the items from the model's
 * prototype row, then clears the form.
 */
#include "editors/current_fast_click_action.h"

#include <QVBoxLayout>

#include "widgets/wheel_guard.h"

namespace {
// Column numbers of the action row, used as indexes into bindings.
constexpr int type_column = 0;
constexpr int subscriber_column = 1;
constexpr int message_column = 2;
} // namespace

_CurrentFastClickAction::_CurrentFastClickAction(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, 3, Kind::list, SLOT(destroy_model_fast_click_action()))
{
    auto* layout = new QVBoxLayout(box);
    layout->setObjectName(QStringLiteral("verticalLayoutFastClickAction"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    labelFastClickActionType = add_form_label(layout, "labelFastClickActionType", QStringLiteral("Тип:"));
    comboFastClickActionType = add_form_widget<QComboBox>(layout, "comboFastClickActionType");
    labelFastClickActionContact =
        add_form_label(layout, "labelFastClickActionContact", QStringLiteral("Вызываемый абонент:"));
    comboFastClickActionContact = add_form_widget<QComboBox>(layout, "comboFastClickActionContact");
    labelFastClickActionMessage =
        add_form_label(layout, "labelFastClickActionMessage", QStringLiteral("Текстовое сообщение:"));
    comboFastClickActionMessage = add_form_widget<QComboBox>(layout, "comboFastClickActionMessage");
    // All three combos and the button start disabled, so the empty form cannot be edited.
    for (QComboBox* combo : {comboFastClickActionType, comboFastClickActionContact, comboFastClickActionMessage})
        combo->setEnabled(false);
    btnSetFastClick = add_apply_row(layout, "btnSetFastClick");
    btnSetFastClick->setEnabled(false);
    layout->addStretch();
    keep_wheel_from_values(box);

    // The entries hold only their combo boxes: shown and read by current index.
    set_entries_by_widget_kind(true);
    connect(comboFastClickActionType, SIGNAL(activated(int)), this, SLOT(on_comboFastClickActionType_activated(int)));
    connect(btnSetFastClick, SIGNAL(clicked()), this, SLOT(on_btnSetFastClick_clicked()));
}

void _CurrentFastClickAction::destroy_model_fast_click_action()
{
    forget_model();
}

void _CurrentFastClickAction::on_comboFastClickActionType_activated(int index)
{
    // Ignores activation with no row shown or with no item chosen.
    if (!showing_row() || index < 0)
        return;
    // When the row refuses the type, nothing is written and the combos are not shown again.
    if (!current_row()->apply_type_change(quint8(index)))
        return;
    // apply_type_change has already adjusted the row; the type itself is then stored through
    // set_column.
    current_row()->set_column(type_column, index, Qt::EditRole);
    // A voice call has just lost its message; the subscriber combo keeps what the user chose.
    show_value(bindings[type_column], current_row()->column_data(type_column, raw_value_role));
    show_value(bindings[message_column], current_row()->column_data(message_column, raw_value_role));
    // decides_enabling marks the type column, so refresh_enabling re-checks whether the message
    // combo may be used.
    refresh_enabling();
}

void _CurrentFastClickAction::on_btnSetFastClick_clicked()
{
    apply_current_row();
}

void _FastClickActionModel::bind_editor_form(QSharedPointer<_CurrentFastClickAction>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    editor->bindings[type_column].widget = editor->comboFastClickActionType;
    // The type list is fixed, so it is not refilled; the subscriber and message lists get 1,
    // because their items come from other models.
    editor->bindings[type_column].refill_items = 0;
    editor->bindings[subscriber_column].widget = editor->comboFastClickActionContact;
    editor->bindings[subscriber_column].refill_items = 1;
    editor->bindings[message_column].widget = editor->comboFastClickActionMessage;
    editor->bindings[message_column].refill_items = 1;
    // The prototype row gives every combo its items before any row is shown.
    const RowPtr prototype = prototype_row();
    prototype->setup_combo_editor(type_column, editor->comboFastClickActionType);
    prototype->setup_combo_editor(subscriber_column, editor->comboFastClickActionContact);
    prototype->setup_combo_editor(message_column, editor->comboFastClickActionMessage);
    // Starts with no row and the form disabled.
    editor->clear_current_row();
}
