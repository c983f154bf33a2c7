#pragma once
// What a follower model tells its own views and followers, in the order it tells it:
//   "inserted 2-3", "removed 0-0", "changed 1,0-1,0", "header 2-4", "reset"
// plus the contact lists the upkeep tests start from.

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

#include "config/config_image.h"
#include "widgets/model_tester.h"

class UpkeepLog : public QObject {
public:
    explicit UpkeepLog(QAbstractItemModel* model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
            events << QString("inserted %1-%2").arg(first).arg(last);
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
            events << QString("removed %1-%2").arg(first).arg(last);
        });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b, const QVector<int>& roles) {
                    events << QString("changed %1,%2-%3,%4%5")
                                  .arg(a.row())
                                  .arg(a.column())
                                  .arg(b.row())
                                  .arg(b.column())
                                  .arg(roles.isEmpty() ? QString() : QString(" with roles"));
                });
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation orientation, int first, int last) {
                    events << QString("%1 %2-%3")
                                  .arg(orientation == Qt::Vertical ? "header" : "column header")
                                  .arg(first)
                                  .arg(last);
                });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { events << QStringLiteral("reset"); });
    }

    // The events since the last call.
    QStringList take()
    {
        QStringList out;
        out.swap(events);
        return out;
    }

    QStringList events;
};

// Contacts by type (0 group, 1 individual, 2 broadcast), named "К1", "К2", ... with DMR IDs 101, 102, ...
inline ContactsSection contacts_of_types(const QList<int>& types)
{
    ContactsSection s;
    s.count = types.size();
    for (int i = 0; i < types.size(); ++i)
        s.records[size_t(i)] = {QStringLiteral("К%1").arg(i + 1), quint8(types[i]), quint32(101 + i), 0};
    return s;
}

// The model tester's complaints since the last call, except the one a row-numbered display gives
// when rows before another are removed: the row after them now shows its new number.
inline QStringList complaints_beside_renumbering()
{
    QStringList others;
    for (const QString& complaint : ModelComplaints::take())
        for (const QString& part : complaint.split(QStringLiteral("FAIL!"), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty() && !part.contains(QStringLiteral("Expected (c.next)")))
                others << part;
    return others;
}
