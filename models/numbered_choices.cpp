/*
 * Builds the lists of "Откл." followed by numbers, and moves 8-bit references when the numbered
 * rows change. List position 0 is "Откл." and position p names row p - 1, so a list of n + 1
 * entries holds rows 0..n-1. References use 255 for none.
 */
#include "models/numbered_choices.h"

#include <algorithm>

namespace numbered_choices {

QStringList make(int count)
{
    QStringList numbers;
    // A zero or negative count yields only "Откл.".
    numbers.reserve(std::max(count, 0) + 1);
    numbers << QStringLiteral("Откл.");
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    return numbers;
}

int position_of(quint8 ref, const QStringList& numbers)
{
    if (ref == none)
        return 0;
    // With "Откл.", 1, 2, 3 (size 4), row 2 is position 3, and row 3, which is not held, falls to
    // 0.
    return ref + 1 < numbers.size() ? ref + 1 : 0;
}

void normalize(quint8& ref, const QStringList& numbers)
{
    if (ref != none && position_of(ref, numbers) == 0)
        ref = none;
}

bool insert(QStringList& numbers, int start, int end)
{
    if (start < 0 || end < start)
        return false;
    // Start must lie before the listed count: with 3 numbers, start 1 is before the end and start
    // 3 is not.
    const bool before_listed = start + 1 < numbers.size();
    const int size = numbers.size();
    for (int k = 0; k < end - start + 1; ++k)
        numbers.append(QString::number(size + k));
    return before_listed;
}

int last_listed(const QStringList& numbers, int start, int end)
{
    const int listed = numbers.size() - 1;
    if (listed <= 0 || start < 0 || end < start || start >= listed)
        return -1;
    // With 5 numbers, removing rows 3..9 ends at row 4; removing from row 5 on lists nothing and
    // gives -1.
    return std::min(end, listed - 1);
}

int remove(QStringList& numbers, int start, int end)
{
    const int last = last_listed(numbers, start, end);
    if (last >= 0)
        numbers.erase(numbers.end() - (last - start + 1), numbers.end());
    return last;
}

bool shift_on_insert(quint8& ref, int start, int end)
{
    const int count = end - start + 1;
    if (ref == none || count <= 0 || ref < start)
        return false;
    const quint8 was = ref;
    // The result is capped at none: ref 250 with 10 rows inserted becomes 255.
    ref = quint8(std::min(ref + count, int(none)));
    return ref != was;
}

bool shift_on_remove(quint8& ref, int start, int end)
{
    const int count = end - start + 1;
    if (ref == none || count <= 0 || ref < start)
        return false;
    // Removing rows 2..4 makes ref 3 none and moves ref 6 to 3; any ref from start on counts as
    // changed.
    ref = ref <= end ? none : quint8(ref - count);
    return true;
}

} // namespace numbered_choices
