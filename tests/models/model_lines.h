#pragma once
// A model's first column, row by row: the lines a list view of it shows.

#include <QAbstractItemModel>
#include <QStringList>

inline QStringList lines_of(const QAbstractItemModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, 0).data().toString();
    return out;
}

inline QStringList lines_of(const QAbstractItemModel* m)
{
    return lines_of(*m);
}
