#pragma once
// Choice lists that name the rows of another model by number: "Откл." then "1" .. "n" (a one-touch
// action's text message, a digital channel's polled receive group, the Tier III incoming group),
// and the 8-bit row references (255 for none) picked from them. The numbers are positional: rows
// inserted or removed anywhere add or take numbers at the end, and the stored references move with
// their rows.

#include <QStringList>

namespace numbered_choices {

constexpr quint8 none = 255;

// "Откл." and the numbers 1 .. count.
QStringList make(int count);

// The list position of a reference: row r is entry r + 1; none, and a row the list does not hold,
// are entry 0 ("Откл.").
int position_of(quint8 ref, const QStringList& numbers);
// The reference a list position stands for: none for 0.
constexpr quint8 reference_at(quint8 position)
{
    return position == 0 ? none : quint8(position - 1);
}
// A reference to a row the list does not hold becomes none.
void normalize(quint8& ref, const QStringList& numbers);

// Rows start..end were inserted into the numbered model: their numbers are appended. True when they
// came before the end of the list (references from start on must move up); nothing for an empty or
// negative range.
bool insert(QStringList& numbers, int start, int end);
// The last listed row of a removal of rows start..end, or -1 when it removes none of them.
int last_listed(const QStringList& numbers, int start, int end);
// Rows start..end were removed: one number per listed row removed goes off the end. The last
// listed row removed, or -1 (nothing changed).
int remove(QStringList& numbers, int start, int end);

// A reference after rows start..end were inserted (from start on it moves up; a row past the byte
// becomes none) or removed (one in the range becomes none, a later one moves down). None stays
// none. True when it changed.
bool shift_on_insert(quint8& ref, int start, int end);
bool shift_on_remove(quint8& ref, int start, int end);

} // namespace numbered_choices
