#pragma once
// The channel position page ("Каналы"): up to 99 positions of the radio's channel selector, each an
// analog or digital channel or a scan group, beside the position editor. Positions are not copied.

#include "editors/current_position.h"
#include "models/position_model.h"
#include "ui/list_page.h"

class _PositionsParametr : public ListPageOf<_PositionModel, _CurrentPosition> {
    Q_OBJECT
public:
    // Builds the page, creates the model and the editor and connects them.
    _PositionsParametr(MyUi_MainWindow* ui, QWidget* page);

public slots:
    void Action_Add_Position();
    void Action_Del_Position();
    void Action_Del_All_Position();
    void SelectionChangedPositions();
    void position_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuPosition(const QPoint& pos);
};
