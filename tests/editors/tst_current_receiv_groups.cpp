// The receive-group member editor in real widgets: the box shown only with a group, the member list
// and the address book, adding and removing with the mouse, the keyboard and the buttons (duplicates,
// a full group, nothing selected), switching groups, the same group again after the list was emptied or after the
// shown group was deleted, the contacts' upkeep reaching the list, a reset and models that go first.

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QtTest>

#include "editor_driving.h"
#include "editors/current_receiv_groups.h"
#include "models/model_lines.h"
#include "models/model_sections.h"
#include "models/upkeep_log.h"
#include "widgets/focus_keys.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"
#include "widgets/view_keys.h"

namespace {

// Ten contacts, "К1".."К10", every one a group contact except row 2.
ContactsSection sample_contacts()
{
    // Ten contacts; only row 2 has type 1. The address book therefore lists nine, headed 1, 2, 4,
    // …, 10.
    return contacts_of_types({0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
}

} // namespace

// The fixture lays out the group list and the member editor side by side. It links the contacts to
// both the group model and the editor, then loads the ten contacts and three groups: {0, 3}, {4}
// and an empty one.
class CurrentReceivGroupsTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    QGroupBox* groups_box = nullptr;
    QListView* group_list = nullptr;
    QGroupBox* box = nullptr;
    _ContactsModel* contacts = nullptr;
    _ReceivGroupsModel* groups = nullptr;
    QSharedPointer<_CurrentReceivGroups> editor;

    // Members are stored as contact rows counted from 0. Group 0 holds {0, 3}, which the list
    // shows as "1: К1" and "4: К4".
    QList<int> members(int group) const
    {
        QList<int> out;
        for (const quint8 m : groups->row_at(group)->members)
            out << m;
        return out;
    }

    // The address-book line of contact row r.
    int book_line(int contact_row) const
    {
        const _GroupContactsModel* book = editor->address_book();
        for (int i = 0; i < book->rowCount(); ++i)
            if (book->headerData(i, Qt::Vertical).toInt() == contact_row + 1)
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // As the receive-group page lays itself out: the group list in its box, the editor's box beside.
    void init()
    {
        window = new QWidget;
        // The section pages use the small font of the window.
        QFont small;
        small.setPointSize(8);
        window->setFont(small);
        auto* layout = new QHBoxLayout(window);
        groups_box = new QGroupBox(QStringLiteral("Группы контактов"), window);
        groups_box->setObjectName("groupBoxGroups");
        // Fixed widths and a minimum size give the clipping check a real layout.
        groups_box->setFixedWidth(120);
        auto* groups_layout = new QHBoxLayout(groups_box);
        group_list = new QListView(groups_box);
        group_list->setObjectName("listViewGroups");
        // The list page's keys.
        set_up_view_keys(group_list);
        groups_layout->addWidget(group_list);
        layout->addWidget(groups_box);
        box = new QGroupBox(QStringLiteral("Контакты в группе"), window);
        box->setObjectName("groupBoxEditor");
        box->setMinimumSize(550, 200);
        layout->addWidget(box);

        contacts = new _ContactsModel(window, window);
        groups = new _ReceivGroupsModel(window, window);
        ModelComplaints::attach(groups);
        groups->setup_table_view(group_list);
        editor = QSharedPointer<_CurrentReceivGroups>::create(window, box);
        // The editor's own member list and address book models are checked for complaints too, not
        // only the group model.
        ModelComplaints::attach(editor->member_list());
        ModelComplaints::attach(editor->address_book());
        groups->bind_editor_form(editor);
        // The main window's links.
        groups->set_contact_model(contacts);
        editor->set_group_contacts_model(contacts);
        load_configuration(*contacts, sample_contacts());
        // Contacts are loaded before the groups that refer to them.
        load_configuration(*groups, groups_of_members({{0, 3}, {4}, {}}));
        window->resize(900, 320);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        // The editor is released before the window is deleted.
        editor.reset();
        delete window;
        window = nullptr;
        contacts = nullptr;
        groups = nullptr;
        // A group deleted before another shows that one's number: the model tester's only remark.
        const QStringList others = complaints_beside_renumbering();
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
    }

    void binding_leaves_the_box_hidden_and_the_buttons_off()
    {
        // The box stays hidden and both buttons stay off until a group is selected.
        QVERIFY(box->isHidden());
        QCOMPARE(box->title(), QString("Контакты в группе"));
        QVERIFY(!editor->btnAddContact->isEnabled());
        QVERIFY(!editor->btnDelContact->isEnabled());
        QCOMPARE(editor->btnAddContact->text(), QString("<< Добавить"));
        QCOMPARE(editor->btnDelContact->text(), QString(">> Удалить"));
        QCOMPARE(editor->groupBoxAddressBook->title(), QString("Адресная книга"));
        QCOMPARE(editor->model(), groups);
        QCOMPARE(editor->group_contacts_model(), contacts);
        QCOMPARE(editor->row_index, -1);
        QVERIFY(!editor->current_row());
        QCOMPARE(editor->listViewGroupMembers->model(), editor->member_list());
        QCOMPARE(editor->listViewGroupMembers->maximumWidth(), 200);
        QCOMPARE(editor->listViewGroupMembers->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(editor->tableViewGroupContacts->model(), editor->address_book());
        QCOMPARE(editor->tableViewGroupContacts->selectionMode(), QAbstractItemView::SingleSelection);
        // The address book is a read-only picker: single selection, no editing, no context menu.
        QCOMPARE(editor->tableViewGroupContacts->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(editor->tableViewGroupContacts->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(editor->tableViewGroupContacts->columnWidth(0), 130);
        for (QWidget* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        // The address book lists the group contacts only, each with its own contact number.
        QStringList headers;
        for (int i = 0; i < editor->address_book()->rowCount(); ++i)
            headers << editor->address_book()->headerData(i, Qt::Vertical).toString();
        // Contact 3 (row 2) is missing because its type is not a group contact.
        QCOMPARE(headers, QStringList({"1", "2", "4", "5", "6", "7", "8", "9", "10"}));
        QSharedPointer<_CurrentReceivGroups> none;
        // Binding a null editor must be accepted without effect.
        groups->bind_editor_form(none);
    }

    void selecting_a_group_shows_its_members()
    {
        editor->selection_table_row(0);
        QVERIFY(box->isVisible());
        QCOMPARE(box->title(), QString("Контакты в группе"));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: К1", "4: К4"}));
        QVERIFY(editor->btnAddContact->isEnabled());
        QVERIFY(editor->btnDelContact->isEnabled());
        // An empty group allows Add but not Remove.
        editor->selection_table_row(2);
        QCOMPARE(lines_of(editor->member_list()), QStringList());
        QVERIFY(editor->btnAddContact->isEnabled());
        QVERIFY(!editor->btnDelContact->isEnabled());
        editor->selection_table_row(1);
        QCOMPARE(lines_of(editor->member_list()), QStringList({"5: К5"}));
        // Selecting no group hides the box and empties the member list.
        editor->selection_table_row(-1);
        QVERIFY(box->isHidden());
        QVERIFY(!editor->current_row());
        QCOMPARE(lines_of(editor->member_list()), QStringList());
    }

    void a_contact_picked_in_the_address_book_is_added()
    {
        editor->selection_table_row(0);
        MessageCapture capture;
        click_row(editor->tableViewGroupContacts, book_line(5));
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QVERIFY(capture.messages.isEmpty());
        QCOMPARE(members(0), QList<int>({0, 3, 5}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: К1", "4: К4", "6: К6"}));
        QCOMPARE(editor->current_row()->members, ReceivGroupMembers({0, 3, 5}));
        // The group's cell in column 0 now reports three members.
        QCOMPARE(groups->data(groups->index(0, 0)).toString(), QString("1 - [3]"));
    }

    // By keyboard alone: Tab into the address book with no contact chosen selects the row it
    // tints, Down moves the choice, and "<< Добавить" (Shift+Tab, Space) adds what is chosen. A
    // choice made stays when Tab comes back; the empty member list shows the focus Tab gives it.
    void a_contact_picked_by_keyboard_is_added()
    {
        editor->selection_table_row(2);
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        MessageCapture capture;
        QTableView* book = editor->tableViewGroupContacts;
        // A QVERIFY failing inside the helper returns only from the helper, so the test stops here
        // on its own.
        add_second_row_by_keyboard(editor->listViewGroupMembers, editor->btnAddContact, book);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(capture.messages.isEmpty(), qPrintable(capture.texts().join(" | ")));
        // The second book line is contact row 1, so the group gets {1}, shown as "2: К2".
        QCOMPARE(members(2), QList<int>({1}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"2: К2"}));

        QVERIFY(focus_keys::tab_to(book));
        QCOMPARE(book->selectionModel()->selectedRows().first().row(), 1);
        // Shift+Tab into the list chooses the row it tints, for ">> Удалить"; with a member, the
        // list shows its row's focus as it always did.
        QVERIFY(!editor->listViewGroupMembers->selectionModel()->hasSelection());
        // Shift+Tab into the one-member list selects that member, so Space on "Удалить" removes it
        // without a warning.
        QVERIFY(focus_keys::tab_to(editor->listViewGroupMembers, true));
        QCOMPARE(editor->listViewGroupMembers->selectionModel()->selectedRows().size(), 1);
        QVERIFY(focus_keys::shows_focus(editor->listViewGroupMembers));
        QVERIFY(focus_keys::tab_to(editor->btnDelContact));
        QTest::keyClick(editor->btnDelContact, Qt::Key_Space);
        QVERIFY2(capture.messages.isEmpty(), qPrintable(capture.texts().join(" | ")));
        QCOMPARE(members(2), QList<int>());
    }

    // Shift+Tab back into the address book (from the group list, where Tab from it goes on) or into
    // the member list (from "<< Добавить") with nothing chosen selects the row it tints, as Tab
    // does: the button then takes it, with no "Не выбран ни один контакт".
    void shift_tab_into_a_view_chooses_the_row_its_button_takes_data()
    {
        QTest::addColumn<int>("group_row");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("button_backwards");
        QTest::addColumn<QList<int>>("members_after");
        // Group 1 {4} gets contact 0 from the first book line, giving {4, 0}. The empty group 2
        // gets {0}. In group 0 {0, 3}, the member list's first row is removed, leaving {3}.
        QTest::newRow("address book") << 1 << "tableViewGroupContacts" << "listViewGroups" << "btnAddContact" << true
                                      << QList<int>{4, 0};
        QTest::newRow("address book, an empty group")
            << 2 << "tableViewGroupContacts" << "listViewGroups" << "btnAddContact" << true << QList<int>{0};
        QTest::newRow("member list") << 0 << "listViewGroupMembers" << "btnAddContact" << "btnDelContact" << false
                                     << QList<int>{3};
    }
    void shift_tab_into_a_view_chooses_the_row_its_button_takes()
    {
        QFETCH(int, group_row);
        QFETCH(QString, view);
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(bool, button_backwards);
        QFETCH(QList<int>, members_after);
        editor->selection_table_row(group_row);
        press_for_row_selected_by_shift_tab(window, view, from, button, button_backwards);
        // The helper's failures return only from it, so the member checks are skipped once it
        // fails.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(members(group_row), members_after);
        // The shown list must match the model's member count.
        QCOMPARE(editor->member_list()->rowCount(), members_after.size());
    }

    void a_contact_already_in_the_group_is_refused()
    {
        editor->selection_table_row(0);
        MessageCapture capture;
        // Contact 3 is already in group 0, so Add gives a warning parented to the window and
        // changes nothing.
        click_row(editor->tableViewGroupContacts, book_line(3));
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QCOMPARE(capture.titles(), QStringList({"Добавление контакта"}));
        QCOMPARE(capture.texts(), QStringList({"Контакт уже добавлен в группу"}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[0].parent, window);
        QCOMPARE(members(0), QList<int>({0, 3}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: К1", "4: К4"}));
    }

    void a_full_group_takes_no_more()
    {
        QList<int> types;
        for (int i = 0; i < 70; ++i)
            types << 0;
        // Seventy group contacts are loaded so that book_line(66) exists beyond a full group of 64
        // (rows 0..63).
        load_configuration(*contacts, contacts_of_types(types));
        QList<int> full;
        for (int i = 0; i < 64; ++i)
            full << i;
        load_configuration(*groups, groups_of_members({full}));
        editor->selection_table_row(0);
        QCOMPARE(editor->member_list()->rowCount(), 64);
        QVERIFY(!editor->btnAddContact->isEnabled());
        QVERIFY(editor->btnDelContact->isEnabled());
        // The disabled button, if still reached, shows the group model's refusal.
        MessageCapture capture;
        click_row(editor->tableViewGroupContacts, book_line(66));
        // The slot is called directly because the button is disabled. The refusal then comes from
        // the group model.
        editor->on_btnAddContact_clicked();
        QCOMPARE(capture.titles(), QStringList({"Ошибка"}));
        QCOMPARE(capture.texts(), QStringList({"Достигнуто максимальное количество контактов"}));
        QCOMPARE(members(0).size(), 64);
        // One removed, and there is room again.
        click_row(editor->listViewGroupMembers, 10);
        QTest::mouseClick(editor->btnDelContact, Qt::LeftButton);
        QCOMPARE(members(0).size(), 63);
        QVERIFY(!members(0).contains(10));
        QVERIFY(editor->btnAddContact->isEnabled());
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QCOMPARE(members(0).size(), 64);
        QCOMPARE(members(0).last(), 66);
        QCOMPARE(capture.messages.size(), 1);
        QVERIFY(!editor->btnAddContact->isEnabled());
    }

    void nothing_selected_is_said_so()
    {
        editor->selection_table_row(0);
        MessageCapture capture;
        // With nothing chosen, Add gives a warning and Remove an information message, both titled
        // for their action.
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QTest::mouseClick(editor->btnDelContact, Qt::LeftButton);
        QCOMPARE(capture.titles(), QStringList({"Добавление контакта", "Удаление контакта"}));
        QCOMPARE(capture.texts(), QStringList({"Не выбран ни один контакт", "Не выбран ни один контакт"}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[1].kind, MessageKind::Information);
        QCOMPARE(capture.messages[1].parent, window);
        QCOMPARE(members(0), QList<int>({0, 3}));
    }

    void the_selected_member_is_removed()
    {
        editor->selection_table_row(0);
        click_row(editor->listViewGroupMembers, 0);
        QTest::mouseClick(editor->btnDelContact, Qt::LeftButton);
        QCOMPARE(members(0), QList<int>({3}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"4: К4"}));
        // The refilled list has nothing selected.
        MessageCapture capture;
        // After a removal the refilled list has no selection, so a second click only reports it.
        QTest::mouseClick(editor->btnDelContact, Qt::LeftButton);
        QCOMPARE(capture.texts(), QStringList({"Не выбран ни один контакт"}));
        click_row(editor->listViewGroupMembers, 0);
        QTest::mouseClick(editor->btnDelContact, Qt::LeftButton);
        QCOMPARE(members(0), QList<int>());
        // With the last member gone, Remove turns off.
        QVERIFY(!editor->btnDelContact->isEnabled());
    }

    void switching_groups_with_the_mouse()
    {
        // The fixture does not wire the group list to the editor, so presses are connected here.
        // The connection uses the editor as context, so it ends when the editor is released.
        QObject::connect(group_list, &QAbstractItemView::pressed, editor.data(),
                         [this](const QModelIndex& index) { editor->selection_table_row(index.row()); });
        click_row(group_list, 1);
        QCOMPARE(lines_of(editor->member_list()), QStringList({"5: К5"}));
        click_row(group_list, 0);
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: К1", "4: К4"}));
        // The book choice of contact 9 survives the switch to group 1, so the second Add puts 9
        // into that group too.
        click_row(editor->tableViewGroupContacts, book_line(9));
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        click_row(group_list, 1);
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QCOMPARE(members(0), QList<int>({0, 3, 9}));
        QCOMPARE(members(1), QList<int>({4, 9}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"5: К5", "10: К10"}));
    }

    // The list was emptied while the group number stayed: selecting it again fills it again.
    void the_same_group_again_after_none_is_listed_again()
    {
        editor->selection_table_row(0);
        // Selecting no group empties the list but keeps the group number. Selecting the same group
        // again must still refill the list.
        editor->selection_table_row(-1);
        QCOMPARE(lines_of(editor->member_list()), QStringList());
        editor->selection_table_row(0);
        QVERIFY(box->isVisible());
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: К1", "4: К4"}));
        QVERIFY(editor->btnDelContact->isEnabled());
    }

    // The shown group is deleted and the next one takes its number.
    void the_group_that_takes_the_shown_number_is_listed()
    {
        editor->selection_table_row(0);
        // After row 0 is removed, the former group 1 takes number 0, and selecting 0 must show its
        // {4}, not the deleted members.
        QVERIFY(groups->remove_row(0));
        editor->selection_table_row(0);
        QCOMPARE(lines_of(editor->member_list()), QStringList({"5: К5"}));
        QCOMPARE(editor->current_row()->members, ReceivGroupMembers({4}));
        // Removing again leaves the former empty group at row 0.
        QVERIFY(groups->remove_row(0));
        editor->selection_table_row(0);
        QCOMPARE(lines_of(editor->member_list()), QStringList());
        QVERIFY(!editor->btnDelContact->isEnabled());
    }

    void the_contacts_upkeep_reaches_the_list()
    {
        editor->selection_table_row(0);
        // Removing contact row 1 renumbers the members from {0, 3} to {0, 2}: "К4" is now shown as
        // "3: К4".
        QVERIFY(contacts->remove_row(1));
        QCOMPARE(members(0), QList<int>({0, 2}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: К1", "3: К4"}));
        // A rename reaches both the member list and the address book.
        QVERIFY(contacts->setData(contacts->index(0, 0), "Штаб"));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: Штаб", "3: К4"}));
        QCOMPARE(editor->address_book()->index(0, 0).data().toString(), QString("Штаб"));
        // Setting the contact's type column to 1 makes it a non-group contact, so it leaves the
        // group and the book.
        QVERIFY(contacts->setData(contacts->index(2, 1), 1));
        QCOMPARE(members(0), QList<int>({0}));
        QCOMPARE(lines_of(editor->member_list()), QStringList({"1: Штаб"}));
        QCOMPARE(book_line(2), -1);
    }

    void a_configuration_load_hides_the_box()
    {
        editor->selection_table_row(0);
        // Loading groups hides the box and drops the shown group; the next selection shows the new
        // group's {1}.
        load_configuration(*groups, groups_of_members({{1}}));
        QVERIFY(box->isHidden());
        QVERIFY(!editor->current_row());
        QCOMPARE(lines_of(editor->member_list()), QStringList());
        editor->selection_table_row(0);
        QCOMPARE(lines_of(editor->member_list()), QStringList({"2: К2"}));
    }

    void models_that_go_first_leave_a_quiet_editor()
    {
        editor->selection_table_row(0);
        // With the contacts deleted, the book keeps its nine lines, but Add changes nothing and
        // raises no message. After the groups go as well, select, the buttons and reset must stay
        // silent.
        delete contacts;
        contacts = nullptr;
        QVERIFY(!editor->group_contacts_model());
        QCOMPARE(editor->address_book()->rowCount(), 9);
        MessageCapture capture;
        click_row(editor->tableViewGroupContacts, 4);
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QCOMPARE(members(0), QList<int>({0, 3}));
        delete groups;
        groups = nullptr;
        QVERIFY(!editor->model());
        editor->selection_table_row(1);
        QTest::mouseClick(editor->btnAddContact, Qt::LeftButton);
        QTest::mouseClick(editor->btnDelContact, Qt::LeftButton);
        editor->reset_state();
        QVERIFY(capture.messages.isEmpty());
    }

    void the_group_page_shows_everything()
    {
        editor->selection_table_row(0);
        // A selection in each of the three views makes the shot and the clipping check include
        // selected drawing.
        group_list->setCurrentIndex(groups->index(0, 0));
        editor->tableViewGroupContacts->selectRow(2);
        editor->listViewGroupMembers->setCurrentIndex(editor->member_list()->index(1, 0));
        QApplication::processEvents();
        const QStringList clipped = clipped_widgets(box);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        // The book's header must be at least two text lines tall.
        QVERIFY(editor->tableViewGroupContacts->horizontalHeader()->height() >=
                2 * editor->tableViewGroupContacts->fontMetrics().height());
        save_shot(window, "i12-receive-groups.png");
    }
};

QTEST_MAIN(CurrentReceivGroupsTest)
#include "tst_current_receiv_groups.moc"
