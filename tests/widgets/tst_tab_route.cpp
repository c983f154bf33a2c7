// The Tab route helpers on small forms: the reading order of a form's layouts, a route set when its
// anchor is first shown (after the form was built apart and moved into its window), and the natural
// route rule (no stop on what only scrolls or shows a picture, read-only texts without a frame by
// click only, a field reached by the keyboard scrolled whole into view with its label, also from
// outside a scrolled area).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

#include "widgets/focus_keys.h"
#include "widgets/tab_route.h"

namespace {

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (const QWidget* w : widgets)
        out << w->objectName();
    return out;
}

template <class W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Builds a form into `form` (laid out by the function) and returns nothing; the test compares the
// names of the reading order with the expected ones.
using FormBuilder = std::function<void(QWidget* form)>;

}  // namespace
Q_DECLARE_METATYPE(FormBuilder)

class TabRouteTest : public QObject {
    Q_OBJECT

    // The stops Tab visits from `first` until it comes back to it or leaves `form`.
    static QStringList tab_through(QWidget* form, QWidget* first)
    {
        QStringList visited{first->objectName()};
        first->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == first || !form->isAncestorOf(now))
                break;
            visited << now->objectName();
        }
        return visited;
    }

private slots:
    void reading_order_follows_the_layouts_data()
    {
        QTest::addColumn<FormBuilder>("build");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("grid by rows, then columns, whatever the order of adding")
            << FormBuilder([](QWidget* form) {
                   auto* grid = new QGridLayout(form);
                   grid->addWidget(named<QLineEdit>(form, "d"), 1, 1);
                   grid->addWidget(named<QLineEdit>(form, "b"), 0, 1);
                   grid->addWidget(named<QLineEdit>(form, "c"), 1, 0);
                   grid->addWidget(named<QLineEdit>(form, "a"), 0, 0);
               })
            << QStringList{"a", "b", "c", "d"};
        QTest::newRow("a column of boxes, then the box beside it that spans them")
            << FormBuilder([](QWidget* form) {
                   auto* grid = new QGridLayout(form);
                   grid->addWidget(named<QLineEdit>(form, "top"), 0, 0);
                   grid->addWidget(named<QLineEdit>(form, "beside"), 0, 1, 3, 1);
                   grid->addWidget(named<QLineEdit>(form, "middle"), 1, 0);
                   grid->addWidget(named<QLineEdit>(form, "bottom"), 2, 0);
                   grid->addItem(new QSpacerItem(20, 20), 3, 0, 1, 2);
                   grid->addWidget(named<QLineEdit>(form, "below"), 4, 0, 1, 2);
               })
            << QStringList{"top", "middle", "bottom", "beside", "below"};
        QTest::newRow("check boxes and their fields pair by pair, then the box beside them")
            << FormBuilder([](QWidget* form) {
                   auto* grid = new QGridLayout(form);
                   auto* box = named<QGroupBox>(form, "box");
                   box->setCheckable(true);
                   (new QVBoxLayout(box))->addWidget(named<QLineEdit>(box, "inside"));
                   grid->addWidget(box, 0, 2, 3, 1);
                   for (int r = 0; r < 3; ++r) {
                       grid->addWidget(named<QCheckBox>(form, qPrintable(QStringLiteral("chk%1").arg(r))), r, 0);
                       grid->addWidget(named<QSpinBox>(form, qPrintable(QStringLiteral("field%1").arg(r))), r, 1);
                   }
                   grid->addWidget(named<QLineEdit>(form, "below"), 3, 0, 1, 3);
               })
            << QStringList{"chk0", "field0", "chk1", "field1", "chk2", "field2", "box", "inside", "below"};
        QTest::newRow("a label over two rows, then its fields, then the next row")
            << FormBuilder([](QWidget* form) {
                   auto* grid = new QGridLayout(form);
                   grid->addWidget(named<QCheckBox>(form, "label"), 0, 0, 2, 1);
                   grid->addWidget(named<QLineEdit>(form, "second"), 1, 1);
                   grid->addWidget(named<QLineEdit>(form, "first"), 0, 1);
                   grid->addWidget(named<QLineEdit>(form, "next"), 2, 0);
               })
            << QStringList{"label", "first", "second", "next"};
        QTest::newRow("a row laid out right to left reads from the left")
            << FormBuilder([](QWidget* form) {
                   auto* row = new QBoxLayout(QBoxLayout::RightToLeft, form);
                   row->addWidget(named<QPushButton>(form, "right"));
                   row->addWidget(named<QPushButton>(form, "middle"));
                   row->addWidget(named<QPushButton>(form, "left"));
               })
            << QStringList{"left", "middle", "right"};
        QTest::newRow("the Apply made first still comes after the fields above it")
            << FormBuilder([](QWidget* form) {
                   auto* apply = named<QPushButton>(form, "apply");
                   auto* column = new QVBoxLayout(form);
                   auto* fields = new QGridLayout;
                   column->addLayout(fields);
                   fields->addWidget(named<QComboBox>(form, "type"), 0, 1);
                   fields->addWidget(named<QComboBox>(form, "duration"), 2, 1);
                   auto* apply_row = new QHBoxLayout;
                   apply_row->addStretch();
                   apply_row->addWidget(apply);
                   column->addLayout(apply_row);
               })
            << QStringList{"type", "duration", "apply"};
        QTest::newRow("nested boxes in place; a checkable box, then its fields")
            << FormBuilder([](QWidget* form) {
                   auto* column = new QVBoxLayout(form);
                   auto* box = named<QGroupBox>(form, "box");
                   box->setCheckable(true);
                   auto* inner = new QHBoxLayout(box);
                   inner->addWidget(named<QSpinBox>(box, "spin"));
                   inner->addWidget(named<QCheckBox>(box, "check"));
                   column->addWidget(box);
                   column->insertWidget(0, named<QLineEdit>(form, "top"));
                   column->addWidget(named<QPushButton>(form, "bottom"));
               })
            << QStringList{"top", "box", "spin", "check", "bottom"};
        QTest::newRow("a tab widget's bar, then its pages; a stack's pages in turn")
            << FormBuilder([](QWidget* form) {
                   auto* column = new QVBoxLayout(form);
                   auto* stack = named<QStackedWidget>(form, "stack");
                   stack->addWidget(named<QLineEdit>(stack, "stack0"));
                   stack->addWidget(named<QLineEdit>(stack, "stack1"));
                   auto* tabs = named<QTabWidget>(form, "tabs");
                   tabs->tabBar()->setObjectName(QStringLiteral("bar"));
                   tabs->addTab(named<QLineEdit>(nullptr, "tab0"), QStringLiteral("0"));
                   tabs->addTab(named<QLineEdit>(nullptr, "tab1"), QStringLiteral("1"));
                   column->addWidget(tabs);
                   column->addWidget(stack);
               })
            << QStringList{"bar", "tab0", "tab1", "stack0", "stack1"};
        QTest::newRow("a scroll area's form; children outside the layouts last")
            << FormBuilder([](QWidget* form) {
                   named<QPushButton>(form, "loose");
                   auto* column = new QVBoxLayout(form);
                   auto* area = named<QScrollArea>(form, "area");
                   auto* inner = new QWidget;
                   auto* inner_column = new QVBoxLayout(inner);
                   inner_column->addWidget(named<QLineEdit>(inner, "scrolled"));
                   area->setWidget(inner);
                   column->addWidget(area);
               })
            << QStringList{"area", "scrolled", "loose"};
    }
    void reading_order_follows_the_layouts()
    {
        QFETCH(FormBuilder, build);
        QFETCH(QStringList, expected);
        QWidget form;
        build(&form);
        QCOMPARE(names(tab_stops_in_reading_order(&form)), expected);

        // Set as the route, Tab takes it.
        set_tab_route(tab_stops_in_reading_order(&form));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QList<QWidget*> shown;
        for (QWidget* w : tab_stops_in_reading_order(&form))
            if (w->isVisible() && w->isEnabled())
                shown << w;
        QCOMPARE(tab_through(&form, shown.first()), names(shown));
    }

    // A page built apart from the window: the list, its editor (made before the buttons fill it)
    // and the buttons. Moved into the window and shown, Tab goes list, editor, Apply, buttons.
    void list_route_holds_in_the_window_the_page_is_moved_into_data()
    {
        QTest::addColumn<bool>("page_in_a_scroll_area");
        QTest::addColumn<bool>("page_read_in_order");  // the page has a reading route of its own
        QTest::newRow("page straight in the window") << false << false;
        QTest::newRow("page in a scroll area") << true << false;
        QTest::newRow("page read in order: the list keeps its route") << false << true;
    }
    void list_route_holds_in_the_window_the_page_is_moved_into()
    {
        QFETCH(bool, page_in_a_scroll_area);
        QFETCH(bool, page_read_in_order);
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        auto* buttons = new QHBoxLayout;
        auto* add = named<QPushButton>(page, "add");
        auto* remove = named<QPushButton>(page, "remove");
        buttons->addWidget(add);
        buttons->addWidget(remove);
        grid->addLayout(buttons, 0, 0);
        auto* list = named<QTableView>(page, "list");
        grid->addWidget(list, 1, 0);
        auto* editor = named<QGroupBox>(page, "editor");
        grid->addWidget(editor, 1, 1);
        auto* fields = new QVBoxLayout(editor);
        fields->addWidget(named<QLineEdit>(editor, "name"));
        fields->addWidget(named<QComboBox>(editor, "kind"));
        fields->addWidget(named<QPushButton>(editor, "apply"));
        grid->addWidget(named<QLineEdit>(page, "note"), 2, 0, 1, 2);
        set_list_route(list, editor, {add, remove});
        if (page_read_in_order)
            set_reading_route(page);

        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(named<QPushButton>(&window, "before"));
        if (page_in_a_scroll_area) {
            auto* area = new QScrollArea(&window);
            area->setWidgetResizable(true);
            area->setWidget(page);
            column->addWidget(area);
        } else {
            column->addWidget(page);
        }
        column->addWidget(named<QPushButton>(&window, "after"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(tab_through(page, list), (QStringList{"list", "name", "kind", "apply", "add", "remove", "note"}));
    }

    void natural_route_rule_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("policy");
        QTest::newRow("scroll area: no stop") << "area" << int(Qt::NoFocus);
        QTest::newRow("graphics view: no stop") << "picture" << int(Qt::NoFocus);
        QTest::newRow("frameless read-only line edit: by click") << "shown_text" << int(Qt::ClickFocus);
        QTest::newRow("read-only text edit: by click") << "shown_code" << int(Qt::ClickFocus);
        QTest::newRow("read-only line edit with its frame: a stop") << "framed_text" << int(Qt::StrongFocus);
        QTest::newRow("line edit: a stop") << "field" << int(Qt::StrongFocus);
        QTest::newRow("text edit: a stop") << "text" << int(Qt::StrongFocus);
        QTest::newRow("read-only plain text: by click") << "shown_log" << int(Qt::ClickFocus);
        QTest::newRow("plain text: a stop") << "notes" << int(Qt::StrongFocus);
        // Made after the rule was applied, in a box made then too.
        QTest::newRow("scroll area made later: no stop") << "late_area" << int(Qt::NoFocus);
        QTest::newRow("graphics view made later: no stop") << "late_picture" << int(Qt::NoFocus);
        QTest::newRow("read-only plain text made later: by click") << "late_log" << int(Qt::ClickFocus);
        QTest::newRow("line edit made later: a stop") << "late_field" << int(Qt::StrongFocus);
    }
    void natural_route_rule()
    {
        QFETCH(QString, widget);
        QFETCH(int, policy);
        QWidget form;
        auto* column = new QVBoxLayout(&form);
        column->addWidget(named<QScrollArea>(&form, "area"));
        column->addWidget(named<QGraphicsView>(&form, "picture"));
        auto* shown_text = named<QLineEdit>(&form, "shown_text");
        shown_text->setReadOnly(true);
        shown_text->setFrame(false);
        auto* framed_text = named<QLineEdit>(&form, "framed_text");
        framed_text->setReadOnly(true);
        named<QTextEdit>(&form, "shown_code")->setReadOnly(true);
        named<QLineEdit>(&form, "field");
        named<QTextEdit>(&form, "text");
        named<QPlainTextEdit>(&form, "shown_log")->setReadOnly(true);
        named<QPlainTextEdit>(&form, "notes");
        keep_tab_route_natural(&form);

        auto* late_box = named<QGroupBox>(&form, "late_box");
        auto* late_column = new QVBoxLayout(late_box);
        late_column->addWidget(named<QScrollArea>(late_box, "late_area"));
        late_column->addWidget(named<QGraphicsView>(late_box, "late_picture"));
        auto* late_log = named<QPlainTextEdit>(late_box, "late_log");
        late_log->setReadOnly(true);
        late_column->addWidget(late_log);
        late_column->addWidget(named<QLineEdit>(late_box, "late_field"));
        column->addWidget(late_box);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* w = form.findChild<QWidget*>(widget);
        QVERIFY(w);
        QCOMPARE(int(w->focusPolicy()), policy);
    }

    // A field reached from far right in a wide form comes into view with the label of its row,
    // where both fit; one too wide for the view with its label comes into view alone.
    void a_field_comes_into_view_with_its_label_data()
    {
        QTest::addColumn<int>("field_width");
        QTest::addColumn<bool>("label_shown");
        QTest::newRow("label and field fit") << 120 << true;
        QTest::newRow("the field alone fits") << 200 << false;
    }
    void a_field_comes_into_view_with_its_label()
    {
        QFETCH(int, field_width);
        QFETCH(bool, label_shown);
        QWidget window;
        window.resize(300, 200);
        auto* column = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* grid = new QGridLayout(inner);
        auto* label = new QLabel(QStringLiteral("Номер сети:"), inner);
        label->setFixedWidth(100);
        grid->addWidget(label, 0, 0);
        auto* field = named<QLineEdit>(inner, "field");
        field->setFixedWidth(field_width);
        grid->addWidget(field, 0, 1);
        grid->setColumnMinimumWidth(2, 900);
        auto* far = named<QPushButton>(inner, "far");
        grid->addWidget(far, 1, 3);
        area->setWidget(inner);
        column->addWidget(area);
        keep_tab_route_natural(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        far->setFocus(Qt::TabFocusReason);
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        focus_keys::press_tab(far, true);
        QCOMPARE(QApplication::focusWidget(), field);
        const QRect view = area->viewport()->rect();
        QVERIFY(view.contains(QRect(field->mapTo(area->viewport(), QPoint()), field->size())));
        QCOMPARE(view.contains(QRect(label->mapTo(area->viewport(), QPoint()), label->size())), label_shown);
    }

    // A field in a group box amid a wide scrolled form, its row (a label, the field's own label, a
    // gap, the field) under a row of labels that reaches nearer the field. Tab onto it from the
    // button left of the box, Shift+Tab from the one right of it, the view at either end first: the
    // field comes whole into view; its own label too where both fit, with room round them; else the
    // field at the view's right edge and as much of its label's end as fits beside it.
    void a_field_comes_whole_into_view_with_its_label_end_data()
    {
        QTest::addColumn<int>("view_width");
        QTest::addColumn<bool>("both_fit");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<bool>("from_the_right");  // the view scrolled to its right end before
        for (const bool both_fit : {true, false})
            for (const bool backwards : {false, true})
                for (const bool from_the_right : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, from the %3")
                                                 .arg(both_fit ? "label and field fit" : "only the field fits",
                                                      backwards ? "Shift+Tab" : "Tab", from_the_right ? "right" : "left")))
                        << (both_fit ? 420 : 320) << both_fit << backwards << from_the_right;
    }
    void a_field_comes_whole_into_view_with_its_label_end()
    {
        QFETCH(int, view_width);
        QFETCH(bool, both_fit);
        QFETCH(bool, backwards);
        QFETCH(bool, from_the_right);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFixedSize(view_width, 200);
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* row = new QHBoxLayout(inner);
        auto* before = named<QPushButton>(inner, "before");
        row->addWidget(before);
        row->addSpacing(300);
        auto* box = new QGroupBox(QStringLiteral("Приём"), inner);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(6);
        const auto label = [box, grid](const char* text, int width, int r, int c) {
            auto* l = new QLabel(QString::fromUtf8(text), box);
            l->setFixedWidth(width);
            grid->addWidget(l, r, c);
            return l;
        };
        label("Канал:", 80, 0, 0);
        QLabel* above = label("кГц", 60, 0, 2);
        QLabel* far_label = label("Полоса:", 80, 1, 0);
        QLabel* own = label("Частота приёма:", 120, 1, 1);
        auto* field = named<QLineEdit>(box, "field");
        field->setFixedWidth(200);
        grid->addWidget(field, 1, 3);
        row->addWidget(box);
        row->addSpacing(300);
        auto* after = named<QPushButton>(inner, "after");
        row->addWidget(after);
        area->setWidget(inner);
        column->addWidget(area);
        keep_tab_route_natural(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QWidget* view = area->viewport();
        const auto in_view = [view](const QWidget* w) { return QRect(w->mapTo(view, QPoint()), w->size()); };
        // What a wrong label would change: the one above fits with the field, the row's first does not.
        const auto width_with = [&](const QWidget* label) { return in_view(field).right() - in_view(label).left() + 1; };
        const int pair = width_with(own);
        QVERIFY2(both_fit == (pair <= view->width()),
                 qPrintable(QStringLiteral("label and field %1 px, the view %2 px").arg(pair).arg(view->width())));
        QVERIFY(width_with(above) < view->width() && width_with(far_label) > view->width());

        QPushButton* start = backwards ? after : before;
        start->setFocus(Qt::TabFocusReason);
        QScrollBar* bar = area->horizontalScrollBar();
        bar->setValue(from_the_right ? bar->maximum() : bar->minimum());
        focus_keys::press_tab(start, backwards);
        QCOMPARE(QApplication::focusWidget(), field);
        const QRect shown = view->rect();
        const QRect f = in_view(field);
        const QRect l = in_view(own);
        const QString where = QStringLiteral("view %1 px, label at %2..%3, field at %4..%5")
                                  .arg(shown.width()).arg(l.left()).arg(l.right()).arg(f.left()).arg(f.right());
        QVERIFY2(shown.contains(f), qPrintable(QStringLiteral("the field is not whole in view; ") + where));
        if (both_fit) {
            QVERIFY2(shown.contains(l), qPrintable(QStringLiteral("its label is not whole in view; ") + where));
            const int room = qMin(50, (shown.width() - pair) / 2);
            QVERIFY2(l.left() - shown.left() >= room && shown.right() - f.right() >= room,
                     qPrintable(QStringLiteral("less than %1 px of room round them; ").arg(room) + where));
        } else {
            QVERIFY2(f.right() == shown.right() && shown.contains(l.topRight()),
                     qPrintable(QStringLiteral("not as much of the label's end as fits beside the field; ") + where));
        }
    }

    // A field larger than the view (a wide table, text or tab bar in a row, a tall one in a
    // column), its label before it, between two buttons far off along the way the field is too
    // long for the view: in the scrolled form, or outside the scroll area. Reached by Tab from the
    // button before it or by Shift+Tab from the one after it, the view at either end first: the
    // field comes in from its start, its left (top) edge at the view's left (top) edge; across the
    // other way it fits and is whole in view. A scroll area that Tab moves within would centre one
    // that shows no cursor of its own (a tab bar) after the focus came.
    void a_field_larger_than_the_view_comes_in_from_its_start_data()
    {
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("outside");  // the buttons outside the scroll area
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<bool>("from_the_end");  // the view scrolled to its far end before
        QTest::addColumn<bool>("tab_with_shift");  // Shift+Tab sent as Tab with Shift held
        for (const bool tall : {false, true})
            for (const QString kind : {"table", "text", "tab bar"})
                for (const bool outside : {false, true})
                    for (const bool backwards : {false, true})
                        for (const bool from_the_end : {false, true})
                            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3 from %4, from the %5")
                                                         .arg(tall ? "tall" : "wide", kind,
                                                              backwards ? "Shift+Tab" : "Tab",
                                                              outside ? "outside the area" : "the form",
                                                              from_the_end ? (tall ? "bottom" : "right") : (tall ? "top" : "left"))))
                                << tall << kind << outside << backwards << from_the_end << false;
        // X11 sends Shift+Tab as Backtab; some platforms send Tab with Shift held, which Qt takes too.
        QTest::newRow("wide tab bar, Shift+Tab as Tab with Shift from the form, from the left")
            << false << QString("tab bar") << false << true << false << true;
    }
    void a_field_larger_than_the_view_comes_in_from_its_start()
    {
        QFETCH(bool, tall);
        QFETCH(QString, kind);
        QFETCH(bool, outside);
        QFETCH(bool, backwards);
        QFETCH(bool, from_the_end);
        QFETCH(bool, tab_with_shift);
        QWidget window;
        auto* line = new QBoxLayout(tall ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, &window);
        auto* area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setFixedSize(300, 200);
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* grid = new QGridLayout(inner);
        auto* before = named<QPushButton>(outside ? &window : inner, "before");
        auto* label = new QLabel(QStringLiteral("Каналы:"), inner);
        // A table and a text show a cursor of their own, a tab bar none.
        QWidget* field = nullptr;
        if (kind == "table") {
            auto* rows = new QTableWidget(8, 8, inner);
            rows->setCurrentCell(0, 0);
            field = rows;
        } else if (kind == "text") {
            field = new QPlainTextEdit(QStringLiteral("Текст"), inner);
        } else {
            auto* bar = new QTabBar(inner);
            bar->setShape(tall ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
            bar->setUsesScrollButtons(false);
            for (int i = 1; i <= 8; ++i)
                bar->addTab(QStringLiteral("Кнопка %1").arg(i));
            field = bar;
        }
        field->setObjectName(QStringLiteral("field"));
        auto* after = named<QPushButton>(outside ? &window : inner, "after");
        // The label left of the field in its row; in the form, the buttons in the field's row (a
        // tall one's column) 300 px off it.
        const int at = outside ? 0 : 2;
        if (tall) {
            field->setFixedSize(kind == "tab bar" ? field->sizeHint().width() : 200, 420);
            grid->addWidget(label, at, 0);
            grid->addWidget(field, at, 1);
            if (!outside) {
                grid->addWidget(before, 0, 1);
                grid->setRowMinimumHeight(1, 300);
                grid->setRowMinimumHeight(3, 300);
                grid->addWidget(after, 4, 1);
            }
        } else {
            field->setFixedSize(640, kind == "tab bar" ? field->sizeHint().height() : 120);
            grid->addWidget(label, 0, at);
            grid->addWidget(field, 0, at + 1);
            if (!outside) {
                grid->addWidget(before, 0, 0);
                grid->setColumnMinimumWidth(1, 300);
                grid->setColumnMinimumWidth(4, 300);
                grid->addWidget(after, 0, 5);
            }
        }
        area->setWidget(inner);
        if (outside)
            line->addWidget(before);
        line->addWidget(area);
        if (outside)
            line->addWidget(after);
        set_tab_route({before, field, after});
        keep_tab_route_natural(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QWidget* view = area->viewport();
        const auto in_view = [view](const QWidget* w) { return QRect(w->mapTo(view, QPoint()), w->size()); };
        QVERIFY(tall ? field->height() > view->height() : field->width() > view->width());
        QPushButton* start = backwards ? after : before;
        start->setFocus(Qt::TabFocusReason);
        QScrollBar* bar = tall ? area->verticalScrollBar() : area->horizontalScrollBar();
        bar->setValue(from_the_end ? bar->maximum() : bar->minimum());
        if (tab_with_shift)
            QTest::keyClick(start, Qt::Key_Tab, Qt::ShiftModifier);
        else
            focus_keys::press_tab(start, backwards);
        QCOMPARE(QApplication::focusWidget(), field);

        const QRect shown = view->rect();
        const QRect f = in_view(field);
        const QString where = QStringLiteral("the field at (%1, %2) %3 x %4 in a %5 x %6 view")
                                  .arg(f.left()).arg(f.top()).arg(f.width()).arg(f.height()).arg(shown.width()).arg(shown.height());
        if (tall) {
            QVERIFY2(f.top() == shown.top(), qPrintable(QStringLiteral("its top is not at the view's top; ") + where));
            QVERIFY2(f.left() >= shown.left() && f.right() <= shown.right(), qPrintable(QStringLiteral("not whole across; ") + where));
        } else {
            QVERIFY2(f.left() == shown.left(), qPrintable(QStringLiteral("its left edge is not at the view's left; ") + where));
            QVERIFY2(f.top() >= shown.top() && f.bottom() <= shown.bottom(), qPrintable(QStringLiteral("not whole down; ") + where));
        }
    }

    // Tab in a scrolled form onto a list whose current row is scrolled out of the list, or onto a
    // text whose cursor is out of its text: the scroll area Tab leaves from would go on to that
    // row or cursor, away from the widget. The widget comes whole into view, showing its cursor.
    void a_widget_comes_into_view_showing_its_cursor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a list, its current row far down") << "list";
        QTest::newRow("a plain text, its cursor at the end") << "plain text";
        // As Tier 3's system code field.
        QTest::newRow("a rich text, its cursor at the end") << "rich text";
    }
    void a_widget_comes_into_view_showing_its_cursor()
    {
        QFETCH(QString, kind);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        area->setFixedSize(300, 200);
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* inner_column = new QVBoxLayout(inner);
        auto* before = named<QLineEdit>(inner, "before");
        inner_column->addWidget(before);
        inner_column->addSpacing(400);
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("Строка %1").arg(i);
        QAbstractScrollArea* target = nullptr;
        std::function<QRect()> cursor;
        if (kind == "list") {
            auto* rows = new QListWidget(inner);
            rows->addItems(lines);
            rows->setCurrentRow(50);
            cursor = [rows] { return rows->visualRect(rows->currentIndex()); };
            target = rows;
        } else if (kind == "plain text") {
            auto* text = new QPlainTextEdit(lines.join(QLatin1Char('\n')), inner);
            text->moveCursor(QTextCursor::End);
            cursor = [text] { return text->cursorRect(); };
            target = text;
        } else {
            auto* text = new QTextEdit(inner);
            text->setPlainText(lines.join(QLatin1Char('\n')));
            text->moveCursor(QTextCursor::End);
            cursor = [text] { return text->cursorRect(); };
            target = text;
        }
        target->setFixedHeight(120);
        inner_column->addWidget(target);
        inner_column->addSpacing(400);
        area->setWidget(inner);
        column->addWidget(area);
        keep_tab_route_natural(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The rows scrolled back to the top, as a wheel leaves them.
        target->verticalScrollBar()->setValue(0);
        QWidget* own_view = target->viewport();
        QVERIFY(!own_view->rect().contains(cursor()));

        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        const QRect in_view(target->mapTo(area->viewport(), QPoint()), target->size());
        QVERIFY2(area->viewport()->rect().contains(in_view),
                 qPrintable(QStringLiteral("at y %1 of a %2 px view").arg(in_view.y()).arg(area->viewport()->height())));
        const QRect shown_cursor = cursor();
        QVERIFY2(own_view->rect().contains(shown_cursor),
                 qPrintable(QStringLiteral("its cursor at y %1 of its own %2 px view").arg(shown_cursor.y()).arg(own_view->height())));
    }

    // Shift+Tab from a button below a scrolled-up area reaches the area's last field, far down
    // in its form: the area follows the focus, though the focus came from outside it.
    void focus_from_outside_a_scroll_area_scrolls_into_view()
    {
        QWidget window;
        window.resize(300, 200);
        auto* column = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* inner_column = new QVBoxLayout(inner);
        for (int i = 0; i < 30; ++i)
            inner_column->addWidget(named<QLineEdit>(inner, "field"));
        QLineEdit* last = named<QLineEdit>(inner, "last");
        inner_column->addWidget(last);
        area->setWidget(inner);
        column->addWidget(area);
        auto* below = named<QPushButton>(&window, "below");
        column->addWidget(below);
        keep_tab_route_natural(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(area->verticalScrollBar()->value(), 0);

        below->setFocus(Qt::TabFocusReason);
        focus_keys::press_tab(below, true);
        QCOMPARE(QApplication::focusWidget(), last);
        const QRect in_view(last->mapTo(area->viewport(), QPoint()), last->size());
        QVERIFY2(area->viewport()->rect().contains(in_view),
                 qPrintable(QStringLiteral("the last field at y %1 of a %2 px view").arg(in_view.y()).arg(area->viewport()->height())));

        // A click gives the focus without scrolling: only the keyboard moves the view.
        area->verticalScrollBar()->setValue(0);
        QLineEdit* first = inner->findChild<QLineEdit*>(QStringLiteral("field"));
        first->setFocus(Qt::MouseFocusReason);
        last->setFocus(Qt::MouseFocusReason);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(TabRouteTest)

#include "tst_tab_route.moc"
