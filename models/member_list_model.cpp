/*
 * A flat, one-column, read-only item model whose lines are the entries_ vector, each one a
 * member's row and its last-read name. fill_entries builds those lines from the group model's raw
 * member vector and the members' model's display names. Callers clear the vector and wrap the fill
 * in a reset, as refresh_entries does. The standard editing overrides refuse everything, so a
 * group changes only through add_member and remove_member. Those two ask the group model and leave
 * the refill to the editor.
 */
#include "models/member_list_model.h"

#include <QAbstractItemView>
#include <QWidget>

#include "widgets/messages/message_box.h"

MemberListModel::MemberListModel(QWidget* owner, QObject* parent, int member_column, Texts texts)
    : NoDelegateModel(parent), owner_(owner), member_column_(member_column), texts_(std::move(texts))
{
}

bool MemberListModel::inside(const QModelIndex& index) const
{
    // data() serves only indexes made by this model that are in range and in column 0.
    return index.isValid() && index.model() == this && index.row() < entries_.size() && index.column() == 0;
}

QModelIndex MemberListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= entries_.size() || column != 0)
        return QModelIndex();
    // Internal id 0: every line is a top-level item with no parent.
    return createIndex(row, column, quintptr(0));
}

QModelIndex MemberListModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int MemberListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries_.size();
}

int MemberListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const
{
    if (!inside(index))
        return QVariant();
    const MemberListEntry& entry = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Member row 4 named Base shows as "5: Base"; the display and edit roles give the same
        // text.
        return QStringLiteral("%1: %2").arg(entry.member_index + 1).arg(entry.text);
    case Qt::TextAlignmentRole:
        return text_column_alignment;
    default:
        return QVariant();
    }
}

bool MemberListModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    // The single column is headed 1 and the rows are numbered 1..n down the side; any other
    // section has no header.
    const int limit = orientation == Qt::Horizontal ? 1 : rowCount();
    return section < limit ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags MemberListModel::flags(const QModelIndex&) const
{
    // Every line is read-only, matching setData, insertRows and removeRows, which all refuse.
    return read_only_item_flags;
}

bool MemberListModel::insertRows(int, int, const QModelIndex&)
{
    return false;
}

bool MemberListModel::removeRows(int, int, const QModelIndex&)
{
    return false;
}

void MemberListModel::setup_table_view(QAbstractItemView* view)
{
    if (view)
        view->setModel(this);
}

bool MemberListModel::ready() const
{
    return group_model_ && member_model_ && group_row_ != -1;
}

QModelIndex MemberListModel::group_index() const
{
    return group_model_ ? group_model_->index(group_row_, member_column_) : QModelIndex();
}

QVector<int> MemberListModel::group_members() const
{
    QVector<int> out;
    // An invalid group index, when there is no group model, gives an invalid QVariant, and its
    // value() is an empty vector.
    const QVariant members = group_index().data(raw_value_role);
    for (const quint8 m : members.value<MemberRows>())
        out.append(m);
    return out;
}

QVariant MemberListModel::member_name(int member_row) const
{
    // With no members' model the result is an invalid QVariant, which makes fill_entries skip the
    // member.
    return member_model_ ? member_model_->data(member_model_->index(member_row, name_column_), Qt::DisplayRole)
                         : QVariant();
}

void MemberListModel::fill_entries()
{
    // Appends without clearing, so each caller empties entries_ first, inside its own reset.
    if (!ready())
        return;
    for (const int m : group_members()) {
        const QVariant name = member_name(m);
        if (name.isValid())
            entries_.append({m, name.toString()});
    }
}

void MemberListModel::refresh_entries()
{
    if (!ready())
        return;
    const QVector<int> members = group_members();
    // Only member rows and their order are compared, not names: members {3, 7} against lines for 3
    // and 7 keep the list as it is, and names follow through follow_names instead.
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

void MemberListModel::reset_entries()
{
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void MemberListModel::drop_group()
{
    beginResetModel();
    entries_.clear();
    group_row_ = -1;
    endResetModel();
}

void MemberListModel::add_member(int member_row)
{
    if (!ready())
        return;
    const QVariant name = member_name(member_row);
    // An empty name is refused the same way as a missing one.
    if (!name.isValid() || name.toString().isEmpty()) {
        show_warning(owner_, texts_.add_title, texts_.no_name_text);
        return;
    }
    // The group model reports a duplicate or a full group itself.
    const QModelIndex group = group_index();
    // The list itself is not touched; the group model's change shows once the editor calls
    // refresh_entries.
    if (group_model_->validate_value(group, member_row, add_member_role))
        group_model_->setData(group, member_row, add_member_role);
}

void MemberListModel::remove_member(int list_row)
{
    if (!ready() || list_row < 0 || list_row >= entries_.size())
        return;
    // The group model is handed the line's member row, not the list row.
    const int member = entries_[list_row].member_index;
    const QModelIndex group = group_index();
    if (group_model_->validate_value(group, member, remove_member_role))
        group_model_->setData(group, member, remove_member_role);
}

void MemberListModel::follow_names(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // A change is followed only when it starts at the name column; one starting at another column
    // is ignored even when it spans the names.
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != name_column_)
        return;
    for (int line = 0; line < entries_.size(); ++line) {
        MemberListEntry& entry = entries_[line];
        // Each line whose member lies in the changed rows rereads its name and is announced on its
        // own: with rows 2..5 changed, the lines for members 2 through 5 are updated.
        if (entry.member_index < topLeft.row() || entry.member_index > bottomRight.row())
            continue;
        entry.text = member_name(entry.member_index).toString();
        const QModelIndex cell = index(line, 0);
        emit dataChanged(cell, cell, QVector<int>());
    }
}
