// The keys of every table, list and tree of the window, found by walking each page of the stack (its
// tabs, and the member editors that a selected row shows): Tab and Shift+Tab leave the view and come
// back, the arrow keys move the current row, Tab in an open cell editor commits it and opens the
// next cell, and the column titles fit their columns in the font they are painted in once a row is
// selected.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

#include "models/configuration_fixture.h"
#include "ui/contacts_parametr.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/parametr_pages.h"
#include "ui/window_fixture.h"
#include "ui/window_pages.h"
#include "widgets/focus_keys.h"
#include "widgets/messages/message_box.h"

namespace {

using ViewCheck = std::function<void(QAbstractItemView*)>;

// True when the focus widget is the view itself or any widget inside it, so an open cell editor
// counts as the view holding the focus. With no focus widget at all it is false.
bool holds_focus(const QAbstractItemView* view)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == view || view->isAncestorOf(focus));
}

// Names the focus widget by class and object name for failure messages, or says "nothing" when no
// widget has the focus.
QString focus_name()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                 : QStringLiteral("nothing");
}

// Returns the row's first cell that the view actually places (valid visual rect), which skips
// hidden columns. It gives an empty index when there is no model or the row is past the end. For
// example, row 1 of a one-row model has no cell.
QModelIndex first_cell(const QAbstractItemView* view, int row)
{
    const QAbstractItemModel* model = view->model();
    if (!model || row >= model->rowCount())
        return QModelIndex();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex cell = model->index(row, c);
        if (view->visualRect(cell).isValid())
            return cell;
    }
    return QModelIndex();
}

// Tables and trees have a column header; any other view, such as a list, gets null and is left out
// of the title check.
QHeaderView* column_header(QAbstractItemView* view)
{
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->header();
    return nullptr;
}

// The first shown section whose title fits its room in the header's font but not in the font it is
// painted in once a row is selected, or empty. Titles that a narrow stored width already cuts in
// the regular font are the width's business, not the selection's.
QString overflowing_section(const QHeaderView* header)
{
    const QAbstractItemModel* model = header->model();
    if (!model)
        return QString();
    // The style's header margin applies on each side of a title, hence the 2 * margin below.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int s = 0; s < header->count(); ++s) {
        if (header->isSectionHidden(s))
            continue;
        // A font that the model gives for the section overrides the header's own font.
        const QVariant role_font = model->headerData(s, header->orientation(), Qt::FontRole);
        const QFont regular = role_font.canConvert<QFont>() ? role_font.value<QFont>() : header->font();
        QFont painted = regular;
        // A highlighting header paints the titles of selected columns in bold.
        painted.setBold(header->highlightSections());
        const QString title = model->headerData(s, header->orientation(), Qt::DisplayRole).toString();
        // Width a title needs: its widest line, since titles may hold '\n', plus both margins. For
        // example, lines of 40 and 20 px with a margin of 4 need 48.
        auto needs = [&title, margin](const QFont& font) {
            const QFontMetrics metrics(font);
            int text = 0;
            for (const QString& line : title.split(QLatin1Char('\n')))
                text = qMax(text, metrics.horizontalAdvance(line));
            return text + 2 * margin;
        };
        const int room = header->sectionSize(s);
        // Reported only if the regular font fits and the painted one does not. For example, room
        // 50, regular 48 and bold 53 is reported; regular 55 is left to the width.
        if (needs(regular) <= room && needs(painted) > room)
            return QStringLiteral("%1: \"%2\" needs %3 as painted, has %4")
                .arg(header->parentWidget() ? header->parentWidget()->objectName() : QString(), title)
                .arg(needs(painted))
                .arg(room);
    }
    return QString();
}

// As a mouse sends it: QTest::mouseDClick leaves out the second press, without which a view does
// not open an editor on a row that the first press has just made current.
void double_click(QWidget* widget, const QPoint& pos)
{
    // The sequence is press, release, press, double-click and release, in that order.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QMouseEvent second(QEvent::MouseButtonDblClick, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

}  // namespace

// Walks the item views of the window's pages. The walked set is shared by the recursive walk so
// each view is checked once per test row, and init clears it.
class TableKeysTest : public WindowTest {
    Q_OBJECT


    QSet<QAbstractItemView*> walked;
    // Object names in walk order, matched against each row's expected views and printed when one
    // is missing.
    QStringList walked_names;

    void show_page(int page)
    {
        // Switches pages by clicking the section button, as a user would, and waits until the
        // stack shows that page.
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
        QTRY_COMPARE(ui().stacked_widget->currentIndex(), page);
    }

    // Clicks a row's first shown cell (the viewport of an empty view) and waits for the focus.
    void click_row(QAbstractItemView* view, int row)
    {
        const QModelIndex cell = first_cell(view, row);
        if (cell.isValid())
            window_pages::click_row(view, cell);
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // A view that never takes the focus fails here, and the message names where the focus went
        // instead.
        QTRY_VERIFY2(holds_focus(view), qPrintable(view->objectName() + QStringLiteral(": focus on ") + focus_name()));
        if (cell.isValid())
            QTRY_COMPARE(view->currentIndex(), cell);
    }

    // findChildren also returns header views, which are item views too, so they are excluded.
    // Views that a row click has just made visible are found on the next call.
    QAbstractItemView* next_unwalked(QWidget* page) const
    {
        for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
            if (view->isVisible() && !qobject_cast<QHeaderView*>(view) && !walked.contains(view))
                return view;
        return nullptr;
    }

    // Every shown view of the page not walked yet; a view is checked with its first row selected,
    // and the views that its first and second rows show (member editors) are walked in turn.
    void walk_shown_views(QWidget* page, const ViewCheck& check)
    {
        // The page is queried again after every walk, since clicking a row can show views that
        // were hidden before.
        while (QAbstractItemView* view = next_unwalked(page)) {
            walked.insert(view);
            walked_names << view->objectName();
            // Rows 0 and 1 are clicked so that a member editor shown for a different row is also
            // reached. Row 1 is skipped when the view has fewer than two rows.
            for (int row = 0; row < 2; ++row) {
                if (row > 0 && !first_cell(view, row).isValid())
                    break;
                click_row(view, row);
                // A failing QTRY macro only returns from the helper it is in, so the walk checks
                // for failure after each step and stops.
                if (QTest::currentTestFailed())
                    return;
                if (row == 0) {
                    check(view);
                    if (QTest::currentTestFailed())
                        return;
                }
                // Recursion reaches the views this row has just shown; the walked set keeps it
                // from looping back.
                walk_shown_views(page, check);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The page as it shows first, then each tab of each tab widget on it.
    void walk_page(int page_index, const ViewCheck& check)
    {
        show_page(page_index);
        QWidget* page = ui().stacked_widget->widget(page_index);
        walk_shown_views(page, check);
        // The condition on isVisible stops the loop once a tab widget is hidden, for instance by
        // an outer tab switched earlier.
        for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
            for (int t = 0; t < tabs->count() && tabs->isVisible(); ++t) {
                // Tabs are switched by a click on the tab's centre rather than by setting the
                // index, so the focus moves as it would for a user.
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(t).center());
                QTRY_COMPARE(tabs->currentIndex(), t);
                walk_shown_views(page, check);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // Shared data of the two walking tests: the stack index of each page and the view names the
    // walk must reach. Pages without list editors expect none.
    void pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("views");  // what the walk must reach at least
        const QStringList none;
        QTest::newRow("about device") << 0 << none;
        QTest::newRow("parameters") << 1 << none;
        QTest::newRow("tier 3") << 2 << none;
        QTest::newRow("buttons and call signals") << 3 << QStringList{"treeFrecSignals"};
        QTest::newRow("positions") << 4 << QStringList{"tablePosition"};
        QTest::newRow("digital channels") << 5 << QStringList{"tableDigitalChanel"};
        QTest::newRow("analog channels") << 6 << QStringList{"tableAnalogChanel"};
        QTest::newRow("scan groups") << 7
                                     << QStringList{"tableScanGroups", "listViewScanChannels",
                                                    "tableViewAnalogChannels", "tableViewDigitalChannels"};
        QTest::newRow("contacts") << 8 << QStringList{"tableContacts", "tableExtContacts"};
        QTest::newRow("receive groups") << 9
                                        << QStringList{"listGroupContacts", "listViewGroupMembers",
                                                       "tableViewGroupContacts"};
        QTest::newRow("text messages") << 10 << QStringList{"tableMessages"};
        QTest::newRow("one-touch actions") << 11 << QStringList{"tableFastClick"};
        QTest::newRow("gps") << 12 << none;
        QTest::newRow("network") << 13 << none;
    }

    void check_walk_reached(const QStringList& views)
    {
        for (const QString& name : views)
            QVERIFY2(walked_names.contains(name),
                     qPrintable(name + QStringLiteral(" not reached; walked: ") + walked_names.join(QLatin1Char(' '))));
    }

private slots:
    // Runs before each data row: a fresh window with the full configuration, active so that key
    // presses reach it, and an empty walk.
    void init()
    {
        open_window();
        QVERIFY(window_pages::open_configuration(*window, configuration_fixture::full_configuration()));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        walked.clear();
        walked_names.clear();
    }

    void cleanup()
    {
        // Any message box the row raised is a failure, listed in full.
        if (capture)
            QVERIFY2(capture->messages.isEmpty(), qPrintable(capture->texts().join(QStringLiteral(" | "))));
        close_window();
    }

    void tab_leaves_view_and_arrows_move_rows_data() { pages_data(); }
    void tab_leaves_view_and_arrows_move_rows()
    {
        QFETCH(int, page);
        QFETCH(QStringList, views);
        walk_page(page, [](QAbstractItemView* view) {
            const QString name = view->objectName();
            const QModelIndex start = view->currentIndex();
            // Tab goes to the focus widget, which may be a child of the view rather than the view
            // itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY2(QApplication::focusWidget() && !holds_focus(view),
                         qPrintable(name + QStringLiteral(": after Tab the focus is on ") + focus_name()));
            focus_keys::press_tab(QApplication::focusWidget(), true);
            QTRY_VERIFY2(holds_focus(view), qPrintable(name + QStringLiteral(": Shift+Tab went to ") + focus_name()));
            // Leaving the view and returning must keep the current row.
            QCOMPARE(view->currentIndex(), start);
            // With a single row, Down has nowhere to go, so the arrow check ends here.
            if (!first_cell(view, 1).isValid())
                return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTRY_VERIFY2(view->currentIndex().isValid() && view->currentIndex() != start, qPrintable(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTRY_COMPARE(view->currentIndex(), start);
        });
        if (QTest::currentTestFailed())
            return;
        check_walk_reached(views);
    }

    void column_titles_fit_with_a_row_selected_data() { pages_data(); }
    void column_titles_fit_with_a_row_selected()
    {
        QFETCH(int, page);
        QFETCH(QStringList, views);
        walk_page(page, [](QAbstractItemView* view) {
            // Views without a visible column header have no titles to measure.
            QHeaderView* header = column_header(view);
            if (!header || !header->isVisible())
                return;
            // Bold titles appear only for selected sections, so the check waits until the click
            // has selected something.
            QTRY_VERIFY(view->selectionModel() && view->selectionModel()->hasSelection());
            QString overflow;
            // The text is assigned inside the retried condition, so the message shows the last
            // overflow found.
            QTRY_VERIFY2((overflow = overflowing_section(header)).isEmpty(), qPrintable(overflow));
        });
        if (QTest::currentTestFailed())
            return;
        check_walk_reached(views);
    }

    // Each row edits one column of row 0 in the contacts table. For the combo box, End picks its
    // last item, which is what gets stored. Tab from the last column, 2, wraps to row 1, column 0.
    void tab_in_cell_editor_commits_and_opens_next_cell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("by_double_click");  // else F2
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");  // pressed after the text, 0: none
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("next_row");
        QTest::addColumn<int>("next_column");
        QTest::newRow("name, line edit") << 0 << true << "Tab test" << 0 << "Tab test" << 0 << 1;
        QTest::newRow("type, combo box") << 1 << false << "" << int(Qt::Key_End) << QStringLiteral("Широковещательный") << 0 << 2;
        QTest::newRow("DMR ID, spin box, last column") << 2 << false << "123456" << 0 << "123456" << 1 << 0;
    }
    void tab_in_cell_editor_commits_and_opens_next_cell()
    {
        QFETCH(int, column);
        QFETCH(bool, by_double_click);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, stored);
        QFETCH(int, next_row);
        QFETCH(int, next_column);
        show_page(8);
        QTableView* view = ui().contacts_parametr->table_view;
        QAbstractItemModel* model = view->model();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex cell = model->index(0, column);
        // The stored value must differ beforehand, or the comparison after Tab would prove no
        // commit.
        QVERIFY(model->data(cell, Qt::EditRole).toString() != stored);
        const QPoint centre = view->visualRect(cell).center();
        if (by_double_click) {
            double_click(view->viewport(), centre);
        } else {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTRY_COMPARE(view->currentIndex(), cell);
            QTest::keyClick(view, Qt::Key_F2);
        }
        QTRY_VERIFY(view->indexWidget(cell));
        // The focus sits inside the view but not on the view itself, that is, on the editor.
        QTRY_VERIFY(holds_focus(view) && QApplication::focusWidget() != view);
        QWidget* editor = QApplication::focusWidget();
        // Ctrl+A selects the old text so the typed text replaces it. The combo box instead takes
        // its value from the key pressed after the text.
        if (!qobject_cast<QComboBox*>(editor))
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        if (key)
            QTest::keyClick(editor, Qt::Key(key));
        // Tab must commit this editor, make the next cell current, open an editor there and close
        // the old one; the checks below follow that order.
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(model->data(cell, Qt::EditRole).toString(), stored);
        const QModelIndex next = model->index(next_row, next_column);
        QTRY_COMPARE(view->currentIndex(), next);
        QTRY_VERIFY(view->indexWidget(next));
        QVERIFY(!view->indexWidget(cell));
        QTRY_VERIFY(holds_focus(view) && QApplication::focusWidget() != view);
    }
};

// QTEST_MAIN creates the application the window needs and runs the test slots.
QTEST_MAIN(TableKeysTest)
#include "tst_table_keys.moc"
