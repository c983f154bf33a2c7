/*
 * Builds the position detail form: a type combo, a channel combo listing the choices of that type,
 * and "Применить". bind_editor_form binds both combos, gives each its refill_items number,
 * prepares them from the prototype row and starts with no row shown. Picking a type changes the
 * current row at once and shows both entries again. "Применить" stores the row through
 * apply_current_row. When the table changes the shown row's type, the type and the index are
 * copied together.
 */
#include "editors/current_position.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>

#include "widgets/wheel_guard.h"

namespace {
// Column 0 holds the type. Column 1 holds the index into that type's choice list.
constexpr int type_column = 0;
constexpr int index_column = 1;
} // namespace

_CurrentPosition::_CurrentPosition(QWidget* message_parent, QGroupBox* box)
    : ModelEditor(message_parent, box, 2, Kind::list, SLOT(destroy_model_position()))
{
    auto* layout = new QGridLayout(box);
    layout->setObjectName(QStringLiteral("gridLayoutPosition"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    labelTypePosition = new QLabel(QStringLiteral("Режим:"), box);
    labelTypePosition->setObjectName(QStringLiteral("labelTypePosition"));
    layout->addWidget(labelTypePosition, 1, 0);
    comboTypePosition = new QComboBox(box);
    comboTypePosition->setObjectName(QStringLiteral("comboTypePosition"));
    layout->addWidget(comboTypePosition, 2, 0);
    labelChannelPosition = new QLabel(QStringLiteral("Канал:"), box);
    labelChannelPosition->setObjectName(QStringLiteral("labelChannelPosition"));
    layout->addWidget(labelChannelPosition, 4, 0);
    comboChannelPosition = new QComboBox(box);
    comboChannelPosition->setObjectName(QStringLiteral("comboChannelPosition"));
    comboChannelPosition->setEditable(false);
    layout->addWidget(comboChannelPosition, 5, 0);
    for (QComboBox* combo : {comboTypePosition, comboChannelPosition})
        combo->setEnabled(false);

    auto* apply_row = new QHBoxLayout();
    apply_row->setObjectName(QStringLiteral("horizontalLayoutPositionApply"));
    apply_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnSetValuesPositions = new QPushButton(QStringLiteral("Применить"), box);
    btnSetValuesPositions->setObjectName(QStringLiteral("btnSetValuesPositions"));
    btnSetValuesPositions->setEnabled(false);
    apply_row->addWidget(btnSetValuesPositions);
    layout->addLayout(apply_row, 6, 0);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    keep_wheel_from_values(box);

    // The entries hold only their combo boxes: shown and read by current index.
    set_entries_by_widget_kind(true);
    // activated(): the user's choices only, never the editor's own setting of the index.
    connect(comboTypePosition, SIGNAL(activated(int)), this, SLOT(on_comboTypePosition_currentIndexChanged(int)));
    connect(btnSetValuesPositions, SIGNAL(clicked()), this, SLOT(on_btnSetValuesPositions_clicked()));
}

void _CurrentPosition::destroy_model_position()
{
    forget_model();
}

void _CurrentPosition::on_comboTypePosition_currentIndexChanged(int index)
{
    // Nothing happens when no row is shown, or when the combo reports -1 (no item).
    if (!showing_row() || index < 0)
        return;
    // When set_type returns false, the row and both combos are left as they were.
    if (!current_row()->set_type(quint8(index)))
        return;
    // The channel combo now lists the choices of the new type, at "Откл.".
    show_entry(type_column);
    // The index is shown after the type, once the row already holds the new type.
    show_entry(index_column);
}

void _CurrentPosition::on_btnSetValuesPositions_clicked()
{
    // Only this button writes the edited row back to the model.
    apply_current_row();
}

void _CurrentPosition::apply_changed_column(const PositionRow& source, int column)
{
    if (column == type_column) {
        // A new type in the table has reset the index with it.
        current_row()->copy_column(source, type_column);
        // Copying the index with the type keeps the pair consistent. A type copied alone would
        // leave an index taken from the old type's list.
        current_row()->copy_column(source, index_column);
        show_entry(type_column);
        show_entry(index_column);
        return;
    }
    // Every other column follows the base editor's handling.
    ModelEditor::apply_changed_column(source, column);
}

void _PositionModel::bind_editor_form(QSharedPointer<_CurrentPosition>& editor)
{
    if (!editor)
        return;
    editor->set_model(this);
    editor->bindings[type_column].widget = editor->comboTypePosition;
    // The type combo gets refill number 0 and the channel combo gets 1, because the channel
    // combo's items depend on the row.
    editor->bindings[type_column].refill_items = 0;
    editor->bindings[index_column].widget = editor->comboChannelPosition;
    editor->bindings[index_column].refill_items = 1;
    const RowPtr prototype = prototype_row();
    prototype->setup_combo_editor(type_column, editor->comboTypePosition);
    prototype->setup_combo_editor(index_column, editor->comboChannelPosition);
    // The form starts empty until a row is shown.
    editor->clear_current_row();
}
