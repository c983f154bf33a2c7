#pragma once
// What a follower model tells its own views and followers, in the order it tells it:
//   "inserted 2-3", "removed 0-0", "changed 1,0-1,0", "header 2-4", "reset"
// what a one-record model tells its form editor while a choice list changes, and the contact and
// receive-group lists the upkeep tests start from.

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

// What a one-record model tells its form editor around a choice list change, in the order it leaves
// the model: "pre c" for the model's pre-change signal with column c, "data c" for a dataChanged of
// one cell of column c ("data a-b" for a wider range).
class ChoiceListLog {
public:
    template <class Model>
    ChoiceListLog(Model* model, void (Model::*pre_changed)(int))
    {
        QObject::connect(model, pre_changed, &context_, [this](int c) { events << QStringLiteral("pre %1").arg(c); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context_,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             events << (a == b ? QStringLiteral("data %1").arg(a.column())
                                               : QStringLiteral("data %1-%2").arg(a.column()).arg(b.column()));
                         });
    }

    QStringList events;

private:
    QObject context_;
};

// "kind first" .. "kind last", the entries of ChoiceListLog for a run of columns.
inline QStringList column_run(const QString& kind, int first, int last)
{
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << QStringLiteral("%1 %2").arg(kind).arg(c);
    return out;
}

// Receive groups with the given members (contact rows), one list per group.
inline ReceivGroupsSection groups_of_members(const QList<QList<int>>& groups)
{
    ReceivGroupsSection s;
    s.count = groups.size();
    for (int i = 0; i < groups.size(); ++i) {
        s.records[size_t(i)].member_count = groups[i].size();
        for (int k = 0; k < groups[i].size(); ++k)
            s.records[size_t(i)].members[size_t(k)] = quint8(groups[i][k]);
    }
    return s;
}

// n groups, each holding the first contact alone.
inline ReceivGroupsSection groups_of_first_contact(int n)
{
    QList<QList<int>> groups;
    for (int i = 0; i < n; ++i)
        groups.append(QList<int>{0});
    return groups_of_members(groups);
}

// Group contacts named as given, with DMR IDs 100, 101, ...
inline ContactsSection group_contacts_named(const QStringList& names)
{
    ContactsSection s;
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i)
        s.records[size_t(i)] = {names[i], 0, quint32(100 + i), 0};
    return s;
}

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
