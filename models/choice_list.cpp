#include "models/choice_list.h"

#include <QComboBox>

#include <algorithm>

bool choice_entry_less(const ChoiceEntry& a, const ChoiceEntry& b)
{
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
    return position < entries.size() ? entries[position].reference : TypedReference(0);
}

int position_of(const ChoiceEntries& entries, TypedReference reference)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].reference == reference)
            return int(i);
    return 0;
}

QString name_of(const ChoiceEntries& entries, TypedReference reference)
{
    if (entries.empty())
        return QString();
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

bool of_kind(TypedReference code, std::initializer_list<ReferenceKind> kinds)
{
    return code != 0 && std::find(kinds.begin(), kinds.end(), reference_kind(code)) != kinds.end();
}

} // namespace

void shift_on_insert(TypedReference* first, TypedReference* last, std::initializer_list<ReferenceKind> kinds,
                     int start, int end)
{
    const int n = end - start + 1;
    if (n <= 0)
        return;
    for (TypedReference* code = first; code != last; ++code) {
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
        if (row >= first_row && row <= last_row)
            *code = 0;
        else if (row > last_row)
            *code = make_reference(reference_kind(*code), quint8(row - n));
    }
}

void relink(QObject* follower, QPointer<QObject>& stored, QObject* next, const FollowedSignals& links)
{
    if (next == stored)
        return;
    if (stored)
        for (const auto& link : links)
            QObject::disconnect(stored, link.first, follower, link.second);
    stored = next;
    if (stored)
        for (const auto& link : links)
            QObject::connect(stored, link.first, follower, link.second);
}

} // namespace choice_list
