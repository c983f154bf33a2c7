// The text message editor in real widgets: showing the selected message, Apply without a check,
// the 500-character limit, following the table, emptying, a reset and a model that goes first.

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

#include "editor_driving.h"
#include "editor_form.h"
#include "editors/current_text_message.h"
#include "models/model_sections.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

namespace {

// Two messages at rows 0 and 1; the selection tests show and edit the second.
TextMessagesSection sample_section()
{
    TextMessagesSection s;
    s.count = 2;
    s.texts[0] = QStringLiteral("Прибыл на место");
    s.texts[1] = QStringLiteral("Нужна помощь");
    return s;
}

} // namespace

// Each test opens the form through open_editor_form with the sample section, receiving the window,
// box, model and editor, and closes it again in cleanup.
class CurrentTextMessageTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QGroupBox* box = nullptr;
    // Raw pointer: a_model_destroyed_first_leaves_a_quiet_editor deletes the model itself and sets
    // this to null, so close_editor_form receives null in that test.
    _TextMessagesModel* model = nullptr;
    QSharedPointer<_CurrentTextMessage> editor;

    QLineEdit* edit() const { return editor->lineEditMessage; }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init() { QVERIFY(open_editor_form(window, box, model, editor, sample_section())); }
    void cleanup()
    {
        VERIFY_NO_MODEL_COMPLAINTS();
        close_editor_form(window, model, editor);
    }

    void a_new_editor_starts_disabled()
    {
        // Built outside the helper and never bound, so it shows the editor straight from its
        // constructor, with the 500-character limit already set and no model behind it.
        QGroupBox fresh_box(window);
        _CurrentTextMessage fresh(window, &fresh_box);
        QVERIFY(!fresh.lineEditMessage->isEnabled());
        QVERIFY(!fresh.btnSetMessage->isEnabled());
        QCOMPARE(fresh.lineEditMessage->maxLength(), 500);
        // Without a model nothing is shown.
        fresh.selection_table_row(0);
        QCOMPARE(fresh_box.title(), QString());
    }

    void binding_prepares_an_empty_disabled_form()
    {
        QCOMPARE(editor->bindings.size(), 1);
        QCOMPARE(editor->bindings[0].widget, edit());
        QVERIFY(!editor->bindings[0].set_value && !editor->bindings[0].get_value);
        QCOMPARE(edit()->maxLength(), 500);
        QVERIFY(!edit()->isEnabled());
        QVERIFY(!editor->btnSetMessage->isEnabled());
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(box->title(), QString());
        for (const char* name : {"labelMessage", "lineEditMessage", "btnSetMessage"})
            QVERIFY2(box->findChild<QWidget*>(name), name);
        QCOMPARE(editor->labelMessage->text(), QString("Сообщение:"));
        QSharedPointer<_CurrentTextMessage> none;
        // Binding a null editor as the last step must leave the model able to close in cleanup
        // without a complaint.
        model->bind_editor_form(none);
    }

    void selecting_a_row_shows_its_text()
    {
        // Row 1 fills the edit and enables both the edit and its button; the title counts messages
        // from 1, so row 1 reads "№ 2".
        editor->selection_table_row(1);
        QCOMPARE(edit()->text(), QString("Нужна помощь"));
        QVERIFY(edit()->isEnabled());
        QVERIFY(editor->btnSetMessage->isEnabled());
        QCOMPARE(box->title(), QString("Текстовое сообщение № 2"));
    }

    void apply_stores_the_text_as_typed_without_a_check()
    {
        editor->selection_table_row(0);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        // The trailing spaces are kept, and below an empty text is stored as well; MessageCapture
        // proves that neither triggers a message box.
        type_into(edit(), "Нужна помощь  ");
        QTest::mouseClick(editor->btnSetMessage, Qt::LeftButton);
        QCOMPARE(model->row_at(0)->text, QString("Нужна помощь  "));
        type_into(edit(), "");
        QTest::mouseClick(editor->btnSetMessage, Qt::LeftButton);
        QCOMPARE(model->row_at(0)->text, QString());
        QVERIFY(capture.messages.isEmpty());
        // One dataChanged per click, the first on cell (0, 0) of the selected row.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0].at(0).value<QModelIndex>(), model->index(0, 0));
    }

    void a_message_is_at_most_500_characters()
    {
        editor->selection_table_row(1);
        // Filled with setText to exactly the limit; the X typed at the end is then refused by
        // maxLength, and Apply stores all 500 characters unchanged.
        const QString full(500, QChar(0x436));
        edit()->setText(full);
        QTest::keyClick(edit(), Qt::Key_End);
        QTest::keyClick(edit(), Qt::Key_X);
        QCOMPARE(edit()->text(), full);
        QTest::mouseClick(editor->btnSetMessage, Qt::LeftButton);
        QCOMPARE(model->row_at(1)->text, full);
    }

    void a_table_edit_is_shown_at_once()
    {
        editor->selection_table_row(1);
        // The draft is uncommitted; setData on the shown row 1 replaces it at once, while the
        // later change to row 0 leaves the edit untouched.
        type_into(edit(), "черновик");
        QVERIFY(model->setData(model->index(1, 0), "Из таблицы"));
        QCOMPARE(edit()->text(), QString("Из таблицы"));
        QVERIFY(model->setData(model->index(0, 0), "Другая строка"));
        QCOMPARE(edit()->text(), QString("Из таблицы"));
    }

    void selecting_none_shows_the_empty_text_disabled()
    {
        editor->selection_table_row(0);
        editor->selection_table_row(-1);
        QCOMPARE(edit()->text(), QString());
        QVERIFY(!edit()->isEnabled());
        QVERIFY(!editor->btnSetMessage->isEnabled());
        QCOMPARE(box->title(), QString());
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Called directly because the disabled button cannot be clicked; with no row selected it
        // must emit nothing.
        editor->on_btnSetMessage_clicked();
        QCOMPARE(changed.size(), 0);
    }

    void a_model_reset_empties_the_form()
    {
        editor->selection_table_row(1);
        // Loading an empty section resets the model, which drops the editor's current row and
        // empties and disables the form.
        load_configuration(*model, TextMessagesSection());
        QVERIFY(!editor->current_row());
        QCOMPARE(edit()->text(), QString());
        QVERIFY(!edit()->isEnabled());
        QCOMPARE(box->title(), QString());
    }

    void a_model_destroyed_first_leaves_a_quiet_editor()
    {
        editor->selection_table_row(1);
        // Deleted directly rather than through close_editor_form, so the editor has to notice and
        // forget the model on its own.
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        // The text shown before the deletion stays. Apply and a new selection have no model to
        // reach, so the edit keeps its text until clear_current_row disables it.
        QCOMPARE(edit()->text(), QString("Нужна помощь"));
        QTest::mouseClick(editor->btnSetMessage, Qt::LeftButton);
        editor->selection_table_row(0);
        QCOMPARE(edit()->text(), QString("Нужна помощь"));
        editor->clear_current_row();
        QVERIFY(!edit()->isEnabled());
    }

    void the_form_shows_everything()
    {
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        // The form must fit into 420 × 160 in an 8-point font; processEvents applies that layout
        // before clipped_widgets measures it.
        window->resize(420, 160);
        editor->selection_table_row(0);
        QApplication::processEvents();
        const QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        save_shot(window, "i11-text-message.png");
    }
};

QTEST_MAIN(CurrentTextMessageTest)
#include "tst_current_text_message.moc"
