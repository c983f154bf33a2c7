#include "widgets/view_keys.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

void set_up_view_keys(QAbstractItemView* view)
{
    if (!view)
        return;
    view->setTabKeyNavigation(false);
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    if (header)
        header->setHighlightSections(false);
}
