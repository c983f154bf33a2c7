// The address book of group contacts: its entries in contact order with the contact's row in the
// vertical header, kept in step with a real contacts model through every insertion, removal,
// change and reset, with the exact signals; the table set-up and the remembered widths.

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include "models/contacts_model.h"
#include "models/group_contacts_model.h"
#include "models/model_sections.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"
#include "widgets/width_record.h"

namespace {

// Group contacts at rows 1, 3 and 6.
const QList<int> sample_types = {1, 0, 1, 0, 1, 2, 0};

// Each entry as "vertical header: name, DMR ID".
QStringList entries_of(const _GroupContactsModel& m)
{
    // Each entry is built from the vertical header of row r, the display text of column 0, and
    // column 1 read as an unsigned number, so a contact with no name and DMR ID 0 shows as "8: ,
    // 0".
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << QString("%1: %2, %3")
                   .arg(m.headerData(r, Qt::Vertical).toString(), m.index(r, 0).data().toString())
                   .arg(m.index(r, 1).data().toUInt());
    return out;
}

_GroupContactsModel* book(MyBaseAbstractModel* m)
{
    // The cast is unchecked, so it is only valid for models made by the battery's make function
    // below.
    return static_cast<_GroupContactsModel*>(m);
}

BatteryFixture book_battery()
{
    BatteryFixture f;
    // This describes the book to the shared battery as a read-only list derived from another
    // model, with two column headers.
    f.shape = ModelShape::derived_list;
    f.default_flags = read_only_item_flags;
    f.headers = QStringList{"Название", "Идентификатор\nDMR"};
    f.make = [](QWidget* owner) {
        auto* m = new _GroupContactsModel(owner);
        // load_sample finds the contacts through findChild on the book, which only works because
        // the book is passed as the contacts model's second constructor argument.
        auto* contacts = new _ContactsModel(owner, m);
        m->set_contact_model(contacts);
        return m;
    };
    f.load_sample = [](MyBaseAbstractModel* m) {
        // Type 0 is the group type, as the tests below show, so types {0, 1, 0} give group
        // contacts at rows 0 and 2. Those are the entries "1: К1, 101" and "3: К3, 103" that
        // save_differences expects.
        load_configuration(*m->findChild<_ContactsModel*>(), contacts_of_types({0, 1, 0}));
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        const QStringList entries = entries_of(*book(m));
        // An empty string means the entries match; otherwise the actual entries are joined so the
        // battery can report them.
        return entries == QStringList({"1: К1, 101", "3: К3, 103"}) ? QString() : entries.join(" / ");
    };
    return f;
}

} // namespace

class GroupContactsModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    // Both pointers are recreated in init and deleted in cleanup, so each test starts from the
    // same sample.
    _ContactsModel* contacts = nullptr;
    _GroupContactsModel* model = nullptr;

private slots:
    void initTestCase()
    {
        // Registering these types lets signal arguments carrying role vectors and header
        // orientations be recorded.
        qRegisterMetaType<QVector<int>>();
        qRegisterMetaType<Qt::Orientation>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        contacts = new _ContactsModel(&owner);
        load_configuration(*contacts, contacts_of_types(sample_types));
        model = new _GroupContactsModel(&owner);
        // Complaints are attached before linking, so the reset that set_contact_model causes is
        // checked as well.
        ModelComplaints::attach(model);
        model->set_contact_model(contacts);
    }
    void cleanup()
    {
        // contacts may already be null after entries_stay_when_the_contacts_go, and deleting a
        // null pointer does nothing.
        delete model;
        delete contacts;
        model = nullptr;
        contacts = nullptr;
        // The check runs after both deletions, so complaints raised during teardown also fail the
        // test.
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void entries_are_the_group_contacts_in_contact_order()
    {
        // sample_types has type 0 at rows 1, 3 and 6, giving headers 2, 4 and 7 and names and DMR
        // IDs numbered the same way.
        QCOMPARE(entries_of(*model), QStringList({"2: К2, 102", "4: К4, 104", "7: К7, 107"}));
        QCOMPARE(model->index(0, 1).data(Qt::EditRole), QVariant(102u));
        QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole), QVariant(0x81));
        QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole), QVariant(0x82));
        QVERIFY(!model->index(0, 0).data(raw_value_role).isValid());
        // Row 3 is past the three entries, and the vertical header answers only the display role.
        QVERIFY(!model->headerData(3, Qt::Vertical).isValid());
        QVERIFY(!model->headerData(0, Qt::Vertical, Qt::EditRole).isValid());
        // Flags are compared as a plain integer, so any flag added to or removed from a row shows
        // up here.
        QCOMPARE(int(model->flags(model->index(0, 0))), 0xA1);
        QVERIFY(!model->setData(model->index(0, 0), "X"));
        QVERIFY(!model->insertRows(0, 1));
        QVERIFY(!model->removeRows(0, 1));
        QVERIFY(!model->validate_value(model->index(0, 0), "X", Qt::EditRole));
    }

    void entries_follow_the_contacts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("events");
        const QString a = "2: К2, 102", b = "4: К4, 104", c = "7: К7, 107";
        // The new contact at row 7 has no name and ID 0, yet it counts as a group contact. It
        // lands after the three entries as book row 3.
        QTest::newRow("a contact added at the end") << "add" << QStringList{a, b, c, "8: , 0"}
                                                    << QStringList{"inserted 3-3"};
        QTest::newRow("a copy of an individual contact") << "copy 0" << QStringList{a, b, c} << QStringList{};
        // Copying group contact 1 appends row 7 with the same DMR ID 102 but no name.
        QTest::newRow("a copy of a group contact") << "copy 1" << QStringList{a, b, c, "8: , 102"}
                                                   << QStringList{"inserted 3-3"};
        // Removing rows 2 to 4 drops contact 3 (book row 1). Contact 6 then slides up to contact
        // row 3, so the book row that now shows it gets a header change, "4: К7".
        QTest::newRow("contacts 2..4 removed")
            << "remove 2 3" << QStringList{a, "4: К7, 107"} << QStringList{"removed 1-1", "header 1-1"};
        // Removing individual contact 0 removes no entry, but every later contact moves up one
        // row, so all three headers change in one signal over 0-2.
        QTest::newRow("the first contact removed")
            << "remove 0 1" << QStringList{"1: К2, 102", "3: К4, 104", "6: К7, 107"} << QStringList{"header 0-2"};
        // No entry follows the removed one, so no header changes are announced.
        QTest::newRow("the last contact removed") << "remove 6 1" << QStringList{a, b} << QStringList{"removed 2-2"};
        QTest::newRow("every contact removed") << "remove 0 7" << QStringList{} << QStringList{"removed 0-2"};
        // Type 2 moves contact 3 out of the group type, so its entry (book row 1) goes.
        QTest::newRow("group to broadcast") << "type 3 2" << QStringList{a, c} << QStringList{"removed 1-1"};
        // Contact 2 sits between contacts 1 and 3, so its entry goes in at book row 1.
        QTest::newRow("individual to group, between its neighbours")
            << "type 2 0" << QStringList{a, "3: К3, 103", b, c} << QStringList{"inserted 1-1"};
        // A change to a member is announced as two one-cell changes, one for each column.
        QTest::newRow("a group contact renamed") << "rename 3" << QStringList{a, "4: Новое имя, 104", c}
                                                 << QStringList{"changed 1,0-1,0", "changed 1,1-1,1"};
        QTest::newRow("a group contact's DMR ID") << "id 3" << QStringList{a, "4: К4, 4242", c}
                                                  << QStringList{"changed 1,0-1,0", "changed 1,1-1,1"};
        // Changes that keep the type group, or touch only individual contacts, announce nothing.
        QTest::newRow("a group contact's type set to group") << "type 3 0" << QStringList{a, b, c} << QStringList{};
        QTest::newRow("an individual renamed") << "rename 2" << QStringList{a, b, c} << QStringList{};
        // Applying an editor's whole row first inserts the new entry, then announces both of its
        // cells.
        QTest::newRow("an editor's Apply makes a group contact")
            << "apply 4 0" << QStringList{a, b, "5: Новое имя, 105", c}
            << QStringList{"inserted 2-2", "changed 2,0-2,0", "changed 2,1-2,1"};
        // Loading a configuration replaces the book in a single reset.
        QTest::newRow("a configuration load") << "load" << QStringList{"1: К1, 101"} << QStringList{"reset"};
    }
    void entries_follow_the_contacts()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, events);
        UpkeepLog log(model);
        // The operation is a verb, then a contact row, then a value or count; missing numbers
        // default to 0.
        const QStringList op = operation.split(' ');
        const int row = op.size() > 1 ? op[1].toInt() : 0;
        const int value = op.size() > 2 ? op[2].toInt() : 0;
        if (op[0] == "add") {
            QVERIFY(contacts->add_row());
        } else if (op[0] == "copy") {
            contacts->create_copy(row);
        } else if (op[0] == "remove") {
            QVERIFY(contacts->erase_rows(row, value));
        } else if (op[0] == "type") {
            QVERIFY(contacts->setData(contacts->index(row, 1), value));
        } else if (op[0] == "rename") {
            QVERIFY(contacts->setData(contacts->index(row, 0), "Новое имя"));
        } else if (op[0] == "id") {
            QVERIFY(contacts->setData(contacts->index(row, 2), 4242));
        } else if (op[0] == "apply") {
            // The edited row is a copy of the existing one with a new name and type, applied the
            // way an editor's Apply would apply it.
            auto edited = QSharedPointer<ContactRow>::create(*contacts->row_at(row), contacts->default_flags());
            edited->name = "Новое имя";
            edited->type = quint8(value);
            contacts->set_row_values(row, edited);
        } else if (op[0] == "load") {
            load_configuration(*contacts, contacts_of_types({0, 1}));
        }
        QCOMPARE(entries_of(*model), entries);
        // take returns the events since the last take and empties the log.
        QCOMPARE(log.take(), events);
    }

    // A change over several rows: the entries that go leave run by run from the last, then the
    // new ones come in run by run.
    void a_change_over_many_rows_removes_and_adds_in_runs()
    {
        // The types are changed directly, so nothing is announced until the manual dataChanged
        // below. Worked example: the groups go from rows 1, 3, 6 to rows 3, 4, 5. Book rows 2 and
        // 0 leave in that order, then contacts 4 and 5 come in as book rows 1-2 after contact 3.
        contacts->row_at(1)->type = 1;
        contacts->row_at(6)->type = 2;
        contacts->row_at(4)->type = 0;
        contacts->row_at(5)->type = 0;
        UpkeepLog log(model);
        emit contacts->dataChanged(contacts->index(1, 1), contacts->index(6, 1));
        QCOMPARE(log.take(), QStringList({"removed 2-2", "removed 0-0", "inserted 1-2"}));
        QCOMPARE(entries_of(*model), QStringList({"4: К4, 104", "5: К5, 105", "6: К6, 106"}));
    }

    void linking_shows_the_group_contacts_at_once_and_is_made_once()
    {
        _GroupContactsModel other(&owner);
        ModelComplaints::attach(&other);
        UpkeepLog log(&other);
        // Linking to the same contacts again resets the book a second time. The single insertion
        // after add_row shows the connection was made only once.
        other.set_contact_model(contacts);
        other.set_contact_model(contacts);
        QCOMPARE(log.take(), QStringList({"reset", "reset"}));
        QCOMPARE(entries_of(other).size(), 3);
        QVERIFY(contacts->add_row());
        QCOMPARE(log.take(), QStringList({"inserted 3-3"}));
        // The "reset" taken below comes from this unlinking; the add_row after it is no longer
        // followed.
        other.set_contact_model(nullptr);
        QCOMPARE(entries_of(other), QStringList());
        QVERIFY(contacts->add_row());
        QCOMPARE(log.take(), QStringList({"reset"}));
    }

    void entries_stay_when_the_contacts_go()
    {
        // Deleting the contacts leaves the entries as they were; only reset_state clears them.
        delete contacts;
        contacts = nullptr;
        QCOMPARE(entries_of(*model), QStringList({"2: К2, 102", "4: К4, 104", "7: К7, 107"}));
        model->reset_state();
        QCOMPARE(entries_of(*model), QStringList());
    }

    void the_table_gets_its_widths_and_fixed_rows()
    {
        QTableView view;
        // The view gets the model, fixed row heights, widths of 130 and 120, and no delegate for
        // the name column.
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(view.columnWidth(0), 130);
        QCOMPARE(view.columnWidth(1), 120);
        QVERIFY(!view.itemDelegateForColumn(0));
        QCOMPARE(model->column_keys(), QList<QByteArray>({"Column_Name", "Column_DMRID"}));
        // The changed width 180 is stored under "GroupContactsTable" and restored into a second
        // model and view, while column 1 keeps 120.
        view.setColumnWidth(0, 180);
        _GroupContactsModel other(&owner);
        QTableView other_view;
        other.setup_table_view(&other_view);
        QVERIFY(widths_round_trip(*model, view, "GroupContactsTable", other, other_view));
        QCOMPARE(other_view.columnWidth(0), 180);
        QCOMPARE(other.column_widths(), QVector<quint16>({180, 120}));
    }
};

ZQ_MODEL_TEST_MAIN(GroupContactsModelTest, book_battery())
#include "tst_group_contacts_model.moc"
