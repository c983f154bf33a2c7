/*
 * Mirrors the group contacts of a linked contacts model as a read-only two-column table of name
 * and DMR ID. A contact counts as a group contact when its stored type value is valid and equals
 * 0. set_contact_model relinks the contacts model's signals and rebuilds the entries in one reset.
 * After that, the slots keep the entries in step: row insertions and removals shift the stored
 * contact rows, data changes re-sort each changed row into or out of the table, and a model reset
 * rebuilds everything. entries_ stays sorted by ascending contact_row, and both the binary
 * searches and the run-based insert and removal depend on that.
 */
#include "models/group_contacts_model.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <algorithm>

#include "widgets/column_widths.h"
#include "widgets/signal_links.h"

namespace {

// Columns of the contacts model that the address book reads.
constexpr int contact_name_column = 0;
constexpr int contact_type_column = 1;
constexpr int contact_dmr_id_column = 2;
constexpr quint8 group_contact_type = 0;

const QStringList& headers()
{
    static const QStringList list = {QStringLiteral("Название"), QStringLiteral("Идентификатор\nDMR")};
    return list;
}

} // namespace

_GroupContactsModel::_GroupContactsModel(QWidget* owner, QObject* parent)
    : NoDelegateModel(parent), owner_(owner), column_widths_({130, 120})
{
}

bool _GroupContactsModel::inside(const QModelIndex& index) const
{
    // Also rejects indexes from other models, so an index of the contacts model passed here by
    // mistake yields no data.
    return index.isValid() && index.model() == this && index.row() < entries_.size() && index.column() < 2;
}

QModelIndex _GroupContactsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= entries_.size() || column < 0 || column >= 2)
        return QModelIndex();
    return createIndex(row, column, quintptr(0));
}

QModelIndex _GroupContactsModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int _GroupContactsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries_.size();
}

int _GroupContactsModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant _GroupContactsModel::data(const QModelIndex& index, int role) const
{
    if (!inside(index))
        return QVariant();
    const GroupContactEntry& entry = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Column 0 is the name; any other column inside the table is the DMR ID, given as uint.
        return index.column() == 0 ? QVariant(entry.name) : QVariant(uint(entry.dmr_id));
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? text_column_alignment : value_column_alignment;
    default:
        return QVariant();
    }
}

// Edits are refused; the table changes only by following the contacts model.
bool _GroupContactsModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

QVariant _GroupContactsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < headers().size() ? QVariant(headers()[section]) : QVariant();
    // For example, the entry for contact row 4 shows "5", the number the contact list itself
    // shows.
    return section < entries_.size() ? QVariant(QString::number(entries_[section].contact_row + 1)) : QVariant();
}

bool _GroupContactsModel::insertRows(int, int, const QModelIndex&)
{
    return false;
}

bool _GroupContactsModel::removeRows(int, int, const QModelIndex&)
{
    return false;
}

Qt::ItemFlags _GroupContactsModel::flags(const QModelIndex&) const
{
    return read_only_item_flags;
}

void _GroupContactsModel::setup_table_view(QTableView* view)
{
    if (!view)
        return;
    view->setModel(this);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < column_widths_.size(); ++c)
        view->setColumnWidth(c, column_widths_[c]);
}

QList<QByteArray> _GroupContactsModel::column_keys() const
{
    return {QByteArrayLiteral("Column_Name"), QByteArrayLiteral("Column_DMRID")};
}

bool _GroupContactsModel::save_column_widths(QDataStream& stream, const char* record_key,
                                             const QTableView* view) const
{
    return ::save_column_widths(stream, record_key, column_keys(), view);
}

bool _GroupContactsModel::restore_column_widths(QDataStream& stream, int length, QTableView* view)
{
    return ::restore_column_widths(stream, length, column_keys(), &column_widths_, view);
}

void _GroupContactsModel::set_contact_model(QObject* contacts)
{
    // The reset spans the relink, so views never see entries built from the previous model.
    beginResetModel();
    entries_.clear();
    // The same model again is linked again (and shown again).
    auto* next = qobject_cast<QAbstractItemModel*>(contacts);
    move_signal_links(this, contact_model_, next,
                      {{SIGNAL(destroyed()), SLOT(destroy_model_contact())},
                       {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(contact_row_add(QModelIndex, int, int))},
                       {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(contact_row_del(QModelIndex, int, int))},
                       {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                        SLOT(contact_change(QModelIndex, QModelIndex, QVector<int>))},
                       {SIGNAL(modelReset()), SLOT(reset_state())}});
    contact_model_ = next;
    // With no model (null or not an item model), rebuild_entries returns at once and the table
    // stays empty.
    rebuild_entries();
    endResetModel();
}

void _GroupContactsModel::destroy_model_contact()
{
    contact_model_ = nullptr;
}

QVariant _GroupContactsModel::contact_value(int contact_row, int column) const
{
    // Callers must make sure contact_model_ is set; every caller here checks first.
    return contact_model_->data(contact_model_->index(contact_row, column), raw_value_role);
}

bool _GroupContactsModel::is_group_contact(int contact_row) const
{
    const QVariant type = contact_value(contact_row, contact_type_column);
    // A row the contacts model cannot answer for gives an invalid type and so is not a group
    // contact.
    return type.isValid() && type.toInt() == group_contact_type;
}

GroupContactEntry _GroupContactsModel::entry_for(int contact_row) const
{
    GroupContactEntry e;
    e.name = contact_value(contact_row, contact_name_column).toString();
    e.dmr_id = contact_value(contact_row, contact_dmr_id_column).toUInt();
    e.contact_row = contact_row;
    return e;
}

int _GroupContactsModel::entry_of(int contact_row) const
{
    // Binary search over the sorted entries; -1 when no entry has exactly that contact row.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), contact_row,
                                     [](const GroupContactEntry& e, int row) { return e.contact_row < row; });
    return it != entries_.end() && it->contact_row == contact_row ? int(it - entries_.begin()) : -1;
}

void _GroupContactsModel::rebuild_entries()
{
    if (!contact_model_)
        return;
    const int n = contact_model_->rowCount();
    // Scanning in row order leaves entries_ sorted by contact_row.
    for (int r = 0; r < n; ++r)
        if (is_group_contact(r))
            entries_.append(entry_for(r));
}

void _GroupContactsModel::reset_state()
{
    beginResetModel();
    entries_.clear();
    rebuild_entries();
    endResetModel();
}

void _GroupContactsModel::shift_entries(int from_row, int delta)
{
    int first_moved = -1;
    // Because entries are sorted, the moved ones form a suffix, which is why the header range runs
    // from the first moved entry to the end. Example: with entries at rows 1, 4 and 7, inserting
    // two rows at 3 makes them 1, 6 and 9, and headers 1..2 are announced.
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i].contact_row < from_row)
            continue;
        entries_[i].contact_row += delta;
        if (first_moved == -1)
            first_moved = i;
    }
    if (first_moved != -1)
        emit headerDataChanged(Qt::Vertical, first_moved, entries_.size() - 1);
}

void _GroupContactsModel::insert_entries_for(int first, int last, bool shift)
{
    if (last < first || first < 0 || !contact_model_)
        return;
    // The shift has to come first, so that no existing entry still claims a row in first..last
    // when the new rows are read and placed.
    if (shift)
        shift_entries(first, last - first + 1);
    QVector<GroupContactEntry> added;
    for (int r = first; r <= last; ++r)
        if (is_group_contact(r))
            added.append(entry_for(r));
    if (added.isEmpty())
        return;
    // No existing entry lies inside first..last, so all added rows go in together right after the
    // entries whose rows are at or below the first added row.
    const int at = int(std::upper_bound(entries_.begin(), entries_.end(), added.first().contact_row,
                                        [](int row, const GroupContactEntry& e) { return row < e.contact_row; }) -
                       entries_.begin());
    beginInsertRows(QModelIndex(), at, at + added.size() - 1);
    for (int i = 0; i < added.size(); ++i)
        entries_.insert(at + i, added[i]);
    endInsertRows();
}

void _GroupContactsModel::contact_row_add(const QModelIndex&, int first, int last)
{
    insert_entries_for(first, last, true);
}

void _GroupContactsModel::contact_row_del(const QModelIndex&, int first, int last)
{
    // The matching entries are removed first, and only then are the later entries moved back.
    // Example: with entries at rows 2, 5 and 8, removing rows 4..6 drops the entry for row 5 and
    // turns 8 into 5.
    if (last < first || first < 0 || !contact_model_)
        return;
    // The entries are sorted by contact row, so those of the removed contacts are one run.
    int begin = 0;
    while (begin < entries_.size() && entries_[begin].contact_row < first)
        ++begin;
    int end = begin;
    while (end < entries_.size() && entries_[end].contact_row <= last)
        ++end;
    if (end > begin) {
        beginRemoveRows(QModelIndex(), begin, end - 1);
        entries_.erase(entries_.begin() + begin, entries_.begin() + end);
        endRemoveRows();
    }
    shift_entries(last + 1, -(last - first + 1));
}

void _GroupContactsModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QVector<int>&)
{
    if (!contact_model_ || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const auto names_or_id = [](int column) {
        return column == contact_name_column || column == contact_dmr_id_column;
    };
    // Names and IDs are refreshed only when the changed range starts or ends on the name or DMR ID
    // column. A change to the type column alone only re-checks membership.
    const bool refresh = names_or_id(topLeft.column()) || names_or_id(bottomRight.column());
    QVector<int> refreshed;
    QVector<int> removed;
    QVector<int> added;
    // For each row, a contact that still is a group contact is refreshed, one that no longer is
    // gets its entry removed, and one that just became a group contact is added.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const int e = entry_of(r);
        const bool group = is_group_contact(r);
        if (e != -1 && group) {
            if (refresh) {
                entries_[e] = entry_for(r);
                refreshed.append(e);
            }
        } else if (e != -1) {
            removed.append(e);
        } else if (group) {
            added.append(r);
        }
    }
    // Refresh notifications go out before any removal, while the recorded entry indexes are still
    // valid.
    for (const int e : refreshed) {
        for (int c = 0; c < 2; ++c) {
            const QModelIndex cell = index(e, c);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }
    // Runs of consecutive entries, the last run first so that the earlier indexes stay right.
    for (int end = removed.size() - 1; end >= 0;) {
        int begin = end;
        while (begin > 0 && removed[begin - 1] == removed[begin] - 1)
            --begin;
        beginRemoveRows(QModelIndex(), removed[begin], removed[end]);
        entries_.erase(entries_.begin() + removed[begin], entries_.begin() + removed[end] + 1);
        endRemoveRows();
        end = begin - 1;
    }
    // The added contact rows are ascending and are grouped into consecutive runs. Each run is
    // inserted without a shift, because no contact row moved.
    for (int begin = 0; begin < added.size();) {
        int end = begin;
        while (end + 1 < added.size() && added[end + 1] == added[end] + 1)
            ++end;
        insert_entries_for(added[begin], added[end], false);
        begin = end + 1;
    }
}

void _GroupContactsModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Handles the dataChanged form without roles by passing an empty role list to the full
    // overload.
    contact_change(topLeft, bottomRight, QVector<int>());
}
