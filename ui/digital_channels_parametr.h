#pragma once
// The digital channel page: a table of up to 200 channels beside the channel editor.

#include "editors/current_digital_channel.h"
#include "models/digital_channel_model.h"
#include "ui/list_page.h"

class _DigitalChannelsParametr : public ListPageOf<_DigitalChannelModel, _CurrentDigitalChannel> {
    Q_OBJECT
public:
    _DigitalChannelsParametr(MyUi_MainWindow* ui, QWidget* page);

    void create_model();

public slots:
    void Action_Add_DigitalChanel();
    void Action_Create_Copy_DigitalChanel();
    void Action_Del_DigitalChanel();
    void Action_Del_All_DigitalChanel();
    void SelectionChangedDigitChanel();
    void channel_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuDigitalChanel(const QPoint& pos);
};
