// The one-touch action editor in real widgets: the three combo boxes the model binds, showing an
// action with refilled subscriber and message lists, picking a type and a subscriber with the
// mouse and storing them with Apply, the message a voice call loses, table edits and list changes
// while an action is shown, emptying, a reset and a model that goes first.

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include "editor_driving.h"
#include "editors/current_fast_click_action.h"
#include "models/contacts_model.h"
#include "models/extendet_contacts_model.h"
#include "models/model_sections.h"
#include "models/text_messages_model.h"
#include "models/upkeep_log.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

namespace {

// Each extended contact gets type 0 and the address "55" followed by its index.
ExtendetContactsSection named_extendet_contacts(const QStringList& names)
{
    ExtendetContactsSection s;
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i)
        s.records[size_t(i)] = {names[i], 0, QStringLiteral("55%1").arg(i)};
    return s;
}

// 0 voice call to B; 1 text message 3 to the extended contact X; 2 emergency call to nobody.
FastClickActionSection sample_actions()
{
    // Stored message 2 is shown at combo index 3 and 255 as "Откл." at index 0, because the
    // message list starts with "Откл.".
    FastClickActionSection s;
    s.count = 3;
    s.records[0] = {0, 0, 1, 255, 0};
    s.records[1] = {2, 1, 0, 2, 0};
    s.records[2] = {1, 0, 255, 255, 0};
    return s;
}

} // namespace

class CurrentFastClickActionTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QGroupBox* box = nullptr;
    _ContactsModel* contacts = nullptr;
    _ExtendetContactsModel* extendet = nullptr;
    _TextMessagesModel* messages = nullptr;
    _FastClickActionModel* model = nullptr;
    QSharedPointer<_CurrentFastClickAction> editor;

    // The combos in binding order: type, subscriber, message.
    QList<QComboBox*> combos() const
    {
        return {editor->comboFastClickActionType, editor->comboFastClickActionContact,
                editor->comboFastClickActionMessage};
    }

private slots:
    // QVector<int> is registered for dataChanged roles, and the complaint handler is installed for
    // the whole run.
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // As the window builds it: the page binds the editor while every list is empty, then the
    // models are linked, then a configuration is loaded.
    void init()
    {
        window = new QWidget;
        // The section pages use the small font of the window.
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        box = new QGroupBox(window);
        box->setObjectName("groupBoxEditor");
        box->setMaximumWidth(300);
        auto* layout = new QHBoxLayout(window);
        layout->addWidget(box);
        contacts = new _ContactsModel(window, window);
        extendet = new _ExtendetContactsModel(window, window);
        messages = new _TextMessagesModel(window, window);
        model = new _FastClickActionModel(window, window);
        ModelComplaints::attach(model);
        // The editor is bound while the other models are not yet linked, so the two list combos
        // hold only "Откл." until a row is shown.
        editor = QSharedPointer<_CurrentFastClickAction>::create(window, box);
        model->bind_editor_form(editor);
        model->set_contact_model(contacts);
        model->set_extendet_contact_model(extendet);
        model->set_text_messages_model(messages);
        load_configuration(*contacts, group_contacts_named({"A", "B"}));
        load_configuration(*extendet, named_extendet_contacts({"X"}));
        // Three default messages are enough for the message list to read "1", "2", "3".
        TextMessagesSection texts;
        texts.count = 3;
        load_configuration(*messages, texts);
        load_configuration(*model, sample_actions());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // The editor's reference is dropped before the window and its children are deleted, and the
    // raw pointers are cleared. Complaints are checked last, so any raised during teardown are
    // caught too.
    void cleanup()
    {
        editor.reset();
        delete window;
        window = nullptr;
        model = nullptr;
        contacts = nullptr;
        extendet = nullptr;
        messages = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    // The type combo has a fixed list (refill 0), while the subscriber and message combos are
    // refilled per row (refill 1). The last step binds a null editor, and the test asks only that
    // the call returns.
    void binding_fills_the_combos_and_leaves_them_off()
    {
        QCOMPARE(editor->bindings.size(), 3);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(editor->bindings[c].widget, combos()[c]);
        QCOMPARE(int(editor->bindings[0].refill_items), 0);
        QCOMPARE(int(editor->bindings[1].refill_items), 1);
        QCOMPARE(int(editor->bindings[2].refill_items), 1);
        QCOMPARE(items_of(editor->comboFastClickActionType),
                 QStringList({"Голосовой вызов", "Экстренный голосовой вызов", "Передача текстового сообщения"}));
        // Bound before any link: the lists held "Откл." alone.
        QCOMPARE(items_of(editor->comboFastClickActionContact), QStringList({"Откл."}));
        QCOMPARE(items_of(editor->comboFastClickActionMessage), QStringList({"Откл."}));
        for (QComboBox* combo : combos()) {
            QVERIFY(!combo->isEnabled());
            QCOMPARE(combo->currentIndex(), 0);
        }
        QVERIFY(!editor->btnSetFastClick->isEnabled());
        QCOMPARE(editor->btnSetFastClick->text(), QString("Применить"));
        QCOMPARE(box->title(), QString());
        for (const char* name : {"labelFastClickActionType", "labelFastClickActionContact",
                                 "labelFastClickActionMessage", "comboFastClickActionType",
                                 "comboFastClickActionContact", "comboFastClickActionMessage", "btnSetFastClick"})
            QVERIFY2(box->findChild<QWidget*>(name), name);
        QCOMPARE(box->findChild<QLabel*>("labelFastClickActionContact")->text(), QString("Вызываемый абонент:"));
        QCOMPARE(box->findChild<QLabel*>("labelFastClickActionMessage")->text(), QString("Текстовое сообщение:"));
        QSharedPointer<_CurrentFastClickAction> none;
        model->bind_editor_form(none);
    }

    // Showing a row refills the lists from the linked models: "АК:" entries for contacts come
    // before "ТК:" entries for extended contacts. A voice call action gets its message combo
    // disabled and set to "Откл.".
    void a_shown_action_gets_the_current_lists()
    {
        editor->selection_table_row(1);
        QCOMPARE(box->title(), QString("Действие № 2"));
        QCOMPARE(editor->comboFastClickActionType->currentIndex(), 2);
        QCOMPARE(items_of(editor->comboFastClickActionContact), QStringList({"Откл.", "АК:A", "АК:B", "ТК:X"}));
        QCOMPARE(editor->comboFastClickActionContact->currentText(), QString("ТК:X"));
        QCOMPARE(items_of(editor->comboFastClickActionMessage), QStringList({"Откл.", "1", "2", "3"}));
        QCOMPARE(editor->comboFastClickActionMessage->currentIndex(), 3);
        for (QComboBox* combo : combos())
            QVERIFY(combo->isEnabled());
        QVERIFY(editor->btnSetFastClick->isEnabled());
        editor->selection_table_row(0);
        QCOMPARE(box->title(), QString("Действие № 1"));
        QCOMPARE(editor->comboFastClickActionContact->currentText(), QString("АК:B"));
        QVERIFY(!editor->comboFastClickActionMessage->isEnabled());
        QCOMPARE(editor->comboFastClickActionMessage->currentIndex(), 0);
    }

    // Choosing text message type enables the message combo. Apply logs three changes, one for each
    // column of row 0. Message combo index 1 is stored as 0, and the editor stays on the row with
    // its choices shown.
    void a_type_and_a_subscriber_picked_are_stored_by_apply()
    {
        editor->selection_table_row(0);
        QVERIFY(choose_item(editor->comboFastClickActionType, 2));
        QVERIFY(editor->comboFastClickActionMessage->isEnabled());
        QVERIFY(choose_item(editor->comboFastClickActionContact, 3));
        QVERIFY(choose_item(editor->comboFastClickActionMessage, 1));
        QCOMPARE(int(model->row_at(0)->type), 0);
        UpkeepLog log(model);
        QTest::mouseClick(editor->btnSetFastClick, Qt::LeftButton);
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0", "changed 0,1-0,1", "changed 0,2-0,2"}));
        const auto row = model->row_at(0);
        QCOMPARE(int(row->type), 2);
        QCOMPARE(row->subscriber, quint16(0x0001)); // extended contact 0
        QCOMPARE(int(row->message), 0);
        QCOMPARE(editor->comboFastClickActionContact->currentText(), QString("ТК:X"));
        QVERIFY(editor->btnSetFastClick->isEnabled());
    }

    // The subscriber picked first survives the type picked after it.
    void a_subscriber_picked_before_the_type_is_kept()
    {
        // The type change must keep the subscriber already picked. Apply then stores contact A and
        // 255 for the message, since a voice call carries no message.
        editor->selection_table_row(1);
        QVERIFY(choose_item(editor->comboFastClickActionContact, 1));
        QVERIFY(choose_item(editor->comboFastClickActionType, 0));
        QCOMPARE(editor->comboFastClickActionContact->currentIndex(), 1);
        QTest::mouseClick(editor->btnSetFastClick, Qt::LeftButton);
        const auto row = model->row_at(1);
        QCOMPARE(int(row->type), 0);
        QCOMPARE(row->subscriber, quint16(0x0000)); // contact A
        QCOMPARE(int(row->message), 255);
    }

    // Emergency call clears and disables the message. Returning to a text message enables it again
    // at "Откл.". Re-picking type 2 keeps message index 2, which Apply stores as 1.
    void a_voice_call_clears_and_disables_the_message()
    {
        editor->selection_table_row(1);
        QVERIFY(choose_item(editor->comboFastClickActionType, 1));
        QCOMPARE(editor->comboFastClickActionMessage->currentIndex(), 0);
        QVERIFY(!editor->comboFastClickActionMessage->isEnabled());
        QVERIFY(editor->comboFastClickActionContact->isEnabled());
        QVERIFY(choose_item(editor->comboFastClickActionType, 2));
        QVERIFY(editor->comboFastClickActionMessage->isEnabled());
        QCOMPARE(editor->comboFastClickActionMessage->currentIndex(), 0);
        // The model is not touched before Apply.
        QCOMPARE(int(model->row_at(1)->message), 2);
        // Picking the type already chosen changes nothing.
        QVERIFY(choose_item(editor->comboFastClickActionMessage, 2));
        QVERIFY(choose_item(editor->comboFastClickActionType, 2));
        QCOMPARE(editor->comboFastClickActionMessage->currentIndex(), 2);
        QTest::mouseClick(editor->btnSetFastClick, Qt::LeftButton);
        QCOMPARE(int(model->row_at(1)->message), 1);
    }

    // The type changed in the table while the action is shown: the message the model cleared is
    // cleared in the editor too, so Apply does not bring it back.
    void a_type_changed_in_the_table_clears_the_shown_message()
    {
        // The view gets the model's delegates, and type 0 is committed through the delegate of
        // column 0 just as a table edit would be. The editor follows with type 0 and a cleared,
        // disabled message, while keeping the subscriber index 2 the user picked, which Apply
        // stores.
        QTableView view(window);
        model->setup_table_view(&view);
        editor->selection_table_row(1);
        QVERIFY(choose_item(editor->comboFastClickActionContact, 2));
        auto* delegate = view.itemDelegateForColumn(0);
        const QModelIndex cell = model->index(1, 0);
        QScopedPointer<QWidget> combo(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), cell));
        qobject_cast<QComboBox*>(combo.data())->setCurrentIndex(0);
        delegate->setModelData(combo.data(), model, cell);
        QCOMPARE(editor->comboFastClickActionType->currentIndex(), 0);
        QCOMPARE(editor->comboFastClickActionMessage->currentIndex(), 0);
        QVERIFY(!editor->comboFastClickActionMessage->isEnabled());
        // The subscriber the user picked in the editor is still there.
        QCOMPARE(editor->comboFastClickActionContact->currentIndex(), 2);
        QTest::mouseClick(editor->btnSetFastClick, Qt::LeftButton);
        QCOMPARE(int(model->row_at(1)->message), 255);
        QCOMPARE(int(model->row_at(1)->type), 0);
        QCOMPARE(model->row_at(1)->subscriber, quint16(0x0100));
        // A subscriber set in the table replaces the editor's.
        QVERIFY(model->setData(model->index(1, 1), 3));
        QCOMPARE(editor->comboFastClickActionContact->currentText(), QString("ТК:X"));
    }

    // Adding contact C while an action is shown inserts "АК:C" before "ТК:X" and keeps "ТК:X"
    // selected. After contact A and the first message are removed, action 0 still shows B, and the
    // message list shrinks to two. Removing X makes the model rewrite action 1's subscriber and
    // the combo show "Откл.".
    void the_lists_follow_the_contacts_while_an_action_is_shown()
    {
        editor->selection_table_row(1);
        QVERIFY(contacts->add_row());
        QVERIFY(contacts->setData(contacts->index(2, 0), "C"));
        QCOMPARE(items_of(editor->comboFastClickActionContact),
                 QStringList({"Откл.", "АК:A", "АК:B", "АК:C", "ТК:X"}));
        QCOMPARE(editor->comboFastClickActionContact->currentText(), QString("ТК:X"));
        QVERIFY(contacts->remove_row(0));
        QVERIFY(messages->remove_row(0));
        editor->selection_table_row(0);
        QCOMPARE(items_of(editor->comboFastClickActionContact), QStringList({"Откл.", "АК:B", "АК:C", "ТК:X"}));
        QCOMPARE(editor->comboFastClickActionContact->currentText(), QString("АК:B"));
        QCOMPARE(items_of(editor->comboFastClickActionMessage), QStringList({"Откл.", "1", "2"}));
        QVERIFY(extendet->remove_row(0));
        editor->selection_table_row(1);
        QCOMPARE(editor->comboFastClickActionContact->currentIndex(), 0);
        QCOMPARE(model->row_at(1)->subscriber, quint16(0xFF01));
    }

    // With no row, the combos are reset to index 0 and disabled. Calling the Apply and type slots
    // directly must not change the model, so UpkeepLog records nothing.
    void selecting_none_shows_the_prototype_disabled()
    {
        editor->selection_table_row(1);
        editor->selection_table_row(-1);
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        for (QComboBox* combo : combos()) {
            QVERIFY(!combo->isEnabled());
            QCOMPARE(combo->currentIndex(), 0);
        }
        QVERIFY(!editor->btnSetFastClick->isEnabled());
        UpkeepLog log(model);
        editor->on_btnSetFastClick_clicked();
        editor->on_comboFastClickActionType_activated(0);
        QCOMPARE(log.take(), QStringList());
    }

    // A configuration load empties the form, and the next selection shows the reloaded row 2.
    void a_configuration_load_empties_the_form()
    {
        editor->selection_table_row(1);
        load_configuration(*model, sample_actions());
        QVERIFY(!editor->current_row());
        QCOMPARE(box->title(), QString());
        QVERIFY(!editor->comboFastClickActionType->isEnabled());
        editor->selection_table_row(2);
        QCOMPARE(editor->comboFastClickActionType->currentIndex(), 1);
    }

    // After the model is deleted, the combos keep row 1's values even when row 0 is selected, and
    // Apply and type changes do nothing. reset_state still disables the form.
    void a_model_destroyed_first_leaves_a_quiet_editor()
    {
        editor->selection_table_row(1);
        delete model;
        model = nullptr;
        QVERIFY(!editor->model());
        QCOMPARE(editor->comboFastClickActionType->currentIndex(), 2);
        editor->selection_table_row(0);
        QCOMPARE(editor->comboFastClickActionType->currentIndex(), 2);
        QTest::mouseClick(editor->btnSetFastClick, Qt::LeftButton);
        editor->on_comboFastClickActionType_activated(0);
        editor->reset_state();
        QVERIFY(!editor->comboFastClickActionType->isEnabled());
    }

    // Adds a stretching table view and a 960-pixel-wide window. No widget in the editor box may be
    // clipped while action 2 is shown and selected, and a screenshot is saved.
    void the_page_shows_everything()
    {
        auto* view = new QTableView(window);
        view->setObjectName("tableViewFastClick");
        window->layout()->addWidget(view);
        static_cast<QHBoxLayout*>(window->layout())->setStretch(1, 1);
        model->setup_table_view(view);
        window->resize(960, 300);
        editor->selection_table_row(1);
        view->selectRow(1);
        QApplication::processEvents();
        const QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        save_shot(window, "i12-fast-click.png");
    }
};

QTEST_MAIN(CurrentFastClickActionTest)
#include "tst_current_fast_click_action.moc"
