#pragma once
// The radio's receive groups (block 7): up to 100 groups, each an ordered list of up to 64 group
// contacts (rows of the contacts model). A group has no name; the list shows it by its number and
// member count. Members are added and removed through setData with the member roles, after
// validate_value has accepted them; the members follow the contacts model: removed contacts leave
// every group, later ones are renumbered, and a contact that stops being a group contact leaves.

#include <QMetaType>
#include <QPointer>
#include <QSharedPointer>

#include <vector>

#include "config/config_image.h"
#include "models/member_rows.h"
#include "widgets/row_list_model.h"

class QAbstractItemView;
class _ReceivGroupsModel;
class _CurrentReceivGroups;

// 0-based contact rows, in the order they were added; travels in raw_value_role.
using ReceivGroupMembers = MemberRows;

struct ReceivGroupRow : TableRow<ReceivGroupRow, _ReceivGroupsModel> {
    using TableRow::TableRow;
    ReceivGroupRow(const ReceivGroupRow& other, Qt::ItemFlags flags) : ReceivGroupRow(other) { as_copy(flags); }

    static const ColumnTable<ReceivGroupRow>& columns();

    using TableRow::column_data;
    // The table's roles: the text names the group by its row number, "1 - [3]".
    QVariant column_data(int row, int column, int role) const;

    // Column 0 only, and only the member roles: add_member_role appends the value's low byte,
    // remove_member_role erases the first member equal to it (false when there is none).
    bool set_column(int column, const QVariant& value, int role);

    bool has_member(quint8 contact_row) const;

    ReceivGroupMembers members;
};

class _ReceivGroupsModel : public RowListModel<ReceivGroupRow> {
    Q_OBJECT
public:
    static constexpr int max_members = ReceiveGroupRecord::member_capacity;

    explicit _ReceivGroupsModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only the member roles on a group's cell; the checks are validate_value's.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // No header texts: the section number from 1, within the table only.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // add_member_role: refuses a contact already in the group, then a 65th member, with a warning;
    // remove_member_role: true when the contact is a member. Other roles are refused quietly.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;

    void setup_table_view(QAbstractItemView* view);

    // Removes every group without members, each run of consecutive empty groups in one removal.
    bool remove_empty_rows();

    // Follows the contacts model's removals, changes and destruction (its insertions, always at the
    // end, change no member). A second call with the same model changes nothing.
    void set_contact_model(QObject* contacts);

    // Called inside the configuration load's reset.
    void load_from_image(const ReceivGroupsSection& section);
    void save_to_image(ReceivGroupsSection& section) const;

    void bind_editor_form(QSharedPointer<_CurrentReceivGroups>& editor);

public slots:
    void contact_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_contact();
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    void announce_group(int row);

    QPointer<QAbstractItemModel> contact_model_;
};
