// The member list of one receive group: its "5: Base" lines in member order, showing another group,
// the refresh after the group changed, names that follow the contacts, and adding and removing
// through the groups model with its checks, all against real contacts and groups models.

#include <QListView>
#include <QSignalSpy>
#include <QtTest>

#include "models/contacts_model.h"
#include "models/list_receiv_groups_model.h"
#include "models/model_lines.h"
#include "models/model_sections.h"
#include "models/receiv_groups_model.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"

namespace {

// Rows 1 and 4 are named Cars and Base; row 3 has no name.
ContactsSection sample_contacts()
{
    // All six contacts have type 0. The rows not renamed keep names like "К1", which is why group
    // 1's member 0 shows as "1: К1".
    ContactsSection s = contacts_of_types({0, 0, 0, 0, 0, 0});
    s.records[1].name = QStringLiteral("Cars");
    s.records[3].name = QString();
    s.records[4].name = QStringLiteral("Base");
    return s;
}

ReceivGroupsSection sample_groups()
{
    ReceivGroupsSection s;
    // Group 0 has members 4, 1 and 12, group 1 has member 0, and group 2 has none. A line shows
    // the contact row plus one, then its name, so member 4 gives "5: Base".
    s.count = 3;
    s.records[0].member_count = 3;
    s.records[0].members = {4, 1, 12}; // contact 12 does not exist
    s.records[1].member_count = 1;
    s.records[1].members = {0};
    return s;
}

_ListReceivGroupsModel* list(MyBaseAbstractModel* m)
{
    return static_cast<_ListReceivGroupsModel*>(m);
}

// The list owns the two models it shows, so the battery's model takes them along.
BatteryFixture list_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::derived_list;
    f.default_flags = read_only_item_flags;
    f.headers = QStringList{"1"};
    f.make = [](QWidget* owner) {
        auto* m = new _ListReceivGroupsModel(owner);
        // The contacts and groups are created with the list as their second argument, so findChild
        // on the list finds them in load_sample.
        auto* contacts = new _ContactsModel(owner, m);
        auto* groups = new _ReceivGroupsModel(owner, m);
        // The last argument is the value name_column() returns, as the first test checks.
        m->set_models(groups, contacts, 0);
        return m;
    };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*m->findChild<_ContactsModel*>(), sample_contacts());
        load_configuration(*m->findChild<_ReceivGroupsModel*>(), sample_groups());
        // The group is selected after loading, because a reset of the groups clears the selection,
        // as a_reset_of_the_groups_empties_the_list shows.
        list(m)->select_group(0);
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        const QStringList lines = lines_of(*m);
        return lines == QStringList({"5: Base", "2: Cars"}) ? QString() : lines.join(" / ");
    };
    return f;
}

} // namespace

class ListReceivGroupsModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _ContactsModel* contacts = nullptr;
    _ReceivGroupsModel* groups = nullptr;
    _ListReceivGroupsModel* model = nullptr;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        contacts = new _ContactsModel(&owner);
        groups = new _ReceivGroupsModel(&owner);
        load_configuration(*contacts, sample_contacts());
        load_configuration(*groups, sample_groups());
        // The groups are linked to the contacts before the list is made, and the group is selected
        // only once the list has both models.
        groups->set_contact_model(contacts);
        model = new _ListReceivGroupsModel(&owner);
        ModelComplaints::attach(model);
        model->set_models(groups, contacts, 0);
        model->select_group(0);
    }
    void cleanup()
    {
        // groups and contacts may already be null after
        // without_a_group_or_models_the_commands_do_nothing.
        delete model;
        delete groups;
        delete contacts;
        model = nullptr;
        groups = nullptr;
        contacts = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void lines_name_the_members_in_member_order()
    {
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars"}));
        // The entry keeps the contact row 4, while its line shows 5.
        QCOMPARE(model->entries()[0].member_index, 4);
        QCOMPARE(model->index(0, 0).data(Qt::EditRole), QVariant("5: Base"));
        QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole), QVariant(0x81));
        QVERIFY(!model->index(0, 0).data(raw_value_role).isValid());
        QCOMPARE(int(model->flags(model->index(1, 0))), 0xA1);
        QCOMPARE(model->selected_group(), 0);
        QCOMPARE(model->name_column(), 0);
        QListView view;
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
    }

    void the_list_changes_nothing_itself()
    {
        QVERIFY(!model->setData(model->index(0, 0), "X"));
        QVERIFY(!model->insertRows(0, 1));
        QVERIFY(!model->removeRows(0, 1));
        QVERIFY(!model->validate_value(model->index(0, 0), 1, add_member_role));
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars"}));
    }

    void another_group_is_shown_in_one_reset()
    {
        UpkeepLog log(model);
        // Selecting the group already shown announces nothing. Every other selection, including
        // one past the groups or -1, is one reset.
        model->select_group(0);
        QCOMPARE(log.take(), QStringList());
        model->select_group(1);
        QCOMPARE(log.take(), QStringList({"reset"}));
        QCOMPARE(lines_of(*model), QStringList({"1: К1"}));
        model->select_group(2); // no members
        QCOMPARE(lines_of(*model), QStringList());
        model->select_group(7); // past the groups
        QCOMPARE(lines_of(*model), QStringList());
        model->select_group(-1);
        QCOMPARE(log.take(), QStringList({"reset", "reset", "reset"}));
        QCOMPARE(model->selected_group(), -1);
    }

    void names_follow_the_contacts_line_by_line()
    {
        UpkeepLog log(model);
        QVERIFY(contacts->setData(contacts->index(4, 0), "Штаб"));
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0"}));
        QCOMPARE(lines_of(*model), QStringList({"5: Штаб", "2: Cars"}));
        // A change that starts at another column leaves the names alone.
        QVERIFY(contacts->setData(contacts->index(1, 2), 77));
        // Contact 0 is not a member of group 0, so renaming it changes no line.
        QVERIFY(contacts->setData(contacts->index(0, 0), "Не член"));
        QCOMPARE(log.take(), QStringList());
        // Linked twice to the same contacts: still one announcement.
        model->set_models(groups, contacts, 0);
        log.take();
        QVERIFY(contacts->setData(contacts->index(1, 0), "Машины"));
        QCOMPARE(log.take(), QStringList({"changed 1,0-1,0"}));
    }

    void a_refresh_refills_only_a_changed_group()
    {
        ReceivGroupsSection s = sample_groups();
        // With member_count 2, only members 4 and 1 are listed, even though the members list still
        // holds 12.
        s.records[0].member_count = 2; // without the missing contact
        load_configuration(*groups, s);
        model->select_group(0);
        UpkeepLog log(model);
        model->refresh_entries();
        // Nothing in the group changed, so the refresh announces nothing.
        QCOMPARE(log.take(), QStringList());
        // Adding member 0 through the groups model does not change the list until refresh_entries
        // is called.
        QVERIFY(groups->setData(groups->index(0, 0), 0, add_member_role));
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars"}));
        model->refresh_entries();
        QCOMPARE(log.take(), QStringList({"reset"}));
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars", "1: К1"}));
        // A member without a contact row is never listed, so its group is refilled every time.
        QVERIFY(groups->setData(groups->index(0, 0), 40, add_member_role));
        model->refresh_entries();
        model->refresh_entries();
        QCOMPARE(log.take(), QStringList({"reset", "reset"}));
    }

    void adding_goes_through_the_groups_model_data()
    {
        QTest::addColumn<int>("contact");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("members_after");
        // Contact 2 is accepted and appended after the existing members. Each rejected contact
        // leaves the members as they were and shows one warning.
        QTest::newRow("a new member") << 2 << "" << "" << "4 1 12 2";
        QTest::newRow("a contact without a name") << 3 << "Добавление контакта"
                                                  << "Отсутствует название добавляемого контакта" << "4 1 12";
        QTest::newRow("a contact that does not exist") << 9 << "Добавление контакта"
                                                       << "Отсутствует название добавляемого контакта" << "4 1 12";
        QTest::newRow("a member twice") << 1 << "Добавление контакта" << "Контакт уже добавлен в группу" << "4 1 12";
    }
    void adding_goes_through_the_groups_model()
    {
        QFETCH(int, contact);
        QFETCH(QString, title);
        QFETCH(QString, warning);
        QFETCH(QString, members_after);
        UpkeepLog log(model);
        MessageCapture capture;
        model->add_member(contact);
        QStringList members;
        for (const quint8 m : groups->row_at(0)->members)
            members << QString::number(m);
        QCOMPARE(members.join(' '), members_after);
        // The list waits for the editor's refresh.
        QCOMPARE(log.take(), QStringList());
        // Only a rejection shows a message; a successful add must show none.
        if (warning.isEmpty()) {
            QVERIFY(capture.messages.isEmpty());
            return;
        }
        QCOMPARE(capture.titles(), QStringList({title}));
        QCOMPARE(capture.texts(), QStringList({warning}));
        // The warning's parent is the widget that owns the list.
        QCOMPARE(capture.messages[0].parent, &owner);
    }

    void removing_names_the_member_of_a_line()
    {
        model->remove_member(2);
        model->remove_member(-1);
        QCOMPARE(groups->row_at(0)->members, ReceivGroupMembers({4, 1, 12}));
        model->remove_member(1);
        QCOMPARE(groups->row_at(0)->members, ReceivGroupMembers({4, 12}));
        model->refresh_entries();
        QCOMPARE(lines_of(*model), QStringList({"5: Base"}));
    }

    void without_a_group_or_models_the_commands_do_nothing()
    {
        // With no group selected, every command leaves the members alone and shows no message.
        model->select_group(-1);
        MessageCapture capture;
        model->add_member(3);
        model->add_member(2);
        model->remove_member(0);
        model->refresh_entries();
        QCOMPARE(groups->row_at(0)->members, ReceivGroupMembers({4, 1, 12}));
        model->select_group(0);
        delete contacts;
        contacts = nullptr;
        // The lines stay after the contacts go, and from then on adding and removing do nothing.
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars"}));
        model->add_member(2);
        model->remove_member(0);
        QVERIFY(capture.messages.isEmpty());
        QCOMPARE(groups->row_at(0)->members, ReceivGroupMembers({4, 1, 12}));
        delete groups;
        groups = nullptr;
        // With the groups gone too, refreshing keeps the lines it already has.
        model->refresh_entries();
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars"}));
    }

    void a_reset_of_the_groups_empties_the_list()
    {
        UpkeepLog log(model);
        // Loading the groups resets the list once and drops the selection to -1.
        load_configuration(*groups, sample_groups());
        QCOMPARE(model->selected_group(), -1);
        QCOMPARE(lines_of(*model), QStringList());
        QCOMPARE(log.take(), QStringList({"reset"}));
        model->select_group(0);
        QCOMPARE(lines_of(*model), QStringList({"5: Base", "2: Cars"}));
        // reset_entries empties the lines but keeps the selected group.
        model->reset_entries();
        QCOMPARE(model->selected_group(), 0);
        QCOMPARE(lines_of(*model), QStringList());
    }
};

ZQ_MODEL_TEST_MAIN(ListReceivGroupsModelTest, list_battery())
#include "tst_list_receiv_groups_model.moc"
