/*
 * Shared helpers for choice lists of typed references. Entries are sorted with the empty reference
 * first and then by name, and positions are mapped to references and back. Reference arrays are
 * kept pointing at the same rows when rows of a linked model are inserted or removed. A cache of
 * row labels follows a model's inserts, removals and changes, and each update calls a
 * caller-supplied hook before the cache is touched.
 */
#include "models/choice_list.h"

#include <QAbstractItemModel>
#include <QComboBox>

#include <algorithm>

#include "widgets/my_base_abstract_model.h"

bool choice_entry_less(const ChoiceEntry& a, const ChoiceEntry& b)
{
    // Reference 0 sorts before every nonzero reference. Two zeros compare as equal both ways,
    // which keeps std::sort's strict ordering.
    if (a.reference == 0 || b.reference == 0)
        return a.reference == 0 && b.reference != 0;
    return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
}

namespace choice_list {

void sort(ChoiceEntries& entries)
{
    std::sort(entries.begin(), entries.end(), choice_entry_less);
}

TypedReference reference_at(const ChoiceEntries& entries, quint16 position)
{
    // A position past the end yields reference 0.
    return position < entries.size() ? entries[position].reference : TypedReference(0);
}

int position_of(const ChoiceEntries& entries, TypedReference reference)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].reference == reference)
            return int(i);
    // An unknown reference maps to position 0, which after sorting is the empty entry when the
    // list has one.
    return 0;
}

QString name_of(const ChoiceEntries& entries, TypedReference reference)
{
    if (entries.empty())
        return QString();
    // An empty list is checked first, so the position-0 fallback never indexes an empty vector.
    return entries[size_t(position_of(entries, reference))].name;
}

void rebuild_names(const ChoiceEntries& entries, QStringList& names)
{
    names.clear();
    names.reserve(int(entries.size()));
    for (const ChoiceEntry& e : entries)
        names.append(e.name);
}

void append_to_combo(const QStringList& names, QComboBox* combo)
{
    if (combo)
        combo->insertItems(combo->count(), names);
}

namespace {

QString label_of(const QObject* model, int row)
{
    auto* m = qobject_cast<const QAbstractItemModel*>(model);
    return m ? list_label_of(*m, row) : QString();
}

bool of_kind(TypedReference code, std::initializer_list<ReferenceKind> kinds)
{
    return code != 0 && std::find(kinds.begin(), kinds.end(), reference_kind(code)) != kinds.end();
}

} // namespace

void shift_on_insert(TypedReference* first, TypedReference* last, std::initializer_list<ReferenceKind> kinds,
                     int start, int end)
{
    // Inserting rows 2..4 gives n = 3: a reference to row 5 becomes row 8, and references below
    // row 2 stay unchanged.
    const int n = end - start + 1;
    if (n <= 0)
        return;
    for (TypedReference* code = first; code != last; ++code) {
        // Zero codes and codes of other kinds are left untouched.
        if (!of_kind(*code, kinds) || reference_row(*code) < start)
            continue;
        const int row = reference_row(*code) + n;
        // A row past the byte names nothing the linked models can hold.
        *code = row <= 0xFF ? make_reference(reference_kind(*code), quint8(row)) : TypedReference(0);
    }
}

void shift_on_remove(TypedReference* first, TypedReference* last, std::initializer_list<ReferenceKind> kinds,
                     int first_row, int last_row)
{
    const int n = last_row - first_row + 1;
    if (n <= 0)
        return;
    for (TypedReference* code = first; code != last; ++code) {
        if (!of_kind(*code, kinds))
            continue;
        const int row = reference_row(*code);
        // Removing rows 3..4 clears references to row 3 or 4 and moves a reference to row 7 down
        // to row 5.
        if (row >= first_row && row <= last_row)
            *code = 0;
        else if (row > last_row)
            *code = make_reference(reference_kind(*code), quint8(row - n));
    }
}

Labels labels_of(const QObject* model)
{
    Labels labels;
    if (auto* m = qobject_cast<const QAbstractItemModel*>(model))
        for (int r = 0; r < m->rowCount(QModelIndex()); ++r)
            labels.push_back(list_label_of(*m, r));
    return labels;
}

bool insert_labels(Labels& labels, const QObject* model, int start, int end, const std::function<void()>& before)
{
    if (!model || end < start || start < 0)
        return false;
    // The hook runs only after the arguments pass their checks, and always before the cache
    // changes.
    before();
    // Rows are only added after the last one, so this is the cache's end; taking the labels in at
    // their rows' place keeps the cache in row order all the same.
    auto at = labels.begin() + std::min<ptrdiff_t>(start, ptrdiff_t(labels.size()));
    for (int row = start; row <= end; ++row)
        at = labels.insert(at, label_of(model, row)) + 1;
    return true;
}

int remove_labels(Labels& labels, const QObject* model, int start, int end, const std::function<void()>& before)
{
    const int m = int(labels.size());
    if (!model || m == 0 || end < start || start < 0 || start >= m)
        return -1;
    before();
    // The end is clamped to the last cached label, and that clamped row is returned; -1 means
    // nothing was removed.
    const int last = std::min(end, m - 1);
    labels.erase(labels.begin() + start, labels.begin() + last + 1);
    return last;
}

bool change_labels(Labels& labels, const QObject* model, const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const std::function<void()>& before)
{
    const int m = int(labels.size());
    // Only the name (column 0) appears in the labels.
    if (m == 0 || !model || !topLeft.isValid() || !bottomRight.isValid() || topLeft.row() >= m ||
        topLeft.column() != 0)
        return false;
    before();
    // Rows past the cache's end are ignored.
    const int last = std::min(m - 1, bottomRight.row());
    for (int row = topLeft.row(); row <= last; ++row)
        labels[size_t(row)] = label_of(model, row);
    return true;
}

} // namespace choice_list
