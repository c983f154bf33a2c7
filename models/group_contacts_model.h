#pragma once
// The address book of the receive-group editor: the group contacts (call type 0) of the contacts
// model with their names and DMR IDs, in contact order, read-only. The vertical header gives each
// entry's row in the contact list counted from 1; the editor adds that contact to the group. The
// entries follow every insertion, removal, change and reset of the contacts, which are read
// through the contacts model's item data.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

#include "widgets/my_base_abstract_model.h"

class QDataStream;
class QTableView;
class QWidget;

struct GroupContactEntry {
    quint32 dmr_id = 0;
    QString name;
    int contact_row = 0;
};

class _GroupContactsModel : public NoDelegateModel {
    Q_OBJECT
public:
    explicit _GroupContactsModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Horizontal: the column names; vertical: the entry's contact row + 1 as text.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The model on the view, fixed row heights, the two column widths; no delegates.
    void setup_table_view(QTableView* view);

    // Follows that contacts model (or none) and shows its group contacts, in one reset.
    void set_contact_model(QObject* contacts);

    bool save_column_widths(QDataStream& stream, const char* record_key, const QTableView* view) const;
    bool restore_column_widths(QDataStream& stream, int length, QTableView* view);

    QList<QByteArray> column_keys() const;
    const QVector<quint16>& column_widths() const { return column_widths_; }
    const QVector<GroupContactEntry>& entries() const { return entries_; }

public slots:
    void destroy_model_contact();
    void contact_row_add(const QModelIndex& parent, int first, int last);
    void contact_row_del(const QModelIndex& parent, int first, int last);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void reset_state();

private:
    bool inside(const QModelIndex& index) const;
    QVariant contact_value(int contact_row, int column) const; // the stored value
    bool is_group_contact(int contact_row) const;
    GroupContactEntry entry_for(int contact_row) const;
    int entry_of(int contact_row) const; // -1 when the contact has no entry
    void rebuild_entries();
    void insert_entries_for(int first, int last, bool shift);
    // Moves every entry at or after `from_row` by `delta` and announces the moved headers.
    void shift_entries(int from_row, int delta);

    QPointer<QWidget> owner_;
    QVector<GroupContactEntry> entries_;
    QVector<quint16> column_widths_;
    QPointer<QAbstractItemModel> contact_model_;
};
