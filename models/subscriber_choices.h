#pragma once
// The called subscriber of a digital channel (and of a one-touch action): a contact or an extended
// contact, kept as a 16-bit reference (the kind in the low byte, 0 contact, 1 extended contact; the
// 0-based row in the high byte, 0xFF for none) and offered as a position in one choice list:
// "Откл.", the contacts' labels, then the extended contacts' labels. SubscriberChoices keeps these
// label lists in step with the two followed models and converts between references and positions;
// the references themselves live in the rows of the model that offers them.

#include <QStringList>
#include <QVector>

#include "widgets/signal_links.h"

class QAbstractItemModel;
class QModelIndex;

namespace subscriber_ref {

constexpr quint8 contact_kind = 0;
constexpr quint8 extendet_kind = 1;
constexpr int none_row = 0xFF;
constexpr quint16 none = 0xFF00;

constexpr quint8 kind(quint16 ref) { return quint8(ref & 0xFF); }
constexpr int row(quint16 ref) { return ref >> 8; }
// A row that does not fit the row byte names nobody: none, with the kind kept.
constexpr quint16 make(quint8 kind, int row)
{
    return quint16((row < 0 || row > none_row ? none_row : row) << 8 | kind);
}

// The reference after rows start..end of the model of its kind were inserted (later rows move up)
// or removed (references to them become none of the kind, later rows move down). References of
// the other kind, and none, stay. True when the reference changed.
bool shift_on_insert(quint16& ref, quint8 of_kind, int start, int end);
bool shift_on_remove(quint16& ref, quint8 of_kind, int start, int end);

// One of the two above for the `subscriber` reference of each of `rows` (pointers to row
// records); per row, whether its reference changed.
template <class Rows>
QVector<bool> shift_rows(Rows& rows, bool (*shift)(quint16&, quint8, int, int), quint8 of_kind, int start, int end)
{
    QVector<bool> moved(rows.size(), false);
    for (int r = 0; r < rows.size(); ++r)
        moved[r] = shift(rows[r]->subscriber, of_kind, start, end);
    return moved;
}

// The links of a model that follows the contacts model through its slots destroy_model_contact,
// contact_row_add, contact_row_del and contact_change; and the extended contacts model through
// the same slots named extendet_contact_*.
const SignalSlots& contact_links();
const SignalSlots& extendet_contact_links();

} // namespace subscriber_ref

class SubscriberChoices {
public:
    // "Откл." alone, no extended contacts.
    SubscriberChoices();

    // "Откл." then one label per contact row (entry r + 1 for row r).
    const QStringList& contact_labels() const { return contact_labels_; }
    // One label per extended contact row (entry r for row r).
    const QStringList& extendet_contact_labels() const { return extendet_contact_labels_; }
    // Both of them, in that order.
    const QStringList& subscriber_labels() const { return subscriber_labels_; }

    // The reference's position in subscriber_labels; 0 for none, other kinds and rows beyond the
    // lists.
    int position_of(quint16 ref) const;
    // The reference a position stands for: 0 none, then the contacts, then the extended contacts.
    quint16 reference_at(quint16 position) const;
    // None stays as it is; a reference to a listed row stays; anything else becomes none.
    void normalize(quint16& ref) const;

    // The lists again from the followed models (null: nothing listed).
    void rebuild(const QAbstractItemModel* contacts, const QAbstractItemModel* extendet_contacts);

    // Label upkeep after the followed models announced rows start..end inserted, removed or
    // changed. An insertion says whether it came before a listed row (references behind it must
    // move); a removal gives the last listed row removed, or -1 when it removed no listed row; a
    // change says whether a label was replaced.
    bool insert_contacts(const QAbstractItemModel& contacts, int start, int end);
    int remove_contacts(int start, int end);
    bool change_contacts(const QAbstractItemModel& contacts, const QModelIndex& topLeft,
                         const QModelIndex& bottomRight);
    bool insert_extendet_contacts(const QAbstractItemModel& extendet_contacts, int start, int end);
    int remove_extendet_contacts(int start, int end);
    bool change_extendet_contacts(const QAbstractItemModel& extendet_contacts, const QModelIndex& topLeft,
                                  const QModelIndex& bottomRight);

    // The upkeep of the labels and of the `subscriber` references of `rows` after the followed
    // model of `kind` (contact_kind or extendet_kind) inserted rows start..end: per row, whether
    // its reference moved (empty when the insertion came after every listed row).
    template <class Rows>
    QVector<bool> follow_insert(quint8 kind, const QAbstractItemModel& model, int start, int end, Rows& rows)
    {
        const bool before_listed = kind == subscriber_ref::contact_kind ? insert_contacts(model, start, end)
                                                                        : insert_extendet_contacts(model, start, end);
        if (!before_listed)
            return {};
        return subscriber_ref::shift_rows(rows, subscriber_ref::shift_on_insert, kind, start, end);
    }
    // The same after a removal; false, with nothing changed, when it removed no listed row.
    template <class Rows>
    bool follow_remove(quint8 kind, int start, int end, Rows& rows, QVector<bool>& moved)
    {
        const int last = kind == subscriber_ref::contact_kind ? remove_contacts(start, end)
                                                              : remove_extendet_contacts(start, end);
        if (last < 0)
            return false;
        moved = subscriber_ref::shift_rows(rows, subscriber_ref::shift_on_remove, kind, start, last);
        return true;
    }

private:
    void rebuild_subscriber_labels();

    QStringList contact_labels_;
    QStringList extendet_contact_labels_;
    QStringList subscriber_labels_;
};
