#pragma once
// The scan group page: up to 64 scan groups and, for the selected group, its member editor with
// the analog or digital channel table.

#include <QFont>
#include <QHBoxLayout>
#include <QScrollArea>

#include "editors/current_scan_channel.h"
#include "models/scan_channel_model.h"
#include "ui/member_page.h"

class _ScanChannelsParametr : public MemberPageOf<_ScanChannelModel, _CurrentScanChannel> {
    Q_OBJECT
public:
    // `font` is the member editor's box font.
    _ScanChannelsParametr(MyUi_MainWindow* ui, QWidget* page, const QFont& font);

    void create_model();

public slots:
    void Action_Add_Group_Chanels();
    void Action_Create_Copy_Group_Chanels();
    void Action_Del_Group_Chanels();
    void Action_Del_All_Group_Chanels();
    void Action_Del_Empty_Group_Chanels();
    void SelectionChangedGroupChanel();
    void group_channel_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuScanGroups(const QPoint& pos);
};
