// The mouse wheel scrolls the pages of the window at 800 × 600 and edits nothing on the way: on
// every page, with the full configuration open and a row shown in each list editor, a wheel turn
// over any combo box or spin box (both ways) leaves every value on the page as it was and scrolls the
// page where it can; the configuration then encodes as before, byte for byte. A box with the focus
// still steps.

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

#include "config/block_lists.h"
#include "config/block_versions.h"
#include "config/config_image.h"
#include "editors/current_general_parametr.h"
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
#include "widgets/messages/message_box.h"
#include "widgets/wheel_delivery.h"
#include "widgets/wheel_sweep.h"

using namespace wheel_delivery;
using namespace wheel_sweep;

using namespace window_pages;

namespace {

// What a page shows when the sweep begins: no row chosen, a row in its list editor, or on the button
// page a call signal or one of its tones in the call-signal editor.
enum class Shown { nothing, list_row, signal_row, tone_row };

}  // namespace

Q_DECLARE_METATYPE(Shown)

class WheelScrollTest : public WindowTest {
    Q_OBJECT

    ListVersionBlocks versions;
    EncodedBlockList opened;  // encoded before any wheel turn
    int page_turns = 0;       // notches that had to scroll a page, for the log

    void show_page(int page)
    {
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(ui().stacked_widget->currentIndex(), page);
    }

    QAbstractItemView* list_view(int page, int tab)
    {
        switch (page) {
        case 4: return ui().positions_parametr->table_view;
        case 5: return ui().digital_channels_parametr->table_view;
        case 6: return ui().analog_channels_parametr->table_view;
        case 7: return ui().scan_channels_parametr->table_view;
        case 8: return tab == 0 ? static_cast<QAbstractItemView*>(ui().contacts_parametr->table_view)
                                : ui().ex_contacts_parametr->table_view;
        case 9: return ui().group_contacts_parametr->table_view;
        case 10: return ui().text_messages_parametr->table_view;
        case 11: return ui().fast_action_parametr->table_view;
        default: return nullptr;
        }
    }


    void show_state(int page, int tab, Shown shown)
    {
        show_page(page);
        if (page == 3 && tab >= 0)
            ui().config_buttons_page->buttons_form->setCurrentIndex(tab);
        if (page == 8 && tab >= 0)
            ui().contacts_tab_widget->setCurrentIndex(tab);
        if (shown == Shown::list_row) {
            QAbstractItemView* view = list_view(page, tab);
            QVERIFY(view);
            click_row(view, view->model()->index(1, 0));
        } else if (shown != Shown::nothing) {
            QTreeView* tree = ui().config_buttons_page->tone_page->table_view;
            const QModelIndex manual = manual_signal(ui());
            QVERIFY(manual.isValid());
            tree->expand(manual);
            click_row(tree, shown == Shown::signal_row ? manual : manual.model()->index(1, 0, manual));
        }
        QVERIFY(settle());
    }

    QPoint bring_under_pointer(QWidget* w, QString& trouble)
    {
        return wheel_sweep::bring_under_pointer(window.get(), w, trouble);
    }

    QStringList sweep(QWidget* w) { return wheel_sweep::sweep(window.get(), w, page_turns); }

    EncodedBlockList encode()
    {
        EncodedBlockList blocks;
        ConfigImage image;
        [&] { QVERIFY(window->encode_configuration(&image, blocks, versions, false)); }();
        return blocks;
    }

private slots:
    void initTestCase()
    {
        open_window();
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(open_configuration(*window, configuration_fixture::full_configuration(), &versions));
        QVERIFY(settle());
        QCOMPARE(window->size(), QSize(800, 600));
        versions.set_all_writable(FrequencyBand(ui().band));
        opened = encode();
        QCOMPARE(opened.size(), 16);
    }

    void cleanupTestCase()
    {
        window.reset();
        QVERIFY(capture->messages.isEmpty());
        close_window();
    }

    void wheel_scrolls_the_page_and_edits_nothing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::addColumn<Shown>("shown");
        for (int page = 0; page < MyUi_MainWindow::section_count; ++page) {
            const QString name = QStringLiteral("%1 %2").arg(page).arg(page_name(page));
            const bool list = page >= 4 && page <= 11;
            if (page == 3) {
                QTest::newRow(qPrintable(name + ", analog buttons, a signal")) << page << 0 << Shown::signal_row;
                QTest::newRow(qPrintable(name + ", digital buttons, a tone")) << page << 1 << Shown::tone_row;
            } else if (page == 8) {
                QTest::newRow(qPrintable(name + ", contacts")) << page << 0 << Shown::list_row;
                QTest::newRow(qPrintable(name + ", Tier III contacts")) << page << 1 << Shown::list_row;
            } else {
                QTest::newRow(qPrintable(name)) << page << -1 << (list ? Shown::list_row : Shown::nothing);
            }
        }
    }
    void wheel_scrolls_the_page_and_edits_nothing()
    {
        QFETCH(int, page);
        QFETCH(int, tab);
        QFETCH(Shown, shown);
        show_state(page, tab, shown);
        if (QTest::currentTestFailed())
            return;
        // Where the page change and the clicks left the focus, no box has it: a box with the focus
        // steps with the wheel.
        const QWidget* focus = focused_box();
        QVERIFY2(!focus, qPrintable(focus ? name_of(focus) : QString()));

        QWidget* shown_page = ui().stacked_widget->widget(page);
        const QList<QPair<QWidget*, QString>> before = values_on(shown_page);
        QStringList trouble;
        int swept = 0;
        page_turns = 0;
        for (const auto& entry : before) {
            QWidget* w = entry.first;
            if (!w->isVisible())
                continue;
            ++swept;
            trouble << sweep(w);
            QApplication::processEvents();
        }
        const QList<QPair<QWidget*, QString>> after = values_on(shown_page);
        QCOMPARE(after.size(), before.size());
        trouble << changed_values(before, after);
        qInfo("%d boxes swept, %d notches scrolled a page", swept, page_turns);
        for (const QString& line : trouble)
            qWarning("%s", qPrintable(line));
        QVERIFY2(trouble.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above), first: %2")
                                                   .arg(trouble.size())
                                                   .arg(trouble.value(0))));
    }

    // After the sweep of every page: what a save would write is what was opened.
    void the_configuration_encodes_as_opened()
    {
        const EncodedBlockList now = encode();
        QCOMPARE(now.size(), opened.size());
        for (int n = 0; n < now.size(); ++n) {
            QCOMPARE(now[n].version, opened[n].version);
            QVERIFY2(now[n].data == opened[n].data, qPrintable(QStringLiteral("block %1 differs").arg(n)));
        }
    }

    // The window's rule covers its pages, not only the editors' forms: a box that a page gets once
    // the window stands is passed by as well.
    void a_box_a_page_gets_later_is_passed_by()
    {
        show_state(12, -1, Shown::nothing);
        if (QTest::currentTestFailed())
            return;
        auto* grid = qobject_cast<QGridLayout*>(ui().gps_page->groupParameters->layout());
        QVERIFY(grid);
        auto* spin = new QSpinBox;
        spin->setObjectName(QStringLiteral("added later"));
        spin->setRange(0, 10);
        spin->setValue(5);
        grid->addWidget(spin, grid->rowCount(), 1);
        QTRY_VERIFY(spin->isVisible());
        QVERIFY(scrolling_area(spin));
        // Once the page has made room for it.
        QString lost;
        QTRY_VERIFY2((lost.clear(), bring_under_pointer(spin, lost), lost.isEmpty()), qPrintable(lost));
        const QStringList trouble = sweep(spin);
        delete spin;
        QVERIFY2(trouble.isEmpty(), qPrintable(trouble.join('\n')));
    }

    void a_focused_spin_box_steps()
    {
        show_state(1, -1, Shown::nothing);
        if (QTest::currentTestFailed())
            return;
        QSpinBox* spin = ui().general_parametr_editor->spnPSh;
        QString lost;
        const QPoint at = bring_under_pointer(spin, lost);
        QVERIFY2(lost.isEmpty(), qPrintable(lost));
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        const int value = spin->value();
        const int step = value < spin->maximum() ? 1 : -1;
        turn_wheel(window.get(), at, step);
        QCOMPARE(spin->value(), value + step * spin->singleStep());
        spin->setValue(value);
    }
};

QTEST_MAIN(WheelScrollTest)
#include "tst_wheel_scroll.moc"
