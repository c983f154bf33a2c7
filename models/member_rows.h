#pragma once
// The member lists of the receive groups and the scan groups: 0-based rows of another model (the
// contacts, the analog or digital channels), in the order they were added, each at most once.
// What both group models do with such a list lives here: the member roles of set_column, the
// check before a member is added or removed, and the upkeep after rows of the followed model were
// removed.

#include <QString>
#include <QVariant>

#include <vector>

class QWidget;

// Travels in raw_value_role of the group's member column.
using MemberRows = std::vector<quint8>;

namespace member_rows {

// A member's row as the member roles carry it: its low byte.
inline quint8 row_of(const QVariant& value)
{
    return quint8(value.toInt());
}

bool contains(const MemberRows& rows, quint8 row);

// set_column of the member column: add_member_role appends the row, remove_member_role erases its
// first occurrence (false when it is not a member); other roles false. Nothing is checked here.
bool change(MemberRows& rows, const QVariant& value, int role);

// What validate_value answers for a member role, and the warnings it shows (owner parents them).
struct Rules {
    int limit = 0;              // members a group holds at most
    QString duplicate_title;    // the row is already a member
    QString duplicate_text;
    QString full_text;          // the group is full (title "Ошибка")
};
// add_member_role: a member twice is refused first, then a member past the limit; remove_member_role:
// true for a member, quietly false otherwise; any other role false.
bool accept_change(const MemberRows& rows, const QVariant& value, int role, const Rules& rules, QWidget* owner);

// Rows start..end of the followed model were removed: their members leave, later members move down
// by the number removed, the order stays. True when the list changed.
bool follow_removal(MemberRows& rows, int start, int end);

} // namespace member_rows
