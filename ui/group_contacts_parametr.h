#pragma once
// The receive group page: the list of up to 100 receive groups and, for the group last pressed,
// its member editor with the address book. The page follows mouse presses on the group list, not
// keyboard moves.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollArea>

#include "editors/current_receiv_groups.h"
#include "models/receiv_groups_model.h"
#include "ui/member_page.h"

class _GroupContactsParametr : public MemberPageOf<_ReceivGroupsModel, _CurrentReceivGroups, QListView> {
    Q_OBJECT
public:
    _GroupContactsParametr(MyUi_MainWindow* ui, QWidget* page);

    void create_model();

    QGroupBox* groups_box = nullptr;
    QHBoxLayout* groups_layout = nullptr;
    QScrollArea* editor_scroll_area = nullptr;
    QWidget* editor_scroll_widget = nullptr;
    QGridLayout* editor_grid = nullptr;

public slots:
    void Action_Add_Group_Contacts();
    void Action_Create_Copy_Group_Contacts();
    void Action_Del_Group_Contacts();
    void Action_Del_All_Group_Contacts();
    void Action_Del_Empty_Group_Contacts();
    void SelectionChangedGroupContacts();
    void receiv_groups_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuGroupContacts(const QPoint& pos);
};
