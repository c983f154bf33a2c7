#pragma once
// The analog channel page: a table of up to 200 channels beside the channel editor.

#include "editors/current_analog_channel.h"
#include "models/analog_channel_model.h"
#include "ui/list_page.h"

class _AnalogChannelsParametr : public ListPageOf<_AnalogChannelModel, _CurrentAnalogChannel> {
    Q_OBJECT
public:
    _AnalogChannelsParametr(MyUi_MainWindow* ui, QWidget* page);

    void create_model();

public slots:
    void Action_Add_AnalogChanel();
    void Action_Create_Copy_AnalogChanel();
    void Action_Del_AnalogChanel();
    void Action_Del_All_AnalogChanel();
    void SelectionChangedAnalogChanel();
    void channel_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuAnalogChanel(const QPoint& pos);
};
