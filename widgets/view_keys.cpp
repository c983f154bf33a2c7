/*
 * Adds helper objects to item views that act through event filters. One selects a starting row
 * when a view gets the focus by Tab, Shift+Tab or a shortcut; the other paints a focus frame on
 * the viewport of a view with no rows. Each helper is a child of its view and carries a fixed
 * object name, which is how the install functions see that a view already has one and add no
 * second. set_up_view_keys also turns off Tab moving between cells and header section
 * highlighting, then adds the empty-view frame.
 */
#include "widgets/view_keys.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTableView>
#include <QTreeView>

namespace {

// Called only after the type has been checked as FocusIn, so the cast holds; mouse, popup and
// window-activation reasons give false.
bool from_keyboard(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Only table and list views can hide rows here; in a tree or any other view every row counts as
// shown.
bool row_hidden(const QAbstractItemView* view, int row)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->isRowHidden(row);
    if (auto* list = qobject_cast<const QListView*>(view))
        return list->isRowHidden(row);
    return false;
}

bool column_hidden(const QAbstractItemView* view, int column)
{
    auto* table = qobject_cast<const QTableView*>(view);
    return table && table->isColumnHidden(column);
}

// The first index Tab puts a view's current row on: the first shown row, in its first shown column.
QModelIndex first_shown_index(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    int column = 0;
    // Skips hidden leading columns: with columns 0 and 1 hidden out of three, column ends at 2.
    while (column < model->columnCount(root) && column_hidden(view, column))
        ++column;
    // Looks only at rows directly under the root index, and gives an invalid index when there are
    // none or all are hidden.
    for (int row = 0; row < model->rowCount(root); ++row)
        if (!row_hidden(view, row))
            return model->index(row, column, root);
    return QModelIndex();
}

class SelectOnKeyboardFocus : public QObject {
public:
    // Matched by name among the view's direct children to keep a second filter off the same view.
    static constexpr const char* name = "zq_select_on_keyboard_focus";

    explicit SelectOnKeyboardFocus(QAbstractItemView* view) : QObject(view), view_(view)
    {
        setObjectName(QLatin1String(name));
        view->installEventFilter(this);
    }

protected:
    // Before the view's own focus handling: a current row set here is the one Qt keeps.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_ && event->type() == QEvent::FocusIn && from_keyboard(event))
            select_current();
        // Never swallows the event, so the view still runs its own focus handling.
        return false;
    }

private:
    void select_current()
    {
        QItemSelectionModel* selection = view_->selectionModel();
        // An existing selection is kept as it is. Nothing is done without a model or selection
        // model, or when selection is turned off.
        if (!selection || !view_->model() || selection->hasSelection() ||
            view_->selectionMode() == QAbstractItemView::NoSelection)
            return;
        QModelIndex index = view_->currentIndex();
        if (!index.isValid())
            index = first_shown_index(view_);
        // Stops when no row is shown or the chosen item cannot be selected.
        if (!index.isValid() || !(view_->model()->flags(index) & Qt::ItemIsSelectable))
            return;
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (view_->selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        // Makes the index current and selected at once; under SelectRows the whole row is
        // selected.
        selection->setCurrentIndex(index, how);
    }

    QAbstractItemView* view_;
};

class FocusWhenEmpty : public QObject {
public:
    static constexpr const char* name = "zq_focus_when_empty";

    // The filter goes on the viewport because the view's paint events arrive there.
    explicit FocusWhenEmpty(QAbstractItemView* view) : QObject(view), view_(view), viewport_(view->viewport())
    {
        setObjectName(QLatin1String(name));
        viewport_->installEventFilter(this);
    }

protected:
    // The view repaints its viewport whenever it gets or loses the focus, rows or none, whatever
    // the style: the frame comes and goes with it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == viewport_ && event->type() == QEvent::Paint && view_->hasFocus() && empty()) {
            // Painted before the view paints its rows, of which it has none.
            QPainter painter(viewport_);
            QStyleOptionFocusRect option;
            option.initFrom(viewport_);
            option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
            // Inset one pixel on each side, so the frame lies inside the viewport edge.
            option.rect = viewport_->rect().adjusted(1, 1, -1, -1);
            option.backgroundColor = viewport_->palette().color(viewport_->backgroundRole());
            view_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, view_);
        }
        return false;
    }

private:
    bool empty() const
    {
        const QAbstractItemModel* model = view_->model();
        // No model counts as empty; only rows under the root index are counted.
        return !model || model->rowCount(view_->rootIndex()) == 0;
    }

    QAbstractItemView* view_;
    QWidget* viewport_;
};

}  // namespace

void set_up_view_keys(QAbstractItemView* view)
{
    if (!view)
        return;
    view->setTabKeyNavigation(false);
    QHeaderView* header = nullptr;
    // Only a table's horizontal header and a tree's header are changed; other views keep theirs as
    // they are.
    if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    if (header)
        header->setHighlightSections(false);
    show_focus_when_empty(view);
}

void select_current_row_on_keyboard_focus(QAbstractItemView* view)
{
    if (view && !view->findChild<QObject*>(QLatin1String(SelectOnKeyboardFocus::name), Qt::FindDirectChildrenOnly))
        new SelectOnKeyboardFocus(view);
}

void show_focus_when_empty(QAbstractItemView* view)
{
    if (view && !view->findChild<QObject*>(QLatin1String(FocusWhenEmpty::name), Qt::FindDirectChildrenOnly))
        new FocusWhenEmpty(view);
}
