#pragma once
// Choice lists of the parameter models' button columns: each entry pairs the text a combo box shows
// with the TypedReference a record stores when the entry is picked. Records keep the reference, not
// the list position, so a stored function stays with its call signal or contact while the lists
// are rebuilt around it; the helpers here convert between the two and move stored references when
// rows of the model they point into are inserted or removed.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

#include "config/typed_reference.h"

class QComboBox;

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

// A link to a followed model: the signals of the followed model and the follower's slots they go to.
using FollowedSignals = std::vector<std::pair<const char*, const char*>>;
// Follows `next` instead of `stored`: nothing when they are the same; otherwise the stored model's
// signals are disconnected, `next` is stored and, when it is not null, its signals connected.
void relink(QObject* follower, QPointer<QObject>& stored, QObject* next, const FollowedSignals& links);

} // namespace choice_list
