/*
 * Holds the digital channel table and keeps its rows consistent with their mode and with the
 * models they refer to. The column table ties each column to a row field, its choice list and an
 * in-use test built from the mode_columns table, which the constructor fills per mode. A user's
 * mode or frequency change reaches validate_value, which adjusts the row through apply_mode_rules
 * or check_rx_tx_rule before the cell is stored and then announces every other cell that changed.
 * A load goes through load_from_image and then normalize, which applies the same mode rules
 * without the resets kept for user changes. The subscriber and receive-group references are
 * shifted when rows are inserted into or removed from the followed models, and the affected cells
 * are announced.
 */
#include "models/digital_channel_model.h"

namespace {

using R = DigitalChannelRow;
using M = _DigitalChannelModel;

constexpr int centred_alignment = Qt::AlignCenter; // 0x84

// Lets several columns share one accessor that returns a fixed list of the row's model, chosen by
// member pointer.
template <const QStringList M::*List>
const QStringList& model_list(const R& r)
{
    return r.model->*List;
}

// The list depends on the band set by load_from_image, so its positions are only meaningful for
// that band.
const QStringList& frequency_list_of(const R& r)
{
    return r.model->frequency_list();
}

// "Вызываемый абонент": the extended contacts are offered in "Tier 3" only.
const QStringList& subscriber_list(const R& r)
{
    // Outside "Tier 3" only the contact labels are offered.
    return r.shown_mode() == R::tier3_mode ? r.model->subscriber_labels() : r.model->contact_labels();
}

// "Вкл. по IP" needs a transmit frequency of its own: "ОСР", or "Стандарт" with two frequencies.
const QStringList& send_info_list(const R& r)
{
    // Example: "Стандарт" with receive 3 and transmit 3 offers "Откл." and "Вкл."; with transmit 5
    // it also offers "Вкл. по IP".
    const quint8 m = r.shown_mode();
    const bool by_ip = m == R::osr_mode || (m == R::standard_mode && r.rx_channel != r.tx_channel);
    return by_ip ? r.model->send_info_ip_names : r.model->send_info_names;
}

// Turns the stored group row (or none) into a position in the "Откл."-first number list.
int receive_group_position(const R& r)
{
    return numbered_choices::position_of(r.receive_group, r.model->receiv_group_numbers());
}

// The period is in use only while info is sent; in "Стандарт" info sending and its period need
// two different frequencies.
std::function<bool(const R&)> in_use(int column)
{
    // Example in "Стандарт": receive 2 and transmit 2 disable columns 10 and 11; receive 2,
    // transmit 4 and send_info 0 enable column 10 but not 11. Every other column and mode goes by
    // the mode_columns table.
    return [column](const R& r) {
        const quint8 m = r.shown_mode();
        const bool sending = column != 11 || r.send_info != 0;
        if (m == R::standard_mode && (column == 10 || column == 11))
            return r.rx_channel != r.tx_channel && sending;
        return r.model->mode_uses(m, column) && sending;
    };
}

} // namespace

const ColumnTable<DigitalChannelRow>& DigitalChannelRow::columns()
{
    // Built once, on first call. The column order is the numbering used by in_use, mode_columns,
    // validate_value and the announcements of columns 8 and 9, so inserting a column shifts all of
    // them.
    static const ColumnTable<R> table = [] {
        ColumnTable<R> t;
        t << name_column("Название канала", "Column_Name", 300, &R::name).enabled_when(in_use(0));
        t << choice_column("Режим", "Column_Regim", 100, &R::mode, model_list<&M::mode_names>)
                 .aligned(centred_alignment)
                 .enabled_when(in_use(1));
        t << choice_column("№ слота", "Column_Slot", 100, &R::slot, model_list<&M::slot_names>)
                 .aligned(centred_alignment)
                 .enabled_when(in_use(2));
        t << number_column("Цветовой\nкод", "Column_Colour", 100, &R::colour_code, 0, 15).enabled_when(in_use(3));
        t << choice_column("Частота\nприема", "Column_ChannelReceiv", 150, &R::rx_channel, frequency_list_of)
                 .enabled_when(in_use(4));
        t << choice_column("Частота\nпередачи", "Column_ChannelTransmit", 150, &R::tx_channel, frequency_list_of)
                 .enabled_when(in_use(5));
        t << number_column("Уровень\nRSSI", "Column_RSSI", 100, &R::rssi_level, 0, 255)
                 .unclamped()
                 .enabled_when(in_use(6));

        // GPS is a custom column: a combo over gps_names, shown as on or off for any non-zero
        // value, and stored as 1 or 0.
        ColumnSpec<R> gps = field_column("GPS", "Column_GPS", 80, &R::gps)
                                .aligned(centred_alignment)
                                .edited_with(CellEditor::combo)
                                .enabled_when(in_use(7));
        gps.choices = model_list<&M::gps_names>;
        gps.text = [](const R& r) { return QVariant(r.gps != 0 ? QStringLiteral("Вкл.") : QStringLiteral("Откл.")); };
        // QVariant::toBool is true for any non-zero number, so combo position 1 stores 1.
        gps.store = [](R& r, const QVariant& v) { r.gps = v.toBool() ? 1 : 0; };
        t << gps;

        // The subscriber cell keeps a packed reference; its raw value and text both go through its
        // position in the combined subscriber choices, and storing turns a position back into a
        // reference.
        ColumnSpec<R> subscriber = field_column("Вызываемый\nабонент", "Column_CallAbonnent", 300, &R::subscriber)
                                       .aligned(text_column_alignment)
                                       .edited_with(CellEditor::combo)
                                       .enabled_when(in_use(8))
                                       .clamped_by([](R& r) { r.normalize_subscriber(r.subscriber); });
        subscriber.choices = subscriber_list;
        subscriber.raw = [](const R& r) { return QVariant(r.model->subscriber_choices().position_of(r.subscriber)); };
        subscriber.text = [](const R& r) {
            return column_detail::choice_text(r.model->subscriber_choices().position_of(r.subscriber),
                                              r.model->subscriber_labels());
        };
        subscriber.store = [](R& r, const QVariant& v) {
            r.subscriber = r.model->subscriber_choices().reference_at(column_detail::variant_as<quint16>(v));
        };
        t << subscriber;

        // The group cell stores a 0-based row and shows a position in the numbered list; the clamp
        // puts back a group the list no longer holds.
        ColumnSpec<R> group = field_column("№ группы\nопрашиваемых\nадресов", "Column_ReceivGroup", 150,
                                           &R::receive_group)
                                  .edited_with(CellEditor::combo)
                                  .enabled_when(in_use(9))
                                  .clamped_by([](R& r) {
                                      numbered_choices::normalize(r.receive_group, r.model->receiv_group_numbers());
                                  });
        group.choices = [](const R& r) -> const QStringList& { return r.model->receiv_group_numbers(); };
        group.raw = [](const R& r) { return QVariant(receive_group_position(r)); };
        group.text = [](const R& r) {
            return column_detail::choice_text(receive_group_position(r), r.model->receiv_group_numbers());
        };
        group.store = [](R& r, const QVariant& v) {
            r.receive_group = numbered_choices::reference_at(column_detail::variant_as<quint8>(v));
        };
        t << group;

        t << choice_column("Посылка\nинформации\nоб абоненте", "Column_SendInfo", 80, &R::send_info, send_info_list)
                 .aligned(centred_alignment)
                 .unclamped()
                 .enabled_when(in_use(10));
        // Shown with its unit, e.g. 5 as "5 мин.".
        t << number_column("Период\nпосылки инф.\nоб абоненте", "Column_TimeSendInfoAbonnent", 100, &R::send_period,
                           1, 10, QStringLiteral(" мин."))
                 .shown_as([](const R& r) { return QVariant(QStringLiteral("%1 мин.").arg(r.send_period)); })
                 .enabled_when(in_use(11));
        return t;
    }();
    return table;
}

bool DigitalChannelRow::apply_mode_rules(quint8 new_mode, bool user_change)
{
    // Picking the same mode again leaves the other fields untouched.
    if (new_mode == mode)
        return false;
    apply_rules_of(new_mode, user_change);
    return true;
}

void DigitalChannelRow::apply_rules_of(quint8 m, bool user_change)
{
    // A mode value past the list is handled as "Стандарт", the same way shown_mode handles it.
    const quint8 shown = m < mode_count ? m : quint8(standard_mode);
    // "Tier 3" and "ОСР" need two frequencies; e.g. receive 0 gives transmit 1 and receive 7 gives
    // transmit 6.
    if ((shown == tier3_mode || shown == osr_mode) && rx_channel == tx_channel)
        tx_channel = differing_transmit(rx_channel);
    bool only_contacts = false;
    switch (shown) {
    case standard_mode:
        // With one frequency GPS is always switched off, but the info fields are reset only when
        // the user picked the mode, so a loaded row keeps its stored values, hidden by in_use.
        if (rx_channel == tx_channel) {
            gps = 0;
            if (user_change) {
                send_info = 0;
                send_period = 1;
            }
        }
        only_contacts = true;
        break;
    case tier3_mode:
        // The subscriber stays, extended contacts included.
        slot = 0;
        receive_group = no_receive_group;
        send_info = 0;
        send_period = 1;
        break;
    case srg_mode:
        // "СРГ" sends on the receive frequency and calls no one; "Вкл. по IP" is not offered here,
        // so it falls back to "Вкл.".
        slot = 0;
        tx_channel = rx_channel;
        subscriber = subscriber_ref::none;
        receive_group = no_receive_group;
        if (send_info > 1)
            send_info = 1;
        break;
    default: // osr_mode
        slot = 0;
        // A user switching to "ОСР" loses the subscriber; on load only a subscriber that is not a
        // contact is dropped, through the final check.
        if (user_change)
            subscriber = subscriber_ref::none;
        else
            only_contacts = true;
        break;
    }
    // Outside "Tier 3" only contacts can be called.
    if (only_contacts && subscriber_ref::row(subscriber) != subscriber_ref::none_row &&
        subscriber_ref::kind(subscriber) != subscriber_ref::contact_kind)
        subscriber = subscriber_ref::none;
}

bool DigitalChannelRow::check_rx_tx_rule(int column, quint16 position)
{
    const quint8 m = shown_mode();
    // Example in "Tier 3" with receive 4 and transmit 6: a new transmit 4 fails and warns, a new
    // transmit 5 holds. The warning needs the model for its owner widget and mode name.
    if (m == tier3_mode || m == osr_mode) {
        const bool holds = (column != 4 || position != tx_channel) && (column != 5 || position != rx_channel);
        if (!holds && model)
            show_warning(model->owner(), QStringLiteral(" "),
                         QStringLiteral("В режиме ") + model->mode_names[m] +
                             QStringLiteral(" значения частот приема и передачи должны различаться.\n"
                                            " Частота автоматически откорректирована"));
        return holds;
    }
    // This changes the stored transmit before the caller stores the receive position, so the two
    // stay equal.
    if (m == srg_mode && column == 4)
        tx_channel = position; // transmit follows receive
    return true;
}

bool DigitalChannelRow::is_free_frequency_change(int column, quint16 position) const
{
    if (shown_mode() != standard_mode)
        return false;
    // Example in "Стандарт" with receive 3: position 5 for column 4 is true, position 3 is false.
    return (column == 4 && position != rx_channel) || (column == 5 && position != tx_channel);
}

void DigitalChannelRow::normalize_subscriber(quint16& reference) const
{
    model->subscriber_choices().normalize(reference);
}

void DigitalChannelRow::normalize()
{
    // Clamping first, so the mode rules see values that are already in range; user_change is
    // false, so loaded info settings survive.
    TableRow::normalize();
    apply_rules_of(mode, false);
}

// ---------------------------------------------------------------- the model

_DigitalChannelModel::_DigitalChannelModel(QWidget* owner, QObject* parent) : RowListModel(owner, parent)
{
    // Every column starts in use for every mode, which leaves "Стандарт" with all twelve; its
    // columns 10 and 11 are gated by in_use instead.
    for (auto& columns : mode_columns)
        columns.fill(1);
    // "Tier 3" drops the slot, receive group, info sending and its period.
    for (const int c : {2, 9, 10, 11})
        mode_columns[R::tier3_mode][size_t(c)] = 0;
    // "СРГ" drops the slot, transmit frequency, subscriber and receive group.
    for (const int c : {2, 5, 8, 9})
        mode_columns[R::srg_mode][size_t(c)] = 0;
    // "ОСР" drops the slot and receive group.
    for (const int c : {2, 9})
        mode_columns[R::osr_mode][size_t(c)] = 0;
}

bool _DigitalChannelModel::mode_uses(quint8 mode, int column) const
{
    // An out-of-range column is never in use, which keeps the array index in bounds.
    if (column < 0 || column >= column_count)
        return false;
    const quint8 m = mode < R::mode_count ? mode : quint8(R::standard_mode);
    return mode_columns[m][size_t(column)] == 1;
}

bool _DigitalChannelModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // validate_value only warns for column 5, so the correction is made here. Example: receive 0
    // and a new transmit 0 in "ОСР" store transmit 1.
    if (inside(index) && index.column() == 5 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const R& row = *rows_[index.row()];
        const quint8 m = row.shown_mode();
        if ((m == R::tier3_mode || m == R::osr_mode) && column_detail::variant_as<quint16>(value) == row.rx_channel)
            return RowListModel::setData(index, int(R::differing_transmit(row.rx_channel)), role);
    }
    return RowListModel::setData(index, value, role);
}

bool _DigitalChannelModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    if (!inside(index))
        return false;
    R& row = *rows_[index.row()];
    // The copy is compared against after the adjustments, so only the cells that actually changed
    // are announced.
    const R before(row);
    switch (index.column()) {
    case 0:
        // A name changes no other cell, so it returns without an announcement.
        return validate_unique_name(index, value, 0, QStringLiteral("Название канала не может быть пустым"),
                                    QStringLiteral("Название канала уже существует"));
    case 1:
        // The rules change the row before the new mode itself is stored by the caller.
        row.apply_mode_rules(column_detail::variant_as<quint8>(value), true);
        break;
    case 4: {
        const quint16 position = column_detail::variant_as<quint16>(value);
        // Example in "Tier 3" with receive 2 and transmit 5: a new receive 5 fails the rule and
        // transmit becomes 4.
        if (!row.check_rx_tx_rule(4, position))
            row.tx_channel = R::differing_transmit(position);
        break;
    }
    case 5:
        // The warning only: setData stores the corrected position.
        row.check_rx_tx_rule(5, column_detail::variant_as<quint16>(value));
        break;
    default:
        // The other columns change nothing else in the row.
        return true;
    }
    // The cells changed ahead of the stored one reach the views and the editor's copy now.
    announce_changed_cells(index.row(), before);
    return true;
}

void _DigitalChannelModel::set_row_values(int row, const RowPtr& edited)
{
    if (row < 0 || row >= rows_.size() || !edited)
        return;
    // Checking the copy's own receive position corrects a clash in "Tier 3" and "ОСР" and, in
    // "СРГ", sets transmit equal to receive, before the base copies every column.
    if (!edited->check_rx_tx_rule(4, edited->rx_channel))
        edited->tx_channel = R::differing_transmit(edited->rx_channel);
    RowListModel::set_row_values(row, edited);
}

void _DigitalChannelModel::rebuild_lists()
{
    subscribers_.rebuild(contact_model_, extendet_contact_model_);
    // Without a linked receive-group model the list is built for zero groups.
    receiv_group_numbers_ = numbered_choices::make(receiv_contacts_model_ ? receiv_contacts_model_->rowCount() : 0);
}

void _DigitalChannelModel::load_from_image(const DigitalChannelSection& section, FrequencyBand band)
{
    // The band is set first, so the rows' frequency positions and later lookups use the same list.
    band_ = BandFrequencies::guarded(band);
    load_rows(section, [&section](R& row, int i) {
        const DigitalChannelRecord& record = section.records[size_t(i)];
        row.name = record.name;
        row.mode = record.mode;
        row.slot = record.slot;
        row.colour_code = record.colour_code;
        row.rx_channel = BandFrequencies::position_from_record(record.rx_frequency);
        row.tx_channel = BandFrequencies::position_from_record(record.tx_frequency);
        row.rssi_level = record.rssi;
        row.gps = record.gps;
        // The reference packs the record's row into the high byte and its kind into the low byte;
        // e.g. row 3, kind 1 gives 0x0301.
        row.subscriber = quint16(record.subscriber << 8 | record.subscriber_kind);
        row.receive_group = record.receive_group;
        row.send_info = record.send_info;
        row.send_period = record.send_info_period;
    });
}

void _DigitalChannelModel::save_to_image(DigitalChannelSection& section) const
{
    save_rows(section, [&section](const R& row, int i) {
        DigitalChannelRecord& record = section.records[size_t(i)];
        record.name = row.name;
        record.mode = row.mode;
        record.slot = row.slot;
        record.colour_code = row.colour_code;
        record.rx_frequency = BandFrequencies::record_from_position(row.rx_channel);
        record.tx_frequency = BandFrequencies::record_from_position(row.tx_channel);
        record.rssi = row.rssi_level;
        record.gps = row.gps;
        // The reverse of the load's packing: the low byte is the kind, the high byte the row.
        record.subscriber_kind = quint8(row.subscriber & 0xFF);
        record.subscriber = quint8(row.subscriber >> 8);
        record.receive_group = row.receive_group;
        record.send_info = row.send_info;
        record.send_info_period = row.send_period;
    });
}

// ---------------------------------------------------------------- links and upkeep

void _DigitalChannelModel::set_contact_model(QObject* contacts)
{
    follow_model(contact_model_, contacts, subscriber_ref::contact_links());
}

void _DigitalChannelModel::set_extendet_contact_model(QObject* extendet_contacts)
{
    follow_model(extendet_contact_model_, extendet_contacts, subscriber_ref::extendet_contact_links());
}

void _DigitalChannelModel::set_receiv_contacts_model(QObject* receive_groups)
{
    // The groups are listed by number only, so their dataChanged says nothing to us.
    follow_model(receiv_contacts_model_, receive_groups,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_receiv_contacts())},
                  {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(receiv_contacts_row_add(QModelIndex, int, int))},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(receiv_contacts_row_del(QModelIndex, int, int))}});
}

template <class Shift>
QVector<bool> _DigitalChannelModel::shift_receive_groups(Shift shift)
{
    // One flag per channel row, true where the shift changed that row's group.
    QVector<bool> moved(rows_.size(), false);
    for (int r = 0; r < rows_.size(); ++r)
        moved[r] = shift(rows_[r]->receive_group);
    return moved;
}

QVector<bool> _DigitalChannelModel::shift_contact_refs_on_insert(int start, int end)
{
    using namespace subscriber_ref;
    return shift_rows(rows_, shift_on_insert, contact_kind, start, end);
}

QVector<bool> _DigitalChannelModel::shift_contact_refs_on_remove(int start, int end)
{
    using namespace subscriber_ref;
    return shift_rows(rows_, shift_on_remove, contact_kind, start, end);
}

QVector<bool> _DigitalChannelModel::shift_extendet_contact_refs_on_insert(int start, int end)
{
    using namespace subscriber_ref;
    return shift_rows(rows_, shift_on_insert, extendet_kind, start, end);
}

QVector<bool> _DigitalChannelModel::shift_extendet_contact_refs_on_remove(int start, int end)
{
    using namespace subscriber_ref;
    return shift_rows(rows_, shift_on_remove, extendet_kind, start, end);
}

QVector<bool> _DigitalChannelModel::shift_receiv_contacts_refs_on_insert(int start, int end)
{
    return shift_receive_groups([=](quint8& group) { return numbered_choices::shift_on_insert(group, start, end); });
}

QVector<bool> _DigitalChannelModel::shift_receiv_contacts_refs_on_remove(int start, int end)
{
    return shift_receive_groups([=](quint8& group) { return numbered_choices::shift_on_remove(group, start, end); });
}

void _DigitalChannelModel::announce_column(int column, const QVector<bool>& moved)
{
    // Other rows are announced only where their mode shows the column; an empty roles vector means
    // every role. The moved vector may be shorter than the row list, or empty.
    for (int r = 0; r < rows_.size(); ++r) {
        // A row whose mode does not show the column still tells its editor of a moved reference:
        // a stale position there would be written back by Apply.
        if (!mode_uses(rows_[r]->mode, column) && !(r < moved.size() && moved[r]))
            continue;
        const QModelIndex cell = index(r, column);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

void _DigitalChannelModel::emit_contact_column_changed(const QVector<bool>& moved)
{
    // Contacts and extended contacts share the subscriber column, so both announce column 8.
    announce_column(8, moved);
}

void _DigitalChannelModel::emit_extendet_contact_column_changed(const QVector<bool>& moved)
{
    announce_column(8, moved);
}

void _DigitalChannelModel::emit_receiv_contacts_column_changed(const QVector<bool>& moved)
{
    announce_column(9, moved);
}

void _DigitalChannelModel::subscriber_rows_inserted(quint8 kind, const QAbstractItemModel* model, int start,
                                                    int end)
{
    // An invalid range or an unlinked model changes nothing and announces nothing.
    if (model && start >= 0 && end >= start)
        announce_column(8, subscribers_.follow_insert(kind, *model, start, end, rows_));
}

void _DigitalChannelModel::subscriber_rows_removed(quint8 kind, const QAbstractItemModel* model, int start, int end)
{
    QVector<bool> moved;
    // Nothing is announced when follow_remove reports no change.
    if (model && subscribers_.follow_remove(kind, start, end, rows_, moved))
        announce_column(8, moved);
}

void _DigitalChannelModel::contact_row_add(const QModelIndex&, int start, int end)
{
    subscriber_rows_inserted(subscriber_ref::contact_kind, contact_model_, start, end);
}

void _DigitalChannelModel::contact_row_del(const QModelIndex&, int start, int end)
{
    subscriber_rows_removed(subscriber_ref::contact_kind, contact_model_, start, end);
}

void _DigitalChannelModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QVector<int>&)
{
    // Only a change that follow-up code reports as affecting the subscriber labels announces
    // column 8.
    if (contact_model_ && subscribers_.change_contacts(*contact_model_, topLeft, bottomRight))
        emit_contact_column_changed();
}

void _DigitalChannelModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Forwards with no roles, so either form of dataChanged can connect to this model.
    contact_change(topLeft, bottomRight, QVector<int>());
}

void _DigitalChannelModel::destroy_model_contact()
{
    contact_model_ = nullptr;
}

void _DigitalChannelModel::extendet_contact_row_add(const QModelIndex&, int start, int end)
{
    subscriber_rows_inserted(subscriber_ref::extendet_kind, extendet_contact_model_, start, end);
}

void _DigitalChannelModel::extendet_contact_row_del(const QModelIndex&, int start, int end)
{
    subscriber_rows_removed(subscriber_ref::extendet_kind, extendet_contact_model_, start, end);
}

void _DigitalChannelModel::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                   const QVector<int>&)
{
    if (extendet_contact_model_ &&
        subscribers_.change_extendet_contacts(*extendet_contact_model_, topLeft, bottomRight))
        emit_extendet_contact_column_changed();
}

void _DigitalChannelModel::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    extendet_contact_change(topLeft, bottomRight, QVector<int>());
}

void _DigitalChannelModel::destroy_model_extendet_contact()
{
    extendet_contact_model_ = nullptr;
}

void _DigitalChannelModel::receiv_contacts_row_add(const QModelIndex&, int start, int end)
{
    if (!receiv_contacts_model_ || start < 0 || end < start)
        return;
    QVector<bool> moved;
    // References are shifted only when the number list grew, but column 9 is announced either way,
    // so shown group numbers refresh.
    if (numbered_choices::insert(receiv_group_numbers_, start, end))
        moved = shift_receiv_contacts_refs_on_insert(start, end);
    emit_receiv_contacts_column_changed(moved);
}

void _DigitalChannelModel::receiv_contacts_row_del(const QModelIndex&, int start, int end)
{
    if (!receiv_contacts_model_)
        return;
    // The range is shifted up to the last row the list actually removed; a negative result means
    // nothing was removed and nothing is announced.
    const int last = numbered_choices::remove(receiv_group_numbers_, start, end);
    if (last < 0)
        return;
    emit_receiv_contacts_column_changed(shift_receiv_contacts_refs_on_remove(start, last));
}

void _DigitalChannelModel::destroy_model_receiv_contacts()
{
    receiv_contacts_model_ = nullptr;
}
