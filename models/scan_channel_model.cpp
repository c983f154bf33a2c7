/*
 * Holds the scan groups as rows, each a kind chosen in column 0 and an ordered list of channel
 * numbers counted in column 1. The kind decides whether the numbers point into the analog or the
 * digital channels model. The kind is edited in place through the column 0 delegate, while
 * channels are added and removed through the member roles on column 1 after validate_value has
 * checked them. Removals in either channels model are followed by the groups of the matching kind.
 * On save, numbers that the kind's model does not hold are dropped.
 */
#include "models/scan_channel_model.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

// Column 0's choices come from the owning model's type_names through the row's model pointer.
// Column 1 shows the count, such as 5 for a five-channel group, not the list itself.
const ColumnTable<ScanGroupRow>& ScanGroupRow::columns()
{
    using R = ScanGroupRow;
    // Widths are not remembered: no width keys.
    static const ColumnTable<R> table = {
        choice_column("Тип группы", QByteArray(), 100, &R::type,
                      [](const R& r) -> const QStringList& { return r.model->type_names; })
            .aligned(text_column_alignment),
        field_column("Количество\nканалов", QByteArray(), 100, &R::channels)
            .aligned(value_column_alignment)
            .not_editable()
            .shown_as([](const R& r) { return QVariant(uint(r.channels.size())); }),
    };
    return table;
}

// Column 0 stores the value as the kind for the member roles as well as for display and edit, and
// it reports a change even when the kind is unchanged. The channel list is left as it is, so after
// a kind change its numbers point into the other channels model.
bool ScanGroupRow::set_column(int column, const QVariant& value, int role)
{
    if (column == 0) {
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != add_member_role && role != remove_member_role)
            return false;
        type = column_detail::variant_as<quint8>(value);
        return true;
    }
    return column == 1 && member_rows::change(channels, value, role);
}

// Column 0 is made editable and column 1 read-only whatever the row's flags say, so of the
// read-only rows only the kind opens an editor.
Qt::ItemFlags ScanGroupRow::column_flags(int column) const
{
    if (column == 0)
        return flags | Qt::ItemIsEditable;
    if (column == 1)
        return flags & ~Qt::ItemIsEditable;
    return flags;
}

_ScanChannelModel::_ScanChannelModel(QWidget* owner, QObject* parent)
    : RowListModel(owner, parent, read_only_item_flags)
{
    qRegisterMetaType<ScanGroupChannels>("ScanGroupChannels");
}

// Any kind is accepted on column 0. Every other column goes through the member rules, built once,
// checked against the group's current channels.
bool _ScanChannelModel::validate_value(const QModelIndex& index, const QVariant& value, int role)
{
    if (!inside(index))
        return false;
    if (index.column() == 0)
        return true;
    static const member_rows::Rules rules{max_channels, QStringLiteral("Добавление канала"),
                                          QStringLiteral("Канал уже добавлен в группу"),
                                          QStringLiteral("Достигнуто максимальное количество каналов сканирования")};
    return member_rows::accept_change(rows_[index.row()]->channels, value, role, rules, owner());
}

// The delegate gets the model before it is installed. When column 0 has no delegate, none is set
// for that column.
void _ScanChannelModel::setup_table_view(QTableView* view)
{
    if (!view)
        return;
    view->setModel(this);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (ModelItemDelegate* delegate = column_delegate(0)) {
        delegate->set_model(this);
        view->setItemDelegateForColumn(0, delegate);
    }
}

bool _ScanChannelModel::remove_empty_rows()
{
    return remove_runs_where([](const ScanGroupRow& group) { return group.channels.empty(); });
}

// Only destruction and removals are followed; insertions in a channels model leave the stored
// numbers as they are.
void _ScanChannelModel::set_digital_channel_model(QObject* model)
{
    follow_model(digital_channel_model_, model,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_digital_channel())},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(digital_channel_row_del(QModelIndex, int, int))}});
}

void _ScanChannelModel::set_analog_channel_model(QObject* model)
{
    follow_model(analog_channel_model_, model,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_analog_channel())},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(analog_channel_row_del(QModelIndex, int, int))}});
}

void _ScanChannelModel::destroy_model_digital_channel()
{
    digital_channel_model_ = nullptr;
}

void _ScanChannelModel::destroy_model_analog_channel()
{
    analog_channel_model_ = nullptr;
}

void _ScanChannelModel::digital_channel_row_del(const QModelIndex&, int start, int end)
{
    follow_channel_removal(ScanGroupRow::digital_group, start, end);
}

void _ScanChannelModel::analog_channel_row_del(const QModelIndex&, int start, int end)
{
    follow_channel_removal(ScanGroupRow::analog_group, start, end);
}

// Groups of the other kind are skipped, because their numbers point into the other model. Only
// groups whose list follow_removal changed are announced, on their count cell.
void _ScanChannelModel::follow_channel_removal(quint8 kind, int start, int end)
{
    for (int r = 0; r < rows_.size(); ++r) {
        ScanGroupRow& group = *rows_[r];
        if (group.shown_type() != kind || !member_rows::follow_removal(group.channels, start, end))
            continue;
        const QModelIndex cell = index(r, 1);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

// The stored kind is taken without a check once the group has channels.
void _ScanChannelModel::load_from_image(const ScanChannelSection& section)
{
    load_rows(section, [&section](ScanGroupRow& row, int i) {
        const ScanGroupRecord& record = section.records[size_t(i)];
        const int n = bounded_count(record.member_count, ScanGroupRecord::member_capacity);
        // A group without channels comes back analog, whatever kind it was saved with.
        if (n == 0)
            return;
        row.type = record.type;
        row.channels.assign(record.members.begin(), record.members.begin() + n);
    });
}

void _ScanChannelModel::save_to_image(ScanChannelSection& section) const
{
    // Rows each channels model holds: a group whose kind was changed keeps its numbers, which may
    // point past the other list.
    const auto channel_rows = [](const QAbstractItemModel* channels, int capacity) {
        // A missing model counts as full, so only the section capacity limits the numbers.
        return channels ? std::min(channels->rowCount(), capacity) : capacity;
    };
    const int analog_rows = channel_rows(analog_channel_model_, AnalogChannelSection::capacity);
    const int digital_rows = channel_rows(digital_channel_model_, DigitalChannelSection::capacity);
    save_rows(section, [&section, analog_rows, digital_rows](const ScanGroupRow& row, int i) {
        ScanGroupRecord& record = section.records[size_t(i)];
        record.type = row.shown_type();
        // Numbers at or past the kind's limit are dropped, and the rest are kept in order up to
        // member_capacity. For example, a digital group {3, 12, 7} with 10 digital rows saves
        // members {3, 7} and count 2.
        const int limit = record.type == ScanGroupRow::digital_group ? digital_rows : analog_rows;
        int n = 0;
        for (const quint8 channel : row.channels) {
            if (n == ScanGroupRecord::member_capacity)
                break;
            if (channel < limit)
                record.members[size_t(n++)] = channel;
        }
        record.member_count = n;
    });
}
