// The Tab route of every list with an editor, as a user takes it: a click on a row, then Tab after
// Tab. The route goes from the list straight into its editor, through every field of the editor
// (its "Применить" last where it has one), then to the list's own buttons; no stop on the way is a widget
// that shows no focus (a page's scroll area), and a field that takes the focus scrolls into view.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "models/configuration_fixture.h"
#include "ui/analog_channels_parametr.h"
#include "ui/contacts_parametr.h"
#include "ui/digital_channels_parametr.h"
#include "ui/ex_contacts_parametr.h"
#include "ui/fast_action_parametr.h"
#include "ui/gps_parametr.h"
#include "ui/group_contacts_parametr.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/parametr_pages.h"
#include "ui/positions_parametr.h"
#include "ui/scan_channels_parametr.h"
#include "ui/text_messages_parametr.h"
#include "ui/tone_frequenz_parametr.h"
#include "ui/window_fixture.h"
#include "ui/window_pages.h"
#include "editors/current_analog_signal.h"
#include "widgets/focus_keys.h"
#include "widgets/messages/message_box.h"

namespace {

// A list, the widget its editor stands in and the list's own buttons, in the order Tab takes them.
struct ListUnderTest {
    QAbstractItemView* list = nullptr;
    QWidget* editor = nullptr;
    QList<QWidget*> buttons;
};

QString name_of(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text += QStringLiteral(" \"%1\"").arg(b->text());
    return text;
}

QString names_of(const QList<QWidget*>& route)
{
    QStringList names;
    for (const QWidget* w : route)
        names << name_of(w);
    return names.join(QStringLiteral(" -> "));
}

bool is_apply(const QWidget* w)
{
    auto* b = qobject_cast<const QPushButton*>(w);
    return b && b->text() == QStringLiteral("Применить");
}

// What Tab can reach in the editor now: shown, enabled, taking focus by Tab.
QList<QWidget*> reachable_fields(QWidget* editor)
{
    QList<QWidget*> out;
    for (QWidget* w : editor->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy())
            out << w;
    return out;
}

// The boxes a stop stands in below `page`, outermost first: group boxes and tab widgets.
QList<QWidget*> boxes_of(QWidget* stop, QWidget* page)
{
    QList<QWidget*> boxes;
    for (QWidget* w = stop->parentWidget(); w && w != page; w = w->parentWidget())
        if (qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w))
            boxes.prepend(w);
    return boxes;
}

// `next` is read after `before`: it lies below it, or right of it.
bool reads_after(const QRect& before, const QRect& next)
{
    return next.top() >= before.top() + before.height() || next.left() >= before.left() + before.width();
}

// A shown label with a text, standing in a layout's item itself.
const QLabel* naming_label(QLayoutItem* item)
{
    auto* label = qobject_cast<const QLabel*>(item->widget());
    return label && label->isVisible() && !label->text().isEmpty() ? label : nullptr;
}

// A layout that holds a widget, and the item of the layout that holds it (the widget, or a layout
// it stands in).
struct Holder {
    QLayout* layout;
    int index;
};

// Appends to `out` the layouts below `layout` that hold `w`, innermost first; false where none does.
bool holders(QLayout* layout, const QWidget* w, QList<Holder>& out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && holders(item->layout(), w, out))) {
            out.append({layout, i});
            return true;
        }
    }
    return false;
}

// The label that names a field, as the page lays it out: the nearest label before the field in a
// row of boxes it stands in, else the label in its grid row in the nearest cell left of it,
// innermost layout first.
const QLabel* row_label_of(const QWidget* field)
{
    QList<Holder> path;
    const QWidget* parent = field->parentWidget();
    if (!parent || !parent->layout() || !holders(parent->layout(), field, path))
        return nullptr;
    for (const Holder& h : path) {
        if (auto* grid = qobject_cast<QGridLayout*>(h.layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(h.index, &row, &column, &rows, &columns);
            const int middle = row + (rows - 1) / 2;
            const QLabel* nearest = nullptr;
            int nearest_end = -1;
            for (int i = 0; i < grid->count(); ++i) {
                int r = 0, c = 0, rs = 0, cs = 0;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                const QLabel* label = naming_label(grid->itemAt(i));
                const int end = c + cs - 1;
                if (label && r <= middle && middle < r + rs && end < column && end > nearest_end) {
                    nearest = label;
                    nearest_end = end;
                }
            }
            if (nearest)
                return nearest;
        } else if (auto* box = qobject_cast<QBoxLayout*>(h.layout); box && box->direction() == QBoxLayout::LeftToRight) {
            for (int i = h.index - 1; i >= 0; --i)
                if (const QLabel* label = naming_label(box->itemAt(i)))
                    return label;
        }
    }
    return nullptr;
}

// The scroll areas below `page` whose widget holds `w`.
QList<QScrollArea*> scroll_areas_of(QWidget* w, QWidget* page)
{
    QList<QScrollArea*> areas;
    for (QWidget* p = w->parentWidget(); p && p != page->parentWidget(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            if (area->widget() && area->widget()->isAncestorOf(w))
                areas << area;
    return areas;
}

// Takes the stops of `l`'s unit (its editor's stops and its buttons) out of `route`, where they
// follow the list in one run; else why not.
QString take_list_unit(QList<QWidget*>& route, const ListUnderTest& l)
{
    const int at = route.indexOf(l.list);
    if (at < 0)
        return name_of(l.list) + QStringLiteral(" is not on the way");
    const auto in_unit = [&l](QWidget* w) { return l.editor->isAncestorOf(w) || l.buttons.contains(w); };
    int end = at + 1;
    while (end < route.size() && in_unit(route[end]))
        ++end;
    for (int i = end; i < route.size(); ++i)
        if (in_unit(route[i]))
            return name_of(route[i]) + QStringLiteral(" stands apart from its list");
    route.erase(route.begin() + at + 1, route.begin() + end);
    return QString();
}

// The scroll bars' values of each scroll area on `page` (the page itself where it is one).
using ScrollValues = QHash<const QScrollArea*, QPoint>;
ScrollValues scroll_values(QWidget* page)
{
    QList<QScrollArea*> areas = page->findChildren<QScrollArea*>();
    if (auto* own = qobject_cast<QScrollArea*>(page))
        areas << own;
    ScrollValues values;
    for (const QScrollArea* area : areas)
        values.insert(area, QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()));
    return values;
}

// Why a view along one axis (`bar` at `before` until the focus moved) moved too far, or too little,
// to show `start`..`end` (excluded; in the view's coordinates now) in `view` px: the view keeps
// still where there are up to 50 px of room on both sides, as much as half what it has to spare;
// else it moves just far enough to show that room on the side that lacked it, or as far as the
// page goes.
QString moved_wrong(const char* axis, int before, const QScrollBar* bar, int start, int end, int view)
{
    const int room = qMin(50, (view - (end - start)) / 2);
    const int value = bar->value();
    const QString at = QStringLiteral(" %1: %2..%3 of %4 px, the bar from %5 to %6, %7 px of room wanted")
                           .arg(QLatin1String(axis)).arg(start).arg(end).arg(view).arg(before).arg(value).arg(room);
    if (value < before && start != room && value != bar->minimum())
        return QStringLiteral(" moved back to %1 px of room before it,").arg(start) + at;
    if (value > before && view - end != room && value != bar->maximum())
        return QStringLiteral(" moved on to %1 px of room after it,").arg(view - end) + at;
    if (value == before && ((start < room && value != bar->minimum()) || (view - end < room && value != bar->maximum())))
        return QStringLiteral(" kept still with too little room round it,") + at;
    return QString();
}

// Why `stop`, with the focus, is not shown as it should be in the scroll areas of `page` that hold
// it (the areas' bars at `before` until it got the focus), or nothing: where it fits the view it
// is whole in view, with the label of its row where both fit and room round them as the view can
// give, the view moving no further than that needs; else at the view's right edge, so that as
// much of the label as fits shows beside it (a wide row: `*wide_row` is set). Where it is larger
// than the view it comes in from its start: its left edge (its top) at the view's, and whole the
// way it fits.
QString out_of_view(QWidget* stop, QWidget* page, const ScrollValues& before, bool* wide_row)
{
    const QLabel* label = row_label_of(stop);
    for (QScrollArea* area : scroll_areas_of(stop, page)) {
        const QRect view = area->viewport()->rect();
        const QRect in_view(stop->mapTo(area->viewport(), QPoint()), stop->size());
        const QString at = QStringLiteral(" at (%1, %2) %3 x %4 in a %5 x %6 view")
                               .arg(in_view.left()).arg(in_view.top()).arg(in_view.width()).arg(in_view.height())
                               .arg(view.width()).arg(view.height());
        const bool wider = in_view.width() > view.width();
        const bool taller = in_view.height() > view.height();
        if (wider || taller) {
            if (wider && in_view.left() != view.left())
                return name_of(stop) + QStringLiteral(", wider than the view, has its left edge off the view's") + at;
            if (taller && in_view.top() != view.top())
                return name_of(stop) + QStringLiteral(", taller than the view, has its top off the view's") + at;
            if (!wider && (in_view.left() < view.left() || in_view.right() > view.right()))
                return name_of(stop) + QStringLiteral(" is not whole across") + at;
            if (!taller && (in_view.top() < view.top() || in_view.bottom() > view.bottom()))
                return name_of(stop) + QStringLiteral(" is not whole down") + at;
            continue;
        }
        if (!view.contains(in_view))
            return name_of(stop) + QStringLiteral(" is not whole in view") + at;
        const QRect named = label ? QRect(label->mapTo(area->viewport(), QPoint()), label->size()) : in_view;
        const QRect both = named | in_view;
        const QString text = label ? QStringLiteral(" \"%1\"").arg(label->text().simplified()) : QString();
        if (both.width() <= view.width() && both.height() <= view.height()) {
            if (!view.contains(named))
                return name_of(stop) + QStringLiteral(" has its label") + text + QStringLiteral(" out of view") + at;
            if (!before.contains(area))
                return name_of(area) + QStringLiteral(" stood nowhere before the focus came");
            const QPoint was = before.value(area);
            QString moved = moved_wrong("across", was.x(), area->horizontalScrollBar(), both.left(), both.left() + both.width(), view.width());
            if (moved.isEmpty())
                moved = moved_wrong("down", was.y(), area->verticalScrollBar(), both.top(), both.top() + both.height(), view.height());
            if (!moved.isEmpty())
                return name_of(stop) + (label ? QStringLiteral(" with its label") + text : QString()) + moved;
            continue;
        }
        *wide_row = true;
        if (in_view.right() != view.right())
            return name_of(stop) + QStringLiteral(" shows less of its label") + text + QStringLiteral(" than fits") + at;
    }
    return QString();
}

// A cell of a grid layout, where a widget stands.
struct GridCell {
    const QGridLayout* grid = nullptr;
    int row = 0, column = 0, rows = 0, columns = 0;
};

// Prepends to `path` the cells that hold `w` below `layout`, outermost first (a widget in a layout in
// a cell stands in that cell too); false where `layout` does not hold it.
bool find_cells(QLayout* layout, const QWidget* w, QList<GridCell>& path)
{
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() != w && !(item->layout() && find_cells(item->layout(), w, path)))
            continue;
        if (grid) {
            GridCell c{grid};
            grid->getItemPosition(i, &c.row, &c.column, &c.rows, &c.columns);
            path.prepend(c);
        }
        return true;
    }
    return false;
}

QList<GridCell> grid_cells(const QWidget* w)
{
    QList<GridCell> path;
    if (w->parentWidget() && w->parentWidget()->layout())
        find_cells(w->parentWidget()->layout(), w, path);
    return path;
}

// Why `next` may not follow `before` in the innermost grid that holds both in cells of their own, or
// nothing: cells of one row each are read row by row, but where a cell spanning rows (a box beside
// them) stands in their columns, those columns are read apart.
QString out_of_grid_order(const QWidget* before, const QWidget* next)
{
    const QList<GridCell> a = grid_cells(before);
    const QList<GridCell> b = grid_cells(next);
    for (int i = a.size() - 1; i >= 0; --i) {
        for (const GridCell& cb : b) {
            const GridCell& ca = a[i];
            if (cb.grid != ca.grid)
                continue;
            if ((ca.row == cb.row && ca.column == cb.column) || ca.rows > 1 || cb.rows > 1 || cb.row >= ca.row)
                return QString();
            const int from = qMin(ca.column, cb.column);
            const int to = qMax(ca.column + ca.columns, cb.column + cb.columns) - 1;
            for (int k = 0; k < ca.grid->count(); ++k) {
                QLayoutItem* item = ca.grid->itemAt(k);
                GridCell c;
                ca.grid->getItemPosition(k, &c.row, &c.column, &c.rows, &c.columns);
                if ((item->widget() || item->layout()) && c.rows > 1 && c.column <= to && c.column + c.columns - 1 >= from)
                    return QString();
            }
            return QStringLiteral("%1 comes after %2, though it stands in a row above it in their grid")
                .arg(name_of(next), name_of(before));
        }
    }
    return QString();
}

// Why `route` (stops of `page` as Tab takes them) is not in reading order, or nothing. At each
// level of boxes, every box is gone through in one run, and each box or stop is below or right of
// the one before it, in a grid a row before the rows below it; then each box's own run is checked
// the same way. A list with a route of its own stands as its list alone (its unit's order is
// checked elsewhere).
QString out_of_reading_order(const QList<QWidget*>& route, QWidget* page, int level = 0)
{
    auto element = [&](QWidget* stop) {
        const QList<QWidget*> boxes = boxes_of(stop, page);
        return level < boxes.size() ? boxes[level] : stop;
    };
    QList<QWidget*> elements;
    QHash<QWidget*, QList<QWidget*>> runs;
    for (QWidget* stop : route) {
        QWidget* e = element(stop);
        if (elements.isEmpty() || elements.last() != e) {
            if (elements.contains(e))
                return QStringLiteral("%1 is entered twice").arg(name_of(e));
            elements << e;
        }
        runs[e] << stop;
    }
    for (int i = 1; i < elements.size(); ++i) {
        const QRect before(elements[i - 1]->mapTo(page, QPoint()), elements[i - 1]->size());
        const QRect next(elements[i]->mapTo(page, QPoint()), elements[i]->size());
        if (!reads_after(before, next))
            return QStringLiteral("%1 comes after %2, though it is neither below it nor right of it")
                .arg(name_of(elements[i]), name_of(elements[i - 1]));
        const QString in_grid = out_of_grid_order(elements[i - 1], elements[i]);
        if (!in_grid.isEmpty())
            return in_grid;
    }
    for (QWidget* e : elements) {
        if (runs[e].size() > 1 || runs[e].first() != e) {
            const QString inner = out_of_reading_order(runs[e], page, level + 1);
            if (!inner.isEmpty())
                return inner;
        }
    }
    return QString();
}

}  // namespace

class WindowTabRouteTest : public WindowTest {
    Q_OBJECT

    // The stops already seen to show their focus, across the rows.
    QSet<QString> focus_checked;

    template <class Page>
    ListUnderTest list_page(Page& page)
    {
        ListUnderTest out;
        out.list = page.item_view();
        out.editor = page.editor_box;
        for (QWidget* b : QList<QWidget*>{page.add_button, page.copy_button, page.delete_button,
                                          page.delete_empty_button, page.delete_all_button})
            if (b)
                out.buttons << b;
        return out;
    }

    ListUnderTest list_under_test(const QString& which)
    {
        if (which == "positions")
            return list_page(*ui().positions_parametr);
        if (which == "digital channels")
            return list_page(*ui().digital_channels_parametr);
        if (which == "analog channels")
            return list_page(*ui().analog_channels_parametr);
        if (which == "scan groups")
            return list_page(*ui().scan_channels_parametr);
        if (which == "contacts")
            return list_page(*ui().contacts_parametr);
        if (which == "extended contacts")
            return list_page(*ui().ex_contacts_parametr);
        if (which == "receive groups")
            return list_page(*ui().group_contacts_parametr);
        if (which == "text messages")
            return list_page(*ui().text_messages_parametr);
        if (which == "one-touch actions")
            return list_page(*ui().fast_action_parametr);
        _ToneFrequenzParametr& tones = *ui().config_buttons_page->tone_page;
        ListUnderTest out;
        out.list = tones.table_view;
        out.editor = tones.editor->stackedSignal;
        out.buttons = {tones.add_button,      tones.copy_button,      tones.delete_button,
                       tones.add_tone_button, tones.copy_tone_button, tones.delete_tone_button};
        return out;
    }

    void show_page(int page, int tab)
    {
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
        QTRY_COMPARE(ui().stacked_widget->currentIndex(), page);
        if (tab < 0)
            return;
        QTabWidget* tabs = ui().stacked_widget->currentWidget()->findChild<QTabWidget*>();
        QVERIFY(tabs);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(tab).center());
        QTRY_COMPARE(tabs->currentIndex(), tab);
    }

    // Tab from the list until the focus is back on it (or too many stops).
    QList<QWidget*> route_from(QAbstractItemView* list)
    {
        QList<QWidget*> route;
        for (int i = 0; i < 80; ++i) {
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == list || list->isAncestorOf(now) || route.contains(now))
                break;
            route << now;
        }
        return route;
    }

    // Tab (Shift+Tab when `backwards`) from `start` once round the window: each stop in turn goes
    // into `route` and to `at_stop` as the focus reaches it. A date-time edit takes Tab from section
    // to section before it lets it go: it counts once. Fails the test where Tab goes round without
    // the start or finds no way back to it.
    void walk_round(QWidget* start, bool backwards, QList<QWidget*>& route,
                    const std::function<void(QWidget*)>& at_stop = {})
    {
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        for (int i = 0; i < 400; ++i) {
            focus_keys::press_tab(QApplication::focusWidget(), backwards);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == start)
                break;
            if (!route.isEmpty() && now == route.last() && qobject_cast<QDateTimeEdit*>(now))
                continue;
            QVERIFY2(!route.contains(now), qPrintable(QStringLiteral("Tab goes round without the start; route: ") + names_of(route)));
            route << now;
            if (at_stop)
                at_stop(now);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(QApplication::focusWidget() == start, qPrintable(QStringLiteral("no way back to the start; route: ") + names_of(route)));
    }

private slots:
    // One window for every row: Tab and clicks on rows change nothing in it.
    void initTestCase()
    {
        open_window();
        QVERIFY(window_pages::open_configuration(*window, configuration_fixture::full_configuration()));
        window->show();
        // Under a bare X server no window manager activates it.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup()
    {
        QVERIFY2(capture->messages.isEmpty(), qPrintable(capture->texts().join(QStringLiteral(" | "))));
    }

    void cleanupTestCase()
    {
        close_window();
    }

    void tab_from_a_list_goes_through_its_editor_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");       // the top-level row clicked
        QTest::addColumn<int>("child_row"); // a tree's child row clicked instead, -1: none
        QTest::newRow("call signals, a signal") << "call signals" << 3 << 1 << 0 << -1;
        QTest::newRow("call signals, a tone") << "call signals" << 3 << 1 << -2 << 0;
        QTest::newRow("positions") << "positions" << 4 << -1 << 0 << -1;
        QTest::newRow("digital channels") << "digital channels" << 5 << -1 << 0 << -1;
        QTest::newRow("analog channels") << "analog channels" << 6 << -1 << 0 << -1;
        QTest::newRow("scan groups") << "scan groups" << 7 << -1 << 0 << -1;
        QTest::newRow("contacts") << "contacts" << 8 << 0 << 0 << -1;
        QTest::newRow("extended contacts") << "extended contacts" << 8 << 1 << 0 << -1;
        QTest::newRow("receive groups") << "receive groups" << 9 << -1 << 0 << -1;
        QTest::newRow("text messages") << "text messages" << 10 << -1 << 0 << -1;
        QTest::newRow("one-touch actions") << "one-touch actions" << 11 << -1 << 0 << -1;
    }
    void tab_from_a_list_goes_through_its_editor()
    {
        QFETCH(QString, which);
        QFETCH(int, page);
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(int, child_row);
        show_page(page, tab);
        if (QTest::currentTestFailed())
            return;
        const ListUnderTest l = list_under_test(which);
        QVERIFY(l.list && l.editor);
        QModelIndex index = l.list->model()->index(qMax(row, 0), 0);
        if (row == -2)
            index = window_pages::manual_signal(ui());
        if (child_row >= 0) {
            QVERIFY(index.isValid());
            qobject_cast<QTreeView*>(l.list)->expand(index);
            index = l.list->model()->index(child_row, 0, index);
        }
        QVERIFY(index.isValid());
        window_pages::click_row(l.list, index);
        QTRY_COMPARE(QApplication::focusWidget(), l.list);
        QTRY_COMPARE(l.list->currentIndex(), index);
        QVERIFY(window_pages::settle());

        const QList<QWidget*> fields = reachable_fields(l.editor);
        const QList<QWidget*> route = route_from(l.list);
        const QString shown = QStringLiteral("route: ") + names_of(route);
        QVERIFY2(!route.isEmpty() && l.editor->isAncestorOf(route.first()), qPrintable(shown));

        // Every field the editor shows, then its Apply (where its rows are stored by one; a member
        // editor stores each move at once), then the list's buttons.
        int editor_end = 0;
        while (editor_end + 1 < route.size() && l.editor->isAncestorOf(route[editor_end + 1]))
            ++editor_end;
        const bool has_apply = std::any_of(fields.begin(), fields.end(), is_apply);
        if (has_apply)
            QVERIFY2(is_apply(route[editor_end]), qPrintable(QStringLiteral("the editor's part ends before its \"Применить\"; ") + shown));
        for (QWidget* field : fields)
            QVERIFY2(route.indexOf(field) >= 0 && route.indexOf(field) <= editor_end,
                     qPrintable(name_of(field) + QStringLiteral(" not in the editor's part; ") + shown));
        const int apply_at = editor_end;
        QList<QWidget*> enabled_buttons;
        for (QWidget* b : l.buttons)
            if (b->isVisible() && b->isEnabled())
                enabled_buttons << b;
        QVERIFY2(route.mid(apply_at + 1, enabled_buttons.size()) == enabled_buttons,
                 qPrintable(QStringLiteral("after \"Применить\" the list's buttons ") + names_of(enabled_buttons) +
                            QStringLiteral("; ") + shown));

        // Each stop shows the focus it has.
        QWidget* back = QApplication::focusWidget();
        for (QWidget* stop : route) {
            stop->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), stop);
            QVERIFY2(focus_keys::shows_focus(stop), qPrintable(name_of(stop) + QStringLiteral(" shows no focus; ") + shown));
        }
        if (back)
            back->setFocus(Qt::TabFocusReason);

        // Not a check: with ZQ_SHOT_DIR set, the window after the first Tab from the list and at
        // the editor's last stop, at both window sizes, for review.
        if (const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR"); !folder.isEmpty()) {
            const QSize was = window->size();
            for (const QSize& size : {QSize(1160, 818), QSize(800, 600)}) {
                window->resize(size);
                QVERIFY(window_pages::settle());
                window_pages::click_row(l.list, index);
                QTRY_COMPARE(QApplication::focusWidget(), l.list);
                const QString stem = QStringLiteral("%1/tab-%2-%3x%4").arg(folder, QString(QTest::currentDataTag()).replace(' ', '_').remove(','))
                                         .arg(size.width()).arg(size.height());
                for (int i = 0; i <= apply_at; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    if (i == 0 || i == apply_at) {
                        QVERIFY(window_pages::settle());
                        QVERIFY(window->grab().save(stem + (i == 0 ? QStringLiteral("-first.png") : QStringLiteral("-last.png"))));
                    }
                }
            }
            window->resize(was);
            QVERIFY(window_pages::settle());
        }
    }

    // A form page read from its section button: Tab takes every stop the page shows, in one run,
    // in the order its boxes are laid out (boxes side by side from the left, a column of boxes from
    // the top, each box's fields in their rows), a list's own route where the list stands.
    void form_page_reads_in_order_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("first");      // the object name of the page's first stop
        QTest::addColumn<QString>("last_box");   // the box of the page's last stops
        QTest::addColumn<QString>("own_route");  // a list on the page with a route of its own
        QTest::addColumn<QString>("shown_by");   // a check box clicked first, to show `no_stop`
        QTest::addColumn<QString>("no_stop");    // a widget shown on the page that is no stop
        QTest::addColumn<QSize>("size");
        for (const QSize& size : {QSize(1160, 818), QSize(800, 600)}) {
            const QString at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height());
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QString::fromUtf8(name) + at)); };
            row("Параметры") << 1 << -1 << "spnDMR_ID" << "groupMonitoring" << "" << "" << "" << size;
            row("Параметры Tier 3") << 2 << -1 << "comboNetworkSize" << "groupTier3Timers" << "" << "" << "" << size;
            row("Настройка кнопок, analog") << 3 << 0 << "" << "" << "call signals" << "" << "" << size;
            row("Настройка кнопок, digital") << 3 << 1 << "" << "" << "call signals" << "" << "" << size;
            // With its NMEA log shown: a read-only text, no stop.
            row("ГЛОНАСС+GPS, the log shown") << 12 << -1 << "" << "groupLog" << "" << "chkShowLog" << "logView" << size;
            row("Сеть") << 13 << -1 << "" << "" << "" << "" << "" << size;
        }
    }
    void form_page_reads_in_order()
    {
        QFETCH(int, page);
        QFETCH(int, tab);
        QFETCH(QString, first);
        QFETCH(QString, last_box);
        QFETCH(QString, own_route);
        QFETCH(QString, shown_by);
        QFETCH(QString, no_stop);
        QFETCH(QSize, size);
        window->resize(size);
        // The clock's poll and the monitoring switches as with a radio on the port.
        ui().enable_polling_controls();
        QPointer<QAbstractButton> shows;
        struct Restore {
            MyUi_MainWindow& ui;
            const QPointer<QAbstractButton>& shows;
            ~Restore()
            {
                ui.disable_polling_controls();
                if (shows && shows->isChecked())
                    shows->click();
            }
        } restore{ui(), shows};
        show_page(page, tab);
        if (QTest::currentTestFailed())
            return;
        QWidget* shown_page = ui().stacked_widget->currentWidget();
        if (!shown_by.isEmpty()) {
            shows = shown_page->findChild<QAbstractButton*>(shown_by);
            QVERIFY(shows);
            shows->click();
            QWidget* shown = shown_page->findChild<QWidget*>(no_stop);
            QVERIFY(shown && shown->isVisible());
        }
        QVERIFY(window_pages::settle());

        // Round the window once; the page's stops, and whether they came in one run.
        QList<QWidget*> route, on_page;
        int runs = 0;
        walk_round(ui().section_buttons.at(page), false, route, [&](QWidget* now) {
            if (!shown_page->isAncestorOf(now))
                return;
            if (route.size() < 2 || !shown_page->isAncestorOf(route[route.size() - 2]))
                ++runs;
            on_page << now;
        });
        if (QTest::currentTestFailed())
            return;
        const QString shown = QStringLiteral("route: ") + names_of(on_page);
        QVERIFY2(runs == 1, qPrintable(QStringLiteral("the page is gone through in %1 runs; ").arg(runs) + shown));
        // Every stop the page shows is on the way.
        for (QWidget* w : shown_page->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy())
                QVERIFY2(on_page.contains(w), qPrintable(name_of(w) + QStringLiteral(" is not on the way; ") + shown));

        // A list with its own route stands as its list alone; its unit is one run from the list.
        QList<QWidget*> read = on_page;
        if (!own_route.isEmpty()) {
            const QString apart = take_list_unit(read, list_under_test(own_route));
            QVERIFY2(apart.isEmpty(), qPrintable(apart + QStringLiteral("; ") + shown));
        }
        // Measured once the walk is over: the scroll areas stand still meanwhile.
        const QString fault = out_of_reading_order(read, shown_page);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("; ") + shown));
        if (!first.isEmpty())
            QCOMPARE(on_page.first()->objectName(), first);
        if (!last_box.isEmpty()) {
            QWidget* box = shown_page->findChild<QWidget*>(last_box);
            QVERIFY(box);
            QVERIFY2(box->isAncestorOf(on_page.last()), qPrintable(shown));
        }
        if (!no_stop.isEmpty())
            QVERIFY2(!on_page.contains(shown_page->findChild<QWidget*>(no_stop)), qPrintable(shown));

        // Not a check: with ZQ_SHOT_DIR set, the window with the focus on the page's first, middle
        // and last stop, for review.
        if (const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR"); !folder.isEmpty()) {
            const QString stem = QStringLiteral("%1/read-%2-%3x%4").arg(folder).arg(page).arg(size.width()).arg(size.height());
            const QString tab_part = tab >= 0 ? QStringLiteral("-tab%1").arg(tab) : QString();
            const QList<int> picks{0, int(on_page.size()) / 2, int(on_page.size()) - 1};
            const char* const names[] = {"first", "middle", "last"};
            for (int i = 0; i < 3; ++i) {
                on_page[picks[i]]->setFocus(Qt::TabFocusReason);
                QVERIFY(window_pages::settle());
                QVERIFY(window->grab().save(stem + tab_part + QLatin1Char('-') + QLatin1String(names[i]) + QStringLiteral(".png")));
            }
        }
    }

    // A member by keyboard alone, once the group is shown: Tab from the group list into its member
    // list chooses the row it tints, End the last one, ">> Удалить" (Tab, Tab, Space) removes it;
    // Tab into the picker chooses its tinted row, the arrows move to the member removed, "<< Добавить"
    // (Shift+Tab, Space) adds it back, last as it was: the group ends as it began.
    void a_member_is_removed_and_added_by_keyboard_alone_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("members");    // the member list
        QTest::addColumn<QString>("remove");     // ">> Удалить"
        QTest::addColumn<QString>("add");        // "<< Добавить"
        QTest::addColumn<QString>("picker_in");  // where the picker table is shown (a stack: on its shown page)
        // The picker's row of a member line "N: name": a contact's own number N in the address
        // book's header, else a channel's row N - 1 in its table.
        QTest::addColumn<bool>("by_header");
        QTest::addColumn<QSize>("size");
        for (const QSize& size : {QSize(1160, 818), QSize(800, 600)}) {
            const QString at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(QStringLiteral("Группы контактов") + at))
                << 9 << "receive groups" << "listViewGroupMembers" << "btnDelContact" << "btnAddContact"
                << "groupBoxAddressBook" << true << size;
            QTest::newRow(qPrintable(QStringLiteral("Сканирование") + at))
                << 7 << "scan groups" << "listViewScanChannels" << "btnDelChanel" << "btnAddChanel"
                << "stackedWidgetChannels" << false << size;
        }
    }
    void a_member_is_removed_and_added_by_keyboard_alone()
    {
        QFETCH(int, page);
        QFETCH(QString, which);
        QFETCH(QString, members);
        QFETCH(QString, remove);
        QFETCH(QString, add);
        QFETCH(QString, picker_in);
        QFETCH(bool, by_header);
        QFETCH(QSize, size);
        window->resize(size);
        show_page(page, -1);
        if (QTest::currentTestFailed())
            return;
        const ListUnderTest l = list_under_test(which);
        QWidget* shown_page = ui().stacked_widget->currentWidget();
        auto* member_view = shown_page->findChild<QListView*>(members);
        auto* remove_button = shown_page->findChild<QPushButton*>(remove);
        auto* add_button = shown_page->findChild<QPushButton*>(add);
        QVERIFY(member_view && remove_button && add_button);
        // The group is chosen as its page has it: a press on its row.
        window_pages::click_row(l.list, l.list->model()->index(0, 0));
        QTRY_COMPARE(QApplication::focusWidget(), l.list);
        QVERIFY(window_pages::settle());
        QWidget* holder = shown_page->findChild<QWidget*>(picker_in);
        if (auto* stack = qobject_cast<QStackedWidget*>(holder))
            holder = stack->currentWidget();
        QAbstractItemView* picker = holder ? holder->findChild<QTableView*>() : nullptr;
        QVERIFY(picker && picker->isVisible());
        const auto picker_row = [picker, by_header](int number) {
            if (!by_header)
                return number - 1;
            for (int r = 0; r < picker->model()->rowCount(); ++r)
                if (picker->model()->headerData(r, Qt::Vertical).toInt() == number)
                    return r;
            return -1;
        };
        QAbstractItemModel* member_lines = member_view->model();
        QStringList before;
        for (int r = 0; r < member_lines->rowCount(); ++r)
            before << member_lines->index(r, 0).data().toString();
        QVERIFY2(!before.isEmpty(), "the first group has members");

        QVERIFY(focus_keys::tab_to(member_view));
        QCOMPARE(member_view->selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(member_view, Qt::Key_End);
        QCOMPARE(member_view->selectionModel()->selectedRows().value(0).row(), before.size() - 1);
        QVERIFY(focus_keys::tab_to(remove_button));
        QTest::keyClick(remove_button, Qt::Key_Space);
        QCOMPARE(member_lines->rowCount(), before.size() - 1);

        QVERIFY(focus_keys::tab_to(picker));
        QCOMPARE(picker->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(picker->selectionModel()->selectedRows().first().row(), picker->currentIndex().row());
        const int wanted = picker_row(before.last().section(QLatin1Char(':'), 0, 0).toInt());
        QVERIFY2(wanted >= 0, qPrintable(before.last()));
        for (int i = 0; i < picker->model()->rowCount() && picker->currentIndex().row() != wanted; ++i)
            QTest::keyClick(picker, picker->currentIndex().row() < wanted ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(picker->selectionModel()->selectedRows().value(0).row(), wanted);
        const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR");
        const QString stem = QStringLiteral("%1/pick-%2-%3x%4").arg(folder, which.section(' ', 0, 0)).arg(window->width()).arg(window->height());
        if (!folder.isEmpty()) {
            QVERIFY(window_pages::settle());
            QVERIFY(window->grab().save(stem + QStringLiteral("-chosen.png")));
        }
        QVERIFY(focus_keys::tab_to(add_button, true));
        QTest::keyClick(add_button, Qt::Key_Space);
        QStringList after;
        for (int r = 0; r < member_lines->rowCount(); ++r)
            after << member_lines->index(r, 0).data().toString();
        QCOMPARE(after, before);
        if (!folder.isEmpty()) {
            QVERIFY(window_pages::settle());
            QVERIFY(window->grab().save(stem + QStringLiteral("-added.png")));
        }
    }

    // A page put away with the focus in it gives the focus to the section button clicked, not to a
    // control of the next page (which the wheel would then change).
    void a_page_change_leaves_the_focus_on_its_button_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page < 14; ++page)
            QTest::newRow(qPrintable(window_pages::page_name(page))) << page;
    }
    void a_page_change_leaves_the_focus_on_its_button()
    {
        QFETCH(int, page);
        const int from = page == 6 ? 5 : 6;
        show_page(from, -1);
        if (QTest::currentTestFailed())
            return;
        QAbstractItemView* list = ui().stacked_widget->currentWidget()->findChild<QTableView*>();
        QVERIFY(list);
        window_pages::click_row(list, list->model()->index(0, 0));
        QTRY_COMPARE(QApplication::focusWidget(), list);
        show_page(page, -1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(window_pages::settle());
        QCOMPARE(QApplication::focusWidget(), ui().section_buttons.at(page));
    }

    // Once round the window from the page's section button, forwards or backwards. Every stop Tab
    // reaches shows its focus (checked once per widget name), and a stop on the page lies within the
    // page's shown part (its scroll areas follow the focus, also where it comes from outside them):
    // whole where it fits the view, with the label its layout puts before it in its row where both
    // fit, with room round them, the view moving no further than that needs; else with its far end
    // at the view's edge, so that as much of the label as fits shows beside it; from its start
    // where it is larger than the view (at 800 x 600 the channel tables and the button pages' tab
    // bar).
    void every_stop_shows_its_focus_in_view_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("backwards");
        for (const QSize& size : {QSize(1160, 818), QSize(800, 600)}) {
            for (bool backwards : {false, true}) {
                const QString how = QStringLiteral(" at %1x%2%3").arg(size.width()).arg(size.height())
                                        .arg(backwards ? QStringLiteral(", Shift+Tab") : QString());
                for (int page = 0; page < 14; ++page) {
                    const int tabs = page == 3 || page == 8 ? 2 : 1;
                    for (int tab = 0; tab < tabs; ++tab)
                        QTest::newRow(qPrintable(window_pages::page_name(page) +
                                                 (tabs > 1 ? QStringLiteral(", tab %1").arg(tab) : QString()) + how))
                            << page << (tabs > 1 ? tab : -1) << size << backwards;
                }
            }
        }
    }
    void every_stop_shows_its_focus_in_view()
    {
        QFETCH(int, page);
        QFETCH(int, tab);
        QFETCH(QSize, size);
        QFETCH(bool, backwards);
        window->resize(size);
        show_page(page, tab);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(window_pages::settle());
        QWidget* shown_page = ui().stacked_widget->currentWidget();
        QList<QWidget*> route;
        // Where the page's scroll areas stood before the focus came to the stop in hand.
        ScrollValues before = scroll_values(shown_page);
        walk_round(ui().section_buttons.at(page), backwards, route, [&](QWidget* now) {
            const ScrollValues was = std::exchange(before, scroll_values(shown_page));
            const QString key = name_of(now) + QLatin1Char('/') + name_of(now->parentWidget());
            if (!focus_checked.contains(key)) {
                focus_checked.insert(key);
                QVERIFY2(focus_keys::shows_focus(now), qPrintable(name_of(now) + QStringLiteral(" shows no focus; route: ") + names_of(route)));
            }
            // A scroll area moves its widget at once when it follows the focus.
            if (!shown_page->isAncestorOf(now))
                return;
            const QRect in_page(now->mapTo(shown_page, QPoint()), now->size());
            QVERIFY2(shown_page->rect().intersects(in_page),
                     qPrintable(name_of(now) + QStringLiteral(" has the focus out of view; route: ") + names_of(route)));
            bool wide_row = false;
            const QString fault = out_of_view(now, shown_page, was, &wide_row);
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("; route: ") + names_of(route)));
            // Not a check: with ZQ_SHOT_DIR set, the window at each stop whose row is wider than the
            // view, for review.
            const QString folder = qEnvironmentVariable("ZQ_SHOT_DIR");
            if (wide_row && !folder.isEmpty()) {
                QVERIFY(window_pages::settle());
                const QString how = backwards ? QStringLiteral("shift-tab") : QStringLiteral("tab");
                const QString tab_part = tab >= 0 ? QStringLiteral("-tab%1").arg(tab) : QString();
                QVERIFY(window->grab().save(QStringLiteral("%1/wide-%2%3-%4x%5-%6-%7.png")
                                                .arg(folder).arg(page).arg(tab_part).arg(size.width()).arg(size.height())
                                                .arg(how, now->objectName())));
            }
        });
    }
};

QTEST_MAIN(WindowTabRouteTest)

#include "tst_window_tab_route.moc"
