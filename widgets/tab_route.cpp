#include "widgets/tab_route.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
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
            struct Placed {
                int row, column;
                QLayoutItem* item;
            };
            std::vector<Placed> placed;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                placed.push_back({row, column, grid->itemAt(i)});
            }
            std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
            for (const Placed& p : placed)
                items.push_back(p.item);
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
                    area->ensureWidgetVisible(focused);
        return false;
    }

private:
    QPointer<QWidget> root_;
};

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
    QPointer<QAbstractItemView> view(list);
    QPointer<QWidget> form(editor);
    QList<QPointer<QWidget>> buttons;
    for (QWidget* b : list_buttons)
        buttons << b;
    set_tab_route_when_shown(list, [view, form, buttons] {
        QList<QWidget*> tail;
        for (const QPointer<QWidget>& b : buttons)
            if (b)
                tail << b.data();
        QList<QWidget*> route{view.data()};
        for (QWidget* stop : tab_stops_in_reading_order(form))
            if (!tail.contains(stop))
                route << stop;
        return route + tail;
    });
}

void set_reading_route(QWidget* form)
{
    QPointer<QWidget> root(form);
    set_tab_route_when_shown(form, [root] { return tab_stops_in_reading_order(root); });
}

void keep_tab_route_natural(QWidget* root)
{
    if (!root)
        return;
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
    // Once per root: the filter lives as long as the root does.
    static const char* const followed = "zq_focus_into_view";
    if (!root->property(followed).toBool()) {
        root->setProperty(followed, true);
        qApp->installEventFilter(new FocusIntoView(root));
    }
}
