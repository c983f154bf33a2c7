/*
 * Declares the one-touch action page class: a ListPageOf pairing the action model with its editor,
 * plus the slots its constructor names by string.
 */
#pragma once
// The one-touch action page: up to 16 actions beside the action editor.

#include <QSpacerItem>

#include "editors/current_fast_click_action.h"
#include "models/fast_click_action_model.h"
#include "ui/list_page.h"

class _FastActionParametr : public ListPageOf<_FastClickActionModel, _CurrentFastClickAction> {
    Q_OBJECT
public:
    _FastActionParametr(MyUi_MainWindow* ui, QWidget* page);

    void create_model();

    // Null until the constructor stores the spacer from the layout helper.
    QSpacerItem* editor_spacer = nullptr;

public slots:
    void Action_Add_FastClick();
    void Action_Create_Copy_FastClick();
    void Action_Del_FastClick();
    void Action_Del_All_FastClick();
    void SelectionChangedFastClick();
    void fast_click_action_count_change(const QModelIndex& parent, int start, int end);
    void ShowMenuFastClick(const QPoint& pos);
};
