/*
 * Provides the table delegates, each of which creates its own kind of editor, asks the model to
 * set it up for the cell, loads it under a QSignalBlocker and writes it back in the edit role.
 * They share the model pointer held by ModelItemDelegate. That pointer may be null: then set-up
 * and checks are skipped, except QIPEditItem, which then gives no editor at all. The name, combo,
 * line and address delegates write only values that validate_value accepts, while the spin
 * delegates rely on the spin range alone. make_item_delegate maps a CellEditor kind to a fresh
 * delegate, whose model must be set afterwards.
 */
#include "widgets/item_delegates.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <type_traits>

#include "config/name_cleanup.h"
#include "widgets/ip_ctrl.h"
#include "widgets/my_base_abstract_model.h"

void ModelItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    // The editor takes exactly the cell's rectangle, so it covers the painted cell and nothing
    // more.
    if (editor)
        editor->setGeometry(option.rect);
}

// --- EditNameItemDelegate ---

QWidget* EditNameItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    // A limit of 0 would make every edit wipe the name, so it means "not set yet".
    if (max_length_ > 0)
        edit->setMaxLength(max_length_);
    return edit;
}

void EditNameItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    // setText would otherwise emit the line edit's change signals while loading; the blocker holds
    // them until the end of this scope.
    const QSignalBlocker blocker(edit);
    edit->setText(index.data(Qt::EditRole).toString());
}

void EditNameItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !model)
        return;
    QString text = edit->text();
    // Trimmed before the check, so "Alice  " is checked and stored as "Alice".
    trim_trailing_non_graphic(text);
    // Without a model pointer the name is stored unchecked; a rejected name puts the stored one
    // back into the editor instead of leaving the refused text there.
    if (!this->model() || this->model()->validate_value(index, text, Qt::EditRole))
        model->setData(index, text, Qt::EditRole);
    else
        edit->setText(model->data(index, Qt::EditRole).toString());
}

// --- QComboBoxItem ---

QWidget* QComboBoxItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    auto* combo = new QComboBox(parent);
    if (model())
        model()->setup_combo_editor(index, combo);
    return combo;
}

void QComboBoxItem::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // The raw role holds the combo index; -1 leaves the combo at whatever the model's set-up
    // selected.
    const int value = index.data(raw_value_role).toInt();
    if (value == -1)
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(value);
}

void QComboBoxItem::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !model)
        return;
    const int value = combo->currentIndex();
    // -1 means no item is current (for example an empty combo), so nothing is written.
    if (value == -1)
        return;
    // The check sees the combo index, the same int that setModelData stores.
    if (this->model() && !this->model()->validate_value(index, value, Qt::EditRole))
        return;
    const QSignalBlocker blocker(combo);
    model->setData(index, value, Qt::EditRole);
}

// --- QSpinboxItem and QDoubleSpinboxItem ---

namespace {

// The two number delegates differ only in the spin box and the model's set-up for it.
template <class Spin>
void setup_spin(MyBaseAbstractModel* model, const QModelIndex& index, Spin* spin)
{
    // Chosen at compile time, so each instantiation calls only the set-up that fits its spin type.
    if constexpr (std::is_same_v<Spin, QSpinBox>)
        model->setup_spin_editor(index, spin);
    else
        model->setup_double_spin_editor(index, spin);
}

template <class Spin>
QWidget* create_spin_editor(MyBaseAbstractModel* model, QWidget* parent, const QModelIndex& index)
{
    auto* spin = new Spin(parent);
    if (model)
        setup_spin(model, index, spin);
    return spin;
}

template <class Spin>
void load_spin_editor(QWidget* editor, const QModelIndex& index)
{
    auto* spin = qobject_cast<Spin*>(editor);
    if (!spin)
        return;
    const QSignalBlocker blocker(spin);
    if constexpr (std::is_same_v<Spin, QSpinBox>)
        spin->setValue(index.data(raw_value_role).toInt());
    else
        spin->setValue(index.data(raw_value_role).toDouble());
}

template <class Spin>
void commit_spin_editor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    auto* spin = qobject_cast<Spin*>(editor);
    if (!spin || !model)
        return;
    // Typed digits that were never confirmed still count.
    spin->interpretText();
    // No validate_value here; the value is already kept inside the range the model set on the spin
    // box.
    model->setData(index, spin->value(), Qt::EditRole);
}

} // namespace

QWidget* QSpinboxItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    return create_spin_editor<QSpinBox>(model(), parent, index);
}

void QSpinboxItem::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    load_spin_editor<QSpinBox>(editor, index);
}

void QSpinboxItem::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    commit_spin_editor<QSpinBox>(editor, model, index);
}

QWidget* QDoubleSpinboxItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const
{
    return create_spin_editor<QDoubleSpinBox>(model(), parent, index);
}

void QDoubleSpinboxItem::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    load_spin_editor<QDoubleSpinBox>(editor, index);
}

void QDoubleSpinboxItem::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    commit_spin_editor<QDoubleSpinBox>(editor, model, index);
}

// --- QLineEditItem ---

QWidget* QLineEditItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    if (model())
        model()->setup_line_editor(index, edit);
    return edit;
}

void QLineEditItem::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(index.data(Qt::EditRole).toString());
}

void QLineEditItem::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !model)
        return;
    const QString text = edit->text();
    // A rejected text is dropped silently and the editor keeps it, unlike the name delegate, which
    // restores the stored value.
    if (this->model() && !this->model()->validate_value(index, text, Qt::EditRole))
        return;
    model->setData(index, text, Qt::EditRole);
}

// --- QIPEditItem ---

QWidget* QIPEditItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                   const QModelIndex& index) const
{
    // A null editor means the view opens nothing for this cell.
    if (!model())
        return nullptr;
    // The model decides per cell which editor to use; setEditorData and setModelData ask it again
    // and ignore an editor of the other kind.
    if (model()->is_line_edit_column(index)) {
        auto* edit = new QLineEdit(parent);
        model()->setup_line_editor(index, edit);
        return edit;
    }
    return new IPCtrl(parent);
}

void QIPEditItem::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!model() || !editor)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    const QSignalBlocker blocker(editor);
    // The cell's kind may have changed since the editor was made: use the editor only if it fits.
    if (model()->is_line_edit_column(index)) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(text);
    } else if (auto* ip = qobject_cast<IPCtrl*>(editor)) {
        // set_text fills missing or non-numeric parts with 0, so "10.1" shows as 10.1.0.0.
        ip->set_text(text);
    }
}

void QIPEditItem::setModelData(QWidget* editor, QAbstractItemModel* model,
                               const QModelIndex& index) const
{
    if (!this->model() || !editor || !model)
        return;
    QString text;
    if (this->model()->is_line_edit_column(index)) {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        text = edit->text();
    } else {
        auto* ip = qobject_cast<IPCtrl*>(editor);
        if (!ip)
            return;
        // IPCtrl::text reads an empty octet as 0, so the string always has four numbers, such as
        // 10.0.0.1.
        text = ip->text();
    }
    // The address string is only checked and stored; a refusal leaves the model's value unchanged.
    if (this->model()->validate_value(index, text, Qt::EditRole))
        model->setData(index, text, Qt::EditRole);
}

std::unique_ptr<ModelItemDelegate> make_item_delegate(CellEditor kind)
{
    // The returned delegate has no model yet; until set_model is called, its editors get no set-up
    // and, for addresses, no editor at all.
    switch (kind) {
    case CellEditor::name: return std::make_unique<EditNameItemDelegate>();
    case CellEditor::combo: return std::make_unique<QComboBoxItem>();
    case CellEditor::spin: return std::make_unique<QSpinboxItem>();
    case CellEditor::double_spin: return std::make_unique<QDoubleSpinboxItem>();
    case CellEditor::line: return std::make_unique<QLineEditItem>();
    case CellEditor::ip: return std::make_unique<QIPEditItem>();
    // none falls through to the null return, so a caller gets no delegate for an uneditable
    // column.
    case CellEditor::none: break;
    }
    return nullptr;
}
