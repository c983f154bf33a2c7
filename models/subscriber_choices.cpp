/*
 * Keeps the contact labels (with "Откл." first), the extended contact labels and their
 * concatenation in step with the two followed models, and converts between 16-bit references and
 * positions in that concatenation. Each insert, remove or change updates one of the first two
 * lists and then rebuilds the combined list, so a position always counts across the current
 * contents of both. For example, with 3 contacts, contact_labels_ has 4 entries, so extended
 * contact row 0 is position 4.
 */
#include "models/subscriber_choices.h"

#include <QAbstractItemModel>

#include <algorithm>

#include "widgets/my_base_abstract_model.h"

namespace subscriber_ref {

bool shift_on_insert(quint16& ref, quint8 of_kind, int start, int end)
{
    const int r = row(ref);
    if (end < start || kind(ref) != of_kind || r == none_row || r < start)
        return false;
    ref = make(of_kind, r + (end - start + 1));
    return true;
}

bool shift_on_remove(quint16& ref, quint8 of_kind, int start, int end)
{
    const int r = row(ref);
    // None is not a row above the removed ones.
    if (end < start || kind(ref) != of_kind || r == none_row || r < start)
        return false;
    // Rows inside start..end become none; later rows move down by the count removed. Row 7 with
    // rows 2..4 removed becomes row 4.
    ref = r <= end ? make(of_kind, none_row) : make(of_kind, r - (end - start + 1));
    return true;
}

const SignalSlots& contact_links()
{
    // SIGNAL and SLOT build the connections from signature strings, so each slot signature here
    // must match a slot of the following object exactly.
    static const SignalSlots links = {
        {SIGNAL(destroyed()), SLOT(destroy_model_contact())},
        {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(contact_row_add(QModelIndex, int, int))},
        {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(contact_row_del(QModelIndex, int, int))},
        {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
         SLOT(contact_change(QModelIndex, QModelIndex, QVector<int>))}};
    return links;
}

const SignalSlots& extendet_contact_links()
{
    static const SignalSlots links = {
        {SIGNAL(destroyed()), SLOT(destroy_model_extendet_contact())},
        {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(extendet_contact_row_add(QModelIndex, int, int))},
        {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(extendet_contact_row_del(QModelIndex, int, int))},
        {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
         SLOT(extendet_contact_change(QModelIndex, QModelIndex, QVector<int>))}};
    return links;
}

} // namespace subscriber_ref

namespace {

// Labels of rows start..end of the model, placed at `at` (at most the end of the list).
void insert_labels(const QAbstractItemModel& model, QStringList& labels, int at, int start, int end)
{
    // Clamping keeps the insertion point inside the list: with 3 entries and at = 5, the labels go
    // in at 3, after the last entry.
    at = std::min(at, labels.size());
    for (int r = start; r <= end; ++r)
        labels.insert(at + (r - start), list_label_of(model, r));
}

// Entries first + offset .. of the rows topLeft..bottomRight that the list holds (offset 1 where
// "Откл." comes first); false when the change is not one of listed names.
bool replace_labels(const QAbstractItemModel& model, QStringList& labels, int offset, const QModelIndex& topLeft,
                    const QModelIndex& bottomRight)
{
    // listed is the number of entries that stand for rows. Only a change that starts in column 0
    // on a listed row counts, and rows past the list are ignored.
    const int listed = labels.size() - offset;
    if (listed <= 0 || !topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != 0 ||
        topLeft.row() >= listed || bottomRight.row() < topLeft.row())
        return false;
    const int last = std::min(bottomRight.row(), listed - 1);
    for (int r = topLeft.row(); r <= last; ++r)
        labels[r + offset] = list_label_of(model, r);
    return true;
}

// Removes the entries of rows start..end that the list holds; the last row removed, or -1.
int remove_labels(QStringList& labels, int offset, int start, int end)
{
    const int listed = labels.size() - offset;
    if (listed <= 0 || start < 0 || end < start || start >= listed)
        return -1;
    const int last = std::min(end, listed - 1);
    // The offset skips the leading "Откл.". With "Откл.", a, b, c (3 listed) and rows 1..5
    // removed, last is 2, entries 2..3 go and 2 is returned.
    labels.erase(labels.begin() + start + offset, labels.begin() + last + offset + 1);
    return last;
}

} // namespace

SubscriberChoices::SubscriberChoices()
    : contact_labels_({QStringLiteral("Откл.")}), subscriber_labels_({QStringLiteral("Откл.")})
{
}

int SubscriberChoices::position_of(quint16 ref) const
{
    const int r = subscriber_ref::row(ref);
    if (r == subscriber_ref::none_row)
        return 0;
    switch (subscriber_ref::kind(ref)) {
    // Contact row r sits at entry r + 1 in contact_labels_ and at the same position in the
    // combined list.
    case subscriber_ref::contact_kind: return r + 1 < contact_labels_.size() ? r + 1 : 0;
    case subscriber_ref::extendet_kind:
        // Extended rows come after the whole contact list, "Откл." included: with 2 contacts the
        // list has 3 entries, so extended row 0 is position 3.
        return r < extendet_contact_labels_.size() ? contact_labels_.size() + r : 0;
    default: return 0;
    }
}

quint16 SubscriberChoices::reference_at(quint16 position) const
{
    if (position == 0)
        return subscriber_ref::none;
    if (position < contact_labels_.size())
        return subscriber_ref::make(subscriber_ref::contact_kind, position - 1);
    // This reverses position_of: with 3 contact entries, position 4 gives extended row 1.
    return subscriber_ref::make(subscriber_ref::extendet_kind, position - contact_labels_.size());
}

void SubscriberChoices::normalize(quint16& ref) const
{
    if (subscriber_ref::row(ref) == subscriber_ref::none_row)
        return;
    // A listed row always has a nonzero position, so a position of 0 here means the row is not
    // listed.
    if (position_of(ref) == 0)
        ref = subscriber_ref::none;
}

void SubscriberChoices::rebuild(const QAbstractItemModel* contacts, const QAbstractItemModel* extendet_contacts)
{
    contact_labels_ = QStringList{QStringLiteral("Откл.")};
    extendet_contact_labels_.clear();
    if (contacts)
        for (int r = 0; r < contacts->rowCount(); ++r)
            contact_labels_.append(list_label_of(*contacts, r));
    if (extendet_contacts)
        for (int r = 0; r < extendet_contacts->rowCount(); ++r)
            extendet_contact_labels_.append(list_label_of(*extendet_contacts, r));
    rebuild_subscriber_labels();
}

bool SubscriberChoices::insert_contacts(const QAbstractItemModel& contacts, int start, int end)
{
    // This is tested before the insertion, while the list still has its old length; entry start +
    // 1 holds row start.
    const bool before_listed = start + 1 < contact_labels_.size();
    insert_labels(contacts, contact_labels_, start + 1, start, end);
    rebuild_subscriber_labels();
    return before_listed;
}

int SubscriberChoices::remove_contacts(int start, int end)
{
    const int last = remove_labels(contact_labels_, 1, start, end);
    if (last >= 0)
        rebuild_subscriber_labels();
    return last;
}

bool SubscriberChoices::change_contacts(const QAbstractItemModel& contacts, const QModelIndex& topLeft,
                                        const QModelIndex& bottomRight)
{
    if (!replace_labels(contacts, contact_labels_, 1, topLeft, bottomRight))
        return false;
    rebuild_subscriber_labels();
    return true;
}

bool SubscriberChoices::insert_extendet_contacts(const QAbstractItemModel& extendet_contacts, int start, int end)
{
    // This is the same test without the "Откл." offset.
    const bool before_listed = start < extendet_contact_labels_.size();
    insert_labels(extendet_contacts, extendet_contact_labels_, start, start, end);
    rebuild_subscriber_labels();
    return before_listed;
}

int SubscriberChoices::remove_extendet_contacts(int start, int end)
{
    const int last = remove_labels(extendet_contact_labels_, 0, start, end);
    if (last >= 0)
        rebuild_subscriber_labels();
    return last;
}

bool SubscriberChoices::change_extendet_contacts(const QAbstractItemModel& extendet_contacts,
                                                 const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!replace_labels(extendet_contacts, extendet_contact_labels_, 0, topLeft, bottomRight))
        return false;
    rebuild_subscriber_labels();
    return true;
}

void SubscriberChoices::rebuild_subscriber_labels()
{
    // The combined list is recomputed after every change, so positions never drift from the two
    // source lists.
    subscriber_labels_ = contact_labels_ + extendet_contact_labels_;
}
