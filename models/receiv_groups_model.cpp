/*
 * Holds the receive groups as rows, each an ordered list of contact rows, and shows each group as
 * one read-only text cell built from its row number and member count. Members change only through
 * setData with the two member roles, after validate_value has checked them against the group's
 * current list. Each accepted change is announced on the group's cell. The groups follow the
 * contacts model's removal and data-change signals, and load_from_image and save_to_image copy the
 * lists to and from the image records, held to the record's capacity.
 */
#include "models/receiv_groups_model.h"

#include <QAbstractItemView>

#include <algorithm>

const ColumnTable<ReceivGroupRow>& ReceivGroupRow::columns()
{
    using R = ReceivGroupRow;
    // Not edited in place, widths not remembered: no header, no delegate, no width key.
    static const ColumnTable<R> table = {
        field_column(QString(), QByteArray(), 100, &R::members).aligned(text_column_alignment).not_editable(),
    };
    return table;
}

// The row does not store its own number, so the model passes it in. For example, row 4 with 12
// members shows "5 - [12]". Other columns and roles fall to the base row.
QVariant ReceivGroupRow::column_data(int row, int column, int role) const
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        return QStringLiteral("%1 - [%2]").arg(row + 1).arg(members.size());
    return TableRow::column_data(column, role);
}

bool ReceivGroupRow::set_column(int column, const QVariant& value, int role)
{
    return column == 0 && member_rows::change(members, value, role);
}

bool ReceivGroupRow::has_member(quint8 contact_row) const
{
    return member_rows::contains(members, contact_row);
}

_ReceivGroupsModel::_ReceivGroupsModel(QWidget* owner, QObject* parent)
    : RowListModel(owner, parent, read_only_item_flags)
{
    qRegisterMetaType<ReceivGroupMembers>("ReceivGroupMembers");
}

QVariant _ReceivGroupsModel::data(const QModelIndex& index, int role) const
{
    if (!inside(index))
        return QVariant();
    return rows_[index.row()]->column_data(index.row(), index.column(), role);
}

// Every other role, EditRole included, is refused, so nothing edits the cell in place. An empty
// roles vector tells views that any role of the cell may have changed.
bool _ReceivGroupsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != add_member_role && role != remove_member_role)
        return false;
    if (!inside(index) || !rows_[index.row()]->set_column(index.column(), value, role))
        return false;
    emit dataChanged(index, index, QVector<int>());
    return true;
}

// The limit follows the orientation: with 10 groups, vertical section 9 shows 10 and section 10
// gets no value.
QVariant _ReceivGroupsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    const int limit = orientation == Qt::Horizontal ? columnCount() : rowCount();
    return section < limit ? QVariant(section + 1) : QVariant();
}

// The rules are built once and shared by every call. accept_change judges against the group's
// current members, before setData stores anything.
bool _ReceivGroupsModel::validate_value(const QModelIndex& index, const QVariant& value, int role)
{
    if (!inside(index))
        return false;
    static const member_rows::Rules rules{max_members, QStringLiteral("Добавление контакта"),
                                          QStringLiteral("Контакт уже добавлен в группу"),
                                          QStringLiteral("Достигнуто максимальное количество контактов")};
    return member_rows::accept_change(rows_[index.row()]->members, value, role, rules, owner());
}

// Only the model is set, since the cell is not edited in place and needs no delegate.
void _ReceivGroupsModel::setup_table_view(QAbstractItemView* view)
{
    if (view)
        view->setModel(this);
}

bool _ReceivGroupsModel::remove_empty_rows()
{
    return remove_runs_where([](const ReceivGroupRow& group) { return group.members.empty(); });
}

void _ReceivGroupsModel::set_contact_model(QObject* contacts)
{
    follow_model(contact_model_, contacts,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_contact())},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(contact_row_del(QModelIndex, int, int))},
                  {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                   SLOT(contact_change(QModelIndex, QModelIndex, QVector<int>))}});
}

void _ReceivGroupsModel::destroy_model_contact()
{
    contact_model_ = nullptr;
}

void _ReceivGroupsModel::announce_group(int row)
{
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, QVector<int>());
}

// Every group is checked, but only groups whose list follow_removal changed are announced. The
// parent index is not looked at.
void _ReceivGroupsModel::contact_row_del(const QModelIndex&, int start, int end)
{
    for (int r = 0; r < rows_.size(); ++r)
        if (member_rows::follow_removal(rows_[r]->members, start, end))
            announce_group(r);
}

// Only members inside the changed rows are looked up. With rows 3..5 changed and members {1, 4,
// 7}, only contact 4 is read; if its column 1 raw value is valid and not 0, it leaves, giving {1,
// 7}. remove_if keeps the other members in order, and a group is announced only when something was
// erased.
void _ReceivGroupsModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QVector<int>&)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || rows_.isEmpty() || !contact_model_)
        return;
    const int first = topLeft.row();
    const int last = bottomRight.row();
    for (int r = 0; r < rows_.size(); ++r) {
        ReceivGroupMembers& members = rows_[r]->members;
        const auto left = [&](quint8 m) {
            if (m < first || m > last)
                return false;
            const QVariant type = contact_model_->data(contact_model_->index(m, 1), raw_value_role);
            return type.isValid() && type.toInt() != 0;
        };
        const auto gone = std::remove_if(members.begin(), members.end(), left);
        if (gone == members.end())
            continue;
        members.erase(gone, members.end());
        announce_group(r);
    }
}

void _ReceivGroupsModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    contact_change(topLeft, bottomRight, QVector<int>());
}

// n is used as an end into the record's member array, so it must stay within member_capacity. The
// first n members are taken in their stored order.
void _ReceivGroupsModel::load_from_image(const ReceivGroupsSection& section)
{
    load_rows(section, [&section](ReceivGroupRow& row, int i) {
        const ReceiveGroupRecord& record = section.records[size_t(i)];
        const int n = bounded_count(record.member_count, ReceiveGroupRecord::member_capacity);
        row.members.assign(record.members.begin(), record.members.begin() + n);
    });
}

void _ReceivGroupsModel::save_to_image(ReceivGroupsSection& section) const
{
    save_rows(section, [&section](const ReceivGroupRow& row, int i) {
        ReceiveGroupRecord& record = section.records[size_t(i)];
        // setData alone does not stop at 64; the record has room for 64.
        const int n = std::min<int>(int(row.members.size()), ReceiveGroupRecord::member_capacity);
        record.member_count = n;
        std::copy(row.members.begin(), row.members.begin() + n, record.members.begin());
    });
}
