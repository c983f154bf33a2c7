/*
 * Implements the shared half of the detail editors. Static accessor pairs move a QVariant between
 * one widget kind and a model column, and typed factories pack each pair with its widget into a
 * binding entry. Form helpers build named labels, press rows and the Apply row inside the box.
 * Public slots pass selection, data changes and resets on to the virtual show_row, follow_change
 * and after_reset, which ModelEditor overrides. relink_editor_model moves these slot links from
 * one model to the next.
 */
#include "editors/detail_editor.h"

#include "widgets/elided_combo.h"
#include "widgets/q_interval_time.h"

DetailEditor::DetailEditor(QWidget* message_parent, QGroupBox* box, int column_count, Kind kind)
    : message_parent_(message_parent), box_(box), kind_(kind)
{
    // The table is indexed by model column, so its size must match the model's column count;
    // set_entry_enabled returns early for columns outside it.
    bindings.resize(column_count);
}

void DetailEditor::set_line_edit_from_variant(QWidget* widget, const QVariant& value)
{
    // qobject_cast gives null for a null widget or one of another kind, so a mismatched binding
    // leaves the widget untouched.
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
    // The value is an item position, not item text; a value that does not convert gives 0 and so
    // selects the first item.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(value.toInt());
}

QVariant DetailEditor::variant_from_combo(QWidget* widget)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    // The stored value is the position, and -1 when the combo has no current item, so the column
    // must hold positions.
    return combo ? QVariant(combo->currentIndex()) : QVariant();
}

void DetailEditor::set_spin_from_variant(QWidget* widget, const QVariant& value)
{
    // setValue clamps to the spin box's range, so an out-of-range value shows as the nearest bound
    // and reads back clamped.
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

void DetailEditor::set_by_widget_kind(QWidget* widget, const QVariant& value)
{
    // A null widget, or one of none of these four kinds, is left unchanged.
    if (qobject_cast<QComboBox*>(widget))
        set_combo_from_variant(widget, value);
    else if (qobject_cast<QLineEdit*>(widget))
        set_line_edit_from_variant(widget, value);
    else if (qobject_cast<QSpinBox*>(widget))
        set_spin_from_variant(widget, value);
    else if (qobject_cast<QDoubleSpinBox*>(widget))
        set_double_spin_from_variant(widget, value);
}

QVariant DetailEditor::variant_by_widget_kind(QWidget* widget)
{
    if (qobject_cast<QComboBox*>(widget))
        return variant_from_combo(widget);
    if (qobject_cast<QLineEdit*>(widget))
        return variant_from_line_edit(widget);
    if (qobject_cast<QSpinBox*>(widget))
        return variant_from_spin(widget);
    if (qobject_cast<QDoubleSpinBox*>(widget))
        return variant_from_double_spin(widget);
    // Any other kind gives an invalid QVariant, which store_entries still writes into the copy
    // when entries go by widget kind.
    return QVariant();
}

namespace {

// Only plain function pointers fit, so the accessors must be static; the entry's other members
// stay as ColumnBinding initialises them.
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

// Each typed factory pairs the widget with its own kind's accessors, so the casts inside them
// succeed for any non-null widget.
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

QLabel* DetailEditor::add_form_label(QBoxLayout* layout, const char* object_name, const QString& text)
{
    QLabel* label = add_form_widget<QLabel>(layout, object_name);
    label->setText(text);
    return label;
}

QLabel* DetailEditor::make_named_label(QWidget* parent, const QString& text, const QString& object_name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(object_name);
    return label;
}

void DetailEditor::add_press_rows(QGridLayout* grid, QWidget* box, const QString& stem, const QStringList& labels,
                                  int first_short_column, int press_columns, const QFont& label_font,
                                  const std::function<QComboBox*(int column)>& make_combo)
{
    // The headers take row 0 over grid columns 1 and 2; column 0 of that row stays empty above the
    // row labels.
    QLabel* short_header = make_named_label(box, QStringLiteral("Короткое нажатие"), stem + QStringLiteral("ShortHeader"));
    QLabel* long_header = make_named_label(box, QStringLiteral("Длинное нажатие"), stem + QStringLiteral("LongHeader"));
    for (QLabel* header : {short_header, long_header}) {
        header->setMaximumHeight(20);
        header->setFont(label_font);
    }
    grid->addWidget(short_header, 0, 1);
    grid->addWidget(long_header, 0, 2);
    // Example: first_short_column 10, press_columns 4 and i = 1 give model columns 11 (short) and
    // 15 (long), in grid row 2, columns 1 and 2, beside the label named stem + "Label2".
    for (int i = 0; i < labels.size(); ++i) {
        QLabel* label = make_named_label(box, labels[i], stem + QStringLiteral("Label%1").arg(i + 1));
        label->setFont(label_font);
        grid->addWidget(label, i + 1, 0);
        for (int press = 0; press < 2; ++press) {
            QComboBox* combo = make_combo(first_short_column + press * press_columns + i);
            // Functions that name contacts can be longer than the form's room.
            let_combo_elide(combo);
            grid->addWidget(combo, i + 1, 1 + press);
        }
    }
}

QPushButton* DetailEditor::add_apply_row(QBoxLayout* layout, const char* object_name)
{
    // The stretch pushes the button to the right edge; addLayout makes the caller's layout own the
    // row.
    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* button = new QPushButton(QStringLiteral("Применить"), box_);
    button->setObjectName(QLatin1String(object_name));
    row->addWidget(button);
    layout->addLayout(row);
    return button;
}

// -1 is passed on as well; ModelEditor treats it as emptying the form.
void DetailEditor::selection_table_row(int index)
{
    show_row(index);
}

// Roles are ignored, so every change in the range is handled as a value change of those columns.
void DetailEditor::data_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QVector<int>&)
{
    follow_change(topLeft, bottomRight);
}

// Forwards with an empty role list, so both connection signatures end in follow_change.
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
    // Out-of-range columns are ignored, so callers need not check them first.
    if (column < 0 || column >= bindings.size())
        return;
    const ColumnBinding& entry = bindings[column];
    // Companion and alternative are optional and skipped when absent; the interval input has its
    // own type and is enabled apart from them.
    for (QWidget* w : {entry.widget, entry.companion, entry.alternative})
        if (w)
            w->setEnabled(enabled);
    if (entry.interval)
        entry.interval->setEnabled(enabled);
}

void relink_editor_model(QObject* editor, QObject* previous, QObject* next, const char* destroy_slot,
                         const SignalSlots& model_signals)
{
    // The shared links come first: destroyed to the editor's own slot, dataChanged to the
    // three-argument data_change, modelReset to reset_state.
    SignalSlots links = {{SIGNAL(destroyed()), destroy_slot},
                         {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                          SLOT(data_change(QModelIndex, QModelIndex, QVector<int>))},
                         {SIGNAL(modelReset()), SLOT(reset_state())}};
    // Model-specific pairs are appended, so they move in the same pass.
    links += model_signals;
    move_signal_links(editor, previous, next, links);
}
