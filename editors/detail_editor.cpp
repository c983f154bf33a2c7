#include "editors/detail_editor.h"

DetailEditor::DetailEditor(QWidget* message_parent, QGroupBox* box, int column_count, Kind kind)
    : message_parent_(message_parent), box_(box), kind_(kind)
{
    bindings.resize(column_count);
}

void DetailEditor::set_line_edit_from_variant(QWidget* widget, const QVariant& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value.toString());
}

QVariant DetailEditor::variant_from_line_edit(QWidget* widget)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    return edit ? QVariant(edit->text()) : QVariant();
}

void DetailEditor::set_combo_from_variant(QWidget* widget, const QVariant& value)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(value.toInt());
}

QVariant DetailEditor::variant_from_combo(QWidget* widget)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    return combo ? QVariant(combo->currentIndex()) : QVariant();
}

void DetailEditor::set_spin_from_variant(QWidget* widget, const QVariant& value)
{
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        spin->setValue(value.toInt());
}

QVariant DetailEditor::variant_from_spin(QWidget* widget)
{
    auto* spin = qobject_cast<QSpinBox*>(widget);
    return spin ? QVariant(spin->value()) : QVariant();
}

void DetailEditor::set_double_spin_from_variant(QWidget* widget, const QVariant& value)
{
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget))
        spin->setValue(value.toDouble());
}

QVariant DetailEditor::variant_from_double_spin(QWidget* widget)
{
    auto* spin = qobject_cast<QDoubleSpinBox*>(widget);
    return spin ? QVariant(spin->value()) : QVariant();
}

namespace {

ColumnBinding make_binding(QWidget* widget, void (*set)(QWidget*, const QVariant&),
                           QVariant (*get)(QWidget*))
{
    ColumnBinding b;
    b.set_value = set;
    b.get_value = get;
    b.widget = widget;
    return b;
}

} // namespace

ColumnBinding DetailEditor::line_edit_binding(QLineEdit* widget)
{
    return make_binding(widget, &set_line_edit_from_variant, &variant_from_line_edit);
}

ColumnBinding DetailEditor::combo_binding(QComboBox* widget)
{
    return make_binding(widget, &set_combo_from_variant, &variant_from_combo);
}

ColumnBinding DetailEditor::spin_binding(QSpinBox* widget)
{
    return make_binding(widget, &set_spin_from_variant, &variant_from_spin);
}

ColumnBinding DetailEditor::double_spin_binding(QDoubleSpinBox* widget)
{
    return make_binding(widget, &set_double_spin_from_variant, &variant_from_double_spin);
}

void DetailEditor::selection_table_row(int index)
{
    show_row(index);
}

void DetailEditor::data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QVector<int>&)
{
    follow_change(topLeft, bottomRight);
}

void DetailEditor::data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    data_change(topLeft, bottomRight, QVector<int>());
}

void DetailEditor::reset_state()
{
    after_reset();
}

void DetailEditor::set_entry_enabled(int column, bool enabled)
{
    if (column < 0 || column >= bindings.size())
        return;
    const ColumnBinding& entry = bindings[column];
    for (QWidget* w : {entry.widget, entry.companion, entry.alternative})
        if (w)
            w->setEnabled(enabled);
}
