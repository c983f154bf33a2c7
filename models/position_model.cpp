/*
 * Keeps the position table, whose rows hold a type byte and an index byte that picks an entry from
 * that type's choice list, and keeps those lists in step with the channel and scan-group models it
 * follows. Index 0 is "Откл." and index k names row k - 1 of the followed model, so the row
 * handlers work one above the model's row numbers. The digital and analog lists hold channel names
 * and the scan list holds numbers. A signal from a followed model edits its list, moves or clears
 * the affected indexes and announces the index cells of that type.
 */
#include "models/position_model.h"

#include <algorithm>

#include "models/numbered_choices.h"

namespace {

using R = PositionRow;

const QString off_text = QStringLiteral("Откл.");

} // namespace

const ColumnTable<PositionRow>& PositionRow::columns()
{
    // The lambda runs once, on the first call, and the table is shared by every row.
    static const ColumnTable<R> table = [] {
        // Both columns keep the stored byte as their raw value; the texts fall back to "Откл.".
        // normalize() clamps the pair together.
        ColumnSpec<R> type = field_column("Режим", "Column_TypePosition", 180, &R::type)
                                 .aligned(text_column_alignment)
                                 .edited_with(CellEditor::combo)
                                 .shown_as([](const R& r) {
                                     return column_detail::choice_text(r.type, r.model->type_names);
                                 });
        // The type combo lists the model's type_names, and its positions are the type values.
        type.choices = [](const R& r) -> const QStringList& { return r.model->type_names; };

        ColumnSpec<R> index = field_column("Назв. канала/\n№ группы", "Column_IndexList", 300, &R::index)
                                  .aligned(text_column_alignment)
                                  .edited_with(CellEditor::combo)
                                  .shown_as([](const R& r) { return column_detail::choice_text(r.index, r.choice_list()); });
        // The index choices follow the row's type, so a type change changes the list its index is
        // read against.
        index.choices = [](const R& r) -> const QStringList& { return r.choice_list(); };

        return ColumnTable<R>{type, index};
    }();
    return table;
}

const QStringList& PositionRow::choice_list() const
{
    return model->choice_list(type);
}

bool PositionRow::set_type(quint8 new_type)
{
    // The same type keeps its index; a new type resets it to 0 ("Откл.") because the old index
    // named an entry of another list.
    if (new_type == type)
        return false;
    type = new_type;
    index = 0;
    return true;
}

void PositionRow::normalize()
{
    // A type past type_count, or an index past its type's list (index 5 with four entries), turns
    // the row off with index 0; an off row's index is not checked.
    if (type >= type_count || (type != off_position && index >= choice_list().size())) {
        type = off_position;
        index = 0;
    }
}

_PositionModel::_PositionModel(QWidget* owner, QObject* parent) : RowListModel(owner, parent)
{
    // Each list starts as "Откл." alone, so index 0 is valid before any model is followed.
    for (QStringList& list : choice_lists_)
        list = QStringList{off_text};
}

const QStringList& _PositionModel::choice_list(int type) const
{
    // A type outside the lists reads the first list.
    return choice_lists_[size_t(type >= 0 && type < PositionRow::type_count ? type : 0)];
}

bool _PositionModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    if (!inside(index))
        return false;
    PositionRow& row = *rows_[index.row()];
    // A type change is applied here, before setData, with the index reset to 0, and both cells of
    // the row are announced; any value for a cell inside the model is accepted.
    if (index.column() == 0 && value.toInt() != row.type) {
        row.type = quint8(value.toInt());
        row.index = 0;
        for (int c = 0; c < 2; ++c) {
            const QModelIndex cell = this->index(index.row(), c);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }
    return true;
}

QString _PositionModel::channel_name(const QAbstractItemModel* channels, int row)
{
    // Names come from the raw value of column 0 of the channels model.
    return channels->data(channels->index(row, 0), raw_value_role).toString();
}

// Refills all three lists from the followed models; a model that is not set leaves its list as
// "Откл." alone. Stored indexes are not checked here.
void _PositionModel::rebuild_lists()
{
    const auto refill = [this](quint8 type, const QAbstractItemModel* model) {
        QStringList& list = choice_lists_[type];
        list = QStringList{off_text};
        if (!model)
            return;
        for (int r = 0; r < model->rowCount(); ++r)
            list << channel_name(model, r);
    };
    refill(PositionRow::digital_position, digital_channel_model_);
    refill(PositionRow::analog_position, analog_channel_model_);
    choice_lists_[PositionRow::scan_position] =
        numbered_choices::make(scan_channel_model_ ? scan_channel_model_->rowCount() : 0);
}

void _PositionModel::set_digital_channel_model(QObject* model)
{
    follow_model(digital_channel_model_, model,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_digital_channel())},
                  {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(digital_channel_row_add(QModelIndex, int, int))},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(digital_channel_row_del(QModelIndex, int, int))},
                  {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                   SLOT(digital_channel_change(QModelIndex, QModelIndex, QVector<int>))}});
}

void _PositionModel::set_analog_channel_model(QObject* model)
{
    follow_model(analog_channel_model_, model,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_analog_channel())},
                  {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(analog_channel_row_add(QModelIndex, int, int))},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(analog_channel_row_del(QModelIndex, int, int))},
                  {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
                   SLOT(analog_channel_change(QModelIndex, QModelIndex, QVector<int>))}});
}

void _PositionModel::set_scan_channel_model(QObject* model)
{
    // The scan list holds only numbers, so renames (dataChanged) are not followed.
    follow_model(scan_channel_model_, model,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_scan_channel())},
                  {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(scan_channel_row_add(QModelIndex, int, int))},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(scan_channel_row_del(QModelIndex, int, int))}});
}

void _PositionModel::destroy_model_digital_channel()
{
    digital_channel_model_ = nullptr;
}

void _PositionModel::destroy_model_analog_channel()
{
    analog_channel_model_ = nullptr;
}

void _PositionModel::destroy_model_scan_channel()
{
    scan_channel_model_ = nullptr;
}

void _PositionModel::shift_refs_on_insert(quint8 type, int start, int end)
{
    const int count = end - start + 1;
    for (const RowPtr& row : rows_) {
        // Index 0 stays; index i is row i - 1, so an index no greater than start names a row
        // before the insertion.
        if (row->type != type || row->index == 0 || row->index <= start)
            continue;
        // A reference the byte cannot hold any more is lost rather than moved onto another row.
        const int moved = row->index + count;
        // For example, index 3 (row 2) with rows 1..2 inserted moves to 5 (row 4), while 254 + 3
        // exceeds 255 and becomes 0.
        row->index = moved > 255 ? 0 : quint8(moved);
    }
}

void _PositionModel::shift_refs_on_remove(quint8 type, int start, int end)
{
    const int count = end - start + 1;
    for (const RowPtr& row : rows_) {
        if (row->type != type)
            continue;
        // Removing rows 1..2 clears indexes 2 and 3 and moves index 5 to 3; index 0 is never in
        // range because start + 1 is at least 1.
        if (row->index >= start + 1 && row->index <= end + 1)
            row->index = 0;
        else if (row->index > end + 1)
            row->index = quint8(row->index - count);
    }
}

void _PositionModel::emit_index_column_changed(quint8 type)
{
    // One dataChanged per row of that type, column 1 only, since its shown text may have changed.
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r]->type != type)
            continue;
        const QModelIndex cell = index(r, 1);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

void _PositionModel::channel_rows_added(const QAbstractItemModel* channels, quint8 type, int start, int end)
{
    if (!channels || start < 0 || end < start)
        return;
    QStringList& list = choice_lists_[type];
    // Indexes shift only when the insertion lands among listed rows; rows added past the list move
    // no index.
    if (start + 1 < list.size())
        shift_refs_on_insert(type, start, end);
    // A list that lags behind its model (never after a load) takes the names at its end.
    int at = std::min(start + 1, int(list.size()));
    // Names go in at position start + 1 in model order: rows 2..3 inserted into a list of five
    // entries land at positions 3 and 4.
    for (int r = start; r <= end; ++r)
        list.insert(at++, channel_name(channels, r));
    emit_index_column_changed(type);
}

void _PositionModel::followed_rows_removed(const QAbstractItemModel* followed, quint8 type, int start, int end)
{
    if (!followed)
        return;
    QStringList& list = choice_lists_[type];
    const int n = list.size();
    // Nothing listed (only "Откл."), a bad range, or a start past the listed rows leaves the list
    // and the indexes as they are.
    if (n < 2 || start < 0 || end < start || start + 1 >= n)
        return;
    // The removal covers exactly the listed rows: the list goes back to "Откл." and every index of
    // that type is cleared.
    if (start == 0 && end - start + 1 == n - 1) {
        list = QStringList{off_text};
        shift_refs_on_remove(type, 0, n - 1);
    } else {
        // The last row, or the removed rows that the list holds.
        const int count = std::min(end - start + 1, n - 1 - start);
        if (type == PositionRow::scan_position)
            list.erase(list.end() - count, list.end()); // the numbers stay consecutive
        else
            list.erase(list.begin() + start + 1, list.begin() + start + 1 + count);
        // With four listed rows and rows 2..9 removed, count is min(8, 2) = 2, so indexes 3 and 4
        // become 0.
        shift_refs_on_remove(type, start, start + count - 1);
    }
    emit_index_column_changed(type);
}

void _PositionModel::channel_names_changed(const QAbstractItemModel* channels, quint8 type,
                                           const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    QStringList& list = choice_lists_[type];
    // Only changes that start at column 0, where the names are read, are followed.
    if (!channels || list.isEmpty() || !topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != 0)
        return;
    // Renamed row r maps to position r + 1, capped at the list's end: rows 2..4 changed with four
    // entries update position 3 only.
    const int last = std::min(int(list.size()) - 1, bottomRight.row() + 1);
    for (int i = topLeft.row() + 1; i <= last; ++i)
        list[i] = channel_name(channels, i - 1);
    emit_index_column_changed(type);
}

void _PositionModel::digital_channel_row_add(const QModelIndex&, int start, int end)
{
    channel_rows_added(digital_channel_model_, PositionRow::digital_position, start, end);
}

void _PositionModel::digital_channel_row_del(const QModelIndex&, int start, int end)
{
    followed_rows_removed(digital_channel_model_, PositionRow::digital_position, start, end);
}

void _PositionModel::digital_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QVector<int>&)
{
    channel_names_changed(digital_channel_model_, PositionRow::digital_position, topLeft, bottomRight);
}

void _PositionModel::digital_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    digital_channel_change(topLeft, bottomRight, QVector<int>());
}

void _PositionModel::analog_channel_row_add(const QModelIndex&, int start, int end)
{
    channel_rows_added(analog_channel_model_, PositionRow::analog_position, start, end);
}

void _PositionModel::analog_channel_row_del(const QModelIndex&, int start, int end)
{
    followed_rows_removed(analog_channel_model_, PositionRow::analog_position, start, end);
}

void _PositionModel::analog_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QVector<int>&)
{
    channel_names_changed(analog_channel_model_, PositionRow::analog_position, topLeft, bottomRight);
}

void _PositionModel::analog_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    analog_channel_change(topLeft, bottomRight, QVector<int>());
}

void _PositionModel::scan_channel_row_add(const QModelIndex&, int start, int end)
{
    if (!scan_channel_model_ || start < 0 || end < start)
        return;
    // The numbers stay "Откл." followed by 1 up to the number of groups.
    if (numbered_choices::insert(choice_lists_[PositionRow::scan_position], start, end))
        shift_refs_on_insert(PositionRow::scan_position, start, end);
    // Announced even when no index moved, because the list grew.
    emit_index_column_changed(PositionRow::scan_position);
}

void _PositionModel::scan_channel_row_del(const QModelIndex&, int start, int end)
{
    // The shared removal path erases scan numbers from the end, so they stay consecutive.
    followed_rows_removed(scan_channel_model_, PositionRow::scan_position, start, end);
}

void _PositionModel::load_from_image(const PositionSection& section)
{
    // load_rows calls this with each row and its record number; this lambda copies both bytes
    // unchecked.
    load_rows(section, [&section](PositionRow& row, int i) {
        const PositionRecord& record = section.records[size_t(i)];
        row.type = record.type;
        row.index = record.index;
    });
}

void _PositionModel::save_to_image(PositionSection& section) const
{
    const QAbstractItemModel* scan = scan_channel_model_;
    save_rows(section, [&section, scan](const PositionRow& row, int i) {
        PositionRecord& record = section.records[size_t(i)];
        record.type = row.type;
        record.index = row.index;
        // Zero unless the row picks a scan group and a scan groups model is followed.
        record.scan_group_type = 0;
        // The radio tells an analog from a digital scan group by the position.
        if (row.type == PositionRow::scan_position && scan)
            record.scan_group_type = quint8(scan->data(scan->index(row.index - 1, 0), raw_value_role).toInt());
    });
}
