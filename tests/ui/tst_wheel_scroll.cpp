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

using namespace wheel_delivery;

using namespace window_pages;

namespace {

bool holds_a_value(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The combo box or spin box that has the focus, if one has it (or its line edit has).
QWidget* focused_box()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && !holds_a_value(focus))
        focus = focus->parentWidget();
    return focus && holds_a_value(focus) ? focus : nullptr;
}

QString value_of(const QWidget* box)
{
    // The clock's field shows the face's time and moves on by itself every second; it is disabled,
    // so the wheel cannot reach it, and only the page's scrolling is asked of it.
    if (box->objectName() == QLatin1String("dateTimeEdit") && !box->isEnabled())
        return QStringLiteral("(the clock)");
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->currentText());
    return static_cast<const QAbstractSpinBox*>(box)->text();
}

QString name_of(const QWidget* w)
{
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("%1 in %2").arg(QLatin1String(w->metaObject()->className()), p->objectName());
    return name;
}

// Every combo box and spin box on the page, shown or not, with what it shows.
QList<QPair<QWidget*, QString>> values_on(QWidget* page)
{
    QList<QPair<QWidget*, QString>> out;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (holds_a_value(w))
            out << qMakePair(w, value_of(w));
    return out;
}

// The nearest scroll area around `w` that can scroll up and down: the one a turn that `w` lets go
// of scrolls.
QAbstractScrollArea* scrolling_area(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            if (area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum())
                return area;
    return nullptr;
}


// What a page shows when the sweep begins: no row chosen, a row in its list editor, or on the button
// page a call signal or one of its tones in the call-signal editor.
enum class Shown { nothing, list_row, signal_row, tone_row };

}  // namespace

Q_DECLARE_METATYPE(Shown)

class WheelScrollTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TestPorts> ports;
    std::unique_ptr<MessageCapture> capture;
    std::unique_ptr<MainWindow> window;
    ListVersionBlocks versions;
    EncodedBlockList opened;  // encoded before any wheel turn
    int page_turns = 0;       // notches that had to scroll a page, for the log
    MyUi_MainWindow& ui() { return *window->ui; }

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

    // `w` in view in every scroll area around it; the point of the window over it.
    QPoint bring_under_pointer(QWidget* w, QString& trouble)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w);
        const QPoint at = centre_of(w, window.get());
        QWidget* under = widget_at(window.get(), at);
        if (under != w && !w->isAncestorOf(under))
            trouble = QStringLiteral("%1: not under the pointer (%2 is)").arg(name_of(w), name_of(under));
        return at;
    }

    // Two notches each way over `w`, the pointer brought back over it for each: its value stays
    // after every notch (a step down and one up would cancel out), and the area that should scroll
    // moves wherever it is not at its end. What went wrong, if anything.
    QStringList sweep(QWidget* w)
    {
        QStringList trouble;
        QAbstractScrollArea* area = scrolling_area(w);
        const QString value = value_of(w);
        for (const int notches : {-1, -1, 1, 1}) {
            QString lost;
            const QPoint at = bring_under_pointer(w, lost);
            if (!lost.isEmpty())
                return {lost};
            QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
            const int scrolled = bar ? bar->value() : 0;
            const bool can_scroll = bar && (notches < 0 ? scrolled < bar->maximum() : scrolled > bar->minimum());
            turn_wheel(window.get(), at, notches);
            page_turns += can_scroll;
            if (const QWidget* focus = focused_box())
                return trouble << QStringLiteral("%1: the wheel gave %2 the focus").arg(name_of(w), name_of(focus));
            const QString way = QLatin1String(notches < 0 ? "down" : "up");
            if (value_of(w) != value)
                return trouble << QStringLiteral("%1 stepped %2: %3 -> %4").arg(name_of(w), way, value, value_of(w));
            if (can_scroll && bar->value() == scrolled)
                trouble << QStringLiteral("%1: the page did not scroll %2 from %3").arg(name_of(w), way).arg(scrolled);
        }
        return trouble;
    }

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
        work = std::make_unique<TempWorkDir>();
        ports = std::make_unique<TestPorts>();
        capture = std::make_unique<MessageCapture>();
        window = std::make_unique<MainWindow>();
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ConfigImage image;
        versions.set_defaults();
        QVERIFY(window->decode_configuration(
            &image, configuration_fixture::radio_blocks(configuration_fixture::full_configuration()), versions));
        window->apply_configuration(&image);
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
        capture.reset();
        ports.reset();
        work.reset();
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
        for (int i = 0; i < before.size(); ++i)
            if (after[i].second != before[i].second)
                trouble << QStringLiteral("%1 changed: %2 -> %3")
                               .arg(name_of(before[i].first), before[i].second, after[i].second);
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
