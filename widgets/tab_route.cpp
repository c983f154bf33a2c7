#include "widgets/tab_route.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "widgets/added_widgets.h"

namespace {

bool takes_tab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

class ReadingOrder {
public:
    explicit ReadingOrder(QWidget* root) : root_(root) {}

    QList<QWidget*> stops()
    {
        walk_children(root_);
        return stops_;
    }

private:
    void visit(QWidget* w)
    {
        if (!w || w->isWindow() || seen_.contains(w))
            return;
        seen_.insert(w);
        // A widget whose focus goes to a part of its own (a tab widget to its bar) stops there.
        QWidget* proxy = w->focusProxy();
        if (proxy && w->isAncestorOf(proxy)) {
            if (!seen_.contains(proxy) && takes_tab(proxy)) {
                seen_.insert(proxy);
                stops_ << proxy;
            }
        } else if (takes_tab(w)) {
            stops_ << w;
        }
        // A widget that takes the focus and lays out nothing (a line edit, a box, a view) keeps its
        // inner parts to itself.
        const bool container = w->layout() || qobject_cast<QTabWidget*>(w) || qobject_cast<QStackedWidget*>(w) ||
                               qobject_cast<QScrollArea*>(w);
        if (takes_tab(w) && !container)
            return;
        walk_children(w);
    }

    void walk_children(QWidget* w)
    {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            visit(tabs->tabBar());
            for (int i = 0; i < tabs->count(); ++i)
                visit(tabs->widget(i));
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            for (int i = 0; i < stack->count(); ++i)
                visit(stack->widget(i));
        } else if (auto* area = qobject_cast<QScrollArea*>(w)) {
            visit(area->widget());
            return;
        } else if (w->layout()) {
            walk_layout(w->layout());
        }
        // Children placed by hand, or by a layout that is not the widget's own.
        for (QObject* child : w->children())
            if (auto* cw = qobject_cast<QWidget*>(child))
                visit(cw);
    }

    void walk_layout(QLayout* layout)
    {
        for (QLayoutItem* item : ordered_items(layout)) {
            if (QWidget* w = item->widget())
                visit(w);
            else if (QLayout* inner = item->layout())
                walk_layout(inner);
        }
    }

    static std::vector<QLayoutItem*> ordered_items(QLayout* layout)
    {
        std::vector<QLayoutItem*> items;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            std::vector<Cell> cells;
            for (int i = 0; i < grid->count(); ++i) {
                QLayoutItem* item = grid->itemAt(i);
                // Spacers hold no stop and would only join rows or columns.
                if (!item->widget() && !item->layout())
                    continue;
                Cell c{0, 0, 0, 0, item};
                grid->getItemPosition(i, &c.row, &c.column, &c.rows, &c.columns);
                cells.push_back(c);
            }
            read_cells(std::move(cells), true, false, items);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            for (int row = 0; row < form->rowCount(); ++row)
                for (QFormLayout::ItemRole role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    if (QLayoutItem* item = form->itemAt(row, role))
                        items.push_back(item);
        } else {
            for (int i = 0; i < layout->count(); ++i)
                items.push_back(layout->itemAt(i));
            auto* box = qobject_cast<QBoxLayout*>(layout);
            if (box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
                std::reverse(items.begin(), items.end());
        }
        return items;
    }

    struct Cell {
        int row, column, rows, columns;
        QLayoutItem* item;
        int first(bool by_rows) const { return by_rows ? row : column; }
        int last(bool by_rows) const { return by_rows ? row + qMax(1, rows) - 1 : column + qMax(1, columns) - 1; }
    };

    // Cells cut into bands of rows (or columns) that no cell spans across, in order.
    static std::vector<std::vector<Cell>> bands(std::vector<Cell> cells, bool by_rows)
    {
        std::stable_sort(cells.begin(), cells.end(),
                         [by_rows](const Cell& a, const Cell& b) { return a.first(by_rows) < b.first(by_rows); });
        std::vector<std::vector<Cell>> out;
        int end = -1;
        for (const Cell& c : cells) {
            if (out.empty() || c.first(by_rows) > end)
                out.emplace_back();
            out.back().push_back(c);
            end = qMax(end, c.last(by_rows));
        }
        return out;
    }

    // A grid's cells as they are read: bands of rows from the top; a band that a cell spans over
    // several rows (a box beside a column of boxes) in columns from the left, each read as a grid
    // of its own; a single row from the left.
    static void read_cells(std::vector<Cell> cells, bool by_rows, bool other_way_failed, std::vector<QLayoutItem*>& out)
    {
        if (cells.size() <= 1) {
            for (const Cell& c : cells)
                out.push_back(c.item);
            return;
        }
        std::vector<std::vector<Cell>> cut = bands(cells, by_rows);
        if (cut.size() > 1) {
            for (std::vector<Cell>& band : cut)
                read_cells(std::move(band), !by_rows, false, out);
            return;
        }
        if (!other_way_failed) {
            read_cells(std::move(cells), !by_rows, true, out);
            return;
        }
        // Cells that overlap both ways: by their top left corner.
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Cell& c : cells)
            out.push_back(c.item);
    }

    QWidget* root_;
    QList<QWidget*> stops_;
    QSet<QWidget*> seen_;
};

// Scrolls a widget that took the focus from the keyboard into view in every scroll area below
// `root` that holds it.
class FocusIntoView : public QObject {
public:
    explicit FocusIntoView(QWidget* root) : QObject(root), root_(root) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        auto* focused = static_cast<QWidget*>(watched);
        if (!root_ || !root_->isAncestorOf(focused))
            return false;
        for (QWidget* w = focused->parentWidget(); w && w != root_; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                if (area->widget() && area->widget()->isAncestorOf(focused))
                    bring_into_view(area, focused);
        return false;
    }

private:
    // The label that names a field: the nearest shown label left of it in its row.
    static QWidget* row_label(const QWidget* field)
    {
        const QWidget* parent = field->parentWidget();
        if (!parent)
            return nullptr;
        const QRect f = field->geometry();
        QWidget* nearest = nullptr;
        for (QObject* child : parent->children()) {
            auto* label = qobject_cast<QLabel*>(child);
            if (!label || !label->isVisible() || label->text().isEmpty())
                continue;
            const QRect l = label->geometry();
            const bool in_row = l.top() <= f.center().y() && f.center().y() <= l.bottom();
            if (in_row && l.right() < f.left() && (!nearest || l.right() > nearest->geometry().right()))
                nearest = label;
        }
        return nearest;
    }

    // The field with its label where both fit the view, else the field alone.
    static void bring_into_view(QScrollArea* area, QWidget* focused)
    {
        constexpr int margin = 50;  // as QScrollArea::ensureWidgetVisible keeps
        QWidget* inner = area->widget();
        QRect shown(focused->mapTo(inner, QPoint()), focused->size());
        if (QWidget* label = row_label(focused))
            shown |= QRect(label->mapTo(inner, QPoint()), label->size());
        const QSize view = area->viewport()->size();
        if (shown.width() > view.width() || shown.height() > view.height()) {
            area->ensureWidgetVisible(focused);
            return;
        }
        const int xmargin = qMin(margin, (view.width() - shown.width()) / 2);
        const int ymargin = qMin(margin, (view.height() - shown.height()) / 2);
        area->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + xmargin,
                            shown.height() / 2 + ymargin);
    }

    QPointer<QWidget> root_;
};

const char list_route_name[] = "zq_list_route";

// What a list's own route takes after the list: its editor's stops, then its buttons. Kept on the
// list, so a page's reading route can give the list its own route where the list stands.
class ListRoute : public QObject {
public:
    ListRoute(QAbstractItemView* list, QWidget* editor, const QList<QWidget*>& buttons)
        : QObject(list), list_(list), editor_(editor)
    {
        setObjectName(QLatin1String(list_route_name));
        for (QWidget* b : buttons)
            buttons_ << b;
    }

    // Known by its name: only a ListRoute carries it.
    static ListRoute* of(const QWidget* w)
    {
        auto* view = qobject_cast<const QAbstractItemView*>(w);
        QObject* own = view ? view->findChild<QObject*>(QLatin1String(list_route_name), Qt::FindDirectChildrenOnly)
                            : nullptr;
        return static_cast<ListRoute*>(own);
    }

    // The list, the editor's stops in reading order (its Apply last, where its form ends), then
    // the list's own buttons.
    QList<QWidget*> route() const
    {
        QList<QWidget*> tail;
        for (const QPointer<QWidget>& b : buttons_)
            if (b)
                tail << b.data();
        QList<QWidget*> route{list_.data()};
        for (QWidget* stop : tab_stops_in_reading_order(editor_))
            if (!tail.contains(stop))
                route << stop;
        return route + tail;
    }

private:
    QPointer<QAbstractItemView> list_;
    QPointer<QWidget> editor_;
    QList<QPointer<QWidget>> buttons_;
};

// The stops of `root` in reading order, each list with a route of its own taking that route where
// the list stands (its editor's stops and buttons leave their own places for it).
QList<QWidget*> reading_route(QWidget* root)
{
    const QList<QWidget*> order = tab_stops_in_reading_order(root);
    QHash<QWidget*, QList<QWidget*>> list_routes;
    QSet<QWidget*> taken_by_lists;
    for (QWidget* w : order) {
        if (const ListRoute* own = ListRoute::of(w)) {
            const QList<QWidget*> route = own->route();
            list_routes.insert(w, route);
            for (QWidget* stop : route)
                if (stop != w)
                    taken_by_lists.insert(stop);
        }
    }
    QList<QWidget*> route;
    QSet<QWidget*> placed;
    auto place = [&](QWidget* w) {
        if (w && !placed.contains(w)) {
            placed.insert(w);
            route << w;
        }
    };
    for (QWidget* w : order) {
        if (list_routes.contains(w)) {
            for (QWidget* stop : list_routes.value(w))
                place(stop);
        } else if (!taken_by_lists.contains(w)) {
            place(w);
        }
    }
    return route;
}

// The natural-route rule on `root` and every widget below it.
void make_route_natural(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (qobject_cast<QScrollArea*>(w) || qobject_cast<QGraphicsView*>(w)) {
            w->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* text = qobject_cast<QTextEdit*>(w);
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        const bool shows_no_cursor = (line && line->isReadOnly() && !line->hasFrame()) ||
                                     (text && text->isReadOnly()) || (plain && plain->isReadOnly());
        if (shows_no_cursor && takes_tab(w))
            w->setFocusPolicy(Qt::ClickFocus);
    }
}

// Sets a route once, at the first Show of its anchor, and goes.
class RouteOnShow : public QObject {
public:
    RouteOnShow(QWidget* anchor, std::function<QList<QWidget*>()> stops) : QObject(anchor), stops_(std::move(stops))
    {
        anchor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            set_tab_route(stops_());
            deleteLater();
        }
        return false;
    }

private:
    std::function<QList<QWidget*>()> stops_;
};

}  // namespace

QList<QWidget*> tab_stops_in_reading_order(QWidget* root)
{
    if (!root)
        return {};
    return ReadingOrder(root).stops();
}

void set_tab_route(const QList<QWidget*>& stops)
{
    for (int i = 0; i + 1 < stops.size(); ++i)
        if (stops[i] && stops[i + 1] && stops[i] != stops[i + 1])
            QWidget::setTabOrder(stops[i], stops[i + 1]);
}

void set_tab_route_when_shown(QWidget* anchor, std::function<QList<QWidget*>()> stops)
{
    if (!anchor || !stops)
        return;
    new RouteOnShow(anchor, std::move(stops));
}

void set_list_route(QAbstractItemView* list, QWidget* editor, const QList<QWidget*>& list_buttons)
{
    if (!list)
        return;
    if (ListRoute* old = ListRoute::of(list))
        delete old;
    QPointer<ListRoute> own(new ListRoute(list, editor, list_buttons));
    set_tab_route_when_shown(list, [own] { return own ? own->route() : QList<QWidget*>(); });
}

void set_reading_route(QWidget* form)
{
    QPointer<QWidget> root(form);
    set_tab_route_when_shown(form, [root] { return reading_route(root); });
}

void keep_tab_route_in_reading_order(QStackedWidget* pages)
{
    if (!pages)
        return;
    for (int i = 0; i < pages->count(); ++i)
        set_reading_route(pages->widget(i));
}

void keep_tab_route_natural(QWidget* root)
{
    if (!root)
        return;
    make_route_natural(root);
    follow_added_widgets(root, &make_route_natural);
    // Once per root: the filter lives as long as the root does.
    static const char* const followed = "zq_focus_into_view";
    if (!root->property(followed).toBool()) {
        root->setProperty(followed, true);
        qApp->installEventFilter(new FocusIntoView(root));
    }
}
