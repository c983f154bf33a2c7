// Every text of the window reads whole from 800 × 600 up, with the DejaVu fonts: on each page, with a
// full configuration loaded (and one with the longest names) and a row shown in each list editor, no
// label, button, check box, radio button or box title is narrower than its text in its own font, and
// no spin box, date-time edit or combo box is narrower than it needs (a combo: its longest item; one
// that elides: its least text, with the whole text in its tool tip); where the window is too narrow,
// the page scrolls instead. At the window's own size no page scrolls sideways. The call-signal
// editor, its tree and the plot stay in place when the selection moves between signals and tones,
// and the dialogs read whole as well.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <qcustomplot.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "editors/editor_driving.h"
#include "models/analog_signal_model.h"
#include "models/configuration_fixture.h"
#include "editors/current_general_parametr.h"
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
#include "widgets/text_need.h"

using namespace window_pages;

namespace {

// The room a widget's text needs in its own font: a negative width where it has none to show, a
// negative height where only its width counts.
QSize needed_room(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return QSize();
        // A wrapped label needs the height of its text wrapped at its width.
        if (label->wordWrap())
            return QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
        return label->sizeHint();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w))
        return button->text().isEmpty() ? QSize() : QSize(text_need::push_button_width(button), -1);
    if (const auto* button = qobject_cast<const QToolButton*>(w)) {
        if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return QSize();
        QStyleOptionToolButton option;
        option.initFrom(button);
        const QSize text = fm.size(Qt::TextShowMnemonic, button->text());
        return QSize(style->sizeFromContents(QStyle::CT_ToolButton, &option, text, button).width(), -1);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? QSize() : QSize(button->sizeHint().width(), -1);
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return QSize();
        // The title as the box measures it for its own minimum.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QSize title(fm.horizontalAdvance(box->title() + QLatin1Char(' ')), fm.height());
        return QSize(style->sizeFromContents(QStyle::CT_GroupBox, &option, title, box).width(), -1);
    }
    // A combo its longest item in its own font, whatever its own size hints say; one that elides
    // at least its least text.
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return QSize(text_need::combo_width(combo), -1);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return QSize(spin->minimumSizeHint().width(), -1);
    return QSize();
}

QString name_of(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return QLatin1Char('"') + label->text() + QLatin1Char('"');
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return QLatin1Char('"') + button->text() + QLatin1Char('"');
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return QLatin1Char('"') + box->title() + QLatin1Char('"');
    return QStringLiteral("(no name)");
}

// Every visible widget below `root` that cuts its text: "where: Class name width W, needs N".
QStringList cut_widgets(const QWidget* root, const QString& where)
{
    QStringList out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const QSize room = needed_room(w);
        if (room.width() < 0)
            continue;
        const QString what = where + QStringLiteral(": %1 %2 ").arg(QLatin1String(w->metaObject()->className()),
                                                                   name_of(w).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (w->width() < room.width())
            out << what + QStringLiteral("width %1, needs %2").arg(w->width()).arg(room.width());
        // A combo that shows its text shortened holds the whole text in its tool tip.
        if (const auto* combo = qobject_cast<const QComboBox*>(w); combo && combo_elides(combo) &&
                                                                 combo->toolTip() != combo->currentText())
            out << what + QStringLiteral("tool tip \"%1\", shows \"%2\"").arg(combo->toolTip(), combo->currentText());
        if (room.height() >= 0 && w->height() < room.height())
            out << what + QStringLiteral("height %1, needs %2").arg(w->height()).arg(room.height());
    }
    return out;
}

// The failure text for `cut`, with every offender in a message of its own before it: one failure
// text has a length limit.
QString cut_report(const QStringList& cut, const char* what = "widgets cut their text")
{
    for (const QString& line : cut)
        qWarning("%s", qPrintable(line));
    return QStringLiteral("%1 %2 (listed above), first: %3").arg(cut.size()).arg(QLatin1String(what)).arg(cut.value(0));
}


}  // namespace

class WindowSizesTest : public WindowTest {
    Q_OBJECT

    int opened_long_names = -1;  // which configuration the window holds: -1 none yet

    void add_sizes()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1160x818") << QSize(1160, 818);
    }

    void add_sizes_and_names()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("long_names");
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("1160x818") << QSize(1160, 818) << false;
        QTest::newRow("800x600 long names") << QSize(800, 600) << true;
        QTest::newRow("1160x818 long names") << QSize(1160, 818) << true;
    }

    // The full configuration, or the one with the longest names, opened in the shown window as a
    // file load does it, so that every page lays out again.
    void open_configuration(bool long_names)
    {
        if (opened_long_names == int(long_names))
            return;
        QVERIFY(window_pages::open_configuration(*window, long_names ? configuration_fixture::long_name_configuration()
                                                                     : configuration_fixture::full_configuration()));
        QVERIFY(settle());
        opened_long_names = int(long_names);
    }

    // A window of its own, shown, with the full configuration opened: as the program starts and
    // opens a file.
    void start_window()
    {
        window.reset();
        opened_long_names = -1;
        window = std::make_unique<MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        open_configuration(false);
    }

    // The width of every eliding combo on the pages that have them (the button functions), each
    // read while it is shown, by page, tab and name.
    QMap<QString, int> eliding_combo_widths()
    {
        QMap<QString, int> widths;
        const auto read = [&](int page, const QString& state) {
            for (QComboBox* combo : ui().stacked_widget->widget(page)->findChildren<QComboBox*>())
                if (combo->isVisible() && combo_elides(combo))
                    widths.insert(where(page, state) + QStringLiteral(": ") + combo->objectName(), combo->width());
        };
        for (int page : {2, 3}) {
            show_page(page);
            read(page, QString());
            if (page == 3)
                check_digital_buttons(read);
        }
        return widths;
    }

    static QString where(int page, const QString& state)
    {
        QString out = QStringLiteral("page %1 \"%2\"").arg(page).arg(page_name(page));
        if (!state.isEmpty())
            out += QStringLiteral(" (") + state + QLatin1Char(')');
        return out;
    }

    // Every page as the user goes through it, `check` called in each state: the list editors with a
    // row shown (the scan editor with an analog and a digital group, the extended contact editor with
    // an address line and the IP address input), both tabs of the button functions, a fixed and a
    // manual signal and a tone, and the GPS log shown.
    void walk_pages(const std::function<void(int page, const QString& state)>& check)
    {
        for (int page = 0; page < ui().stacked_widget->count(); ++page) {
            show_page(page);
            check(page, QString());
            QList<QPair<QAbstractItemView*, int>> rows;
            switch (page) {
            case 4: rows = {{ui().positions_parametr->table_view, 1}}; break;
            case 5: rows = {{ui().digital_channels_parametr->table_view, 1}}; break;
            case 6: rows = {{ui().analog_channels_parametr->table_view, 1}}; break;
            case 7: rows = {{ui().scan_channels_parametr->table_view, 0}, {ui().scan_channels_parametr->table_view, 1}}; break;
            case 9: rows = {{ui().group_contacts_parametr->table_view, 1}}; break;
            case 10: rows = {{ui().text_messages_parametr->table_view, 1}}; break;
            case 11: rows = {{ui().fast_action_parametr->table_view, 1}}; break;
            default: break;
            }
            for (const auto& r : rows) {
                click_row(r.first, r.first->model()->index(r.second, 0));
                QVERIFY(settle());
                check(page, QStringLiteral("row %1").arg(r.second));
            }
            if (page == 3) {
                check_digital_buttons(check);
                QTreeView* tree = ui().config_buttons_page->tone_page->table_view;
                const QModelIndex manual = manual_signal(ui());
                QVERIFY(manual.isValid());
                tree->expand(manual);
                for (const QModelIndex& index : {tree->model()->index(1, 0), manual, manual.model()->index(1, 0, manual)}) {
                    click_row(tree, index);
                    QVERIFY(settle());
                    check(page, QStringLiteral("signal row %1%2")
                                    .arg(index.parent().isValid() ? index.parent().row() : index.row())
                                    .arg(index.parent().isValid() ? QStringLiteral(", tone %1").arg(index.row())
                                                                  : QString()));
                }
            }
            if (page == 8) {
                click_row(ui().contacts_parametr->table_view, ui().contacts_parametr->table_view->model()->index(1, 0));
                QVERIFY(settle());
                check(page, QStringLiteral("contact row 1"));
                ui().contacts_tab_widget->setCurrentIndex(1);
                QAbstractItemView* view = ui().ex_contacts_parametr->table_view;
                // Row 1 has a telephone number, row 4 an IPv4 address.
                for (const int row : {1, 4}) {
                    click_row(view, view->model()->index(row, 0));
                    QVERIFY(settle());
                    check(page, QStringLiteral("extended contact row %1").arg(row));
                }
                ui().contacts_tab_widget->setCurrentIndex(0);
            }
            if (page == 12 && !ui().gps_page->chkShowLog->isChecked()) {
                // On its box: the check box is wider than its text, and a click past the text misses.
                click_check(ui().gps_page->chkShowLog);
                QVERIFY(ui().gps_page->chkShowLog->isChecked());
                QVERIFY(settle());
                check(page, QStringLiteral("log shown"));
            }
        }
    }

    // The button page with its digital tab shown, checked, then its analog tab again.
    void check_digital_buttons(const std::function<void(int page, const QString& state)>& check)
    {
        QTabWidget* tabs = ui().general_parametr_editor->tabButtons;
        tabs->setCurrentIndex(1);
        QVERIFY(settle());
        check(3, QStringLiteral("digital buttons"));
        tabs->setCurrentIndex(0);
        QVERIFY(settle());
    }

    void resize_to(const QSize& size)
    {
        window->resize(size);
        QVERIFY(settle());
        QCOMPARE(window->size(), size);
    }

    void show_page(int page)
    {
        QTest::mouseClick(ui().section_buttons.at(page), Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(ui().stacked_widget->currentIndex(), page);
    }

    QStringList cut_on_page(int page, const QString& state = QString())
    {
        return cut_widgets(ui().stacked_widget->widget(page), where(page, state));
    }


    // Where the call-signal editor, the signal tree and the plot stand in the window.
    QVector<QRect> signal_editor_places()
    {
        _ToneFrequenzParametr& page = *ui().config_buttons_page->tone_page;
        QVector<QRect> places;
        const QWidget* plot = page.plot->custom_plot;
        for (const QWidget* w : {static_cast<const QWidget*>(page.editor->stackedSignal),
                                 static_cast<const QWidget*>(page.table_view), plot})
            places << QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        return places;
    }

private slots:
    void initTestCase()
    {
        const QString family = QFontInfo(QApplication::font()).family();
        QVERIFY2(family.startsWith(QLatin1String("DejaVu")), qPrintable(QStringLiteral("the font is %1").arg(family)));
        // As the program starts: Qt's own texts in Russian where their translation is installed.
        install_qt_translation(*qApp);
        open_window();
        start_window();
    }

    void cleanupTestCase()
    {
        window.reset();
        QVERIFY(capture->messages.isEmpty());
        close_window();
    }

    // First of the walks on purpose: the tone page of the signal editor has not been shown yet.
    void signal_editor_stays_in_place_data() { add_sizes(); }
    void signal_editor_stays_in_place()
    {
        QFETCH(QSize, size);
        resize_to(size);
        show_page(3);
        _ToneFrequenzParametr& page = *ui().config_buttons_page->tone_page;
        QTreeView* tree = page.table_view;
        const QModelIndex manual = manual_signal(ui());
        QVERIFY(manual.isValid());
        tree->expand(manual);

        // A fixed tone has no tone buttons, a tone row all three; a signal row and a tone row show
        // the editor's two pages.
        const QModelIndex fixed = tree->model()->index(1, 0);
        const QModelIndex tone = manual.model()->index(1, 0, manual);
        click_row(tree, fixed);
        QVERIFY(settle());
        QVERIFY(!page.add_tone_button->isVisible());
        const QVector<QRect> first = signal_editor_places();
        for (const QModelIndex& index : {tone, manual, fixed, tone}) {
            click_row(tree, index);
            QVERIFY(settle());
            QCOMPARE(page.add_tone_button->isVisible(), index != fixed);
            const QVector<QRect> now = signal_editor_places();
            for (int i = 0; i < now.size(); ++i)
                QVERIFY2(now[i] == first[i],
                         qPrintable(QStringLiteral("%1 moved from %2,%3 %4x%5 to %6,%7 %8x%9")
                                        .arg(QStringList{"editor", "tree", "plot"}[i])
                                        .arg(first[i].x()).arg(first[i].y()).arg(first[i].width()).arg(first[i].height())
                                        .arg(now[i].x()).arg(now[i].y()).arg(now[i].width()).arg(now[i].height())));
        }
    }

    void every_text_reads_whole_data() { add_sizes_and_names(); }
    void every_text_reads_whole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, long_names);
        resize_to(size);
        open_configuration(long_names);
        QStringList cut;
        walk_pages([&](int page, const QString& state) { cut << cut_on_page(page, state); });
        cut << cut_widgets(ui().section_bar, QStringLiteral("section buttons"));
        cut << cut_widgets(ui().tool_bar, QStringLiteral("tool bar"));
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut_report(cut)));
    }

    // The window's own size shows every page whole in its width, with the longest names too.
    void no_page_scrolls_sideways_data()
    {
        QTest::addColumn<bool>("long_names");
        QTest::newRow("full configuration") << false;
        QTest::newRow("long names") << true;
    }
    void no_page_scrolls_sideways()
    {
        QFETCH(bool, long_names);
        resize_to(QSize(1160, 818));
        open_configuration(long_names);
        QStringList wide;
        walk_pages([&](int page, const QString& state) {
            for (const QScrollArea* area : ui().stacked_widget->widget(page)->findChildren<QScrollArea*>()) {
                const int overflow = area->horizontalScrollBar()->maximum();
                if (area->isVisible() && overflow > 0)
                    wide << QStringLiteral("%1: %2 scrolls sideways by %3 px, its contents %4 wide")
                                .arg(where(page, state), area->objectName().isEmpty() ? QStringLiteral("(no name)")
                                                                                       : area->objectName())
                                .arg(overflow)
                                .arg(area->widget() ? area->widget()->width() : -1);
            }
        });
        wide.removeDuplicates();
        QVERIFY2(wide.isEmpty(), qPrintable(cut_report(wide, "scroll areas scroll sideways")));
    }

    // On a small screen a page has one scroll bar of each way, its own: no scroll area inside it
    // is squeezed to scroll what the page could scroll to. The satellite lists are meant to scroll.
    void no_scroll_area_squeezed_inside_a_page_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x600") << QSize(1024, 600);
    }
    void no_scroll_area_squeezed_inside_a_page()
    {
        QFETCH(QSize, size);
        resize_to(size);
        open_configuration(false);
        const QStringList meant_to_scroll{QStringLiteral("groupGPSRows"), QStringLiteral("groupGlonassRows")};
        QStringList squeezed;
        walk_pages([&](int page, const QString& state) {
            QWidget* root = ui().stacked_widget->widget(page);
            for (const QScrollArea* area : root->findChildren<QScrollArea*>()) {
                bool inside_another = false;
                for (const QWidget* w = area->parentWidget(); w && w != root; w = w->parentWidget())
                    inside_another = inside_another || qobject_cast<const QScrollArea*>(w);
                if (!area->isVisible() || !inside_another || meant_to_scroll.contains(area->objectName()))
                    continue;
                const QScrollBar* down = area->verticalScrollBar();
                const QScrollBar* across = area->horizontalScrollBar();
                if (down->isVisible() || across->isVisible())
                    squeezed << QStringLiteral("%1: %2 scrolls by %3 px down, %4 px across in a %5 x %6 view")
                                    .arg(where(page, state),
                                         area->objectName().isEmpty() ? QStringLiteral("(no name)") : area->objectName())
                                    .arg(down->isVisible() ? down->maximum() : 0)
                                    .arg(across->isVisible() ? across->maximum() : 0)
                                    .arg(area->viewport()->width())
                                    .arg(area->viewport()->height());
            }
        });
        squeezed.removeDuplicates();
        QVERIFY2(squeezed.isEmpty(), qPrintable(cut_report(squeezed, "scroll areas squeezed inside a page")));
    }

    // Shortened where room is short, the button functions still tell their contacts apart: two
    // equally wide combos that name different contacts are drawn differently.
    void eliding_combos_tell_contacts_apart_data() { add_sizes(); }
    void eliding_combos_tell_contacts_apart()
    {
        QFETCH(QSize, size);
        resize_to(size);
        open_configuration(true);
        int shortened = 0;
        QStringList alike;
        const auto check = [&](int page, const QString& state) {
            QList<QComboBox*> combos;
            for (QComboBox* combo : ui().stacked_widget->widget(page)->findChildren<QComboBox*>())
                if (combo->isVisible() && combo_elides(combo) && combo->currentText().contains(QLatin1Char(':')))
                    combos << combo;
            QVector<QImage> images;
            for (QComboBox* combo : combos) {
                images << combo->grab().toImage();
                if (text_need::combo_shortens(combo))
                    ++shortened;
            }
            for (int i = 0; i < combos.size(); ++i)
                for (int j = i + 1; j < combos.size(); ++j)
                    if (combos[i]->size() == combos[j]->size() && combos[i]->currentText() != combos[j]->currentText() &&
                        images[i] == images[j])
                        alike << QStringLiteral("%1: %2 and %3 read alike (\"%4\", \"%5\")")
                                     .arg(where(page, state), combos[i]->objectName(), combos[j]->objectName(),
                                          combos[i]->currentText(), combos[j]->currentText());
        };
        for (int page : {2, 3}) {
            show_page(page);
            check(page, QString());
            if (page == 3)
                check_digital_buttons(check);
        }
        QVERIFY2(alike.isEmpty(), qPrintable(cut_report(alike, "pairs of combos read alike")));
        // Not a walk past combos that all have room: some are shortened at this size.
        QVERIFY2(shortened > 0, "no combo is shortened");
    }

    // The button functions follow the names both ways: after a configuration with long names, one
    // with short names gives every combo the width that a window which opened only that one gives it.
    void eliding_combos_narrow_again_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("long_names_widen");
        // At 800 × 600 the page's room, not the names, sets the combos' widths.
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("1160x818") << QSize(1160, 818) << true;
    }
    void eliding_combos_narrow_again()
    {
        QFETCH(QSize, size);
        QFETCH(bool, long_names_widen);
        resize_to(size);
        open_configuration(true);
        const QMap<QString, int> long_widths = eliding_combo_widths();
        open_configuration(false);
        const QMap<QString, int> after_long = eliding_combo_widths();

        start_window();
        resize_to(size);
        const QMap<QString, int> fresh = eliding_combo_widths();
        QVERIFY(!fresh.isEmpty());
        QCOMPARE(after_long.keys(), fresh.keys());
        QStringList wrong;
        int widened = 0;
        for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
            widened += long_widths.value(it.key()) > it.value();
            if (after_long.value(it.key()) != it.value())
                wrong << QStringLiteral("%1: %2 wide, %3 in a fresh window (%4 with the long names)")
                             .arg(it.key())
                             .arg(after_long.value(it.key()))
                             .arg(it.value())
                             .arg(long_widths.value(it.key()));
        }
        // Where the long names made the combos wider, the short ones have something to undo.
        if (long_names_widen)
            QVERIFY2(widened > 0, "no combo is wider with the long names");
        QVERIFY2(wrong.isEmpty(), qPrintable(cut_report(wrong, "combos keep another width")));
    }

    void dialogs_read_whole()
    {
        window->About_Program();
        QVERIFY(settle());
        QDialog* about = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("AboutDialog"))
                about = qobject_cast<QDialog*>(w);
        QVERIFY(about);
        QStringList cut = cut_widgets(about, QStringLiteral("About box"));
        about->close();

        QVERIFY(ports->add(3));
        QVERIFY(ports->add(12));
        on_next_modal_dialog([&cut](QDialog* dialog) {
            cut << cut_widgets(dialog, QStringLiteral("port chooser"));
            dialog->reject();
        });
        window->on_actionCOM_triggered();
        ports->remove_all();
        QVERIFY2(cut.isEmpty(), qPrintable(cut_report(cut)));
    }
};

QTEST_MAIN(WindowSizesTest)
#include "tst_window_sizes.moc"
