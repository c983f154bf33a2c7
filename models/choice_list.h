#pragma once
// Choice lists of the parameter models' button columns: each entry pairs the text a combo box shows
// with the TypedReference a record stores when the entry is picked. Records keep the reference, not
// the list position, so a stored function stays with its call signal or contact while the lists
// are rebuilt around it; the helpers here convert between the two and move stored references when
// rows of the model they point into are inserted or removed.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "config/typed_reference.h"
#include "widgets/column_table.h"

class QComboBox;
class QModelIndex;
class QObject;

struct ChoiceEntry {
    QString name;
    TypedReference reference = 0;
};

using ChoiceEntries = std::vector<ChoiceEntry>;

// "Откл." (reference 0) first, the others by name (UTF-16 code units, case-sensitive, not
// locale-aware); entries with reference 0 are equivalent.
bool choice_entry_less(const ChoiceEntry& a, const ChoiceEntry& b);

namespace choice_list {

void sort(ChoiceEntries& entries);

// The reference of the entry at `position`; 0 past the end.
TypedReference reference_at(const ChoiceEntries& entries, quint16 position);
// The position of the first entry holding `reference`; 0 when none does.
int position_of(const ChoiceEntries& entries, TypedReference reference);
// The name of that entry; the first entry's name ("Откл.") when none holds it.
QString name_of(const ChoiceEntries& entries, TypedReference reference);

// The names of the entries in list order.
void rebuild_names(const ChoiceEntries& entries, QStringList& names);
// Appends the names after the combo's existing items.
void append_to_combo(const QStringList& names, QComboBox* combo);

// Upkeep of stored references of the given kinds after rows start..end were inserted into the model
// they point into: rows from start on move up by the number inserted.
void shift_on_insert(TypedReference* first, TypedReference* last, std::initializer_list<ReferenceKind> kinds,
                     int start, int end);
// After rows first_row..last_row were removed: references to them become 0, later rows move down.
void shift_on_remove(TypedReference* first, TypedReference* last, std::initializer_list<ReferenceKind> kinds,
                     int first_row, int last_row);

// A button column of a record: the reference (r.*codes)[element], shown as the name at its position
// in the column's choice list, which the record gives through action_position, action_name and
// action_reference_at (column); `names` are the items of the column's combo box. A reference the
// list does not offer becomes that of its first entry, "Откл.", when clamped.
template <class R, size_t N>
ColumnSpec<R> action_column(int column, std::array<TypedReference, N> R::*codes, size_t element,
                            typename ColumnSpec<R>::ChoiceList names)
{
    ColumnSpec<R> c;
    c.editor = CellEditor::combo;
    c.raw = [column](const R& r) { return r.action_position(column); };
    c.text = [column](const R& r) { return r.action_name(column); };
    c.store = [=](R& r, const QVariant& v) {
        (r.*codes)[element] = r.action_reference_at(column, quint16(v.toInt()));
    };
    c.copy = [=](R& r, const R& other) { (r.*codes)[element] = (other.*codes)[element]; };
    c.clamp = [=](R& r) {
        (r.*codes)[element] = r.action_reference_at(column, quint16(r.action_position(column).toInt()));
    };
    c.choices = std::move(names);
    return c;
}

// Label caches: the list labels of a followed model's rows, in row order, that the lists are built
// from. The model is read through its item data only; an object that is no item model has no rows
// and gives empty labels.
using Labels = std::vector<QString>;

// The labels of every row of the model (none without one).
Labels labels_of(const QObject* model);

// Upkeep after the model announced rows start..end inserted, removed or changed. Each does nothing
// (false, or -1) without a model or when the rows leave the cache as it is: an empty or negative
// range, a removal starting past the cache, a change starting past it or not at the name column.
// Otherwise `before` runs first, while the lists still hold the old entries, then the cache follows.
bool insert_labels(Labels& labels, const QObject* model, int start, int end, const std::function<void()>& before);
// The last cached row removed, or -1.
int remove_labels(Labels& labels, const QObject* model, int start, int end, const std::function<void()>& before);
bool change_labels(Labels& labels, const QObject* model, const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const std::function<void()>& before);

} // namespace choice_list
