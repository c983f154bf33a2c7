#include "models/list_receiv_groups_model.h"

#include <QAbstractItemView>
#include <QWidget>

#include "models/receiv_groups_model.h"
#include "widgets/messages/message_box.h"

_ListReceivGroupsModel::_ListReceivGroupsModel(QWidget* owner, QObject* parent)
    : MyBaseAbstractModel(parent), owner_(owner)
{
}

bool _ListReceivGroupsModel::inside(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < entries_.size() && index.column() == 0;
}

QModelIndex _ListReceivGroupsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= entries_.size() || column != 0)
        return QModelIndex();
    return createIndex(row, column, quintptr(0));
}

QModelIndex _ListReceivGroupsModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int _ListReceivGroupsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries_.size();
}

int _ListReceivGroupsModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant _ListReceivGroupsModel::data(const QModelIndex& index, int role) const
{
    if (!inside(index))
        return QVariant();
    const MemberListEntry& entry = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QStringLiteral("%1: %2").arg(entry.member_index + 1).arg(entry.text);
    case Qt::TextAlignmentRole:
        return text_column_alignment;
    default:
        return QVariant();
    }
}

bool _ListReceivGroupsModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

QVariant _ListReceivGroupsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    const int limit = orientation == Qt::Horizontal ? 1 : rowCount();
    return section < limit ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags _ListReceivGroupsModel::flags(const QModelIndex&) const
{
    return read_only_item_flags;
}

bool _ListReceivGroupsModel::insertRows(int, int, const QModelIndex&)
{
    return false;
}

bool _ListReceivGroupsModel::removeRows(int, int, const QModelIndex&)
{
    return false;
}

void _ListReceivGroupsModel::setup_table_view(QAbstractItemView* view)
{
    if (view)
        view->setModel(this);
}

bool _ListReceivGroupsModel::ready() const
{
    return receiv_groups_model_ && contact_model_ && selected_group_ != -1;
}

QModelIndex _ListReceivGroupsModel::group_index() const
{
    return receiv_groups_model_ ? receiv_groups_model_->index(selected_group_, 0) : QModelIndex();
}

QVector<int> _ListReceivGroupsModel::group_members() const
{
    QVector<int> out;
    const QVariant members = group_index().data(raw_value_role);
    for (const quint8 m : members.value<ReceivGroupMembers>())
        out.append(m);
    return out;
}

QVariant _ListReceivGroupsModel::contact_name(int contact_row) const
{
    return contact_model_ ? contact_model_->data(contact_model_->index(contact_row, name_column_), Qt::DisplayRole)
                          : QVariant();
}

void _ListReceivGroupsModel::fill_entries()
{
    if (!ready())
        return;
    for (const int m : group_members()) {
        // A member without a contact row gets no line.
        const QVariant name = contact_name(m);
        if (name.isValid())
            entries_.append({m, name.toString()});
    }
}

void _ListReceivGroupsModel::set_models(QObject* groups, QObject* contacts, int name_column)
{
    beginResetModel();
    entries_.clear();
    if (receiv_groups_model_) {
        disconnect(receiv_groups_model_, SIGNAL(destroyed()), this, SLOT(destroy_model_receiv_groups()));
        disconnect(receiv_groups_model_, SIGNAL(modelReset()), this, SLOT(reset_state_group()));
    }
    receiv_groups_model_ = qobject_cast<MyBaseAbstractModel*>(groups);
    if (receiv_groups_model_) {
        connect(receiv_groups_model_, SIGNAL(destroyed()), this, SLOT(destroy_model_receiv_groups()));
        connect(receiv_groups_model_, SIGNAL(modelReset()), this, SLOT(reset_state_group()));
    }
    if (contact_model_) {
        disconnect(contact_model_, SIGNAL(destroyed()), this, SLOT(destroy_model_contacts()));
        disconnect(contact_model_, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this,
                   SLOT(model_contact_change(QModelIndex, QModelIndex, QVector<int>)));
    }
    contact_model_ = qobject_cast<QAbstractItemModel*>(contacts);
    if (contact_model_) {
        connect(contact_model_, SIGNAL(destroyed()), this, SLOT(destroy_model_contacts()));
        connect(contact_model_, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this,
                SLOT(model_contact_change(QModelIndex, QModelIndex, QVector<int>)));
    }
    name_column_ = name_column;
    fill_entries();
    endResetModel();
}

void _ListReceivGroupsModel::select_group(int group)
{
    if (group == selected_group_)
        return;
    beginResetModel();
    entries_.clear();
    selected_group_ = group;
    fill_entries();
    endResetModel();
}

void _ListReceivGroupsModel::refresh_entries()
{
    if (!ready())
        return;
    const QVector<int> members = group_members();
    bool same = members.size() == entries_.size();
    for (int i = 0; same && i < members.size(); ++i)
        same = members[i] == entries_[i].member_index;
    if (same)
        return;
    beginResetModel();
    entries_.clear();
    fill_entries();
    endResetModel();
}

void _ListReceivGroupsModel::reset_entries()
{
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void _ListReceivGroupsModel::add_member(int contact_row)
{
    if (!ready())
        return;
    const QVariant name = contact_name(contact_row);
    if (!name.isValid() || name.toString().isEmpty()) {
        show_warning(owner_, QStringLiteral("Добавление контакта"),
                     QStringLiteral("Отсутствует название добавляемого контакта"));
        return;
    }
    // The groups model reports a duplicate or a full group itself.
    const QModelIndex group = group_index();
    if (receiv_groups_model_->validate_value(group, contact_row, add_member_role))
        receiv_groups_model_->setData(group, contact_row, add_member_role);
}

void _ListReceivGroupsModel::remove_member(int list_row)
{
    if (!ready() || list_row < 0 || list_row >= entries_.size())
        return;
    const int member = entries_[list_row].member_index;
    const QModelIndex group = group_index();
    if (receiv_groups_model_->validate_value(group, member, remove_member_role))
        receiv_groups_model_->setData(group, member, remove_member_role);
}

void _ListReceivGroupsModel::destroy_model_receiv_groups()
{
    receiv_groups_model_ = nullptr;
}

void _ListReceivGroupsModel::destroy_model_contacts()
{
    contact_model_ = nullptr;
}

void _ListReceivGroupsModel::model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                  const QVector<int>&)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != name_column_)
        return;
    for (int line = 0; line < entries_.size(); ++line) {
        MemberListEntry& entry = entries_[line];
        if (entry.member_index < topLeft.row() || entry.member_index > bottomRight.row())
            continue;
        entry.text = contact_name(entry.member_index).toString();
        const QModelIndex cell = index(line, 0);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

void _ListReceivGroupsModel::model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    model_contact_change(topLeft, bottomRight, QVector<int>());
}

void _ListReceivGroupsModel::reset_state_group()
{
    select_group(-1);
}
