// The receive groups: the "1 - [3]" cell and its member vector, the member roles and their checks
// with the warnings, the removal of empty groups, the upkeep that follows a real contacts model
// (removals, type changes) with the exact signals, and the way through the image and block codec.

#include <QListView>
#include <QSignalSpy>
#include <QtTest>

#include "models/contacts_model.h"
#include "models/model_sections.h"
#include "models/receiv_groups_model.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"

namespace {

// Block numbers given to ListVersionBlocks::program_version, encode_section and decode_section in
// the round trip; both blocks are encoded and decoded in this order.
constexpr int contacts_block = 6;
constexpr int receive_groups_block = 7;

// Groups written as "3 5 7" (members in order), "" for an empty group.
ReceivGroupsSection groups_section(const QStringList& groups)
{
    // Each string becomes one member list. The split skips empty words, so "" gives an empty group
    // and a trailing space adds no member. A word that is no number turns into 0 through toInt.
    // Example: "7 1" yields {7, 1}, kept in that order, before groups_of_members builds the
    // section.
    QList<QList<int>> members;
    for (const QString& group : groups) {
        members.append(QList<int>());
        for (const QString& member : group.split(' ', Qt::SkipEmptyParts))
            members.last().append(member.toInt());
    }
    return groups_of_members(members);
}

// Reads the model back into the same notation: row r's members joined by single spaces, and an
// empty group as "". The results can then be compared directly with the strings given to
// groups_section.
QStringList groups_of(const _ReceivGroupsModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList members;
        for (const quint8 m : model.row_at(r)->members)
            members << QString::number(m);
        out << members.join(' ');
    }
    return out;
}

// Reads a saved section in the same notation, using only its used() records. For each record it
// takes at most as many members as bounded_count allows against member_capacity, so the
// out-of-range counts of the hostile load cannot index past the members array.
QStringList groups_of(const ReceivGroupsSection& s)
{
    QStringList out;
    for (int i = 0; i < s.used(); ++i) {
        QStringList members;
        const ReceiveGroupRecord& record = s.records[size_t(i)];
        for (int k = 0; k < bounded_count(record.member_count, ReceiveGroupRecord::member_capacity); ++k)
            members << QString::number(record.members[size_t(k)]);
        out << members.join(' ');
    }
    return out;
}

// Three groups in stored order, one of them empty. Row 0 holds three members, which the data tests
// read as "1 - [3]". Row 2 is not sorted.
const QStringList sample_groups = {"0 2 5", "", "7 1"};

// The battery passes models as MyBaseAbstractModel; the cast holds because make always creates a
// _ReceivGroupsModel.
_ReceivGroupsModel* groups(MyBaseAbstractModel* m)
{
    return static_cast<_ReceivGroupsModel*>(m);
}

// Describes the groups model to the shared battery: one column headed "1", read-only flags by
// default, a sample load and a hostile load, and the copy and erase entry points it drives.
BatteryFixture groups_battery()
{
    BatteryFixture f;
    f.default_flags = read_only_item_flags;
    f.headers = QStringList{"1"};
    f.make = [](QWidget* owner) { return new _ReceivGroupsModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*groups(m), groups_section(sample_groups)); };
    // A repeated member, plus record counts outside the record's range (500 and -3), so loading
    // and the later checks must cope with counts that do not match the stored members.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        ReceivGroupsSection s = groups_section({"255 0 255", "1"});
        s.records[1].member_count = 500;
        s.records[0].member_count = -3;
        load_configuration(*groups(m), s);
    };
    // Saves into a fresh section and reads it back. An empty string means the round trip matched
    // the sample; otherwise the saved groups joined by " / " serve as the difference to report.
    f.save_differences = [](MyBaseAbstractModel* m) {
        ReceivGroupsSection saved;
        groups(m)->save_to_image(saved);
        const QStringList back = groups_of(saved);
        return back == sample_groups ? QString() : back.join(" / ");
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { groups(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return groups(m)->erase_rows(row, count); };
    return f;
}

} // namespace

// Each slot runs against fresh models. init builds the contacts, then the groups model linked to
// them and loaded with the sample. owner parents both and is expected as the parent of every
// warning.
class ReceivGroupsModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _ContactsModel* contacts = nullptr;
    _ReceivGroupsModel* model = nullptr;

    // Replaces all groups of the model with the given ones, in the notation of groups_section.
    void load_groups(const QStringList& list) { load_configuration(*model, groups_section(list)); }

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can store the roles argument of dataChanged, which the
        // member-role test reads.
        qRegisterMetaType<QVector<int>>();
        // Installed once for the whole run. Each new model is attached in init, and cleanup checks
        // that nothing was recorded.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        contacts = new _ContactsModel(&owner);
        // Ten contacts, all of type 0, so member numbers 0 to 9 name existing contacts of one
        // type. The upkeep cases count on that when a type change or a removal drops members.
        load_configuration(*contacts, contacts_of_types({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        model = new _ReceivGroupsModel(&owner);
        ModelComplaints::attach(model);
        // Linked before the sample is loaded, so the upkeep follows the contacts from the first
        // change on.
        model->set_contact_model(contacts);
        load_groups(sample_groups);
    }
    void cleanup()
    {
        // The groups model goes first, while the contacts it follows still exist. Deleting a null
        // pointer after a test that removed the contacts does nothing.
        delete model;
        delete contacts;
        model = nullptr;
        contacts = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // The display text is the row number plus one, then the member count in brackets. Row 0
        // with members 0 2 5 reads "1 - [3]"; row 2 with 7 1 reads "3 - [2]".
        QTest::newRow("number and count") << 0 << int(Qt::DisplayRole) << QVariant("1 - [3]");
        QTest::newRow("edit role alike") << 2 << int(Qt::EditRole) << QVariant("3 - [2]");
        QTest::newRow("an empty group") << 1 << int(Qt::DisplayRole) << QVariant("2 - [0]");
        QTest::newRow("alignment") << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("no label role") << 0 << int(list_label_role) << QVariant();
        QTest::newRow("no tool tip") << 0 << int(Qt::ToolTipRole) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->data(model->index(row, 0), role), expected);
    }

    void the_members_travel_as_a_vector_in_order()
    {
        // The raw role hands the members over as one ReceivGroupMembers value in stored order, 7
        // then 1. An empty group gives an empty vector.
        const QVariant raw = model->data(model->index(2, 0), raw_value_role);
        QVERIFY(raw.canConvert<ReceivGroupMembers>());
        QCOMPARE(raw.value<ReceivGroupMembers>(), ReceivGroupMembers({7, 1}));
        QCOMPARE(model->data(model->index(1, 0), raw_value_role).value<ReceivGroupMembers>(), ReceivGroupMembers());
    }

    void the_cells_are_read_only_and_the_headers_numbers()
    {
        // The item flags equal the row's column flags. Headers are the section plus one in either
        // direction, and are invalid past the single column and past the three rows.
        QCOMPARE(int(model->flags(model->index(0, 0))), 0xA1);
        QCOMPARE(int(model->row_at(0)->column_flags(0)), 0xA1);
        QCOMPARE(model->headerData(0, Qt::Horizontal), QVariant(1));
        QCOMPARE(model->headerData(2, Qt::Vertical), QVariant(3));
        QVERIFY(!model->headerData(1, Qt::Horizontal).isValid());
        QVERIFY(!model->headerData(3, Qt::Vertical).isValid());
        // setup_table_view accepts a QListView and installs the model on it.
        QListView view;
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
    }

    // setData stores what it is given with the member roles; the checks are validate_value's.
    void set_data_takes_only_the_member_roles()
    {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Edit and display roles, a row past the end, and removing a contact that is not a member
        // are all refused before any signal.
        QVERIFY(!model->setData(model->index(0, 0), 4, Qt::EditRole));
        QVERIFY(!model->setData(model->index(0, 0), 4, Qt::DisplayRole));
        QVERIFY(!model->setData(model->index(3, 0), 4, add_member_role));
        QVERIFY(!model->setData(model->index(0, 0), 9, remove_member_role));
        QCOMPARE(changed.size(), 0);
        // Only the low byte is stored, so 256 + 9 goes in as 9. Removing 2 then takes away only
        // its first occurrence, giving "0 5 2 9".
        QVERIFY(model->setData(model->index(0, 0), 2, add_member_role)); // a duplicate, unchecked
        QVERIFY(model->setData(model->index(0, 0), 256 + 9, add_member_role));
        QCOMPARE(groups_of(*model)[0], QString("0 2 5 2 9"));
        QVERIFY(model->setData(model->index(0, 0), 2, remove_member_role));
        QCOMPARE(groups_of(*model)[0], QString("0 5 2 9"));
        // One dataChanged per stored change, each for cell (0, 0) alone and with no roles listed.
        QCOMPARE(changed.size(), 3);
        for (const QList<QVariant>& args : changed) {
            QCOMPARE(args.at(0).value<QModelIndex>(), model->index(0, 0));
            QCOMPARE(args.at(1).value<QModelIndex>(), model->index(0, 0));
            QVERIFY(args.at(2).value<QVector<int>>().isEmpty());
        }
        // The row refuses every role but the member roles, and every column but 0.
        QVERIFY(!model->row_at(0)->set_column(0, 1, Qt::EditRole));
        QVERIFY(!model->row_at(0)->set_column(1, 1, add_member_role));
    }

    void members_are_checked_before_they_are_stored_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("contact");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("warning");
        // full holds 64 members, 0 to 63, with a trailing space. groups_section skips the empty
        // word, and the comparison below uses trimmed() because of that space.
        QString full;
        for (int i = 0; i < 64; ++i)
            full += QString::number(i) + ' ';
        QTest::newRow("a new member") << "0 2 5" << int(add_member_role) << 7 << true << "" << "";
        QTest::newRow("a member twice") << "0 2 5" << int(add_member_role) << 2 << false
                                        << "Добавление контакта" << "Контакт уже добавлен в группу";
        // 256 + 5 is compared by its low byte, 5, which is already a member.
        QTest::newRow("only the low byte counts") << "0 2 5" << int(add_member_role) << 256 + 5 << false
                                                  << "Добавление контакта" << "Контакт уже добавлен в группу";
        QTest::newRow("a 65th member") << full << int(add_member_role) << 70 << false << "Ошибка"
                                       << "Достигнуто максимальное количество контактов";
        // Contact 63 is both a duplicate and beyond the limit. The duplicate warning is the one
        // shown, so the duplicate check comes before the count check.
        QTest::newRow("a full group hears of the duplicate first")
            << full << int(add_member_role) << 63 << false << "Добавление контакта" << "Контакт уже добавлен в группу";
        // section(' ', 0, 62) keeps 63 members, 0 to 62, so one more still fits.
        QTest::newRow("a 64th member") << full.section(' ', 0, 62) << int(add_member_role) << 70 << true << "" << "";
        QTest::newRow("removing a member") << "0 2 5" << int(remove_member_role) << 5 << true << "" << "";
        // Contact 4 is not a member: refused, without a warning.
        QTest::newRow("removing a stranger quietly") << "0 2 5" << int(remove_member_role) << 4 << false << "" << "";
        QTest::newRow("the edit role") << "0 2 5" << int(Qt::EditRole) << 4 << false << "" << "";
    }
    void members_are_checked_before_they_are_stored()
    {
        QFETCH(QString, group);
        QFETCH(int, role);
        QFETCH(int, contact);
        QFETCH(bool, accepted);
        QFETCH(QString, title);
        QFETCH(QString, warning);
        load_groups({group});
        MessageCapture capture;
        // validate_value only decides and warns; the group must read the same afterwards, whether
        // accepted or not.
        QCOMPARE(model->validate_value(model->index(0, 0), contact, role), accepted);
        QCOMPARE(groups_of(*model), QStringList({group.trimmed()}));
        if (warning.isEmpty()) {
            QVERIFY(capture.messages.isEmpty());
            return;
        }
        QCOMPARE(capture.texts(), QStringList({warning}));
        QCOMPARE(capture.titles(), QStringList({title}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        // The warning is parented to owner, the widget the model was created with.
        QCOMPARE(capture.messages[0].parent, &owner);
    }

    void cells_outside_are_refused_quietly()
    {
        MessageCapture capture;
        // Row 3 is past the end and the invalid index has no row; both are refused with no
        // message.
        QVERIFY(!model->validate_value(model->index(3, 0), 1, add_member_role));
        QVERIFY(!model->validate_value(QModelIndex(), 1, add_member_role));
        QVERIFY(capture.messages.isEmpty());
    }

    void empty_groups_go_run_by_run_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("events");
        // Runs go front to back, and each event names rows as they are after the earlier removals.
        // {"", "1", "", ""} loses row 0; then "1" sits at row 0 and the run at rows 1-2 goes.
        QTest::newRow("empty, A, empty, empty")
            << QStringList{"", "1", "", ""} << true << QStringList{"1"}
            << QStringList{"removed 0-0", "removed 1-2"};
        // Rows 0-1 go first, leaving {"1", "2", "", "3", ""}. Then row 2 goes, leaving {"1", "2",
        // "3", ""}, and finally row 3.
        QTest::newRow("runs at both ends and inside")
            << QStringList{"", "", "1", "2", "", "3", ""} << true << QStringList{"1", "2", "3"}
            << QStringList{"removed 0-1", "removed 2-2", "removed 3-3"};
        QTest::newRow("every group empty") << QStringList{"", "", ""} << true << QStringList{}
                                           << QStringList{"removed 0-2"};
        QTest::newRow("no empty group") << QStringList{"1", "2 3"} << false << QStringList{"1", "2 3"}
                                        << QStringList{};
        // With no empty group, or with no group at all, remove_empty_rows returns false and
        // signals nothing.
        QTest::newRow("no group at all") << QStringList{} << false << QStringList{} << QStringList{};
    }
    void empty_groups_go_run_by_run()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, result);
        QFETCH(QStringList, after);
        QFETCH(QStringList, events);
        load_groups(before);
        UpkeepLog log(model);
        QCOMPARE(model->remove_empty_rows(), result);
        QCOMPARE(groups_of(*model), after);
        QCOMPARE(log.take(), events);
        // The groups are shown by their numbers, so the group after a removal reads differently.
        const QStringList others = complaints_beside_renumbering();
        // Only complaints that are not about renumbering fail the test, and they are listed in its
        // message.
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
    }

    // Members follow the contacts: removed contacts leave, later ones move down, a contact that
    // is no longer a group contact leaves; each changed group is announced once.
    void members_follow_the_contacts_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("events");
        // Removing contacts 5 to 7 drops members 5 and 7 and moves 9 down by three, to 6. Group "0
        // 1" is untouched and sends nothing.
        QTest::newRow("contacts 5..7 removed")
            << QStringList{"3 5 7 9", "0 1"} << "remove 5 3" << QStringList{"3 6", "0 1"}
            << QStringList{"changed 0,0-0,0"};
        QTest::newRow("contact 4 removed") << QStringList{"2 4 8"} << "remove 4 1" << QStringList{"2 7"}
                                           << QStringList{"changed 0,0-0,0"};
        // The group left empty stays in the list as ""; the upkeep does not remove it. The second
        // group's member 5 moves down to 4.
        QTest::newRow("the only member removed") << QStringList{"4", "5"} << "remove 4 1"
                                                 << QStringList{"", "4"}
                                                 << QStringList{"changed 0,0-0,0", "changed 1,0-1,0"};
        QTest::newRow("contacts after every member removed")
            << QStringList{"0 1", "2"} << "remove 8 2" << QStringList{"0 1", "2"} << QStringList{};
        // Removing contact 0 drops member 0 and shifts every later member down by one, so all
        // three groups change and each is announced once.
        QTest::newRow("the first contact removed")
            << QStringList{"1 2", "0", "5"} << "remove 0 1" << QStringList{"0 1", "", "4"}
            << QStringList{"changed 0,0-0,0", "changed 1,0-1,0", "changed 2,0-2,0"};
        // Setting contact 3's type to 1 drops member 3 from groups 0 and 2. Group 2 is left empty,
        // and group 1 sends nothing.
        QTest::newRow("a contact becomes individual")
            << QStringList{"3 5", "1", "3"} << "type 3 1" << QStringList{"5", "1", ""}
            << QStringList{"changed 0,0-0,0", "changed 2,0-2,0"};
        QTest::newRow("a double member leaves twice") << QStringList{"3 3 5"} << "type 3 2" << QStringList{"5"}
                                                      << QStringList{"changed 0,0-0,0"};
        QTest::newRow("a group contact stays one") << QStringList{"3"} << "type 3 0" << QStringList{"3"}
                                                   << QStringList{};
        // A new name, a new DMR ID or an added contact moves no index and changes no type, so
        // nothing changes and nothing is signalled.
        QTest::newRow("a rename") << QStringList{"3"} << "rename 3" << QStringList{"3"} << QStringList{};
        QTest::newRow("a new DMR ID") << QStringList{"3"} << "id 3" << QStringList{"3"} << QStringList{};
        QTest::newRow("a contact added") << QStringList{"3 9"} << "add" << QStringList{"3 9"} << QStringList{};
        QTest::newRow("an editor's Apply that makes it broadcast")
            << QStringList{"3 4"} << "apply 3 2" << QStringList{"4"} << QStringList{"changed 0,0-0,0"};
    }
    void members_follow_the_contacts()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, operation);
        QFETCH(QStringList, after);
        QFETCH(QStringList, events);
        load_groups(before);
        UpkeepLog log(model);
        // The operation reads "verb row value"; missing words default to 0.
        const QStringList op = operation.split(' ');
        const int row = op.size() > 1 ? op[1].toInt() : 0;
        const int value = op.size() > 2 ? op[2].toInt() : 0;
        if (op[0] == "remove") {
            // Column 1 is the type, column 0 the name and column 2 the DMR ID, as the cases below
            // use them.
            QVERIFY(contacts->erase_rows(row, value));
        } else if (op[0] == "type") {
            QVERIFY(contacts->setData(contacts->index(row, 1), value));
        } else if (op[0] == "rename") {
            QVERIFY(contacts->setData(contacts->index(row, 0), "Новое имя"));
        } else if (op[0] == "id") {
            QVERIFY(contacts->setData(contacts->index(row, 2), 4242));
        } else if (op[0] == "add") {
            QVERIFY(contacts->add_row());
        } else if (op[0] == "apply") {
            // Copies the whole row, changes its type and stores it through set_row_values, as an
            // editor's Apply does. The upkeep must therefore also react when a row is replaced
            // rather than a single cell set.
            auto edited = QSharedPointer<ContactRow>::create(*contacts->row_at(row), contacts->default_flags());
            edited->type = quint8(value);
            contacts->set_row_values(row, edited);
        }
        QCOMPARE(groups_of(*model), after);
        QCOMPARE(log.take(), events);
    }

    void the_contacts_are_followed_once_and_forgotten_when_gone()
    {
        load_groups({"4 6"});
        // Linked twice, and once to another model in between: still one reaction per change.
        _ContactsModel other(&owner);
        // Relinking the same model, or linking another and then back, must leave exactly one
        // connection, to the current contacts.
        model->set_contact_model(contacts);
        model->set_contact_model(&other);
        model->set_contact_model(contacts);
        UpkeepLog log(model);
        QVERIFY(contacts->remove_row(0));
        // One event for one removal: members 4 6 become 3 5.
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0"}));
        QCOMPARE(groups_of(*model), QStringList({"3 5"}));
        load_configuration(other, contacts_of_types({0, 0, 0}));
        // other was linked only in between, so its changes must no longer reach the groups.
        QVERIFY(other.remove_row(0));
        QCOMPARE(log.take(), QStringList());
        // Deleting the followed model leaves the members as they are and sends nothing; the groups
        // still read normally afterwards.
        delete contacts;
        contacts = nullptr;
        QCOMPARE(groups_of(*model), QStringList({"3 5"}));
        QCOMPARE(log.take(), QStringList());
    }

    void a_copy_keeps_the_members_in_order()
    {
        load_groups({"2 0 5"});
        // The copy lands at row 1 with the same members in the same order, and with the same
        // flags.
        model->create_copy(0);
        QCOMPARE(groups_of(*model), QStringList({"2 0 5", "2 0 5"}));
        QCOMPARE(int(model->row_at(1)->flags), 0xA1);
        QVERIFY(model->add_row());
        // A new row starts empty and is numbered after the others.
        QCOMPARE(model->data(model->index(2, 0)).toString(), QString("3 - [0]"));
    }

    void load_edit_save_load_through_the_codec()
    {
        load_groups({"0 2", "5"});
        // Row 1 becomes "5 9", and a new row 2 gets member 1; both members exist among the ten
        // contacts.
        QVERIFY(model->setData(model->index(1, 0), 9, add_member_role));
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(2, 0), 1, add_member_role));
        ConfigImage image;
        contacts->save_to_image(image.contacts);
        model->save_to_image(image.receive_groups);
        // The members are checked against the contacts on both sides, so both blocks travel.
        ConfigImage sent = image;
        ListVersionBlocks versions;
        versions.set_defaults();
        sent.prepare_blocks_for_encode(versions);
        ConfigImage back;
        for (const int block : {contacts_block, receive_groups_block}) {
            QByteArray bytes;
            const quint16 version = ListVersionBlocks::program_version(block);
            QCOMPARE(sent.encode_section(block, version, bytes), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, bytes), BlockCodecError::Ok);
        }
        // Runs after both blocks are decoded, before the groups are loaded into a fresh model that
        // has no contacts linked.
        back.fix_decoded_blocks();
        _ReceivGroupsModel loaded(&owner);
        load_configuration(loaded, back.receive_groups);
        QCOMPARE(groups_of(loaded), QStringList({"0 2", "5 9", "1"}));
    }

    void save_never_writes_more_than_the_section_holds()
    {
        load_groups({"1"});
        // Member 1 is already present and setData does not check, so the group holds 1, 0, 1, 2,
        // ..., 69: 71 members.
        for (int i = 0; i < 70; ++i)
            QVERIFY(model->setData(model->index(0, 0), i, add_member_role));
        // Pushes the row count past the section's capacity, so save must stop at what the section
        // holds.
        for (int i = 1; i < ReceivGroupsSection::capacity + 3; ++i)
            QVERIFY(model->add_row());
        ReceivGroupsSection s;
        s.records[0].members.fill(0xEE);
        model->save_to_image(s);
        // The saved count stops at 100 although the model holds more rows.
        QCOMPARE(s.count, 100);
        // Only the first 64 members go out. Position 0 holds the first 1, and each position k from
        // 1 on holds k - 1, so position 63 holds 62.
        QCOMPARE(s.records[0].member_count, 64);
        QCOMPARE(int(s.records[0].members[0]), 1);
        QCOMPARE(int(s.records[0].members[63]), 62);
        QCOMPARE(s.records[1].member_count, 0);
        // Bytes past the members are left as they were.
        QCOMPARE(int(s.records[1].members[0]), 0);
        // A fresh section with record 0's bytes preset shows which bytes save actually writes.
        ReceivGroupsSection small;
        small.records[0].members.fill(0xEE);
        load_groups({"3"});
        model->save_to_image(small);
        // A one-member group writes members[0] only; members[1] keeps 0xEE.
        QCOMPARE(int(small.records[0].members[1]), 0xEE);
    }
};

// The test class and the battery from groups_battery are handed to ZQ_MODEL_TEST_MAIN together.
ZQ_MODEL_TEST_MAIN(ReceivGroupsModelTest, groups_battery())
#include "tst_receiv_groups_model.moc"
