/*
 * Builds the column table for one-touch action rows and keeps the model's choice lists and stored
 * references in step with three linked models. The subscriber and message cells show and take
 * positions in choice lists, while the rows store references; the raw, text and store hooks
 * convert between the two. Inserting or removing rows in the linked contacts, extended contacts or
 * text messages models shifts every row's references. It then announces the affected column, but
 * only for rows whose type uses that column. Loading and saving pack the subscriber reference from
 * the record's row and kind bytes and unpack it again.
 */
#include "models/fast_click_action_model.h"

namespace {

using R = FastClickActionRow;

int subscriber_position(const R& r)
{
    // Position in the combined subscriber list of the row's stored reference, as the model's
    // SubscriberChoices maps it; it is the inverse of store_subscriber.
    return r.model->subscriber_choices().position_of(r.subscriber);
}

// A value that does not convert is position 0, none.
void store_subscriber(R& r, const QVariant& value)
{
    r.subscriber = r.model->subscriber_choices().reference_at(quint16(value.toUInt()));
}

void clamp_subscriber(R& r)
{
    r.model->subscriber_choices().normalize(r.subscriber);
}

int message_position(const R& r)
{
    // Position of the stored message number in the model's current message list; raw and text both
    // go through this.
    return numbered_choices::position_of(r.message, r.model->message_numbers());
}

void store_message(R& r, const QVariant& value)
{
    bool ok = false;
    // The conversion result is checked so that a value that does not convert stores position 0,
    // the "Откл." entry.
    const quint8 p = quint8(value.toUInt(&ok));
    r.message = numbered_choices::reference_at(ok ? p : quint8(0));
}

void clamp_message(R& r)
{
    numbered_choices::normalize(r.message, r.model->message_numbers());
    // Only a text-message action carries a message (the type is clamped before this column).
    if (r.shown_type() != _FastClickActionModel::text_message_type)
        r.message = _FastClickActionModel::no_message;
}

std::function<bool(const R&)> enabled_for(int column)
{
    // The predicate asks the model each time it is called, so enabling follows the row's current
    // shown type; for example, switching a row to type 2 enables its message cell without
    // rebuilding the table.
    return [column](const R& r) { return r.model->column_enabled(r.shown_type(), column); };
}

} // namespace

const ColumnTable<FastClickActionRow>& FastClickActionRow::columns()
{
    // Built once on first call and shared by every row and model; each lambda reads r.model, so
    // the table itself holds no model state.
    static const ColumnTable<R> table = [] {
        // Every type enables column 0 in column_enabled_, so the type cell is always editable
        // while the row's type lies in the list.
        ColumnSpec<R> type = choice_column("Тип Действия", "Column_Type", 150, &R::type,
                                           [](const R& r) -> const QStringList& { return r.model->type_names; })
                                 .aligned(text_column_alignment)
                                 .enabled_when(enabled_for(0));

        // The stored field is the packed quint16 reference, but the raw, text and store hooks
        // below work with list positions, so the combo box never sees the packed value.
        ColumnSpec<R> subscriber = field_column("Контакт", "Column_Contact", 150, &R::subscriber)
                                       .aligned(text_column_alignment)
                                       .edited_with(CellEditor::combo)
                                       .enabled_when(enabled_for(1))
                                       .clamped_by(clamp_subscriber);
        subscriber.choices = [](const R& r) -> const QStringList& { return r.model->subscriber_labels(); };
        subscriber.raw = [](const R& r) { return QVariant(subscriber_position(r)); };
        subscriber.text = [](const R& r) {
            return column_detail::choice_text(subscriber_position(r), r.model->subscriber_labels());
        };
        subscriber.store = store_subscriber;

        // The same position scheme as the subscriber column, over "Откл." followed by the message
        // numbers from 1.
        ColumnSpec<R> message = field_column("Сообщение", "Column_Message", 300, &R::message)
                                    .aligned(value_column_alignment)
                                    .edited_with(CellEditor::combo)
                                    .enabled_when(enabled_for(2))
                                    .clamped_by(clamp_message);
        message.choices = [](const R& r) -> const QStringList& { return r.model->message_numbers(); };
        message.raw = [](const R& r) { return QVariant(message_position(r)); };
        message.text = [](const R& r) {
            return column_detail::choice_text(message_position(r), r.model->message_numbers());
        };
        message.store = store_message;

        // The order gives the indices that validate_value (0), the subscriber upkeep (1), the
        // message upkeep (2) and column_enabled_ rely on.
        return ColumnTable<R>{type, subscriber, message};
    }();
    return table;
}

bool FastClickActionRow::apply_type_change(quint8 new_type)
{
    // For example, picking type 2 on a row already of type 2 returns false and touches nothing.
    if (new_type == type)
        return false;
    // Types 0 and 1 clear the message, while 2 and any type beyond the list keep it; for example,
    // 2 → 0 sets the message to 255 and returns true.
    if (new_type < _FastClickActionModel::text_message_type)
        message = _FastClickActionModel::no_message;
    return true;
}

quint8 FastClickActionRow::shown_type() const
{
    // The stored type is not changed; a loaded type 7 shows and enables as a voice call (0), yet
    // save_to_image still writes 7.
    return type < model->type_names.size() ? type : 0;
}

// Until rebuild_lists reads the text messages model, the message list is built for zero messages.
_FastClickActionModel::_FastClickActionModel(QWidget* owner, QObject* parent)
    : RowListModel(owner, parent), message_numbers_(numbered_choices::make(0))
{
}

bool _FastClickActionModel::column_enabled(quint8 type, int column) const
{
    // Out-of-range input yields false instead of indexing past the arrays; for example, type 2
    // with column 2 gives true, and type 0 with column 2 gives false.
    if (type >= column_enabled_.size() || column < 0 || column >= int(column_enabled_[type].size()))
        return false;
    return column_enabled_[type][size_t(column)];
}

bool _FastClickActionModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    if (!inside(index))
        return false;
    // Only the type cell needs checking; any other column or value is accepted and clamped later
    // by its column's clamp.
    if (index.column() != 0)
        return true;
    FastClickActionRow& row = *rows_[index.row()];
    // The value is narrowed to a byte, so the comparison uses the same quint8 that setData will
    // store.
    const quint8 type = quint8(value.toInt());
    if (type < text_message_type && type != row.type && row.message != no_message) {
        // The message cell changes here, before the type is stored: the views and the editor's
        // copy hear of it, so the old message is not written back.
        row.message = no_message;
        const QModelIndex cell = this->index(index.row(), 2);
        emit dataChanged(cell, cell, QVector<int>());
    }
    return true;
}

void _FastClickActionModel::rebuild_lists()
{
    // Either contact model may be unlinked or already destroyed, since the QPointer is then null,
    // and SubscriberChoices builds its lists from whatever it is given; no column is announced
    // here.
    subscribers_.rebuild(contact_model_, extendet_contact_model_);
    message_numbers_ = numbered_choices::make(text_messages_model_ ? text_messages_model_->rowCount() : 0);
}

void _FastClickActionModel::set_contact_model(QObject* contacts)
{
    // The contact slot list comes from subscriber_ref, so the extended contacts link below differs
    // only in that list.
    follow_model(contact_model_, contacts, subscriber_ref::contact_links());
}

void _FastClickActionModel::set_extendet_contact_model(QObject* extendet_contacts)
{
    follow_model(extendet_contact_model_, extendet_contacts, subscriber_ref::extendet_contact_links());
}

void _FastClickActionModel::set_text_messages_model(QObject* text_messages)
{
    // Destruction clears the pointer; the row slots keep the message numbers and each row's
    // message reference aligned with the text messages model's rows.
    follow_model(text_messages_model_, text_messages,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_text_messages())},
                  {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(text_messages_row_add(QModelIndex, int, int))},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(text_messages_row_del(QModelIndex, int, int))}});
}

void _FastClickActionModel::announce_column(int column)
{
    // An empty roles vector tells views that every role of the cell may have changed.
    for (int r = 0; r < rows_.size(); ++r) {
        if (!column_enabled(rows_[r]->shown_type(), column))
            continue;
        const QModelIndex cell = index(r, column);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

void _FastClickActionModel::subscriber_rows_inserted(quint8 kind, const QAbstractItemModel* model, int start,
                                                     int end)
{
    // A missing model or an inverted range such as start 5, end 3 is ignored before any list is
    // touched.
    if (!model || start < 0 || end < start)
        return;
    subscribers_.follow_insert(kind, *model, start, end, rows_);
    // Column 1 is announced after every accepted insertion, even one that moved no reference.
    announce_column(1);
}

void _FastClickActionModel::subscriber_rows_removed(quint8 kind, const QAbstractItemModel* model, int start, int end)
{
    QVector<bool> moved;
    // Unlike insertion, column 1 is announced only when follow_remove reports that something
    // changed.
    if (model && subscribers_.follow_remove(kind, start, end, rows_, moved))
        announce_column(1);
}

void _FastClickActionModel::contact_row_add(const QModelIndex&, int start, int end)
{
    // Each slot passes its source's kind, so one helper serves both contact models.
    subscriber_rows_inserted(subscriber_ref::contact_kind, contact_model_, start, end);
}

void _FastClickActionModel::contact_row_del(const QModelIndex&, int start, int end)
{
    subscriber_rows_removed(subscriber_ref::contact_kind, contact_model_, start, end);
}

void _FastClickActionModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QVector<int>&)
{
    // Renames only change labels; they are announced only when change_contacts says a label
    // differed.
    if (contact_model_ && subscribers_.change_contacts(*contact_model_, topLeft, bottomRight))
        announce_column(1);
}

void _FastClickActionModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // This overload serves the dataChanged form without roles and forwards an empty roles list.
    contact_change(topLeft, bottomRight, QVector<int>());
}

void _FastClickActionModel::destroy_model_contact()
{
    // Later slots see the null pointer and return, so the lists stay as they were when the link
    // died.
    contact_model_ = nullptr;
}

void _FastClickActionModel::extendet_contact_row_add(const QModelIndex&, int start, int end)
{
    subscriber_rows_inserted(subscriber_ref::extendet_kind, extendet_contact_model_, start, end);
}

void _FastClickActionModel::extendet_contact_row_del(const QModelIndex&, int start, int end)
{
    subscriber_rows_removed(subscriber_ref::extendet_kind, extendet_contact_model_, start, end);
}

void _FastClickActionModel::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                    const QVector<int>&)
{
    if (extendet_contact_model_ &&
        subscribers_.change_extendet_contacts(*extendet_contact_model_, topLeft, bottomRight))
        announce_column(1);
}

void _FastClickActionModel::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    extendet_contact_change(topLeft, bottomRight, QVector<int>());
}

void _FastClickActionModel::destroy_model_extendet_contact()
{
    extendet_contact_model_ = nullptr;
}

void _FastClickActionModel::text_messages_row_add(const QModelIndex&, int start, int end)
{
    if (!text_messages_model_ || start < 0 || end < start)
        return;
    // References are shifted only when insert reports that the list grew, but column 2 is
    // announced either way.
    if (numbered_choices::insert(message_numbers_, start, end))
        for (const RowPtr& r : rows_)
            numbered_choices::shift_on_insert(r->message, start, end);
    announce_column(2);
}

void _FastClickActionModel::text_messages_row_del(const QModelIndex&, int start, int end)
{
    if (!text_messages_model_)
        return;
    // remove returns the last index it actually removed, or a negative value when nothing was
    // removed, in which case nothing shifts and nothing is announced.
    const int last = numbered_choices::remove(message_numbers_, start, end);
    if (last < 0)
        return;
    for (const RowPtr& r : rows_)
        numbered_choices::shift_on_remove(r->message, start, last);
    announce_column(2);
}

void _FastClickActionModel::destroy_model_text_messages()
{
    text_messages_model_ = nullptr;
}

void _FastClickActionModel::load_from_image(const FastClickActionSection& section)
{
    load_rows(section, [&section](FastClickActionRow& row, int i) {
        const FastClickActionRecord& record = section.records[size_t(i)];
        row.type = record.type;
        // The record's row goes into the high byte and its kind into the low byte; for example,
        // row 3 of the extended contacts (kind 1) becomes 0x0301.
        row.subscriber = quint16(record.subscriber << 8 | record.subscriber_kind);
        row.message = record.message;
    });
}

void _FastClickActionModel::save_to_image(FastClickActionSection& section) const
{
    save_shown_rows(section, [&section](const FastClickActionRow& shown, int i) {
        FastClickActionRecord& record = section.records[size_t(i)];
        record.type = shown.type;
        // This is the inverse of the packing in load_from_image; for example, 0xFF00 is written as
        // kind 0, row 255.
        record.subscriber_kind = subscriber_ref::kind(shown.subscriber);
        record.subscriber = quint8(subscriber_ref::row(shown.subscriber));
        record.message = shown.message;
    });
}
