// The call signal editor in a real form beside a real tree, driven as the call signal page drives
// it: a click in the tree selects, combo choices arrive through activated(), Apply is clicked. The
// signal page (type switch, manual signal with its computed length), the tone page, Apply never
// losing tones added or copied meanwhile, following the model, a reset, a destroyed model, and the
// screenshots of both pages.

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

#include "config/config_image.h"
#include "editors/current_analog_signal.h"
#include "models/analog_signal_fixture.h"
#include "models/analog_signal_model.h"

namespace {

using as_fixture::fixed_record;
using as_fixture::manual_record;

// A user's choice from the combo's list.
void choose(QComboBox* combo, int index)
{
    // QComboBox emits activated() only for a user's pick, and setCurrentIndex alone never sends
    // it. Emitting it by hand runs the editor's activated() slot just as a user's choice would.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

class CurrentAnalogSignalTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // The editor's widgets are looked up among the children of this box, and its title is checked
    // to stay unchanged when nothing is selected.
    QGroupBox* box = nullptr;
    QTreeView* tree = nullptr;
    _AnalogSignalModel* model = nullptr;
    // Held in a shared pointer because bind_editor_form is handed the editor in that form. cleanup
    // resets it only after the window is deleted.
    QSharedPointer<_CurrentAnalogSignal> editor;

    // Signals 0: 1000 Hz for 2 s; 1: manual, 2000 Hz 1 s and 700 Hz 0.5 s; 2: 2100 Hz open-ended.
    void load_sample()
    {
        // Record 1 is the only manual one. Its two tones, 1 s and 0.5 s, add up to the 1.50 s its
        // signal page shows.
        AnalogSignalSection s;
        s.count = 3;
        s.records[0] = fixed_record(0, 1);
        s.records[1] = manual_record({{2000, 1000}, {700, 500}});
        s.records[2] = fixed_record(2, 4);
        // The load is bracketed by a model reset, so the tree and the editor see the whole model
        // replaced. emptied_by_a_reset_and_by_no_selection relies on that reset to empty the form.
        model->beginResetModel();
        model->load_from_image(s);
        model->endResetModel();
        // The reset leaves the tree collapsed, and a collapsed tone row has no visual rectangle
        // for click() to hit. So every level is expanded again.
        tree->expandAll();
    }

    void click(const QModelIndex& index)
    {
        // Scrolling first keeps visualRect inside the viewport, so the click cannot miss the row
        // or land on another one.
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        // Proves the click selected the wanted index. QCOMPARE only returns from this helper, so a
        // failure here is recorded while the calling test carries on.
        QCOMPARE(tree->currentIndex(), index);
    }

    // Dereferences the row of top-level signal row. Every caller passes a row that the loaded
    // section holds.
    const AnalogSignalRow& signal(int row) { return *model->signal_row(model->index(row, 0)); }

    // A change of the manual signal's tones through the model, as the rows of the two tests below
    // name it.
    void change_tones(const QModelIndex& manual, const QString& change)
    {
        // In the sample manual signal, tone 0 is 2000 Hz for 1 s and tone 1 is 700 Hz for 0.5 s.
        // "add" appends a 1000 Hz, 1 s tone, "copy" copies tone 1, "remove" removes tone 1, and
        // any other word sets tone 1's duration column. None of them touches tone 0.
        if (change == "add")
            model->add_tone_element(manual);
        else if (change == "copy")
            model->copy_tone_element(model->index(1, 0, manual));
        else if (change == "remove")
            QVERIFY(model->remove_tone_element(model->index(1, 0, manual)));
        else
            QVERIFY(model->setData(model->index(1, 2, manual), 191)); // 2 s
    }

private slots:
    void init()
    {
        // A fresh window for every test function and data row, so no selection or model state
        // carries over; cleanup deletes it.
        window = new QWidget;
        window->resize(560, 360);
        auto* outer = new QVBoxLayout(window);
        box = new QGroupBox(QStringLiteral("Сигналы:"), window);
        outer->addWidget(box);
        auto* column = new QVBoxLayout(box);
        auto* tree_row = new QHBoxLayout();
        column->addLayout(tree_row);
        tree = new QTreeView(box);
        tree->setObjectName(QStringLiteral("treeFrecSignals"));
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree_row->addWidget(tree);
        // The editor gets the window, the group box and the tree's row layout. Its widgets end up
        // as children of box, as binding_fills_the_combos_and_shows_the_empty_page checks by name.
        editor = QSharedPointer<_CurrentAnalogSignal>::create(window, box, tree_row);
        model = new _AnalogSignalModel(window, window);
        // The selection connection below has to follow this call, because a QTreeView has no
        // selection model until it is given a model.
        model->setup_table_view(tree);
        model->bind_editor_form(editor);
        // What the call signal page does on a selection change.
        connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, editor.data(),
                [this] { editor->selection_signal(tree->currentIndex()); });
        // The sample arrives through the same reset path the tests use later, while the form is
        // still on its empty page.
        load_sample();
        window->show();
        // Mouse clicks and visualRect need a shown, exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        // Deleting window removes the tree and the box with their children. The editor object
        // itself lives until its shared pointer is reset right after.
        delete window;
        editor.reset();
    }

    void binding_fills_the_combos_and_shows_the_empty_page()
    {
        // Five signal types, the last one manual. The tone lists are far longer: 391 frequencies
        // and 1993 durations.
        QCOMPARE(editor->comboSigType->count(), 5);
        QCOMPARE(editor->comboSigType->itemText(4), QString("Вручную"));
        QCOMPARE(editor->comboSigDuration->count(), 5);
        QCOMPARE(editor->comboToneFrec->count(), 391);
        QCOMPARE(editor->comboToneDuration->count(), 1993);
        // Entry 0 of combo_table points at no combo on either page, while entry 1 points at
        // comboToneFrec on the tone page.
        QVERIFY(!editor->combo_table[0].signal_page && !editor->combo_table[0].tone_page);
        QCOMPARE(editor->combo_table[1].tone_page, editor->comboToneFrec);
        // Page 0 is the empty page. With nothing selected the editor has no current row, and the
        // box keeps its plain title.
        QCOMPARE(editor->stackedSignal->currentIndex(), 0);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString("Сигналы:"));
        // Each of these object names must exist under box, so renaming any of them fails this
        // check.
        for (const char* name : {"stackedSignal", "pageSignalEmpty", "pageSignalType", "labelSigType", "comboSigType",
                                 "labelSigDuration", "comboSigDuration", "btnSetFrecSignalType", "pageToneType",
                                 "labelToneFrec", "comboToneFrec", "labelToneDuration", "comboToneDuration",
                                 "btnSetToneFrecSignalType"})
            QVERIFY2(box->findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(editor->btnSetFrecSignalType->text(), QString("Применить"));
        QCOMPARE(editor->labelToneFrec->text(), QString("Тон:"));
        // 200 wide at most, where its pages fit.
        QCOMPARE(editor->stackedSignal->maximumWidth(), std::max(200, editor->stackedSignal->minimumSizeHint().width()));
    }

    // Each page makes its Apply before its fields; Tab still takes the fields first.
    void tab_takes_the_fields_before_apply_data()
    {
        // One run for the signal page and one for the tone page.
        QTest::addColumn<bool>("tone");
        QTest::newRow("signal page") << false;
        QTest::newRow("tone page") << true;
    }
    void tab_takes_the_fields_before_apply()
    {
        QFETCH(bool, tone);
        // Focus and key events reach only the active window, so the test waits for it before
        // tabbing.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The first tone of signal 1 opens the tone page, and signal 0 opens the signal page.
        click(tone ? model->index(0, 0, model->index(1, 0)) : model->index(0, 0));
        const QList<QWidget*> expected =
            tone ? QList<QWidget*>{editor->comboToneFrec, editor->comboToneDuration, editor->btnSetToneFrecSignalType}
                 : QList<QWidget*>{editor->comboSigType, editor->comboSigDuration, editor->btnSetFrecSignalType};
        // The page switches on the selection change. QTRY_VERIFY polls until the first field is
        // visible and can take focus.
        QTRY_VERIFY(expected.first()->isVisible());
        expected.first()->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < expected.size(); ++i) {
            // Each Tab starts from whatever holds focus at that moment, so the order checked is
            // the real focus chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    void choosing_manual_then_apply()
    {
        // Records change_typed_signal, which the signal page's Apply emits here exactly once.
        QSignalSpy typed(editor.data(), &_CurrentAnalogSignal::change_typed_signal);
        // Clicking column 1 of signal 0 still selects that signal, so page 1, the signal page,
        // shows.
        click(model->index(0, 1));
        QCOMPARE(editor->stackedSignal->currentIndex(), 1);
        QCOMPARE(editor->comboSigType->currentText(), QString("1000 Гц"));
        QCOMPARE(editor->comboSigDuration->currentText(), QString("2.00 сек."));
        QVERIFY(editor->comboSigDuration->isEnabled());
        QVERIFY(!editor->comboSigDuration->isEditable());

        // The duration follows the type at once, before anything is stored.
        choose(editor->comboSigType, 4);
        // Choosing the manual type disables the duration combo and makes it editable, so it can
        // hold a computed length. With no tones yet that length reads 0 сек.
        QVERIFY(!editor->comboSigDuration->isEnabled());
        QVERIFY(editor->comboSigDuration->isEditable());
        QCOMPARE(editor->comboSigDuration->currentText(), QString("0 сек."));
        // The model keeps type 0 for signal 0 until Apply.
        QCOMPARE(int(signal(0).type), 0);
        choose(editor->comboSigType, 4); // the same type again: nothing
        QCOMPARE(editor->current_row()->element_count(), 0);

        // Apply stores the manual type, which reads back as 255. The signal has no tone rows yet,
        // so its length column shows 0 сек.
        QTest::mouseClick(editor->btnSetFrecSignalType, Qt::LeftButton);
        QCOMPARE(int(signal(0).type), 255);
        QCOMPARE(model->rowCount(model->index(0, 0)), 0);
        QCOMPARE(model->data(model->index(0, 2)).toString(), QString("0 сек."));
        // Emitted once, with an invalid index and two zeros as its arguments.
        QCOMPARE(typed.size(), 1);
        QVERIFY(!typed[0].at(0).value<QModelIndex>().isValid());
        QCOMPARE(typed[0].at(1).toInt(), 0);
        QCOMPARE(typed[0].at(2).toInt(), 0);
    }

    void switching_fixed_tone_and_duration()
    {
        // Signal 2 is open-ended, which the duration combo shows as фактическое.
        click(model->index(2, 0));
        QCOMPARE(editor->comboSigType->currentText(), QString("2100 Гц"));
        QCOMPARE(editor->comboSigDuration->currentText(), QString("фактическое"));
        // Choice 1 is 700 Hz, as the stored frequency code and the combo text after Apply show.
        choose(editor->comboSigType, 1);
        QTest::keyClick(editor->comboSigDuration, Qt::Key_Up); // "4.00 сек."
        QTest::keyClick(editor->comboSigDuration, Qt::Key_Up); // "3.00 сек."
        // Apply stores the type, the duration index 2 that the two Up keys reached, a single
        // frequency code and the duration code 2. The model's duration column then reads 3.00 сек.
        QTest::mouseClick(editor->btnSetFrecSignalType, Qt::LeftButton);
        QCOMPARE(int(signal(2).type), 1);
        QCOMPARE(int(signal(2).duration_index), 2);
        QCOMPARE(signal(2).frequency_codes, QVector<quint16>({700}));
        QCOMPARE(signal(2).duration_codes, QVector<quint16>({2}));
        QCOMPARE(model->data(model->index(2, 2)).toString(), QString("3.00 сек."));
        // After Apply the form is filled again from the model, so it shows the stored 700 Гц.
        QCOMPARE(editor->comboSigType->currentText(), QString("700 Гц"));
    }

    void a_manual_signal_shows_its_computed_length()
    {
        // For a manual signal the type combo stays enabled, so the user can leave the manual type.
        // The duration combo is disabled and editable, holding the computed length.
        click(model->index(1, 0));
        QCOMPARE(editor->stackedSignal->currentIndex(), 1);
        QCOMPARE(editor->comboSigType->currentText(), QString("Вручную"));
        QVERIFY(editor->comboSigType->isEnabled());
        QVERIFY(!editor->comboSigDuration->isEnabled());
        QVERIFY(editor->comboSigDuration->isEditable());
        // 1 s for the 2000 Hz tone plus 0.5 s for the 700 Hz tone gives 1.50. A computed length is
        // written without the trailing dot that items of the duration list carry.
        QCOMPARE(editor->comboSigDuration->currentText(), QString("1.50 сек"));

        // Back to a fixed tone: one element with the duration index's length.
        choose(editor->comboSigType, 3);
        QVERIFY(editor->comboSigDuration->isEnabled());
        QVERIFY(!editor->comboSigDuration->isEditable());
        // Back on a fixed type, the duration combo shows the record's duration index again, here
        // 1.00 сек.
        QCOMPARE(editor->comboSigDuration->currentText(), QString("1.00 сек."));
        QTest::mouseClick(editor->btnSetFrecSignalType, Qt::LeftButton);
        // Apply to a fixed type drops the manual signal's tone rows. Choice 3 reads as 1400 Гц.
        QCOMPARE(model->rowCount(model->index(1, 0)), 0);
        QCOMPARE(model->data(model->index(1, 1)).toString(), QString("1400 Гц"));
    }

    void editing_a_tone()
    {
        // The spy checks that Apply on the tone page never emits change_typed_signal.
        QSignalSpy typed(editor.data(), &_CurrentAnalogSignal::change_typed_signal);
        // Column 2 of tone 1 in signal 1 still selects that tone, the 700 Hz, 0.5 s one. The
        // editor reports level 1 for it.
        const QModelIndex tone = model->index(1, 2, model->index(1, 0));
        click(tone);
        QCOMPARE(editor->stackedSignal->currentIndex(), 2);
        QCOMPARE(editor->level(), 1);
        QCOMPARE(editor->comboToneFrec->currentText(), QString("700 Гц"));
        QCOMPARE(editor->comboToneDuration->currentText(), QString("0.50 сек."));
        QVERIFY(editor->comboToneFrec->isEnabled() && editor->comboToneDuration->isEnabled());

        // Choice 44 is 440 Hz and duration choice 191 is 2 s, as the codes stored after Apply
        // show.
        choose(editor->comboToneFrec, 44);
        choose(editor->comboToneDuration, 191);
        QCOMPARE(signal(1).duration_codes[1], quint16(500)); // nothing stored before Apply
        QTest::mouseClick(editor->btnSetToneFrecSignalType, Qt::LeftButton);
        // Only tone 1 changes. The signal's length becomes 1 s plus 2 s, which is 3.00 сек.
        QCOMPARE(signal(1).frequency_codes, QVector<quint16>({2000, 440}));
        QCOMPARE(signal(1).duration_codes, QVector<quint16>({1000, 2000}));
        QCOMPARE(model->data(model->index(1, 2)).toString(), QString("3.00 сек"));
        QCOMPARE(editor->comboToneFrec->currentText(), QString("440 Гц"));
        QCOMPARE(typed.size(), 0);

        // Its signal again: the signal page.
        click(model->index(1, 0));
        QCOMPARE(editor->stackedSignal->currentIndex(), 1);
        // The signal page shows the new 3 s total as soon as the signal is selected again.
        QCOMPARE(editor->comboSigDuration->currentText(), QString("3.00 сек"));
    }

    void a_tone_past_the_minute_comes_back_trimmed()
    {
        // One manual signal of four tones, 20, 20, 15 and 5 s, exactly one minute in all.
        AnalogSignalSection s;
        s.count = 1;
        s.records[0] = manual_record({{1000, 20000}, {1000, 20000}, {1000, 15000}, {1000, 5000}});
        model->beginResetModel();
        model->load_from_image(s);
        model->endResetModel();
        tree->expandAll();
        click(model->index(3, 0, model->index(0, 0)));
        choose(editor->comboToneDuration, 591); // 6 s
        QTest::mouseClick(editor->btnSetToneFrecSignalType, Qt::LeftButton);
        // A 6 s last tone would make 61 s. The stored duration and the combo come back as 5 s, the
        // room that 20 + 20 + 15 = 55 s leaves in the minute.
        QCOMPARE(signal(0).duration_codes[3], quint16(5000));
        QCOMPARE(editor->comboToneDuration->currentText(), QString("5.00 сек."));
    }

    // Apply of the signal page keeps every tone that joined the signal after it was selected.
    void apply_keeps_tones_added_meanwhile_data()
    {
        // The expected tone lists after Apply, and the length shown both before and after it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVector<quint16>>("frequencies");
        QTest::addColumn<QVector<quint16>>("durations");
        QTest::addColumn<QString>("length");
        // An added tone is 1000 Hz for 1 s, so 1 + 0.5 + 1 gives 2.50. A copy of tone 0 lands at
        // the end with the same total. Removing tone 0 leaves only the 0.5 s tone.
        QTest::newRow("added") << "add" << QVector<quint16>{2000, 700, 1000} << QVector<quint16>{1000, 500, 1000}
                               << "2.50 сек";
        QTest::newRow("copied") << "copy" << QVector<quint16>{2000, 700, 2000} << QVector<quint16>{1000, 500, 1000}
                                << "2.50 сек";
        QTest::newRow("removed") << "remove" << QVector<quint16>{700} << QVector<quint16>{500} << "0.50 сек";
    }

    void apply_keeps_tones_added_meanwhile()
    {
        QFETCH(QString, change);
        QFETCH(QVector<quint16>, frequencies);
        QFETCH(QVector<quint16>, durations);
        QFETCH(QString, length);
        // The signal is already shown when its tones change, so the editor has to learn of the
        // change from the model, not from a new selection.
        const QModelIndex manual = model->index(1, 0);
        click(manual);
        QCOMPARE(model->rowCount(manual), 2);
        if (change == "add")
            model->add_tone_element(manual);
        else if (change == "copy")
            model->copy_tone_element(model->index(0, 0, manual));
        else
            QVERIFY(model->remove_tone_element(model->index(0, 0, manual)));
        // The signal page shows the new total before Apply.
        QCOMPARE(editor->comboSigDuration->currentText(), length);
        // Apply with the manual type unchanged must store the model's current tones, not the ones
        // present when the signal was selected.
        QTest::mouseClick(editor->btnSetFrecSignalType, Qt::LeftButton);
        QCOMPARE(signal(1).frequency_codes, frequencies);
        QCOMPARE(signal(1).duration_codes, durations);
        // The tree's tone rows match the stored lists.
        QCOMPARE(model->rowCount(manual), frequencies.size());
        QCOMPARE(editor->comboSigDuration->currentText(), length);
    }

    void following_the_model()
    {
        click(model->index(0, 0));
        choose(editor->comboSigType, 4); // not applied
        // A change elsewhere leaves the shown signal and the unapplied choice alone.
        QVERIFY(model->setData(model->index(2, 2), 0));
        // The disabled duration combo shows that the unapplied manual choice is still in place.
        QVERIFY(!editor->comboSigDuration->isEnabled());
        QCOMPARE(editor->comboSigType->currentText(), QString("Вручную"));
        // A change of the shown signal replaces the form with the model's row.
        QVERIFY(model->setData(model->index(0, 2), 3));
        // The unapplied manual choice is lost. The form shows 1000 Hz with the duration value 3
        // just set, which reads 4.00 сек.
        QCOMPARE(editor->comboSigType->currentText(), QString("1000 Гц"));
        QCOMPARE(editor->comboSigDuration->currentText(), QString("4.00 сек."));
        QVERIFY(editor->comboSigDuration->isEnabled());
        // The editor's row copy is replaced as well, so it no longer holds the manual type.
        QVERIFY(!editor->current_row()->is_manual());

        // A shown tone follows changes of that tone only.
        const QModelIndex manual = model->index(1, 0);
        // Shows tone 0 of signal 1, the 2000 Hz one.
        click(model->index(0, 0, manual));
        // Setting tone 1's frequency leaves the shown tone 0 as it was.
        QVERIFY(model->setData(model->index(1, 1, manual), 10));
        QCOMPARE(editor->comboToneFrec->currentText(), QString("2000 Гц"));
        // Setting tone 0's frequency column to 10 reaches the form, which then reads 100 Гц.
        QVERIFY(model->setData(model->index(0, 1, manual), 10));
        QCOMPARE(editor->comboToneFrec->currentText(), QString("100 Гц"));
    }

    // Every change of a signal's tones announces the signal's own row; a shown tone is not part of
    // it and keeps the user's choice that is not applied yet.
    void a_shown_tone_keeps_its_choice_while_its_signal_changes_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("length"); // of the signal in the tree afterwards
        // Starting from 1 s + 0.5 s: an added 1 s tone gives 2.50, a copy of tone 1 adds 0.5 s for
        // 2.00, removing tone 1 leaves 1.00, and setting tone 1 to 2 s gives 3.00.
        QTest::newRow("tone added") << "add" << "2.50 сек";
        QTest::newRow("tone copied") << "copy" << "2.00 сек";
        QTest::newRow("other tone removed") << "remove" << "1.00 сек";
        QTest::newRow("other tone's duration set") << "duration" << "3.00 сек";
    }

    void a_shown_tone_keeps_its_choice_while_its_signal_changes()
    {
        QFETCH(QString, change);
        QFETCH(QString, length);
        const QModelIndex manual = model->index(1, 0);
        // Tone 0 is shown, and its frequency is changed to 440 Hz without Apply.
        click(model->index(0, 0, manual));
        choose(editor->comboToneFrec, 44); // not applied
        change_tones(manual, change);
        // A QVERIFY inside change_tones only leaves that helper, so the test stops here on its own
        // when the change failed.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(model->data(model->index(1, 2)).toString(), length);
        // The tone page stays, with the unapplied 440 Гц and tone 0's own 1 s duration.
        QCOMPARE(editor->stackedSignal->currentIndex(), 2);
        QCOMPARE(editor->comboToneFrec->currentText(), QString("440 Гц"));
        QCOMPARE(editor->comboToneDuration->currentText(), QString("1.00 сек."));
        // Applying afterwards still stores the choice into tone 0, whose position none of the
        // changes moved.
        QTest::mouseClick(editor->btnSetToneFrecSignalType, Qt::LeftButton);
        QCOMPARE(signal(1).frequency_codes[0], quint16(440));
    }

    // The signal page shows the total of the model's tones, whichever tone changed.
    void a_shown_signal_follows_its_tones_data() { a_shown_tone_keeps_its_choice_while_its_signal_changes_data(); }
    void a_shown_signal_follows_its_tones()
    {
        QFETCH(QString, change);
        QFETCH(QString, length);
        const QModelIndex manual = model->index(1, 0);
        click(manual);
        // Signal 1's page is shown before its tones change.
        QCOMPARE(editor->stackedSignal->currentIndex(), 1);
        change_tones(manual, change);
        if (QTest::currentTestFailed())
            return;
        // The duration combo takes each new total, and the type stays manual.
        QCOMPARE(editor->comboSigDuration->currentText(), length);
        QCOMPARE(editor->comboSigType->currentText(), QString("Вручную"));
    }

    void emptied_by_a_reset_and_by_no_selection()
    {
        // Tone 0 of signal 1 is shown on the tone page.
        click(model->index(0, 0, model->index(1, 0)));
        QCOMPARE(editor->stackedSignal->currentIndex(), 2);
        // Reloading resets the model, which empties the form and drops the editor's current row.
        load_sample();
        QCOMPARE(editor->stackedSignal->currentIndex(), 0);
        QVERIFY(!editor->current_row());
        editor->on_btnSetToneFrecSignalType_clicked(); // nothing shown: nothing stored

        // Shows signal 2 on the signal page.
        click(model->index(2, 0));
        QCOMPARE(editor->stackedSignal->currentIndex(), 1);
        // An invalid index, as when the selection is cleared, brings back the empty page.
        editor->selection_signal(QModelIndex());
        QCOMPARE(editor->stackedSignal->currentIndex(), 0);
        // With the empty page shown, Apply leaves signal 2's type at 2.
        editor->on_btnSetFrecSignalType_clicked();
        QCOMPARE(int(signal(2).type), 2);

        // A row number shows that signal, -1 nothing.
        editor->selection_table_row(1);
        QCOMPARE(editor->stackedSignal->currentIndex(), 1);
        QCOMPARE(editor->comboSigType->currentText(), QString("Вручную"));
        editor->selection_table_row(-1);
        QCOMPARE(editor->stackedSignal->currentIndex(), 0);
    }

    void model_destroyed_before_the_editor()
    {
        // Signal 0 is on the signal page when the model goes.
        click(model->index(0, 0));
        // The view is detached first, so the tree does not keep the model that is about to be
        // deleted.
        tree->setModel(nullptr);
        delete model;
        // The pointer is cleared so nothing later in this test reaches the deleted model.
        model = nullptr;
        // The editor notices the model's destruction and forgets it.
        QVERIFY(!editor->model());
        // Choosing, applying and clearing the selection without a model must return quietly.
        editor->on_comboSigType_activated(4);
        editor->on_btnSetFrecSignalType_clicked();
        editor->selection_signal(QModelIndex());
        QCOMPARE(editor->stackedSignal->currentIndex(), 1); // widgets keep what they showed
        _AnalogSignalModel other(window);
        // After losing its model, the editor takes a new one.
        editor->set_model(&other);
        QCOMPARE(editor->model(), &other);
    }

    void screenshots()
    {
        // Screenshots are written only when ZQ_SHOTS_DIR names a directory. Otherwise the test is
        // skipped.
        const QString dir = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (dir.isEmpty())
            QSKIP("ZQ_SHOTS_DIR not set");
        // A fixed font keeps the images alike across machines whose default fonts differ.
        window->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        QDir().mkpath(dir);
        click(model->index(1, 0));
        QVERIFY(window->grab().save(dir + "/i13-signal-page.png"));
        // Tone 1 of signal 1 fills the tone page.
        click(model->index(1, 0, model->index(1, 0)));
        QVERIFY(window->grab().save(dir + "/i13-tone-page.png"));
        click(model->index(0, 0));
        // An unapplied manual choice on signal 0, for the third image.
        choose(editor->comboSigType, 4);
        QVERIFY(window->grab().save(dir + "/i13-signal-page-manual-choice.png"));
    }
};

// Creates the QApplication that the widgets need and runs each private slot as a test.
QTEST_MAIN(CurrentAnalogSignalTest)
#include "tst_current_analog_signal.moc"
