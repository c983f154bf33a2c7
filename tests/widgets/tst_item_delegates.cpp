/*
 * Tests the item delegates of SampleModel inside a real QTableView. Each test opens an editor on a
 * cell with open_editor, types or picks a value, and commits with Return. It then checks the
 * stored row, the values the model was asked to validate (model->validated), and any message box
 * caught by MessageCapture. init builds a fresh two-row model and shown view before every test,
 * and hooks closeEditor on the name, text and address delegates so remember_closed can record what
 * a closing editor still showed. Some tests call createEditor, setEditorData and setModelData
 * directly on an editor outside the view, to reach cases that a view would not produce.
 */
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include "widgets/messages/message_box.h"
#include "model_tester.h"
#include "sample_model.h"
#include "widgets/ip_ctrl.h"

namespace {

// The editor that the view has open on its viewport (there is at most one).
QWidget* open_editor(QTableView& view, const QModelIndex& index)
{
    // The view's current index is set first, so the edit opens on the same cell the view treats as
    // current. The editor then appears as a direct child of the viewport.
    view.setCurrentIndex(index);
    view.edit(index);
    // Only direct, visible children of the viewport are considered, and the first one found is
    // taken as the open editor.
    for (QWidget* w : view.viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            return w;
    }
    // Returns null when edit opened nothing. The callers' qobject_cast then also gives null, and
    // their QVERIFY fails.
    return nullptr;
}

// Types into whatever has the focus, one key at a time, letting queued checks run in between.
void type_into_focus(const QString& text)
{
    for (QChar ch : text) {
        // The focus widget is looked up again for every key, because the events processed after
        // the previous key may have moved the focus elsewhere.
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        // toLatin1 is enough here, since the only caller types digits and dots.
        QTest::keyClick(target, ch.toLatin1());
        // Lets queued work caused by this key run before the next key picks its target.
        QCoreApplication::processEvents();
    }
}

// QTest::keyClicks knows only Latin-1 keys; other letters go in as key events carrying their text.
void type_text(QWidget* widget, const QString& text)
{
    for (QChar ch : text) {
        // ASCII characters map to a key code that keyClick understands. Anything else, such as the
        // Cyrillic name in the trimming test, is sent as Qt::Key_unknown with the character as the
        // event text, which QLineEdit inserts.
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void select_all_and_type(QLineEdit* edit, const QString& text)
{
    // Selecting everything first makes the first typed character replace the old content instead
    // of appending to it.
    edit->selectAll();
    type_text(edit, text);
}

} // namespace

// One fixture serves every test. owner is the parent handed to the model and is also the parent
// expected on refusal message boxes. model and view are rebuilt in init and deleted in cleanup.
class ItemDelegatesTest : public QObject {
    Q_OBJECT

    QWidget owner;
    SampleModel* model = nullptr;
    QTableView* view = nullptr;
    // Cleared in init and written only by the closeEditor hook, and only for QLineEdit and IPCtrl
    // editors.
    QString closed_text; // what the editor showed when the view closed it

    // Press Return in the editor and wait for the queued commit to close it.
    void commit(QWidget* editor)
    {
        // QPointer turns null if the view deletes the editor after the commit, so the check below
        // never touches a dangling pointer.
        QPointer<QWidget> alive(editor);
        // Return goes to the focus widget when there is one. Inside an IPCtrl the focused widget
        // is a child line edit, not the IPCtrl itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor,
                        Qt::Key_Return);
        // QTRY_VERIFY keeps processing events until the condition holds or it times out, so a
        // queued commit and close can complete. The editor counts as closed once it is either
        // deleted or hidden.
        QTRY_VERIFY(!alive || !alive->isVisible());
    }

    void remember_closed(QWidget* editor)
    {
        // Runs while closeEditor is being emitted, so the text read is what the editor held at the
        // moment it closed. Editors of other kinds leave closed_text unchanged.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            closed_text = edit->text();
        else if (auto* ip = qobject_cast<IPCtrl*>(editor))
            closed_text = ip->text();
    }

private slots:
    void initTestCase()
    {
        // The C locale fixes '.' as the decimal separator, so "71.9" typed into the double spin
        // box parses the same way on every machine.
        QLocale::setDefault(QLocale::c());
        // QSignalSpy on dataChanged needs QVector<int> registered as a metatype to store the roles
        // argument.
        qRegisterMetaType<QVector<int>>();
        // Installed once for the whole case and removed in cleanupTestCase. Each model is attached
        // separately in init.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        model = new SampleModel(&owner);
        ModelComplaints::attach(model);
        // Row 0 keeps type 0, so its address cell gets a QLineEdit. Row 1 gets type 1 and an
        // address, so its address cell gets an IPCtrl, as the address tests expect.
        model->reload({"A", "B"});
        model->row_at(1)->type = 1;
        model->row_at(1)->address = "192.168.1.10";
        view = new QTableView;
        // Installs the column delegates the same way the application does. The delegates below are
        // members of the model.
        model->setup_table_view(view);
        // The static_casts give the braced list a single element type, so one loop can connect all
        // three delegates.
        for (QAbstractItemDelegate* d : {static_cast<QAbstractItemDelegate*>(&model->name_delegate),
                                         static_cast<QAbstractItemDelegate*>(&model->text_delegate),
                                         static_cast<QAbstractItemDelegate*>(&model->address_delegate)})
            connect(d, &QAbstractItemDelegate::closeEditor, this,
                    [this](QWidget* e) { remember_closed(e); });
        // Cleared after the connections, so every test starts with no remembered text.
        closed_text.clear();
        view->resize(900, 300);
        view->show();
        // Keyboard input and QApplication::focusWidget, which commit and type_into_focus rely on,
        // need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(view));
    }
    void cleanup()
    {
        // Checked before anything is deleted, so complaints raised during this test are reported
        // against it.
        VERIFY_NO_MODEL_COMPLAINTS();
        // The view is deleted before the model, so it never outlives the model it displays.
        delete view;
        view = nullptr;
        delete model;
        model = nullptr;
    }

    // Trailing spaces go but the inner double space stays: "Новый  канал  " becomes "Новый
    // канал". The same trimmed text is both what gets validated and what gets stored.
    void name_is_right_trimmed_before_check_and_store()
    {
        auto* edit = qobject_cast<QLineEdit*>(open_editor(*view, model->index(0, col_name)));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString("A"));
        // The maximum length of 16 is set by setup_table_view.
        QCOMPARE(edit->maxLength(), 16);
        select_all_and_type(edit, "Новый  канал  ");
        commit(edit);
        QCOMPARE(model->validated, QVariantList({"Новый  канал"}));
        QCOMPARE(model->row_at(0)->name, QString("Новый  канал"));
    }

    void name_longer_than_sixteen_is_cut_by_the_editor()
    {
        auto* edit = qobject_cast<QLineEdit*>(open_editor(*view, model->index(0, col_name)));
        QVERIFY(edit);
        // With maxLength 16, the 20 typed letters leave only "abcdefghijklmnop" in the editor.
        select_all_and_type(edit, "abcdefghijklmnopqrst");
        commit(edit);
        QCOMPARE(model->row_at(0)->name, QString("abcdefghijklmnop"));
    }

    // "B " trims to "B", which row 1 already holds, so validation refuses it. The editor closes
    // showing the stored "A" again, and no dataChanged is emitted.
    void refused_name_puts_the_stored_name_back()
    {
        MessageCapture capture;
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        auto* edit = qobject_cast<QLineEdit*>(open_editor(*view, model->index(0, col_name)));
        QVERIFY(edit);
        select_all_and_type(edit, "B ");
        commit(edit);
        QCOMPARE(capture.texts(), QStringList({"Такое название уже есть"}));
        QCOMPARE(capture.messages[0].parent, &owner);
        QCOMPARE(closed_text, QString("A"));
        QCOMPARE(model->row_at(0)->name, QString("A"));
        QCOMPARE(changed.count(), 0);
    }

    void name_without_model_is_written_unchecked()
    {
        // Typed 20 letters plus two spaces: nothing cuts the length and validated stays empty, yet
        // the stored name still loses its trailing spaces.
        EditNameItemDelegate bare; // no model, no length set: nothing limits or checks the name
        view->setItemDelegateForColumn(col_name, &bare);
        auto* edit = qobject_cast<QLineEdit*>(open_editor(*view, model->index(0, col_name)));
        QVERIFY(edit);
        select_all_and_type(edit, "abcdefghijklmnopqrst  ");
        commit(edit);
        QVERIFY(model->validated.isEmpty());
        QCOMPARE(model->row_at(0)->name, QString("abcdefghijklmnopqrst"));
    }

    void combo_commits_the_picked_index_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("messages");
        // downs counts Down presses from index 0. In the second row, index 2 is refused, so type
        // stays 0 and one message appears.
        QTest::newRow("second item") << 1 << 1 << QStringList();
        QTest::newRow("refused item") << 2 << 0 << QStringList({"Тип недоступен"});
    }
    void combo_commits_the_picked_index()
    {
        QFETCH(int, downs);
        QFETCH(int, stored);
        QFETCH(QStringList, messages);
        MessageCapture capture;
        auto* combo = qobject_cast<QComboBox*>(open_editor(*view, model->index(0, col_type)));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 0);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        commit(combo);
        // The value validated is the picked index, which equals the number of Down presses from 0.
        QCOMPARE(model->validated, QVariantList({downs}));
        QCOMPARE(model->row_at(0)->type, stored);
        QCOMPARE(capture.texts(), messages);
        // The title is checked only when a message was actually shown.
        if (!messages.isEmpty())
            QCOMPARE(capture.titles(), QStringList({"Тип"}));
    }

    void combo_with_raw_minus_one_keeps_the_set_up_selection()
    {
        // A raw -1 must not clear the selection. The combo still opens on index 0, as set up when
        // the editor was created.
        model->row_at(0)->type = -1;
        auto* combo = qobject_cast<QComboBox*>(open_editor(*view, model->index(0, col_type)));
        QVERIFY(combo);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), QString("Линия"));
    }

    void combo_without_current_item_writes_nothing()
    {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Row 1 holds type 1. Clearing the current index before the commit must skip both
        // validation and the write.
        auto* combo = qobject_cast<QComboBox*>(open_editor(*view, model->index(1, col_type)));
        QVERIFY(combo);
        combo->setCurrentIndex(-1);
        commit(combo);
        QVERIFY(model->validated.isEmpty());
        QCOMPARE(model->row_at(1)->type, 1);
        QCOMPARE(changed.count(), 0);
    }

    void spin_commits_typed_number_in_the_view()
    {
        auto* spin = qobject_cast<QSpinBox*>(open_editor(*view, model->index(0, col_number)));
        QVERIFY(spin);
        QCOMPARE(spin->maximum(), 999);
        spin->selectAll();
        // With a maximum of 999, the fourth digit is refused, so "5000" becomes 500. Number edits
        // go through no validation.
        QTest::keyClicks(spin, "5000"); // the range lets only three digits in
        commit(spin);
        QCOMPARE(model->row_at(0)->number, 500);
        QVERIFY(model->validated.isEmpty());
    }

    // Text typed but never confirmed (no keyboard tracking, no Return) still counts.
    void spin_delegates_interpret_unconfirmed_text()
    {
        // These editors come straight from the delegates, outside any view, parented to a local
        // widget and owned by QScopedPointer.
        const QStyleOptionViewItem option;
        QWidget parent;
        QScopedPointer<QWidget> int_editor(
            model->number_delegate.createEditor(&parent, option, model->index(0, col_number)));
        auto* spin = qobject_cast<QSpinBox*>(int_editor.data());
        QVERIFY(spin);
        // With keyboard tracking off, value() stays 0 while the text shows 123, so setModelData
        // has to read the text itself.
        spin->setKeyboardTracking(false);
        spin->selectAll();
        QTest::keyClicks(spin, "123");
        QCOMPARE(spin->value(), 0);
        model->number_delegate.setModelData(spin, model, model->index(0, col_number));
        QCOMPARE(model->row_at(0)->number, 123);

        QScopedPointer<QWidget> double_editor(
            model->tone_delegate.createEditor(&parent, option, model->index(0, col_tone)));
        auto* dspin = qobject_cast<QDoubleSpinBox*>(double_editor.data());
        QVERIFY(dspin);
        // The minimum of 67.0 also lets "71.9" be typed without being clamped.
        QCOMPARE(dspin->minimum(), 67.0);
        dspin->setKeyboardTracking(false);
        dspin->selectAll();
        QTest::keyClicks(dspin, "71.9");
        model->tone_delegate.setModelData(dspin, model, model->index(0, col_tone));
        QCOMPARE(model->row_at(0)->tone, 71.9);
        QVERIFY(model->validated.isEmpty());
    }

    void line_edit_text_is_checked_untrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        // The text column has a maximum length of 10, so "0123456789xyz" loses "xyz". The refused
        // "abc!" leaves row 0's stored text empty.
        QTest::newRow("accepted with spaces") << "ab  " << "ab  " << QStringList();
        QTest::newRow("cut at the set-up length") << "0123456789xyz" << "0123456789" << QStringList();
        QTest::newRow("refused stays as typed")
            << "abc!" << "" << QStringList({"Недопустимый текст"});
    }
    void line_edit_text_is_checked_untrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        MessageCapture capture;
        auto* edit = qobject_cast<QLineEdit*>(open_editor(*view, model->index(0, col_text)));
        QVERIFY(edit);
        QTest::keyClicks(edit, typed);
        // Taken before the commit: even a refused text must stay in the editor as typed, unlike
        // the name column, which reverts.
        const QString shown = edit->text();
        commit(edit);
        QCOMPARE(model->row_at(0)->text, stored);
        QCOMPARE(capture.texts(), messages);
        QCOMPARE(closed_text, shown);
    }

    void ip_cell_is_edited_with_an_ipctrl()
    {
        QWidget* editor = open_editor(*view, model->index(1, col_address));
        auto* ip = qobject_cast<IPCtrl*>(editor);
        QVERIFY(ip);
        QCOMPARE(ip->text(), QString("192.168.1.10"));
        // The view's focus lands in the first octet, so typing goes straight in.
        QVERIFY(ip->isAncestorOf(QApplication::focusWidget()));
        // Assumes the focused child is a QLineEdit. Selecting its text lets the typed address
        // replace the old first part.
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        type_into_focus("10.0.0.1");
        QCOMPARE(ip->text(), QString("10.0.0.1"));
        commit(ip);
        QCOMPARE(model->validated, QVariantList({"10.0.0.1"}));
        QCOMPARE(model->row_at(1)->address, QString("10.0.0.1"));
    }

    void refused_ip_leaves_the_editor_as_typed()
    {
        MessageCapture capture;
        auto* ip = qobject_cast<IPCtrl*>(open_editor(*view, model->index(1, col_address)));
        QVERIFY(ip);
        // Set directly, without typing. This address is refused, the editor still shows it on
        // close, and the model keeps the old address.
        ip->set_text("0.0.0.0");
        commit(ip);
        QCOMPARE(capture.texts(), QStringList({"Недопустимый адрес"}));
        QCOMPARE(closed_text, QString("0.0.0.0"));
        QCOMPARE(model->row_at(1)->address, QString("192.168.1.10"));
    }

    void address_of_other_kinds_uses_a_line_edit()
    {
        // Row 0 has type 0, so its address cell gets a plain QLineEdit and "12345" is stored
        // without any address checks.
        auto* edit = qobject_cast<QLineEdit*>(open_editor(*view, model->index(0, col_address)));
        QVERIFY(edit);
        QTest::keyClicks(edit, "12345");
        commit(edit);
        QCOMPARE(model->row_at(0)->address, QString("12345"));
    }

    void ip_delegate_without_model_makes_no_editor()
    {
        // A delegate with no model: createEditor returns null, and setModelData leaves the address
        // unchanged.
        QIPEditItem bare;
        QWidget parent;
        const QModelIndex cell = model->index(1, col_address);
        QCOMPARE(bare.createEditor(&parent, QStyleOptionViewItem(), cell), nullptr);
        IPCtrl ip;
        ip.set_text("10.1.1.1");
        bare.setModelData(&ip, model, cell);
        QCOMPARE(model->row_at(1)->address, QString("192.168.1.10"));
    }

    // An editor whose kind no longer fits the cell (the type changed meanwhile) is left alone.
    void ip_delegate_ignores_an_editor_of_the_wrong_kind()
    {
        QWidget parent;
        const QModelIndex cell = model->index(1, col_address);
        QScopedPointer<QWidget> editor(
            model->address_delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
        QVERIFY(qobject_cast<IPCtrl*>(editor.data()));
        // The type changes after the IPCtrl is created. Neither setEditorData nor setModelData
        // then touches the IPCtrl, and nothing is validated.
        model->row_at(1)->type = 0;
        model->address_delegate.setEditorData(editor.data(), cell);
        model->address_delegate.setModelData(editor.data(), model, cell);
        QCOMPARE(model->row_at(1)->address, QString("192.168.1.10"));
        QVERIFY(model->validated.isEmpty());
    }

    void loading_an_editor_sends_no_change_signal_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("shown");
        // One row per column, giving the value the editor should show for row 1 after
        // setEditorData.
        QTest::newRow("name") << int(col_name) << QVariant("B");
        QTest::newRow("combo") << int(col_type) << QVariant(1);
        QTest::newRow("spin") << int(col_number) << QVariant(77);
        QTest::newRow("double spin") << int(col_tone) << QVariant(88.5);
        QTest::newRow("line edit") << int(col_text) << QVariant("txt");
        QTest::newRow("ip") << int(col_address) << QVariant("192.168.1.10");
    }
    void loading_an_editor_sends_no_change_signal()
    {
        QFETCH(int, column);
        QFETCH(QVariant, shown);
        // Written straight into the row, bypassing setData, so no signals fire before the spies
        // are attached.
        model->row_at(1)->number = 77;
        model->row_at(1)->tone = 88.5;
        model->row_at(1)->text = "txt";
        const QModelIndex cell = model->index(1, column);
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
        QWidget parent;
        QScopedPointer<QWidget> editor(delegate->createEditor(&parent, QStyleOptionViewItem(), cell));
        QVERIFY(editor);
        // Every change signal of the editor itself.
        QList<QSignalSpy*> spies;
        const QMetaObject* mo = editor->metaObject();
        // methodCount includes inherited methods, so base-class signals whose names end in
        // "Changed" are spied as well.
        for (int m = 0; m < mo->methodCount(); ++m) {
            const QMetaMethod method = mo->method(m);
            if (method.methodType() == QMetaMethod::Signal && method.name().endsWith("Changed"))
                spies << new QSignalSpy(editor.data(), method);
        }
        // An editor with no change signal would make the zero check below pass without testing
        // anything.
        QVERIFY(!spies.isEmpty());
        delegate->setEditorData(editor.data(), cell);
        int emitted = 0;
        for (QSignalSpy* spy : spies)
            emitted += spy->count();
        // The spies are freed here, before the scoped editor they watch is destroyed.
        qDeleteAll(spies);

        QVariant value;
        // The editor's kind selects which accessor is read, so each column is compared with its
        // own kind of value.
        if (auto* e = qobject_cast<QLineEdit*>(editor.data()))
            value = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(editor.data()))
            value = c->currentIndex();
        else if (auto* s = qobject_cast<QSpinBox*>(editor.data()))
            value = s->value();
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(editor.data()))
            value = d->value();
        else if (auto* ip = qobject_cast<IPCtrl*>(editor.data()))
            value = ip->text();
        QCOMPARE(value, shown);
        // Loading the stored value into the editor must not emit any change signal.
        QCOMPARE(emitted, 0);
    }
};

// QTEST_MAIN builds the QApplication that the widget tests need.
QTEST_MAIN(ItemDelegatesTest)
#include "tst_item_delegates.moc"
