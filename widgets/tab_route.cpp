#include "widgets/tab_route.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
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
            read_grid(std::move(cells), items);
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

    static bool spans_rows(const Cell& c) { return c.rows > 1; }

    // A band's columns in parts read one after the other: cut only beside a cell that spans rows,
    // so the columns between such cells stay together (a check box and its field) and a box
    // beside them stands apart.
    static std::vector<std::vector<Cell>> parts_of_band(std::vector<Cell> band)
    {
        std::vector<std::vector<Cell>> parts;
        bool last_spans = false;
        for (std::vector<Cell>& column : bands(std::move(band), false)) {
            const bool spans = std::any_of(column.begin(), column.end(), spans_rows);
            if (parts.empty() || spans || last_spans)
                parts.emplace_back();
            parts.back().insert(parts.back().end(), column.begin(), column.end());
            last_spans = spans;
        }
        return parts;
    }

    // A grid's cells as they are read: bands of rows from the top, a single row from the left. A
    // band that a cell spans over several rows (a box beside a column of boxes) goes in its parts
    // from the left, each read as a grid of its own: a column of boxes before the box beside it,
    // check boxes and their fields pair by pair.
    static void read_grid(std::vector<Cell> cells, std::vector<QLayoutItem*>& out)
    {
        for (std::vector<Cell>& band : bands(std::move(cells), true)) {
            std::vector<std::vector<Cell>> parts;
            if (std::any_of(band.begin(), band.end(), spans_rows))
                parts = parts_of_band(band);
            if (parts.size() > 1) {
                for (std::vector<Cell>& part : parts)
                    read_grid(std::move(part), out);
                continue;
            }
            // A single row, or cells that overlap both ways: by their top left corner.
            std::stable_sort(band.begin(), band.end(), [](const Cell& a, const Cell& b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
            for (const Cell& c : band)
                out.push_back(c.item);
        }
    }

    QWidget* root_;
    QList<QWidget*> stops_;
    QSet<QWidget*> seen_;
};

// Shows the cursor of a widget that took the focus from the keyboard and scrolls the widget into
// view in every scroll area below `root` that holds it.
class FocusIntoView : public QObject {
public:
    explicit FocusIntoView(QWidget* root) : QObject(root), root_(root) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::KeyPress && !in_tab_key_)
            return pass_tab_key(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::FocusIn)
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        auto* focused = static_cast<QWidget*>(watched);
        if (!root_ || !root_->isAncestorOf(focused))
            return false;
        show_own_cursor(focused);
        bring_into_views(focused);
        tabbed_to_ = focused;
        return false;
    }

private:
    // A scroll area that Tab moves the focus within shows the new focus widget once the focus has
    // moved (QScrollArea::focusNextPrevChild): one larger than the view it centres, one with a
    // cursor it scrolls to the cursor. The key takes its whole way here, and the widget it gave the
    // focus to is brought into view again after it.
    bool pass_tab_key(QWidget* receiver, QKeyEvent* key)
    {
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !root_ ||
            (receiver != root_ && !root_->isAncestorOf(receiver)))
            return false;
        in_tab_key_ = true;
        tabbed_to_ = nullptr;
        // notify() keeps the event spontaneous, as it came.
        QCoreApplication::instance()->notify(receiver, key);
        in_tab_key_ = false;
        if (tabbed_to_)
            bring_into_views(tabbed_to_);
        // It has gone up to its window already, taken or not.
        key->accept();
        return true;
    }

    void bring_into_views(QWidget* focused)
    {
        for (QWidget* w = focused->parentWidget(); w && w != root_; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                if (area->widget() && area->widget()->isAncestorOf(focused))
                    bring_into_view(area, focused);
    }

    // The widget shows its cursor in its own view: a list's current row scrolled out of the list,
    // or a text's cursor out of its text, comes back in (a row under a folded one stays folded
    // away). A scroll area that Tab moves within goes on to that cursor afterwards.
    static void show_own_cursor(QWidget* focused)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(focused)) {
            const QRect row = view->visualRect(view->currentIndex());
            if (row.isValid() && !view->viewport()->rect().contains(row))
                view->scrollTo(view->currentIndex());
        } else if (auto* text = qobject_cast<QTextEdit*>(focused)) {
            text->ensureCursorVisible();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
            plain->ensureCursorVisible();
        }
    }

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

    struct Span {
        int start, end;  // end excluded
        int size() const { return end - start; }
    };
    static Span across(const QRect& r) { return {r.left(), r.left() + r.width()}; }
    static Span down(const QRect& r) { return {r.top(), r.top() + r.height()}; }

    // Where a scroll bar at `value` goes for a view of `view` px: the field whole (its start where it
    // is longer than the view), with the label and up to `margin` px of room around both where they
    // fit, moving no more than that needs; else the field at the view's far end from the label, so
    // that the label's end shows beside it.
    static int scroll_value(int value, int view, Span field, Span label, int margin)
    {
        if (field.size() > view)
            return field.start;
        const Span both{qMin(field.start, label.start), qMax(field.end, label.end)};
        if (both.size() > view)
            return label.start < field.start ? field.end - view : field.start;
        const int room = qMin(margin, (view - both.size()) / 2);
        if (both.start - room < value)
            return both.start - room;
        if (both.end + room > value + view)
            return both.end + room - view;
        return value;
    }

    static void bring_into_view(QScrollArea* area, QWidget* focused)
    {
        constexpr int margin = 50;  // as QScrollArea::ensureWidgetVisible keeps
        QWidget* inner = area->widget();
        // A page's labels and fields stand in group boxes: both are measured in the scrolled widget.
        const QRect field(focused->mapTo(inner, QPoint()), focused->size());
        const QWidget* name = row_label(focused);
        const QRect label = name ? QRect(name->mapTo(inner, QPoint()), name->size()) : field;
        // The part of the scrolled widget in view; a bar moves it by as much as its value changes.
        const QRect shown(-inner->pos(), area->viewport()->size());
        const int x = scroll_value(shown.left(), shown.width(), across(field), across(label), margin);
        const int y = scroll_value(shown.top(), shown.height(), down(field), down(label), margin);
        QScrollBar* h = area->horizontalScrollBar();
        QScrollBar* v = area->verticalScrollBar();
        h->setValue(h->value() + x - shown.left());
        v->setValue(v->value() + y - shown.top());
    }

    QPointer<QWidget> root_;
    bool in_tab_key_ = false;
    QPointer<QWidget> tabbed_to_;  // by the Tab key in hand
};

// What a list's own route takes after the list: its editor's stops, then its buttons. Kept on the
// list, so a page's reading route can give the list its own route where the list stands.
class ListRoute : public QObject {
    Q_OBJECT

public:
    ListRoute(QAbstractItemView* list, QWidget* editor, const QList<QWidget*>& buttons)
        : QObject(list), list_(list), editor_(editor)
    {
        for (QWidget* b : buttons)
            buttons_ << b;
    }

    static ListRoute* of(const QWidget* w)
    {
        auto* view = qobject_cast<const QAbstractItemView*>(w);
        return view ? view->findChild<ListRoute*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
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

#include "tab_route.moc"
