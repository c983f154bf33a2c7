#pragma once
// The members of one group as a member editor lists them, "5: Base" (the member's row from 1 and
// its name): a read-only view onto a group model, which owns the members (a MemberRows vector in
// raw_value_role of its member column), and the model whose rows they are, which gives the names
// (display role of its name column). Both are read through their item data only. Adding and
// removing go to the group model (validate_value, then setData with the member roles); the list
// itself is refilled when its editor asks it to. The receive-group and scan-group member lists
// derive from this and add how they are linked.

#include <QPointer>
#include <QString>
#include <QVector>

#include "models/member_rows.h"
#include "widgets/my_base_abstract_model.h"
#include "widgets/signal_links.h"

class QAbstractItemView;
class QWidget;

struct MemberListEntry {
    int member_index = 0; // 0-based row in the members' model
    QString text;         // its name as last read
};

class MemberListModel : public NoDelegateModel {
    Q_OBJECT
public:
    // What the list says when a row without a name is to be added.
    struct Texts {
        QString add_title;
        QString no_name_text;
    };

    MemberListModel(QWidget* owner, QObject* parent, int member_column, Texts texts);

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

    void setup_table_view(QAbstractItemView* view);

    // Refills the list, in one reset, when the group's members differ from the lines (a member
    // that is not listed makes them differ, so such a group is refilled every time).
    void refresh_entries();
    // Empties the list in one reset; the group stays selected.
    void reset_entries();
    // A row of the members' model into the group, through the group model's checks; a row without
    // a name (or outside that model) is refused with a warning.
    void add_member(int member_row);
    // The member of that line out of the group.
    void remove_member(int list_row);

    int group_row() const { return group_row_; }
    int name_column() const { return name_column_; }
    const QVector<MemberListEntry>& entries() const { return entries_; }

protected:
    // In one reset: no entries, no group.
    void drop_group();
    // Both models linked and a group selected.
    bool ready() const;
    // The entries of the group again (only when ready); a member outside the members' model gets no
    // line. Called inside a reset.
    void fill_entries();
    // The names of the entries whose members lie in the changed range, when it starts at the name
    // column; each changed line is announced.
    void follow_names(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    // Follows another group or members' model: the signals of the one followed so far are
    // disconnected from their slots here, `next` is stored (null: none) and its signals connected.
    // The same model again is linked again.
    template <class Followed>
    void relink(QPointer<Followed>& followed, QObject* next, const SignalSlots& links)
    {
        Followed* model = qobject_cast<Followed*>(next);
        move_signal_links(this, followed, model, links);
        followed = model;
    }

    QVector<MemberListEntry> entries_;
    QPointer<MyBaseAbstractModel> group_model_;
    QPointer<QAbstractItemModel> member_model_;
    int group_row_ = -1;
    int name_column_ = 0;

private:
    bool inside(const QModelIndex& index) const;
    QModelIndex group_index() const;
    // The group's members; none for a group past the group model's end.
    QVector<int> group_members() const;
    QVariant member_name(int member_row) const;

    QPointer<QWidget> owner_;
    const int member_column_;
    const Texts texts_;
};
