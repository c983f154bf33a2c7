#pragma once
// The list pages that stand on a tab (the two contact pages): their own page widget holding a
// scroll area whose widget holds the page grid; the page goes onto the tab widget once laid out.

#include <QGridLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include "ui/list_page.h"
#include "ui/page_containers.h"

template <class ModelT, class EditorT>
class TabListPageOf : public ListPageOf<ModelT, EditorT> {
public:
    QWidget* page = nullptr;
    QGridLayout* page_layout = nullptr;
    QScrollArea* scroll_area = nullptr;
    QWidget* scroll_widget = nullptr;
    QSpacerItem* editor_spacer = nullptr;

protected:
    using ListPageOf<ModelT, EditorT>::ListPageOf;

    // The page, its scroll area and the scrolled widget (sized until the first layout) holding
    // page_grid; the widget is returned.
    QWidget* open_tab_page(int width, int height)
    {
        page = new QWidget;
        page_layout = new QGridLayout(page);
        page_layout->setSpacing(6);
        page_layout->setContentsMargins(0, 0, 0, 0);
        scroll_area = new QScrollArea(page);
        scroll_area->setWidgetResizable(true);
        scroll_widget = ::scroll_widget(width, height);
        this->page_grid = new QGridLayout(scroll_widget);
        this->page_grid->setSpacing(6);
        this->page_grid->setContentsMargins(11, 11, 11, 11);
        return scroll_widget;
    }

    // The page onto the tab widget, titled.
    void close_tab_page(QTabWidget* tab_widget, const QString& title)
    {
        scroll_area->setWidget(scroll_widget);
        page_layout->addWidget(scroll_area, 0, 0, 1, 1);
        tab_widget->addTab(page, title);
    }
};
