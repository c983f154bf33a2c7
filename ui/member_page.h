#pragma once
// The list pages whose editor is a member editor (receive groups, scan groups): the button row on
// top, below it one row with the group list and a scroll area holding the member editor's box.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTableView>
#include <QWidget>

#include "ui/list_page.h"

template <class ModelT, class EditorT, class ViewT = QTableView>
class MemberPageOf : public ListPageOf<ModelT, EditorT, ViewT> {
public:
    QHBoxLayout* list_row = nullptr;
    QScrollArea* scroll_area = nullptr;
    QWidget* scroll_widget = nullptr;
    QHBoxLayout* scroll_layout = nullptr;

protected:
    using ListPageOf<ModelT, EditorT, ViewT>::ListPageOf;

    // page_grid on the page with the button row on top, and list_row, to be filled.
    void open_member_page(QWidget* page)
    {
        this->page_grid = new QGridLayout(page);
        this->page_grid->setSpacing(6);
        this->page_grid->setContentsMargins(0, 0, 0, 0);
        // -1: the layout's default margin on the other three sides.
        this->make_button_row(page)->setContentsMargins(-1, 0, -1, -1);
        this->page_grid->addLayout(this->button_row, 0, 0, 1, 1);

        list_row = new QHBoxLayout;
        list_row->setSpacing(6);
        list_row->setContentsMargins(0, 0, -1, -1);
    }

    // The scroll area (made by the page) ends list_row, which goes under the buttons.
    void close_member_page()
    {
        scroll_area->setWidget(scroll_widget);
        list_row->addWidget(scroll_area);
        this->page_grid->addLayout(list_row, 1, 0, 1, 1);
    }
};
