#pragma once
// The radio's one-touch actions (block 13): up to 16 actions that a button can start, each a type
// (voice call, emergency voice call, text message), a called subscriber (a contact, an extended
// contact or none) and, for the text-message type, the message to send. The subscriber and message
// cells are edited as positions in choice lists that the model keeps from the contacts, extended
// contacts and text messages models, and the stored references follow those models' insertions,
// removals and renames through their item-model signals.

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <array>

#include "config/config_image.h"
#include "models/numbered_choices.h"
#include "models/subscriber_choices.h"
#include "widgets/row_list_model.h"

class _FastClickActionModel;
class _CurrentFastClickAction;

struct FastClickActionRow : TableRow<FastClickActionRow, _FastClickActionModel> {
    using TableRow::TableRow;
    FastClickActionRow(const FastClickActionRow& other, Qt::ItemFlags flags) : FastClickActionRow(other)
    {
        as_copy(flags);
    }

    static const ColumnTable<FastClickActionRow>& columns();

    // The editor's type pick: false when the type stays; a voice-call type clears the message.
    // The type itself is stored by the caller.
    bool apply_type_change(quint8 new_type);

    // The type that decides enabling and the shown name: a type beyond the list counts as 0.
    quint8 shown_type() const;

    quint8 type = 0; // 0 voice call, 1 emergency voice call, 2 text message
    // Subscriber reference: kind in the low byte (0 contact, 1 extended contact), 0-based row in the
    // high byte, row 255 none (0xFF00, or 0xFF01 once the extended contact it named was removed).
    quint16 subscriber = 0xFF00;
    quint8 message = 255; // 0-based text message, 255 none
};

class _FastClickActionModel : public RowListModel<FastClickActionRow> {
    Q_OBJECT
public:
    static constexpr quint8 text_message_type = 2;
    static constexpr quint16 no_subscriber = subscriber_ref::none;
    static constexpr quint8 no_message = numbered_choices::none;

    explicit _FastClickActionModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    const QStringList type_names = {QStringLiteral("Голосовой вызов"), QStringLiteral("Экстренный голосовой вызов"),
                                    QStringLiteral("Передача текстового сообщения")};

    // "Откл." and the contacts' labels; the extended contacts' labels; both together (the
    // subscriber choices); "Откл." and the message numbers from 1.
    const QStringList& contact_labels() const { return subscribers_.contact_labels(); }
    const QStringList& extendet_contact_labels() const { return subscribers_.extendet_contact_labels(); }
    const QStringList& subscriber_labels() const { return subscribers_.subscriber_labels(); }
    const QStringList& message_numbers() const { return message_numbers_; }
    const SubscriberChoices& subscriber_choices() const { return subscribers_; }

    // Whether a type uses a column: the message only for text messages.
    bool column_enabled(quint8 type, int column) const;

    // Column 0: a voice-call type clears the row's message at once (announced); the other columns
    // are taken as they come.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;

    // The choice lists again from the linked models (configuration load, before normalize_rows).
    void rebuild_lists() override;

    // Each link is made once; linking does not rebuild the lists.
    void set_contact_model(QObject* contacts);
    void set_extendet_contact_model(QObject* extendet_contacts);
    void set_text_messages_model(QObject* text_messages);

    void load_from_image(const FastClickActionSection& section);
    void save_to_image(FastClickActionSection& section) const;

    void bind_editor_form(QSharedPointer<_CurrentFastClickAction>& editor);

public slots:
    void contact_row_add(const QModelIndex& parent, int start, int end);
    void contact_row_del(const QModelIndex& parent, int start, int end);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_contact();
    void extendet_contact_row_add(const QModelIndex& parent, int start, int end);
    void extendet_contact_row_del(const QModelIndex& parent, int start, int end);
    void extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QVector<int>& roles);
    void extendet_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_extendet_contact();
    void text_messages_row_add(const QModelIndex& parent, int start, int end);
    void text_messages_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_text_messages();

private:
    // One dataChanged per row whose type uses the column.
    void announce_column(int column);
    // Every subscriber reference through shift (a subscriber_ref shift bound to a kind and rows).
    // A followed contacts (kind contact_kind) or extended contacts model inserted or removed rows
    // start..end: the subscriber labels and references follow, column 1 is announced.
    void subscriber_rows_inserted(quint8 kind, const QAbstractItemModel* model, int start, int end);
    void subscriber_rows_removed(quint8 kind, const QAbstractItemModel* model, int start, int end);

    SubscriberChoices subscribers_;
    QStringList message_numbers_;
    // By type and column: every cell but the message of the two voice-call types.
    std::array<std::array<bool, 3>, 3> column_enabled_ = {{{{true, true, false}}, {{true, true, false}},
                                                           {{true, true, true}}}};
    QPointer<QAbstractItemModel> contact_model_;
    QPointer<QAbstractItemModel> extendet_contact_model_;
    QPointer<QAbstractItemModel> text_messages_model_;
};
