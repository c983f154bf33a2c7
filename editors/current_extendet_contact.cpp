/*
 * Builds and binds the editor of one extended contact row with name, type and address. The address
 * column has two widgets, a masked QLineEdit and an IPCtrl. Showing a value writes both. The type
 * combo's current index picks which of the two is read, and the row's is_line_edit_column picks
 * which is visible. Picking a type writes it into the current row at once and shows the address
 * again. The apply button stores the row through apply_current_row. bind_editor_form must run
 * after the constructor, because it builds the bindings from the widgets made there.
 */
#include "editors/current_extendet_contact.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/wheel_guard.h"

namespace {
// Column numbers of the contact row, used as indexes into bindings.
constexpr int name_entry = 0;
constexpr int type_column = 1;
constexpr int address_column = 2;
} // namespace

// Three columns in list kind; destroy_model_extendet_contact is the slot given for the model's
// end.
_CurrentExtendetContact::_CurrentExtendetContact(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, 3, Kind::list, SLOT(destroy_model_extendet_contact()))
{
    auto* layout = new QVBoxLayout(box);
    layout->setObjectName(QStringLiteral("verticalLayoutExtendetContact"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    labelExtendetContactName =
        add_form_label(layout, "labelExtendetContactName", QStringLiteral("Название:"));
    lineEditExtendetContactName = add_form_widget<QLineEdit>(layout, "lineEditExtendetContactName");
    labelExtendetContactType = add_form_label(layout, "labelExtendetContactType", QStringLiteral("Тип:"));
    comboExtendetContactType = add_form_widget<QComboBox>(layout, "comboExtendetContactType");
    labelExtendetContactAddress =
        add_form_label(layout, "labelExtendetContactAddress", QStringLiteral("Адрес:"));

    auto* address = new QHBoxLayout();
    address->setObjectName(QStringLiteral("horizontalLayoutExtendetContactAddress"));
    address->setSpacing(0);
    address->setContentsMargins(0, 0, 0, 0);
    lineEditExtendetContactAddress = add_form_widget<QLineEdit>(address, "lineEditExtendetContactAddress");
    ipExtendetContactAddress = add_form_widget<IPCtrl>(address, "ipExtendetContactAddress");
    // The IPCtrl starts hidden; show_form_of swaps it with the line edit when the row's type needs
    // it.
    ipExtendetContactAddress->setVisible(false);
    layout->addLayout(address);

    btnSetValuesExtendetContact = add_apply_row(layout, "btnSetValuesExtendetContact");
    layout->addStretch();
    keep_wheel_from_values(box);

    set_has_name_column(true);
    connect(comboExtendetContactType, SIGNAL(activated(int)), this,
            SLOT(on_comboExtendetContactType_activated(int)));
    connect(btnSetValuesExtendetContact, SIGNAL(clicked()), this,
            SLOT(on_btnSetValuesExtendetContact_clicked()));
}

// The selector is not needed here: both widgets get the same text, so switching the type later
// shows the value in whichever widget becomes visible. If either cast fails, neither widget is
// written.
void _CurrentExtendetContact::set_address_from_variant(QWidget* widget, QWidget* alternative, QComboBox*,
                                                       const QVariant& value)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    auto* ip = qobject_cast<IPCtrl*>(alternative);
    if (!edit || !ip)
        return;
    const QString text = value.toString();
    ip->set_text(text);
    edit->setText(text);
}

// Reads the IPCtrl when the selector's current index equals ip4_type and reads the line edit
// otherwise. Missing widgets give an invalid QVariant. The choice follows the combo as the user
// left it, not the stored row.
QVariant _CurrentExtendetContact::variant_from_address(QWidget* widget, QWidget* alternative,
                                                       QComboBox* selector)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    auto* ip = qobject_cast<IPCtrl*>(alternative);
    if (!edit || !ip || !selector)
        return QVariant();
    return selector->currentIndex() == _ExtendetContactsModel::ip4_type ? ip->text() : edit->text();
}

void _CurrentExtendetContact::show_form_of(int column)
{
    // column must be a valid index into bindings.
    const ColumnBinding& entry = bindings[column];
    if (!entry.widget)
        return;
    // With no row shown the line edit wins. A column without an alternative always shows its main
    // widget, and its alternative (if any) is visible only when the row says the column is not a
    // line edit.
    const bool line = !current_row() || current_row()->is_line_edit_column(column);
    entry.widget->setVisible(line || !entry.alternative);
    if (entry.alternative)
        entry.alternative->setVisible(!line);
}

void _CurrentExtendetContact::show_entry(int column)
{
    // The base shows the value first, then the right widget of the pair is made visible.
    ModelEditor::show_entry(column);
    if (current_row())
        show_form_of(column);
}

void _CurrentExtendetContact::apply_changed_column(const ExtendetContactRow& source, int column)
{
    // A type change also changes the address's mask and widget, so the address is shown again
    // after the type.
    ModelEditor::apply_changed_column(source, column);
    // The address takes the mask and the widget of the new type.
    if (column == type_column)
        show_entry(address_column);
}

void _CurrentExtendetContact::clear_current_row()
{
    // The address line edit shows the default row under the default row's mask.
    if (model() && lineEditExtendetContactAddress)
        model()->default_row()->setup_line_editor(address_column, lineEditExtendetContactAddress);
    ModelEditor::clear_current_row();
    // After the clear every entry falls back to its main widget with its alternative hidden, as in
    // the constructor.
    for (const ColumnBinding& entry : bindings) {
        if (entry.widget)
            entry.widget->setVisible(true);
        if (entry.alternative)
            entry.alternative->setVisible(false);
    }
}

void _CurrentExtendetContact::destroy_model_extendet_contact()
{
    forget_model();
}

void _CurrentExtendetContact::on_comboExtendetContactType_activated(int index)
{
    // Ignores activation with no row shown, with no item (index -1) and when the type is
    // unchanged.
    if (!showing_row() || index < 0 || index == current_row()->type)
        return;
    // Written before the address is shown again, so is_line_edit_column and the mask see the new
    // type.
    current_row()->set_column(type_column, index, Qt::EditRole);
    // The name the user may have typed stays; the type and the address follow the new type.
    show_entry(type_column);
    show_entry(address_column);
}

void _CurrentExtendetContact::on_btnSetValuesExtendetContact_clicked()
{
    // The edits reach the model only through this button.
    apply_current_row();
}

void _ExtendetContactsModel::bind_editor_form(QSharedPointer<_CurrentExtendetContact>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    _CurrentExtendetContact* e = editor.data();
    // Name and type use the standard line-edit and combo bindings.
    e->bindings[name_entry] = DetailEditor::line_edit_binding(e->lineEditExtendetContactName);
    e->bindings[type_column] = DetailEditor::combo_binding(e->comboExtendetContactType);

    ColumnBinding address;
    address.widget = e->lineEditExtendetContactAddress;
    address.alternative = e->ipExtendetContactAddress;
    address.selector = e->comboExtendetContactType;
    address.refill_items = 1;
    // The pair reads the entry's alternative and selector when it runs.
    address.set_value = [e](QWidget* widget, const QVariant& value) {
        // e is a raw pointer, but the lambdas live in e's own bindings, so they cannot outlive it.
        const ColumnBinding& entry = e->bindings[address_column];
        _CurrentExtendetContact::set_address_from_variant(widget, entry.alternative, entry.selector, value);
    };
    address.get_value = [e](QWidget* widget) {
        const ColumnBinding& entry = e->bindings[address_column];
        return _CurrentExtendetContact::variant_from_address(widget, entry.alternative, entry.selector);
    };
    e->bindings[address_column] = address;

    e->lineEditExtendetContactName->setMaxLength(max_name_length);
    // Items are added in type_names order, so the combo index is the type value that the slots
    // compare with the row's type and with ip4_type.
    e->comboExtendetContactType->addItems(type_names);
    // The address line edit gets the default row's mask until a row is shown.
    default_row()->setup_line_editor(address_column, e->lineEditExtendetContactAddress);
    // The form starts with no row, every entry on its main widget.
    e->clear_current_row();
}
