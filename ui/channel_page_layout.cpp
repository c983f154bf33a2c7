#include "ui/channel_page_layout.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "widgets/ui_scale.h"

void lay_out_channel_page(QGridLayout* page_grid, QHBoxLayout* button_row, QAbstractItemView* view,
                          QGroupBox* editor_box)
{
    page_grid->setSpacing(6);
    page_grid->setContentsMargins(0, 0, 0, 0);
    // -1: the layout's default margin on the other three sides.
    button_row->setContentsMargins(-1, 0, -1, -1);
    page_grid->addLayout(button_row, 0, 0, 1, 1);
    view->setMinimumSize(300, 0);
    page_grid->addWidget(view, 1, 0, 1, 1);
    // The channel editor's two columns need more room on scaled screens.
    const int width = ui_scale > 1.0 ? 450 : 350;
    editor_box->setMinimumSize(width, 0);
    editor_box->setMaximumSize(width, QWIDGETSIZE_MAX);
    page_grid->addWidget(editor_box, 1, 1, 1, 1);
}
