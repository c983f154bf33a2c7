// The call signal page in real widgets: the signals tree with the editor right of it and the plot
// beside the box, signals added to 16 with the page's own warning, the manual type showing
// "Добавить тон" as soon as it is applied, tones added, copied and deleted to 16 and back, the copy
// and delete tone buttons that keep their state while hidden, "Удалить" on a tone row, the context
// menu built from the current index, the plot following the tree, a signal's total repainted as soon
// as a tone joins it, and a model reset that leaves the buttons alone.

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "editors/editor_driving.h"
#include "config/config_image.h"
#include "qcustomplot.h"
#include "ui/context_menu.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/tone_frequenz_parametr.h"
#include "ui/window_fixture.h"
#include "widgets/messages/message_box.h"

namespace {

const QString limit_text = QStringLiteral("Достигнуто максимальное количество сигналов");
const int manual_position = 4;  // "Вручную", the last signal type

}  // namespace

class CallSignalPageTest : public WindowTest {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    std::unique_ptr<_ToneFrequenzParametr> page;

    _AnalogSignalModel* model() { return page->model.data(); }
    QTreeView* tree() { return page->table_view; }
    QModelIndex signal_at(int row) { return model()->index(row, 0); }
    QModelIndex tone_at(int row, int tone) { return model()->index(tone, 0, signal_at(row)); }
    int tones_of(int row) { return model()->rowCount(signal_at(row)); }

    QPushButton* button(const char* name) { return host->findChild<QPushButton*>(QLatin1String(name)); }

    void press(const char* name)
    {
        QPushButton* b = button(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void click(const QModelIndex& index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (index.parent().isValid())
            tree()->expand(index.parent());
        tree()->scrollTo(index);
        const QRect rect = tree()->visualRect(index);
        QVERIFY(rect.isValid());
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // The six buttons, signal buttons first: '1' shown and enabled, '0' shown and disabled, 'e'
    // hidden and enabled, 'd' hidden and disabled.
    QString buttons()
    {
        QString out;
        for (const char* name : {"btnAddFrecSignal", "btnCopyFrecSignal", "btnDelFrecSignal", "btnAddToneFrecSignal",
                                 "btnCopyToneFrecSignal", "btnDelToneFrecSignal"}) {
            QPushButton* b = button(name);
            if (!b)
                return QStringLiteral("missing ") + QLatin1String(name);
            const bool shown = b->isVisibleTo(host.get());
            out += shown ? (b->isEnabled() ? '1' : '0') : (b->isEnabled() ? 'e' : 'd');
        }
        return out;
    }

    MenuShown menu(const QString& choose = QString(), const QPoint& at = QPoint(5, 5))
    {
        return open_menu(tree()->viewport(), at, choose);
    }

    // The signal at `row` made manual in the editor and applied.
    void make_manual(int row)
    {
        click(signal_at(row));
        QVERIFY(choose_item(page->editor->comboSigType, manual_position));
        QTest::mouseClick(page->editor->btnSetFrecSignalType, Qt::LeftButton);
        bool manual = false, on_tone = false;
        model()->tone_element_count(signal_at(row), manual, on_tone);
        QVERIFY(manual);
    }

    QList<QPointF> drawn()
    {
        QList<QPointF> out;
        QCustomPlot* p = page->plot->custom_plot;
        if (p->graphCount() != 1)
            return out;
        const QSharedPointer<QCPGraphDataContainer> data = p->graph(0)->data();
        for (auto it = data->constBegin(); it != data->constEnd(); ++it)
            out.append(QPointF(it->key, it->value));
        return out;
    }

    // A cell as the screen shows it: the window's last painted image, not a fresh rendering.
    QImage shown_cell(const QModelIndex& index)
    {
        const QRect cell = tree()->visualRect(index);
        const QPoint at = tree()->viewport()->mapTo(host.get(), cell.topLeft());
        const QPixmap shot =
            host->windowHandle()->screen()->grabWindow(host->winId(), at.x(), at.y(), cell.width(), cell.height());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The same cell painted now from the model.
    QImage rendered_cell(const QModelIndex& index)
    {
        return tree()->viewport()->grab(tree()->visualRect(index)).toImage().convertToFormat(QImage::Format_RGB32);
    }

    void load(int count)
    {
        AnalogSignalSection s;
        s.count = count;
        model()->beginResetModel();
        model()->load_from_image(s);
        model()->endResetModel();
    }

    void verify_one_limit_warning()
    {
        QCOMPARE(capture->texts(), QStringList{limit_text});
        QCOMPARE(capture->titles(), QStringList{QStringLiteral("Ошибка")});
        QCOMPARE(capture->messages.first().kind, MessageKind::Warning);
        QCOMPARE(capture->messages.first().parent, static_cast<QWidget*>(window.get()));
        capture->clear();
    }

private slots:
    void init()
    {
        open_window();
        host = std::make_unique<QWidget>();
        // The page stack's small font, as on the button page.
        host->setFont(window->ui->stacked_widget->font());
        page = std::make_unique<_ToneFrequenzParametr>(window->ui, host.get());
        page->create_model();
        auto* layout = new QVBoxLayout(host.get());
        layout->addWidget(page->settings_box);
        host->resize(1100, 420);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // A tree that takes the focus gets a current index of its own; the tests start without.
        QApplication::setActiveWindow(host.get());
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        button("btnAddFrecSignal")->setFocus();
    }

    void cleanup()
    {
        page.reset();
        host.reset();
        close_window();
    }

    void page_is_laid_out_with_add_only()
    {
        QCOMPARE(page->settings_box->title(), QStringLiteral("Настройка генерируемых сигналов:"));
        QCOMPARE(page->signals_box->title(), QStringLiteral("Сигналы:"));
        QCOMPARE(page->signals_box->minimumSize(), QSize(520, 200));
        QCOMPARE(page->signals_box->maximumWidth(), 700);
        QCOMPARE(tree()->objectName(), QStringLiteral("treeFrecSignals"));
        QCOMPARE(tree()->model(), static_cast<QAbstractItemModel*>(model()));
        QCOMPARE(tree()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(tree()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tree()->property("showDropIndicator").toBool(), false);
        QCOMPARE(static_cast<QObject*>(model())->parent(), static_cast<QObject*>(window.get()));
        // The editor right of the tree inside the signals box, the plot right of the box.
        QVERIFY(page->signals_box->isAncestorOf(page->editor->stackedSignal));
        QVERIFY(page->editor->stackedSignal->x() > tree()->x());
        QCOMPARE(page->plot->custom_plot->parentWidget(), static_cast<QWidget*>(page->settings_box));
        QVERIFY(page->plot->custom_plot->x() > page->signals_box->geometry().right());
        QCOMPARE(page->copy_tone_button->minimumWidth(), 90);
        const QStringList texts = {button("btnAddFrecSignal")->text(), button("btnCopyFrecSignal")->text(),
                                   button("btnDelFrecSignal")->text(), button("btnAddToneFrecSignal")->text(),
                                   button("btnCopyToneFrecSignal")->text(), button("btnDelToneFrecSignal")->text()};
        QCOMPARE(texts, (QStringList{"Добавить", "Копировать", "Удалить", "Добавить тон", "Копировать тон",
                                     "Удалить тон"}));
        QCOMPARE(buttons(), QStringLiteral("100eee"));
        QCOMPARE(menu().entries, QStringList{"Добавить сигнал"});
        QCOMPARE(page->plot->custom_plot->graphCount(), 0);
    }

    void adds_signals_to_sixteen()
    {
        for (int i = 1; i <= 16; ++i) {
            press("btnAddFrecSignal");
            QCOMPARE(model()->rowCount(), i);
        }
        QVERIFY(capture->messages.isEmpty());
        QCOMPARE(buttons(), QStringLiteral("000eee"));
        // The Add button, disabled, hands the focus on to the tree, which makes its first row
        // current without selecting it: the menu offers its deletion.
        QCOMPARE(tree()->currentIndex(), signal_at(0));
        QVERIFY(tree()->selectionModel()->selection().isEmpty());
        QCOMPARE(menu().entries, QStringList{"Удалить выбранный сигнал"});
        click(signal_at(15));
        QCOMPARE(buttons(), QStringLiteral("001eee"));
        QCOMPARE(menu().entries, QStringList{"Удалить выбранный сигнал"});

        // Reached all the same: the page warns once, before the model would, and nothing is added.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "Action_Add_FrecSignal"));
        verify_one_limit_warning();
        QVERIFY(QMetaObject::invokeMethod(page.get(), "Action_Create_Copy_FrecSignal"));
        verify_one_limit_warning();
        QCOMPARE(model()->rowCount(), 16);

        press("btnDelFrecSignal");
        QCOMPARE(model()->rowCount(), 15);
        QCOMPARE(buttons(), QStringLiteral("111eee"));
        press("btnCopyFrecSignal");
        QCOMPARE(model()->rowCount(), 16);
        QCOMPARE(buttons(), QStringLiteral("001eee"));
    }

    void copy_and_delete_need_a_current_index()
    {
        press("btnAddFrecSignal");
        press("btnAddFrecSignal");
        QCOMPARE(buttons(), QStringLiteral("100eee"));
        for (const char* slot : {"Action_Create_Copy_FrecSignal", "Action_Del_FrecSignal", "Action_Add_Tone_FrecSignal",
                                 "Action_Create_Copy_Tone_FrecSignal", "Action_Del_Tone_FrecSignal"})
            QVERIFY(QMetaObject::invokeMethod(page.get(), slot));
        QCOMPARE(model()->rowCount(), 2);
        QCOMPARE(tones_of(0) + tones_of(1), 0);
        QVERIFY(capture->messages.isEmpty());
        QCOMPARE(menu().entries, QStringList{"Добавить сигнал"});
        // Sixteen signals loaded and no current index: the menu comes up without entries.
        load(16);
        QVERIFY(!tree()->currentIndex().isValid());
        const MenuShown empty = menu();
        QVERIFY(empty.shown);
        QCOMPARE(empty.entries, QStringList());
    }

    void manual_type_shows_add_tone_at_once()
    {
        press("btnAddFrecSignal");
        click(signal_at(0));
        QCOMPARE(buttons(), QStringLiteral("111eee"));
        // Applied in the editor, without a change of the current index.
        make_manual(0);
        QCOMPARE(tree()->currentIndex(), signal_at(0));
        // Manual without tones: copy and delete tone hidden, and not on a tone, so disabled.
        QCOMPARE(buttons(), QStringLiteral("1111dd"));
        press("btnAddToneFrecSignal");
        QCOMPARE(tones_of(0), 1);
        // A tone exists: copy and delete tone are shown, enabled only on a tone row.
        QCOMPARE(buttons(), QStringLiteral("111100"));
        click(tone_at(0, 0));
        QCOMPARE(buttons(), QStringLiteral("111111"));
        // Back on the signal: disabled, still shown.
        click(signal_at(0));
        QCOMPARE(buttons(), QStringLiteral("111100"));
        // Back to a fixed type: all three hidden, their state kept.
        QVERIFY(choose_item(page->editor->comboSigType, 0));
        QTest::mouseClick(page->editor->btnSetFrecSignalType, Qt::LeftButton);
        QCOMPARE(buttons(), QStringLiteral("111edd"));
    }

    void tones_to_sixteen_and_back()
    {
        press("btnAddFrecSignal");
        press("btnAddFrecSignal");
        make_manual(0);
        press("btnAddToneFrecSignal");
        click(tone_at(0, 0));
        for (int t = 2; t <= 16; ++t) {
            press("btnAddToneFrecSignal");
            QCOMPARE(tones_of(0), t);
        }
        QVERIFY(capture->messages.isEmpty());
        click(tone_at(0, 15));
        QCOMPARE(buttons(), QStringLiteral("111001"));
        QCOMPARE(menu().entries, QStringList{"Удалить тон"});
        // A fixed signal hides the tone buttons; they keep what they were.
        click(signal_at(1));
        QCOMPARE(buttons(), QStringLiteral("111dde"));

        click(tone_at(0, 3));
        press("btnDelToneFrecSignal");
        QCOMPARE(tones_of(0), 15);
        QCOMPARE(buttons(), QStringLiteral("111111"));
        click(tone_at(0, 3));
        press("btnCopyToneFrecSignal");
        QCOMPARE(tones_of(0), 16);
        QCOMPARE(buttons(), QStringLiteral("111001"));

        // Deleting tone by tone: the view keeps a tone current until the last one goes, then the
        // signal is current and the copy and delete tone buttons are hidden.
        click(tone_at(0, 0));
        for (int t = 15; t >= 0; --t) {
            press("btnDelToneFrecSignal");
            QCOMPARE(tones_of(0), t);
        }
        QCOMPARE(tree()->currentIndex(), signal_at(0));
        QCOMPARE(buttons(), QStringLiteral("1111dd"));
        QCOMPARE(model()->rowCount(), 2);
    }

    void delete_on_a_tone_row_removes_its_signal()
    {
        press("btnAddFrecSignal");
        press("btnAddFrecSignal");
        make_manual(0);
        press("btnAddToneFrecSignal");
        press("btnAddToneFrecSignal");
        click(tone_at(0, 1));
        press("btnDelFrecSignal");
        QCOMPARE(model()->rowCount(), 1);
        bool manual = false, on_tone = false;
        model()->tone_element_count(signal_at(0), manual, on_tone);
        QVERIFY(!manual);
        QCOMPARE(tree()->currentIndex(), signal_at(0));
        // The tone buttons hidden as they were on the tone.
        QCOMPARE(buttons(), QStringLiteral("111eee"));
    }

    void menu_follows_the_current_index()
    {
        press("btnAddFrecSignal");
        press("btnAddFrecSignal");
        make_manual(1);
        press("btnAddToneFrecSignal");
        const QStringList on_fixed = {"Добавить сигнал", "Создать копию сигнала", "Удалить выбранный сигнал"};
        const QStringList on_manual = on_fixed + QStringList{"Добавить тон"};
        const QStringList on_tone = {"Добавить тон", "Копировать тон", "Удалить тон"};

        // The point clicked (the manual signal's row) does not matter, the current index does.
        click(signal_at(0));
        tree()->expand(signal_at(1));
        const QPoint over_manual = tree()->visualRect(signal_at(1)).center();
        QCOMPARE(menu(QString(), over_manual).entries, on_fixed);
        click(signal_at(1));
        QCOMPARE(menu(QString(), tree()->visualRect(signal_at(0)).center()).entries, on_manual);
        click(tone_at(1, 0));
        QCOMPARE(menu().entries, on_tone);

        // Entries run their slots.
        menu(QStringLiteral("Копировать тон"));
        QCOMPARE(tones_of(1), 2);
        menu(QStringLiteral("Добавить тон"));
        QCOMPARE(tones_of(1), 3);
        click(tone_at(1, 2));
        menu(QStringLiteral("Удалить тон"));
        QCOMPARE(tones_of(1), 2);
        click(signal_at(1));
        menu(QStringLiteral("Добавить тон"));
        QCOMPARE(tones_of(1), 3);
        menu(QStringLiteral("Создать копию сигнала"));
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(tones_of(2), 3);
        menu(QStringLiteral("Удалить выбранный сигнал"));
        QCOMPARE(model()->rowCount(), 2);
        menu(QStringLiteral("Добавить сигнал"));
        QCOMPARE(model()->rowCount(), 3);

        // A request from any other object is ignored.
        QWidget other(host.get());
        other.setContextMenuPolicy(Qt::CustomContextMenu);
        QVERIFY(connect(&other, SIGNAL(customContextMenuRequested(QPoint)), page.get(),
                        SLOT(on_treeFrecSignals_customContextMenuRequested(QPoint))));
        other.show();
        QVERIFY(!open_menu(&other, QPoint(1, 1)).shown);
    }

    void plot_follows_the_selection()
    {
        press("btnAddFrecSignal");
        press("btnAddFrecSignal");
        QCOMPARE(page->plot->custom_plot->graphCount(), 0);
        // The first fixed tone, 1000 Hz for the first duration, 1 s.
        click(signal_at(0));
        QCOMPARE(drawn(), (QList<QPointF>{{0.0001, 1000}, {1.0, 1000}}));
        QCOMPARE(page->plot->signal_index(), signal_at(0));
        make_manual(1);
        press("btnAddToneFrecSignal");
        click(tone_at(1, 0));
        // A tone draws its whole signal.
        QCOMPARE(page->plot->signal_index(), signal_at(1));
        QCOMPARE(page->editor->level(), 1);
        QCOMPARE(drawn().size(), 2);
        click(signal_at(0));
        QCOMPARE(page->plot->signal_index(), signal_at(0));
        QCOMPARE(page->editor->level(), 0);
        // No current index left: nothing drawn, the editor empty.
        press("btnDelFrecSignal");
        press("btnDelFrecSignal");
        QCOMPARE(model()->rowCount(), 0);
        QVERIFY(!tree()->currentIndex().isValid());
        QCOMPARE(page->plot->custom_plot->graphCount(), 0);
        QCOMPARE(page->editor->stackedSignal->currentIndex(), 0);
        QCOMPARE(buttons(), QStringLiteral("100edd"));
    }

    // Under a collapsed signal new tone rows repaint nothing of the tree; the signal's total must
    // show the new sum all the same, with the signal still the current row.
    void signal_row_shows_the_new_total_at_once()
    {
        press("btnAddFrecSignal");
        make_manual(0);
        // The first tone gives the signal its expand mark and shows the copy and delete tone
        // buttons, which repaints the tree anyway: let that settle first.
        press("btnAddToneFrecSignal");
        const QModelIndex total = model()->index(0, 2);
        // Past the repaints of the first tone, so that none of them is left to paint the second
        // one's total: this waits for nothing to come, not for the total.
        QVERIFY(settled_layout::settle());
        QTest::qWait(200);
        QTRY_COMPARE(shown_cell(total), rendered_cell(total));
        QVERIFY(!tree()->isExpanded(signal_at(0)));

        press("btnAddToneFrecSignal");
        QCOMPARE(tones_of(0), 2);
        QCOMPARE(model()->data(total).toString(), QStringLiteral("2.00 сек"));
        QTRY_COMPARE(shown_cell(total), rendered_cell(total));
        QCOMPARE(tree()->currentIndex(), signal_at(0));
        QCOMPARE(page->editor->comboSigDuration->currentText(), QStringLiteral("2.00 сек"));
        QCOMPARE(drawn().last(), QPointF(2.0, 1000));
    }

    void page_with_signals()
    {
        // For review (ZQ_SHOTS_DIR): a fixed signal and a manual one with three tones, a tone shown.
        press("btnAddFrecSignal");
        press("btnAddFrecSignal");
        make_manual(1);
        for (int i = 0; i < 3; ++i)
            press("btnAddToneFrecSignal");
        click(tone_at(1, 1));
        QVERIFY(choose_item(page->editor->comboToneFrec, 150));
        QTest::mouseClick(page->editor->btnSetToneFrecSignalType, Qt::LeftButton);
        QCOMPARE(buttons(), QStringLiteral("111111"));
        QVERIFY(save_shot(host.get(), QStringLiteral("i23-call-signals.png")));
    }

    void model_reset_leaves_the_buttons()
    {
        press("btnAddFrecSignal");
        make_manual(0);
        press("btnAddToneFrecSignal");
        click(tone_at(0, 0));
        QCOMPARE(buttons(), QStringLiteral("111111"));
        // A configuration with no signals: the editor and the plot empty themselves, the buttons stay.
        load(0);
        QCOMPARE(model()->rowCount(), 0);
        QCOMPARE(page->editor->stackedSignal->currentIndex(), 0);
        QCOMPARE(page->plot->custom_plot->graphCount(), 0);
        QCOMPARE(buttons(), QStringLiteral("111111"));
        // A full configuration: Add still enabled; pressing it warns, once.
        load(16);
        QCOMPARE(buttons(), QStringLiteral("111111"));
        press("btnAddFrecSignal");
        verify_one_limit_warning();
        QCOMPARE(model()->rowCount(), 16);
        click(signal_at(2));
        QCOMPARE(buttons(), QStringLiteral("001eee"));
    }
};

QTEST_MAIN(CallSignalPageTest)
#include "tst_call_signal_page.moc"
