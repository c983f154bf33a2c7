// The contact editor in real widgets: the form the model binds, showing the selected contact,
// Apply with the name check, following the table, emptying, a reset and a model that goes first.

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "editor_driving.h"
#include "editor_form.h"
#include "editors/current_contact.h"
#include "models/contacts_fixture.h"
#include "models/model_sections.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

using ct_fixture::sample_section;

// Each test gets a fresh window, group box, model and editor from init, filled with the sample
// section, and cleanup tears them down again, so no test sees another's edits.
class CurrentContactTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QGroupBox* box = nullptr;
    _ContactsModel* model = nullptr;
    // Held as a shared pointer because the model's bind_editor_form takes the editor in that form.
    QSharedPointer<_CurrentContact> editor;

    // These are the three input widgets the bindings cover; the Apply button is left out because
    // the tests check it on its own.
    QList<QWidget*> bound() const
    {
        return {editor->lineEditContactName, editor->comboContactType, editor->spinBoxContactDmrId};
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can only record the roles argument of dataChanged once QVector<int> is a
        // registered metatype.
        qRegisterMetaType<QVector<int>>();
        // Complaint capture stays active from before the first test until cleanupTestCase, so
        // every test's model traffic is watched.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // QVERIFY inside init fails the current test if the form cannot be built.
    void init() { QVERIFY(open_editor_form(window, box, model, editor, sample_section())); }
    void cleanup()
    {
        // Complaints are checked before closing, so only what the test body raised counts against
        // it.
        VERIFY_NO_MODEL_COMPLAINTS();
        close_editor_form(window, model, editor);
    }

    void binding_prepares_an_empty_disabled_form()
    {
        // The bindings are in column order (name, type, DMR ID), which is the order the Apply test
        // expects for columns 0 to 2.
        QCOMPARE(editor->bindings.size(), 3);
        QCOMPARE(editor->bindings[0].widget, editor->lineEditContactName);
        QCOMPARE(editor->bindings[1].widget, editor->comboContactType);
        QCOMPARE(editor->bindings[2].widget, editor->spinBoxContactDmrId);
        QCOMPARE(editor->model(), model);
        QCOMPARE(editor->lineEditContactName->maxLength(), 16);
        QCOMPARE(items_of(editor->comboContactType), QStringList({"Групповой", "Индивидуальный", "Широковещательный"}));
        QCOMPARE(editor->spinBoxContactDmrId->minimum(), 0);
        QCOMPARE(editor->spinBoxContactDmrId->maximum(), 16777215);
        for (QWidget* w : bound())
            QVERIFY(!w->isEnabled());
        QVERIFY(!editor->btnSetValuesContact->isEnabled());
        QCOMPARE(editor->btnSetValuesContact->text(), QString("Применить"));
        QCOMPARE(box->title(), QString());
        // A row index of -1 means nothing is selected, and current_row then yields null.
        QCOMPARE(editor->row_index, -1);
        QVERIFY(!editor->current_row());
        // Every widget is found by its name.
        for (const char* name : {"lineEditContactName", "comboContactType", "spinBoxContactDmrId",
                                 "btnSetValuesContact", "labelContactName", "labelContactType",
                                 "labelContactDmrId"})
            QVERIFY2(box->findChild<QWidget*>(name), name);
        // Every child widget, labels included, must carry an object name; a failure reports the
        // widget's class.
        for (QWidget* w : box->findChildren<QWidget*>())
            QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        // A missing editor is ignored.
        QSharedPointer<_CurrentContact> none;
        // A null editor is passed on purpose, and the test only requires that this neither crashes
        // nor raises a complaint.
        model->bind_editor_form(none);
    }

    void selecting_a_row_shows_it_enabled_with_its_title()
    {
        // Row 1 is titled "Контакт № 2": the title counts from 1 while rows count from 0.
        editor->selection_table_row(1);
        QCOMPARE(editor->lineEditContactName->text(), QString("Иванов"));
        QCOMPARE(editor->comboContactType->currentIndex(), 1);
        QCOMPARE(editor->spinBoxContactDmrId->value(), 2002);
        QCOMPARE(box->title(), QString("Контакт № 2"));
        for (QWidget* w : bound())
            QVERIFY(w->isEnabled());
        QVERIFY(editor->btnSetValuesContact->isEnabled());
        editor->selection_table_row(0);
        QCOMPARE(box->title(), QString("Контакт № 1"));
        QCOMPARE(editor->lineEditContactName->text(), QString("Диспетчер"));
    }

    void apply_stores_what_the_user_changed()
    {
        editor->selection_table_row(0);
        // The typed values live only in the widgets until Apply is clicked.
        type_into(editor->lineEditContactName, "Дежурный");
        QVERIFY(choose_item(editor->comboContactType, 2));
        type_into(editor->spinBoxContactDmrId, "123456");
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesContact, Qt::LeftButton);
        QVERIFY(capture.messages.isEmpty());
        const auto row = model->row_at(0);
        QCOMPARE(row->name, QString("Дежурный"));
        QCOMPARE(row->type, quint8(2));
        QCOMPARE(row->dmr_id, 123456u);
        // Apply emits one dataChanged per bound column, for index (0,0), then (0,1), then (0,2).
        QCOMPARE(changed.size(), 3);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(changed[c].at(0).value<QModelIndex>(), model->index(0, c));
        // The form shows what was stored, still enabled.
        QCOMPARE(editor->lineEditContactName->text(), QString("Дежурный"));
        QVERIFY(editor->btnSetValuesContact->isEnabled());
    }

    void the_name_check_sees_the_trimmed_name_and_stores_it_as_typed()
    {
        editor->selection_table_row(2);
        MessageCapture capture;
        // "Иванов" with a trailing blank is another contact's name once trimmed.
        type_into(editor->lineEditContactName, "Иванов ");
        QTest::mouseClick(editor->btnSetValuesContact, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Название контакта уже существует"}));
        QCOMPARE(model->row_at(2)->name, QString("Все"));
        // This name trims to row 2's own name, so it passes the check and is stored with its
        // trailing blanks. The message count stays at 1.
        type_into(editor->lineEditContactName, "Все  ");
        QTest::mouseClick(editor->btnSetValuesContact, Qt::LeftButton);
        QCOMPARE(capture.messages.size(), 1);
        QCOMPARE(model->row_at(2)->name, QString("Все  "));
    }

    void a_refused_name_stores_nothing_and_keeps_the_form()
    {
        editor->selection_table_row(1);
        type_into(editor->lineEditContactName, "Откл.");
        type_into(editor->spinBoxContactDmrId, "77");
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        QTest::mouseClick(editor->btnSetValuesContact, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Название \"Откл.\" недопустимо."}));
        // The refusal message is parented to the window that holds the form.
        QCOMPARE(capture.messages[0].parent, window);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model->row_at(1)->dmr_id, 2002u);
        QCOMPARE(editor->lineEditContactName->text(), QString("Откл."));
        QCOMPARE(editor->spinBoxContactDmrId->value(), 77);
        // The form keeps the user's input after a refusal, while the row still holds the stored
        // 2002.
        QCOMPARE(editor->current_row()->dmr_id, 2002u);
    }

    void a_table_edit_replaces_only_its_column()
    {
        // The view is created to exercise the path where rows are edited from the table rather
        // than through the form.
        QTableView view(window);
        model->setup_table_view(&view);
        editor->selection_table_row(1);
        type_into(editor->lineEditContactName, "Не сохранено");
        // The DMR ID changed in the table while the row is shown.
        QVERIFY(model->setData(model->index(1, 2), 555));
        QCOMPARE(editor->spinBoxContactDmrId->value(), 555);
        QCOMPARE(editor->lineEditContactName->text(), QString("Не сохранено"));
        // This edit is on row 0, so the form showing row 1 keeps type index 1.
        QVERIFY(model->setData(model->index(0, 1), 2));
        QCOMPARE(editor->comboContactType->currentIndex(), 1);
        // Apply keeps the table's value for the column the user did not touch.
        QTest::mouseClick(editor->btnSetValuesContact, Qt::LeftButton);
        // The spin box already shows 555, so Apply writes the table's value back together with the
        // typed name.
        QCOMPARE(model->row_at(1)->dmr_id, 555u);
        QCOMPARE(model->row_at(1)->name, QString("Не сохранено"));
    }

    void selecting_none_shows_the_prototype_disabled()
    {
        editor->selection_table_row(2);
        // Deselecting puts the default values in the form: an empty name, type index 0 and DMR ID
        // 0.
        editor->selection_table_row(-1);
        QCOMPARE(editor->row_index, -1);
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->lineEditContactName->text(), QString());
        QCOMPARE(editor->comboContactType->currentIndex(), 0);
        QCOMPARE(editor->spinBoxContactDmrId->value(), 0);
        for (QWidget* w : bound())
            QVERIFY(!w->isEnabled());
        QVERIFY(!editor->btnSetValuesContact->isEnabled());
        QCOMPARE(box->title(), QString());
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Calling the slot directly gets round the disabled button; with no row selected, nothing
        // is written.
        editor->on_btnSetValuesContact_clicked();
        QCOMPARE(changed.size(), 0);
    }

    void a_model_reset_empties_the_form()
    {
        editor->selection_table_row(1);
        ContactsSection other;
        other.count = 1;
        other.records[0] = {QStringLiteral("Новый"), 1, 5, 0};
        // Loading a new section replaces all rows, so the editor drops its row and empties the
        // form.
        load_configuration(*model, other);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        QCOMPARE(editor->lineEditContactName->text(), QString());
        QVERIFY(!editor->lineEditContactName->isEnabled());
        // After the reset, selecting a row again reads from the newly loaded data.
        editor->selection_table_row(0);
        QCOMPARE(editor->lineEditContactName->text(), QString("Новый"));
    }

    void a_model_destroyed_first_leaves_a_quiet_editor()
    {
        editor->selection_table_row(1);
        // The model is deleted while the editor is still alive, and editor->model() becomes null.
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        QCOMPARE(editor->lineEditContactName->text(), QString("Иванов"));
        // Without a model, selecting a row leaves the previous text in place. The following click,
        // deselection and reset must all pass without a crash.
        editor->selection_table_row(0);
        QCOMPARE(editor->lineEditContactName->text(), QString("Иванов"));
        QTest::mouseClick(editor->btnSetValuesContact, Qt::LeftButton);
        editor->selection_table_row(-1);
        editor->reset_state();
        QVERIFY(!editor->lineEditContactName->isEnabled());
    }

    void the_table_beside_its_editor_shows_everything()
    {
        // The section pages use the small font of the window.
        QFont small;
        // A point size of 8 matches the small font the section pages use.
        small.setPointSize(8);
        window->setFont(small);
        auto* view = new QTableView(window);
        view->setObjectName("tableViewContacts");
        window->layout()->addWidget(view);
        // Stretch index 1 is the table, added after the box, so the table takes the spare width.
        static_cast<QHBoxLayout*>(window->layout())->setStretch(1, 1);
        model->setup_table_view(view);
        box->setMinimumWidth(260);
        window->resize(960, 360);
        editor->selection_table_row(1);
        view->selectRow(1);
        // Pending events are processed so the layout and sizes settle before anything is measured.
        QApplication::processEvents();
        // clipped_widgets lists any widget in the box drawn smaller than it needs; the list is
        // printed if the check fails.
        const QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        // The header must be at least two text lines tall, so long column titles wrap instead of
        // being cut.
        QVERIFY(view->horizontalHeader()->height() >= 2 * view->fontMetrics().height());
        // A screenshot of the laid-out window is saved.
        save_shot(window, "i11-contacts.png");
    }
};

// The moc include below is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CurrentContactTest)
#include "tst_current_contact.moc"
