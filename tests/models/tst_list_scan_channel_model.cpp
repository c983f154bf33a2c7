// The channel list of one scan group: its "5: A4" lines in member order, rebinding to another
// group or channel model, the refresh after the group changed, names that follow renames, and
// adding and removing through the scan groups model with its checks and warnings, all against real
// analog, digital and scan groups models.

#include <QListView>
#include <QSignalSpy>
#include <QtTest>

#include "models/analog_channel_model.h"
#include "models/digital_channel_model.h"
#include "models/list_scan_channel_model.h"
#include "models/model_lines.h"
#include "models/model_sections.h"
#include "models/scan_channel_model.h"
#include "models/scan_fixture.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"

namespace {

// Six analog channels A0..A5, row 3 without a name; four digital channels D0..D3.
AnalogChannelSection sample_analog()
{
    // Builds the six analog channels the sample group points into; row 3 is left without a name,
    // so adding channel 3 is refused with the missing-name warning in the adding cases.
    AnalogChannelSection s = analog_channels_named(channel_names("A", 6));
    s.records[3].name = QString();
    return s;
}

// Group 0 holds analog 4, 0 and 7 (7 does not exist); group 1 digital 2; group 2 nothing.
const QStringList sample_groups = {"a 4 0 7", "d 2", "a"};

// Unchecked cast: the battery hands back the model its make lambda created, and that is always a
// _ListScanChannelModel.
_ListScanChannelModel* list(MyBaseAbstractModel* m)
{
    return static_cast<_ListScanChannelModel*>(m);
}

// The list owns the models it shows, so the battery's model takes them along.
BatteryFixture list_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::derived_list;
    f.default_flags = read_only_item_flags;
    f.headers = QStringList{"1"};
    // Both followed models get m as their second constructor argument; load_sample then reaches
    // them with findChild on m, which relies on their being m's QObject children.
    f.make = [](QWidget* owner) {
        auto* m = new _ListScanChannelModel(owner);
        auto* analog = new _AnalogChannelModel(owner, m);
        auto* groups = new _ScanChannelModel(owner, m);
        // Binds the scan groups model first, then the analog channels with group row 0 and name
        // column 0, in the same order init uses.
        m->set_scan_channel_model(groups);
        m->set_channel_model(analog, 0, 0);
        return m;
    };
    f.load_sample = [](MyBaseAbstractModel* m) {
        // Loads the same data init uses: the six sample analog channels and the three sample
        // groups.
        load_configuration(*m->findChild<_AnalogChannelModel*>(), sample_analog(), FrequencyBand::VHF);
        load_configuration(*m->findChild<_ScanChannelModel*>(), scan_section(sample_groups));
        // The load has dropped the group; the editor binds it again.
        list(m)->set_channel_model(m->findChild<_AnalogChannelModel*>(), 0, 0);
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        const QStringList lines = lines_of(*m);
        // Group 0 holds 4, 0 and 7: member 4 shows as "5: A4" and member 0 as "1: A0", and 7 has
        // no row among six channels. A correct round trip therefore gives exactly these two lines;
        // any other result is reported as the lines joined with " / ".
        return lines == QStringList({"5: A4", "1: A0"}) ? QString() : lines.join(" / ");
    };
    return f;
}

} // namespace

// Each test gets freshly loaded analog, digital and scan groups models from init, and a list bound
// to group 0 of the analog channels. Cleanup deletes them all and checks that no model complaint
// was raised.
class ListScanChannelModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _AnalogChannelModel* analog = nullptr;
    _DigitalChannelModel* digital = nullptr;
    _ScanChannelModel* groups = nullptr;
    _ListScanChannelModel* model = nullptr;

    // Text form of one scan group as groups_of gives it, such as "a 4 0 7" for the sample group 0.
    QString group(int row) const { return groups_of(*groups)[row]; }

private slots:
    void initTestCase()
    {
        // QSignalSpy on dataChanged needs the QVector<int> roles argument registered as a
        // metatype.
        qRegisterMetaType<QVector<int>>();
        // Installed once for the whole run; init attaches the list and cleanup checks that nothing
        // was reported.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        analog = new _AnalogChannelModel(&owner);
        digital = new _DigitalChannelModel(&owner);
        groups = new _ScanChannelModel(&owner);
        // Configurations are loaded before the groups model is linked to the channel models and
        // before the list exists, so the list is built from data already in place.
        load_configuration(*analog, sample_analog(), FrequencyBand::VHF);
        load_configuration(*digital, digital_channels_named(channel_names("D", 4)), FrequencyBand::VHF);
        load_configuration(*groups, scan_section(sample_groups));
        groups->set_analog_channel_model(analog);
        groups->set_digital_channel_model(digital);
        model = new _ListScanChannelModel(&owner);
        ModelComplaints::attach(model);
        model->set_scan_channel_model(groups);
        model->set_channel_model(analog, 0, 0);
    }
    void cleanup()
    {
        // The list goes first, before the models it follows. Each pointer is reset afterwards, and
        // deleting one a test already deleted and nulled is a no-op on nullptr.
        delete model;
        delete groups;
        delete digital;
        delete analog;
        model = nullptr;
        groups = nullptr;
        digital = nullptr;
        analog = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    // Channel 7 lies past the six channels: it stays in the group but gets no line.
    void lines_name_the_channels_in_group_order()
    {
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
        // member_index holds the channel's row, 4 here, not the line's position 0.
        QCOMPARE(model->entries()[0].member_index, 4);
        QCOMPARE(model->index(0, 0).data(Qt::EditRole), QVariant("5: A4"));
        QCOMPARE(model->index(0, 0).data(Qt::TextAlignmentRole), QVariant(0x81));
        // The list offers no raw value, and row 2, past the two lines, has no data at all.
        QVERIFY(!model->index(0, 0).data(raw_value_role).isValid());
        QVERIFY(!model->index(2, 0).data().isValid());
        QCOMPARE(int(model->flags(model->index(1, 0))), 0xA1);
        QCOMPARE(model->columnCount(), 1);
        QCOMPARE(model->rowCount(model->index(0, 0)), 0);
        // Vertical headers number the lines from 1: section 1 shows 2, and section 2, past the
        // last line, gives nothing.
        QCOMPARE(model->headerData(1, Qt::Vertical), QVariant(2));
        QVERIFY(!model->headerData(2, Qt::Vertical).isValid());
        QCOMPARE(model->group_row(), 0);
        QCOMPARE(model->name_column(), 0);
        QCOMPARE(model->scan_channel_model(), groups);
        QCOMPARE(model->channel_model(), analog);
        // setup_table_view also takes a plain QListView and sets itself as its model.
        QListView view;
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
    }

    void the_list_changes_nothing_itself()
    {
        // Every edit path on the list refuses, including add_member_role validation, which belongs
        // to the scan groups model; the lines stay as they were.
        QVERIFY(!model->setData(model->index(0, 0), "X"));
        QVERIFY(!model->insertRows(0, 1));
        QVERIFY(!model->removeRows(0, 1));
        QVERIFY(!model->validate_value(model->index(0, 0), 1, add_member_role));
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
    }

    void binding_another_group_or_channel_model_resets_once()
    {
        UpkeepLog log(model);
        // Binding the same channel model and group again is no change and emits nothing.
        model->set_channel_model(analog, 0, 0);
        QCOMPARE(log.take(), QStringList());
        // Group 1 holds digital channel 2, shown as "3: D2".
        model->set_channel_model(digital, 1, 0);
        QCOMPARE(lines_of(*model), QStringList({"3: D2"}));
        model->set_channel_model(digital, 2, 0); // no channels
        QCOMPARE(lines_of(*model), QStringList());
        model->set_channel_model(digital, 9, 0); // past the groups
        QCOMPARE(lines_of(*model), QStringList());
        model->set_channel_model(nullptr, 0, 0);
        QCOMPARE(lines_of(*model), QStringList());
        // One reset for each binding that changed: digital 1, digital 2, digital 9 and null. The
        // repeated analog binding above added none.
        QCOMPARE(log.take(), QStringList({"reset", "reset", "reset", "reset"}));
        // The scan groups model again: one reset, the group's lines again.
        model->set_channel_model(analog, 0, 0);
        // Drops the reset from rebinding analog, so the next check sees only the scan model's.
        log.take();
        // Unlike set_channel_model, binding the very same scan groups model still resets once.
        model->set_scan_channel_model(groups);
        QCOMPARE(log.take(), QStringList({"reset"}));
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
        // Without a scan groups model there are no lines, and the getter reports null.
        model->set_scan_channel_model(nullptr);
        QCOMPARE(lines_of(*model), QStringList());
        QVERIFY(!model->scan_channel_model());
    }

    // A rename is a dataChanged of the channel's column 0: the line of that channel follows.
    void names_follow_the_channels_line_by_line()
    {
        UpkeepLog log(model);
        QVERIFY(analog->setData(analog->index(4, 0), "Дорога"));
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0"}));
        QCOMPARE(lines_of(*model), QStringList({"5: Дорога", "1: A0"}));
        // Another column of the same channel, and a channel not in the group, change nothing.
        QVERIFY(analog->setData(analog->index(4, 5), 1));
        QVERIFY(analog->setData(analog->index(1, 0), "Не в группе"));
        QCOMPARE(log.take(), QStringList());
        // An editor's Apply announces every cell: the name once.
        auto edited = QSharedPointer<AnalogChannelRow>::create(*analog->row_at(0), analog->default_flags());
        edited->name = "База";
        analog->set_row_values(0, edited);
        QCOMPARE(log.take(), QStringList({"changed 1,0-1,0"}));
        QCOMPARE(lines_of(*model), QStringList({"5: Дорога", "1: База"}));
        // Digital renames reach only a list bound to the digital channels.
        QVERIFY(digital->setData(digital->index(0, 0), "Чужой"));
        QCOMPARE(log.take(), QStringList());
        // Now bound to group 1 of the digital channels; the reset is discarded by the take below.
        model->set_channel_model(digital, 1, 0);
        log.take();
        // Digital row 2 is the single line of group 1.
        QVERIFY(digital->setData(digital->index(2, 0), "Цифра"));
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0"}));
        QCOMPARE(lines_of(*model), QStringList({"3: Цифра"}));
        // After rebinding, analog renames no longer reach the list.
        QVERIFY(analog->setData(analog->index(0, 0), "Снова"));
        QCOMPARE(log.take(), QStringList());
    }

    void a_refresh_refills_only_a_changed_group()
    {
        // Reloaded without the missing channel 7, so every member has a line and a refresh finds
        // nothing to refill. The load drops the group, hence the rebinding.
        load_configuration(*groups, scan_section({"a 4 0", "d 2"}));
        model->set_channel_model(analog, 0, 0);
        UpkeepLog log(model);
        // Nothing changed in the group, so there is no reset.
        model->refresh_entries();
        QCOMPARE(log.take(), QStringList());
        // Adds channel 2 to group 0 through the scan groups model; the list keeps its old lines
        // until refresh_entries.
        QVERIFY(groups->setData(groups->index(0, 1), 2, add_member_role));
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
        model->refresh_entries();
        QCOMPARE(log.take(), QStringList({"reset"}));
        // Member 2 now appears as "3: A2", after the other two.
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0", "3: A2"}));
        // A channel without a row is never listed, so its group is refilled every time.
        QVERIFY(groups->setData(groups->index(0, 1), 40, add_member_role));
        // Group 0 holds 4, 0, 2 and 40 but only three of them have rows, so both refreshes reset.
        model->refresh_entries();
        model->refresh_entries();
        QCOMPARE(log.take(), QStringList({"reset", "reset"}));
    }

    void adding_goes_through_the_scan_groups_model_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("after");
        // 32 channels, 31 of them past the channel list.
        QString full = "a 1";
        // Appends the 31 numbers 6 through 36 to the one member in "a 1", for 32 members in all.
        for (int i = 6; i < 37; ++i)
            full += ' ' + QString::number(i);
        // Channel 2 has a name and is not yet a member, so it is appended at the end.
        QTest::newRow("a new channel") << "a 4 0 7" << 2 << "" << "" << "a 4 0 7 2";
        QTest::newRow("a channel without a name")
            << "a 4 0 7" << 3 << "Добавление канала" << "Отсутствует название добавляемого канала" << "a 4 0 7";
        // Channel 9 lies past the six channels and is refused with the same missing-name text as
        // the unnamed channel 3.
        QTest::newRow("a channel that does not exist")
            << "a 4 0 7" << 9 << "Добавление канала" << "Отсутствует название добавляемого канала" << "a 4 0 7";
        QTest::newRow("a channel twice") << "a 4 0 7" << 0 << "Добавление канала" << "Канал уже добавлен в группу"
                                         << "a 4 0 7";
        // Channel 2 would pass the name and duplicate checks here; it is the group's 32 members
        // that refuse it, under a title of their own.
        QTest::newRow("a 33rd channel") << full << 2 << "Ошибка"
                                        << "Достигнуто максимальное количество каналов сканирования" << full;
    }
    void adding_goes_through_the_scan_groups_model()
    {
        QFETCH(QString, start);
        QFETCH(int, channel);
        QFETCH(QString, title);
        QFETCH(QString, warning);
        QFETCH(QString, after);
        // The group under test is loaded as group 0 alone. The load drops the list's group, so it
        // is bound again.
        load_configuration(*groups, scan_section({start}));
        model->set_channel_model(analog, 0, 0);
        UpkeepLog log(model);
        // The scan groups model announces a change once when the member is added, and not at all
        // when it is refused.
        QSignalSpy changed(groups, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        // The list passes the add on to the scan groups model instead of editing itself.
        model->add_member(channel);
        QCOMPARE(group(0), after);
        QCOMPARE(changed.size(), after == start ? 0 : 1);
        // The list waits for the editor's refresh.
        QCOMPARE(log.take(), QStringList());
        if (warning.isEmpty()) {
            QVERIFY(capture.messages.isEmpty());
            return;
        }
        // A refusal shows exactly one warning, parented to the widget that owns the list.
        QCOMPARE(capture.titles(), QStringList({title}));
        QCOMPARE(capture.texts(), QStringList({warning}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[0].parent, &owner);
    }

    void removing_names_the_channel_of_a_line()
    {
        model->remove_member(2);
        model->remove_member(-1);
        QCOMPARE(group(0), QString("a 4 0 7"));
        model->remove_member(1);
        QCOMPARE(group(0), QString("a 4 7"));
        // After the refresh, channel 7 still has no line, which leaves only A4.
        model->refresh_entries();
        QCOMPARE(lines_of(*model), QStringList({"5: A4"}));
    }

    void without_a_group_or_models_the_commands_do_nothing()
    {
        // Group row -1 binds no group: adds, removals and refresh change nothing and show no
        // message.
        model->set_channel_model(analog, -1, 0);
        MessageCapture capture;
        model->add_member(3);
        model->add_member(2);
        model->remove_member(0);
        model->refresh_entries();
        QCOMPARE(lines_of(*model), QStringList());
        QCOMPARE(group(0), QString("a 4 0 7"));
        model->set_channel_model(analog, 0, 0);
        // Deleting the bound channel model leaves the lines as they were but clears
        // channel_model(); the groups model is unlinked from it as well.
        delete analog;
        analog = nullptr;
        groups->set_analog_channel_model(nullptr);
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
        QVERIFY(!model->channel_model());
        // With no channel model, the commands again touch neither the group nor the message boxes.
        model->add_member(2);
        model->remove_member(0);
        model->refresh_entries();
        QVERIFY(capture.messages.isEmpty());
        QCOMPARE(group(0), QString("a 4 0 7"));
        // Even with the scan groups model gone, refresh_entries keeps the last lines.
        delete groups;
        groups = nullptr;
        model->refresh_entries();
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
    }

    void a_reset_of_the_scan_groups_empties_the_list()
    {
        UpkeepLog log(model);
        // Reloading the bound groups model resets the list once, clearing its lines and setting
        // its group row to -1.
        load_configuration(*groups, scan_section(sample_groups));
        QCOMPARE(model->group_row(), -1);
        QCOMPARE(lines_of(*model), QStringList());
        QCOMPARE(log.take(), QStringList({"reset"}));
        model->set_channel_model(analog, 0, 0);
        QCOMPARE(lines_of(*model), QStringList({"5: A4", "1: A0"}));
        // reset_entries empties the lines but keeps group row 0; with the rebinding, that makes
        // two resets.
        model->reset_entries();
        QCOMPARE(model->group_row(), 0);
        QCOMPARE(lines_of(*model), QStringList());
        QCOMPARE(log.take(), QStringList({"reset", "reset"}));
    }
};

// Runs the test class together with the fixture from list_battery.
ZQ_MODEL_TEST_MAIN(ListScanChannelModelTest, list_battery())
#include "tst_list_scan_channel_model.moc"
