/*
 * Carries out the member-list rules shared by the group models: a plain append or erase for the
 * member roles, the check that guards those changes, and renumbering after rows of the followed
 * model are removed. Each list holds its rows as single bytes.
 */
#include "models/member_rows.h"

#include <algorithm>

#include "widgets/messages/message_box.h"
#include "widgets/my_base_abstract_model.h"

namespace member_rows {

bool contains(const MemberRows& rows, quint8 row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

bool change(MemberRows& rows, const QVariant& value, int role)
{
    const quint8 row = row_of(value);
    if (role == add_member_role) {
        // No duplicate or limit test here: a caller that skips accept_change can add the same row
        // twice.
        rows.push_back(row);
        return true;
    }
    if (role == remove_member_role) {
        const auto it = std::find(rows.begin(), rows.end(), row);
        if (it == rows.end())
            return false;
        rows.erase(it);
        return true;
    }
    return false;
}

bool accept_change(const MemberRows& rows, const QVariant& value, int role, const Rules& rules, QWidget* owner)
{
    const quint8 row = row_of(value);
    if (role == add_member_role) {
        // A full group asked for one of its own members hears about the duplicate.
        if (contains(rows, row)) {
            show_warning(owner, rules.duplicate_title, rules.duplicate_text);
            return false;
        }
        // With a limit of 16, a group that already has 16 members refuses the next one.
        if (int(rows.size()) >= rules.limit) {
            show_warning(owner, QStringLiteral("Ошибка"), rules.full_text);
            return false;
        }
        return true;
    }
    if (role == remove_member_role)
        return contains(rows, row);
    return false;
}

bool follow_removal(MemberRows& rows, int start, int end)
{
    if (start < 0 || end < start)
        return false;
    // For example, members {1, 4, 6} after rows 3..4 are removed: 4 leaves, 6 moves down by 2 to 4
    // and 1 stays, giving {1, 4}.
    const int removed = end - start + 1;
    bool changed = false;
    MemberRows kept;
    kept.reserve(rows.size());
    for (const quint8 m : rows) {
        if (m >= start && m <= end) {
            changed = true;
        } else if (m > end) {
            kept.push_back(quint8(m - removed));
            changed = true;
        } else {
            kept.push_back(m);
        }
    }
    // When every member lies before start, the list is left untouched and false is returned.
    if (changed)
        rows.swap(kept);
    return changed;
}

} // namespace member_rows
