#pragma once
// The members of one receive group as the receive-group editor lists them, "5: Base" (contact
// number from 1 and name). A read-only view onto the groups model, which owns the members, and the
// contacts model, which gives the names; both are read through their item data only. Adding and
// removing go to the groups model (validate_value, then setData with the member roles); the list
// itself is refilled when the editor asks it to.

#include <QPointer>
#include <QString>
#include <QVector>

#include "widgets/my_base_abstract_model.h"

class QAbstractItemView;
class QWidget;

struct MemberListEntry {
    int member_index = 0; // 0-based contact row
    QString text;         // the contact's name as last read
};

class _ListReceivGroupsModel : public MyBaseAbstractModel {
    Q_OBJECT
public:
    explicit _ListReceivGroupsModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    void setup_combo_editor(const QModelIndex&, QComboBox*) override {}
    void setup_spin_editor(const QModelIndex&, QSpinBox*) override {}
    void setup_double_spin_editor(const QModelIndex&, QDoubleSpinBox*) override {}
    void setup_line_editor(const QModelIndex&, QLineEdit*) override {}
    bool is_line_edit_column(const QModelIndex&) override { return true; }
    bool validate_value(const QModelIndex&, const QVariant&, int) override { return false; }
    void normalize_rows() override {}
    void rebuild_lists() override {}

    void setup_table_view(QAbstractItemView* view);

    // Reconnects to both models and refills the list, in one reset.
    void set_models(QObject* groups, QObject* contacts, int name_column);
    // Shows the members of that group (-1: none); the group already shown is left alone.
    void select_group(int group);
    // Refills the list when the shown group's members differ from the lines.
    void refresh_entries();
    // Empties the list; the selected group stays.
    void reset_entries();
    // A contact into the selected group, through the groups model's checks.
    void add_member(int contact_row);
    // The member of that line out of the selected group.
    void remove_member(int list_row);

    int selected_group() const { return selected_group_; }
    int name_column() const { return name_column_; }
    const QVector<MemberListEntry>& entries() const { return entries_; }

public slots:
    void destroy_model_receiv_groups();
    void destroy_model_contacts();
    void model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QVector<int>& roles);
    void model_contact_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void reset_state_group();

private:
    bool inside(const QModelIndex& index) const;
    bool ready() const;
    QModelIndex group_index() const;
    // The selected group's members; none for a group past the groups model's end.
    QVector<int> group_members() const;
    QVariant contact_name(int contact_row) const;
    void fill_entries();

    QPointer<QWidget> owner_;
    QVector<MemberListEntry> entries_;
    QPointer<MyBaseAbstractModel> receiv_groups_model_;
    QPointer<QAbstractItemModel> contact_model_;
    int selected_group_ = -1;
    int name_column_ = 0;
};
