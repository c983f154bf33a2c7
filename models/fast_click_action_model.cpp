#include "models/fast_click_action_model.h"

#include <algorithm>

namespace {

using R = FastClickActionRow;

constexpr quint8 contact_kind = 0;
constexpr quint8 extendet_kind = 1;
constexpr int none_row = 255;

quint8 ref_kind(quint16 ref)
{
    return quint8(ref & 0xFF);
}

int ref_row(quint16 ref)
{
    return ref >> 8;
}

// Rows that do not fit the reference's row byte count as none (255), with the kind kept.
quint16 make_ref(quint8 kind, int row)
{
    return quint16(std::min(row, none_row) << 8 | kind);
}

// The subscriber's position in the combined choices: 0 for none and for a row beyond its list.
int subscriber_position(const R& r)
{
    const int row = ref_row(r.subscriber);
    const int contacts = r.model->contact_labels().size();
    if (row == none_row)
        return 0;
    switch (ref_kind(r.subscriber)) {
    case contact_kind: return row + 1 < contacts ? row + 1 : 0;
    case extendet_kind: return row < r.model->extendet_contact_labels().size() ? contacts + row : 0;
    default: return 0;
    }
}

void store_subscriber(R& r, const QVariant& value)
{
    bool ok = false;
    const quint16 p = quint16(value.toUInt(&ok));
    const int contacts = r.model->contact_labels().size();
    if (!ok || p == 0)
        r.subscriber = _FastClickActionModel::no_subscriber;
    else if (p < contacts)
        r.subscriber = make_ref(contact_kind, p - 1);
    else
        r.subscriber = make_ref(extendet_kind, p - contacts);
}

void clamp_subscriber(R& r)
{
    const int row = ref_row(r.subscriber);
    if (row == none_row)
        return;
    const quint8 kind = ref_kind(r.subscriber);
    const bool inside = (kind == contact_kind && row + 1 < r.model->contact_labels().size()) ||
                        (kind == extendet_kind && row < r.model->extendet_contact_labels().size());
    if (!inside)
        r.subscriber = _FastClickActionModel::no_subscriber;
}

int message_position(const R& r)
{
    if (r.message == _FastClickActionModel::no_message)
        return 0;
    return r.message + 1 < r.model->message_numbers().size() ? r.message + 1 : 0;
}

void store_message(R& r, const QVariant& value)
{
    bool ok = false;
    const quint8 p = quint8(value.toUInt(&ok));
    r.message = ok ? quint8(p - 1) : _FastClickActionModel::no_message;
}

void clamp_message(R& r)
{
    if (r.message != _FastClickActionModel::no_message && r.message + 1 >= r.model->message_numbers().size())
        r.message = _FastClickActionModel::no_message;
    // Only a text-message action carries a message (the type is clamped before this column).
    if (r.shown_type() != _FastClickActionModel::text_message_type)
        r.message = _FastClickActionModel::no_message;
}

std::function<bool(const R&)> enabled_for(int column)
{
    return [column](const R& r) { return r.model->column_enabled(r.shown_type(), column); };
}

} // namespace

const ColumnTable<FastClickActionRow>& FastClickActionRow::columns()
{
    static const ColumnTable<R> table = [] {
        ColumnSpec<R> type = choice_column("Тип Действия", "Column_Type", 150, &R::type,
                                           [](const R& r) -> const QStringList& { return r.model->type_names; })
                                 .aligned(text_column_alignment)
                                 .enabled_when(enabled_for(0));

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

        return ColumnTable<R>{type, subscriber, message};
    }();
    return table;
}

bool FastClickActionRow::apply_type_change(quint8 new_type)
{
    if (new_type == type)
        return false;
    if (new_type < _FastClickActionModel::text_message_type)
        message = _FastClickActionModel::no_message;
    return true;
}

quint8 FastClickActionRow::shown_type() const
{
    return type < model->type_names.size() ? type : 0;
}

_FastClickActionModel::_FastClickActionModel(QWidget* owner, QObject* parent)
    : RowListModel(owner, parent),
      contact_labels_({QStringLiteral("Откл.")}),
      subscriber_labels_({QStringLiteral("Откл.")}),
      message_numbers_({QStringLiteral("Откл.")})
{
}

bool _FastClickActionModel::column_enabled(quint8 type, int column) const
{
    if (type >= column_enabled_.size() || column < 0 || column >= int(column_enabled_[type].size()))
        return false;
    return column_enabled_[type][size_t(column)];
}

bool _FastClickActionModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    if (!inside(index))
        return false;
    if (index.column() != 0)
        return true;
    FastClickActionRow& row = *rows_[index.row()];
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

QString _FastClickActionModel::label_of(QAbstractItemModel* model, int row) const
{
    return model->data(model->index(row, 0), list_label_role).toString();
}

void _FastClickActionModel::rebuild_subscriber_labels()
{
    subscriber_labels_ = contact_labels_ + extendet_contact_labels_;
}

void _FastClickActionModel::rebuild_lists()
{
    contact_labels_ = QStringList{QStringLiteral("Откл.")};
    extendet_contact_labels_.clear();
    message_numbers_ = QStringList{QStringLiteral("Откл.")};
    if (contact_model_)
        for (int r = 0; r < contact_model_->rowCount(); ++r)
            contact_labels_.append(label_of(contact_model_, r));
    if (extendet_contact_model_)
        for (int r = 0; r < extendet_contact_model_->rowCount(); ++r)
            extendet_contact_labels_.append(label_of(extendet_contact_model_, r));
    rebuild_subscriber_labels();
    if (text_messages_model_)
        for (int r = 0; r < text_messages_model_->rowCount(); ++r)
            message_numbers_.append(QString::number(r + 1));
}

void _FastClickActionModel::relink(QPointer<QAbstractItemModel>& stored, QObject* next,
                                   const QVector<std::pair<const char*, const char*>>& signal_slots)
{
    auto* model = qobject_cast<QAbstractItemModel*>(next);
    if (model == stored)
        return;
    if (stored)
        for (const auto& link : signal_slots)
            disconnect(stored, link.first, this, link.second);
    stored = model;
    if (stored)
        for (const auto& link : signal_slots)
            connect(stored, link.first, this, link.second);
}

void _FastClickActionModel::set_contact_model(QObject* contacts)
{
    relink(contact_model_, contacts,
           {{SIGNAL(destroyed()), SLOT(destroy_model_contact())},
            {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(contact_row_add(QModelIndex, int, int))},
            {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(contact_row_del(QModelIndex, int, int))},
            {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
             SLOT(contact_change(QModelIndex, QModelIndex, QVector<int>))}});
}

void _FastClickActionModel::set_extendet_contact_model(QObject* extendet_contacts)
{
    relink(extendet_contact_model_, extendet_contacts,
           {{SIGNAL(destroyed()), SLOT(destroy_model_extendet_contact())},
            {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(extendet_contact_row_add(QModelIndex, int, int))},
            {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(extendet_contact_row_del(QModelIndex, int, int))},
            {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
             SLOT(extendet_contact_change(QModelIndex, QModelIndex, QVector<int>))}});
}

void _FastClickActionModel::set_text_messages_model(QObject* text_messages)
{
    relink(text_messages_model_, text_messages,
           {{SIGNAL(destroyed()), SLOT(destroy_model_text_messages())},
            {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(text_messages_row_add(QModelIndex, int, int))},
            {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(text_messages_row_del(QModelIndex, int, int))}});
}

void _FastClickActionModel::announce_column(int column)
{
    for (int r = 0; r < rows_.size(); ++r) {
        if (!column_enabled(rows_[r]->shown_type(), column))
            continue;
        const QModelIndex cell = index(r, column);
        emit dataChanged(cell, cell, QVector<int>());
    }
}

void _FastClickActionModel::shift_subscribers(quint8 kind, int from_row, int delta)
{
    for (const RowPtr& r : rows_) {
        const int row = ref_row(r->subscriber);
        if (ref_kind(r->subscriber) == kind && row != none_row && row >= from_row)
            r->subscriber = make_ref(kind, row + delta);
    }
}

void _FastClickActionModel::clear_subscribers(quint8 kind, int first, int last)
{
    const int removed = last - first + 1;
    for (const RowPtr& r : rows_) {
        const int row = ref_row(r->subscriber);
        // A reference to nobody stays one: row 255 is not a row above the removed range.
        if (ref_kind(r->subscriber) != kind || row == none_row)
            continue;
        if (row >= first && row <= last)
            r->subscriber = make_ref(kind, none_row);
        else if (row > last)
            r->subscriber = make_ref(kind, row - removed);
    }
}

void _FastClickActionModel::insert_labels(QAbstractItemModel* model, QStringList& labels, int at, int start,
                                          int end)
{
    at = std::min(at, labels.size());
    for (int r = start; r <= end; ++r)
        labels.insert(at + (r - start), label_of(model, r));
}

void _FastClickActionModel::contact_row_add(const QModelIndex&, int start, int end)
{
    if (!contact_model_ || start < 0 || end < start)
        return;
    if (start + 1 < contact_labels_.size())
        shift_subscribers(contact_kind, start, end - start + 1);
    insert_labels(contact_model_, contact_labels_, start + 1, start, end);
    rebuild_subscriber_labels();
    announce_column(1);
}

void _FastClickActionModel::contact_row_del(const QModelIndex&, int start, int end)
{
    if (!contact_model_ || contact_labels_.size() < 2 || start < 0 || end < start ||
        start + 1 >= contact_labels_.size())
        return;
    const int last = std::min(end, contact_labels_.size() - 2);
    contact_labels_.erase(contact_labels_.begin() + start + 1, contact_labels_.begin() + last + 2);
    rebuild_subscriber_labels();
    clear_subscribers(contact_kind, start, last);
    announce_column(1);
}

void _FastClickActionModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QVector<int>&)
{
    if (!contact_model_ || !topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != 0 ||
        topLeft.row() + 1 >= contact_labels_.size())
        return;
    const int last = std::min(bottomRight.row(), contact_labels_.size() - 2);
    for (int r = topLeft.row(); r <= last; ++r)
        contact_labels_[r + 1] = label_of(contact_model_, r);
    rebuild_subscriber_labels();
    announce_column(1);
}

void _FastClickActionModel::contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    contact_change(topLeft, bottomRight, QVector<int>());
}

void _FastClickActionModel::destroy_model_contact()
{
    contact_model_ = nullptr;
}

void _FastClickActionModel::extendet_contact_row_add(const QModelIndex&, int start, int end)
{
    if (!extendet_contact_model_ || start < 0 || end < start)
        return;
    if (start < extendet_contact_labels_.size())
        shift_subscribers(extendet_kind, start, end - start + 1);
    insert_labels(extendet_contact_model_, extendet_contact_labels_, start, start, end);
    rebuild_subscriber_labels();
    announce_column(1);
}

void _FastClickActionModel::extendet_contact_row_del(const QModelIndex&, int start, int end)
{
    if (!extendet_contact_model_ || extendet_contact_labels_.isEmpty() || start < 0 || end < start ||
        start >= extendet_contact_labels_.size())
        return;
    const int last = std::min(end, extendet_contact_labels_.size() - 1);
    extendet_contact_labels_.erase(extendet_contact_labels_.begin() + start,
                                   extendet_contact_labels_.begin() + last + 1);
    rebuild_subscriber_labels();
    clear_subscribers(extendet_kind, start, last);
    announce_column(1);
}

void _FastClickActionModel::extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                    const QVector<int>&)
{
    if (!extendet_contact_model_ || !topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != 0 ||
        topLeft.row() >= extendet_contact_labels_.size())
        return;
    const int last = std::min(bottomRight.row(), extendet_contact_labels_.size() - 1);
    for (int r = topLeft.row(); r <= last; ++r)
        extendet_contact_labels_[r] = label_of(extendet_contact_model_, r);
    rebuild_subscriber_labels();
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
    const int count = end - start + 1;
    if (start + 1 < message_numbers_.size()) {
        for (const RowPtr& r : rows_)
            if (r->message != no_message && r->message >= start)
                r->message = quint8(std::min(r->message + count, int(no_message)));
    }
    const int n = message_numbers_.size() - 1;
    for (int k = 1; k <= count; ++k)
        message_numbers_.append(QString::number(n + k));
    announce_column(2);
}

void _FastClickActionModel::text_messages_row_del(const QModelIndex&, int start, int end)
{
    if (!text_messages_model_ || message_numbers_.size() < 2 || start < 0 || end < start ||
        start + 1 >= message_numbers_.size())
        return;
    const int last = std::min(end, message_numbers_.size() - 2);
    const int removed = last - start + 1;
    message_numbers_.erase(message_numbers_.end() - removed, message_numbers_.end());
    for (const RowPtr& r : rows_) {
        // No message stays no message.
        if (r->message == no_message)
            continue;
        if (r->message >= start && r->message <= last)
            r->message = no_message;
        else if (r->message > last)
            r->message = quint8(r->message - removed);
    }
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
        row.subscriber = quint16(record.subscriber << 8 | record.subscriber_kind);
        row.message = record.message;
    });
}

void _FastClickActionModel::save_to_image(FastClickActionSection& section) const
{
    save_rows(section, [&section](const FastClickActionRow& row, int i) {
        // Values put out of range through setData reach the radio as the table shows them.
        FastClickActionRow shown(row);
        shown.normalize();
        FastClickActionRecord& record = section.records[size_t(i)];
        record.type = shown.type;
        record.subscriber_kind = ref_kind(shown.subscriber);
        record.subscriber = quint8(ref_row(shown.subscriber));
        record.message = shown.message;
    });
}
