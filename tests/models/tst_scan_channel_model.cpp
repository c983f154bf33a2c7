// The scan groups: the kind and channel-count cells, the member roles and their checks with both
// warnings, the removal of empty groups, the upkeep that follows real analog and digital channel
// models with the exact signals, and the way through the image and the block codec, kinds and
// capacities included.

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "models/analog_channel_model.h"
#include "models/digital_channel_model.h"
#include "models/model_sections.h"
#include "models/scan_channel_model.h"
#include "models/scan_fixture.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"

namespace {

// Codec block numbers for the digital channels, the analog channels and the scan groups; the round
// trip encodes and decodes all three in this order.
constexpr int digital_block = 4;
constexpr int analog_block = 5;
constexpr int scan_block = 8;

// Each string is the kind, a or d, followed by the channel numbers in order. Row 0 reads as the
// analog kind and row 1 as the digital kind. "a" alone is an empty analog group.
const QStringList sample_groups = {"a 0 2 5", "d 1", "a"};

// The battery passes models as MyBaseAbstractModel; the cast holds because make always creates a
// _ScanChannelModel.
_ScanChannelModel* scan(MyBaseAbstractModel* m)
{
    return static_cast<_ScanChannelModel*>(m);
}

// Describes the scan model to the battery: two columns, the kind and the channel count. The
// battery compares each column's delegate, taken through column_delegate, with the expectations in
// columns.
BatteryFixture scan_battery()
{
    BatteryFixture f;
    f.default_flags = read_only_item_flags;
    f.headers = QStringList{"Тип группы", "Количество\nканалов"};
    f.make = [](QWidget* owner) { return new _ScanChannelModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*scan(m), scan_section(sample_groups)); };
    // A kind of 7, outside both kinds, plus channel counts of 500 and -3 that do not match the
    // stored channels.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        ScanChannelSection s = scan_section({"a 255 0 255", "d 1", "a 3"});
        s.records[0].type = 7;
        s.records[1].member_count = 500;
        s.records[2].member_count = -3;
        load_configuration(*scan(m), s);
    };
    // Empty when the saved section reads back as the sample; otherwise the saved groups joined by
    // " / " describe the difference.
    f.save_differences = [](MyBaseAbstractModel* m) {
        ScanChannelSection saved;
        scan(m)->save_to_image(saved);
        const QStringList back = groups_of(saved);
        return back == sample_groups ? QString() : back.join(" / ");
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { scan(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return scan(m)->erase_rows(row, count); };
    f.columns = {expect_combo(0, 2), expect_combo(1, 0, CellEditor::none)};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) { return scan(m)->column_delegate(column); };
    return f;
}

} // namespace

// Each slot gets fresh channel models of both kinds and a scan model linked to both and loaded
// with the sample. owner parents all three and every warning.
class ScanChannelModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _AnalogChannelModel* analog = nullptr;
    _DigitalChannelModel* digital = nullptr;
    _ScanChannelModel* model = nullptr;

    void load_groups(const QStringList& list) { load_configuration(*model, scan_section(list)); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // Twelve channels of each kind, so channel numbers 0 to 11 exist in both lists. The sample,
    // the removals and the codec round trip rely on that.
    void init()
    {
        analog = new _AnalogChannelModel(&owner);
        digital = new _DigitalChannelModel(&owner);
        load_configuration(*analog, analog_channels_named(channel_names("A", 12)), FrequencyBand::VHF);
        load_configuration(*digital, digital_channels_named(channel_names("D", 12)), FrequencyBand::VHF);
        model = new _ScanChannelModel(&owner);
        ModelComplaints::attach(model);
        // Both links are made before the groups load, so the upkeep follows both lists from the
        // start.
        model->set_digital_channel_model(digital);
        model->set_analog_channel_model(analog);
        load_groups(sample_groups);
    }
    void cleanup()
    {
        // The scan model goes first, before the channel models it follows.
        delete model;
        delete digital;
        delete analog;
        model = nullptr;
        digital = nullptr;
        analog = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // The kind shows as text in the display and edit roles, and as its number through
        // raw_value_role: 1 for a digital group.
        QTest::newRow("analog kind") << 0 << 0 << int(Qt::DisplayRole) << QVariant("Аналоговый");
        QTest::newRow("digital kind, edit role") << 1 << 0 << int(Qt::EditRole) << QVariant("Цифровой");
        QTest::newRow("kind raw") << 1 << 0 << int(raw_value_role) << QVariant(1);
        // The count column shows how many channels the group holds, as an unsigned value: 3 for "a
        // 0 2 5" and 0 for the empty group.
        QTest::newRow("channel count") << 0 << 1 << int(Qt::DisplayRole) << QVariant(3u);
        QTest::newRow("no channels") << 2 << 1 << int(Qt::DisplayRole) << QVariant(0u);
        QTest::newRow("kind left") << 0 << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("count right") << 0 << 1 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("no label role") << 0 << 0 << int(list_label_role) << QVariant();
        QTest::newRow("no tool tip") << 0 << 1 << int(Qt::ToolTipRole) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        QCOMPARE(model->data(model->index(row, column), role), expected);
    }

    void the_channels_travel_as_a_vector_in_order()
    {
        // Column 1's raw role hands the channels over as one ScanGroupChannels value in stored
        // order. An empty group gives an empty vector.
        const QVariant raw = model->data(model->index(0, 1), raw_value_role);
        QVERIFY(raw.canConvert<ScanGroupChannels>());
        QCOMPARE(raw.value<ScanGroupChannels>(), ScanGroupChannels({0, 2, 5}));
        QCOMPARE(model->data(model->index(2, 1), raw_value_role).value<ScanGroupChannels>(), ScanGroupChannels());
    }

    void the_kind_is_edited_in_the_table_and_the_count_is_not()
    {
        // The kind cell's flags differ from the count cell's, which lets the table edit the kind.
        // A row past the end, and column 2, get the count cell's flags.
        QCOMPARE(int(model->flags(model->index(0, 0))), 0xA3);
        QCOMPARE(int(model->flags(model->index(0, 1))), 0xA1);
        QCOMPARE(int(model->flags(model->index(5, 0))), 0xA1);
        QCOMPARE(int(model->row_at(0)->column_flags(2)), 0xA1);
        QTableView view;
        model->setup_table_view(&view);
        // plain is a table given only the model. It shows that setup_table_view sets no column
        // widths of its own, while it fixes the vertical header's sizes and puts a combo delegate
        // on the kind column only.
        QTableView plain;
        plain.setModel(model);
        QCOMPARE(view.model(), model);
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        auto* combo = qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(0));
        QVERIFY(combo);
        QCOMPARE(combo->model(), model);
        QVERIFY(!view.itemDelegateForColumn(1));
        // No widths of its own.
        QCOMPARE(view.columnWidth(0), plain.columnWidth(0));
        QCOMPARE(view.columnWidth(1), plain.columnWidth(1));
        QComboBox items;
        // The combo for the kind gets two items, the second reading the digital kind. Asking for
        // the count column or for a row past the end leaves the combo as it was.
        model->setup_combo_editor(model->index(0, 0), &items);
        QCOMPARE(items.count(), 2);
        QCOMPARE(items.itemText(1), QString("Цифровой"));
        model->setup_combo_editor(model->index(0, 1), &items);
        model->setup_combo_editor(model->index(9, 0), &items);
        QCOMPARE(items.count(), 2);
    }

    // setData stores what it is given; the checks are validate_value's.
    void set_data_by_column_and_role_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("group_after");
        // Column 0 takes the kind from every role except the tool tip, member roles included; the
        // group keeps its channels.
        QTest::newRow("kind, edit role") << 0 << int(Qt::EditRole) << QVariant(1) << true << "d 0 2 5";
        QTest::newRow("kind, display role") << 0 << int(Qt::DisplayRole) << QVariant(1) << true << "d 0 2 5";
        QTest::newRow("kind, the first member role") << 0 << int(add_member_role) << QVariant(1) << true << "d 0 2 5";
        QTest::newRow("kind, the second member role") << 0 << int(remove_member_role) << QVariant(1) << true
                                                      << "d 0 2 5";
        // The text "x" is reported stored and signalled, yet the group still reads analog
        // afterwards.
        QTest::newRow("kind that is no number") << 0 << int(Qt::EditRole) << QVariant("x") << true << "a 0 2 5";
        QTest::newRow("kind, another role") << 0 << int(Qt::ToolTipRole) << QVariant(1) << false << "a 0 2 5";
        // Column 1 takes channels only through the member roles. 256 + 8 goes in as its low byte
        // 8, a duplicate goes in unchecked, and removing takes only the first occurrence.
        QTest::newRow("a channel added") << 1 << int(add_member_role) << QVariant(7) << true << "a 0 2 5 7";
        QTest::newRow("the low byte added") << 1 << int(add_member_role) << QVariant(256 + 8) << true << "a 0 2 5 8";
        QTest::newRow("a duplicate, unchecked") << 1 << int(add_member_role) << QVariant(2) << true << "a 0 2 5 2";
        QTest::newRow("a channel removed") << 1 << int(remove_member_role) << QVariant(2) << true << "a 0 5";
        QTest::newRow("a stranger not removed") << 1 << int(remove_member_role) << QVariant(4) << false << "a 0 2 5";
        // The count cannot be set directly in either role.
        QTest::newRow("the count, edit role") << 1 << int(Qt::EditRole) << QVariant(4) << false << "a 0 2 5";
        QTest::newRow("the count, display role") << 1 << int(Qt::DisplayRole) << QVariant(4) << false << "a 0 2 5";
    }
    void set_data_by_column_and_role()
    {
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, stored);
        QFETCH(QString, group_after);
        // Every stored change sends one dataChanged for the edited cell alone: column 0 for the
        // kind, column 1 for the channels. A refusal signals nothing.
        UpkeepLog log(model);
        QCOMPARE(model->setData(model->index(0, column), value, role), stored);
        QCOMPARE(groups_of(*model)[0], group_after);
        QCOMPARE(log.take(), stored ? QStringList{QString("changed 0,%1-0,%1").arg(column)} : QStringList());
    }

    void cells_outside_are_refused_quietly()
    {
        MessageCapture capture;
        // Row 3 is past the end of the three sample groups.
        QVERIFY(!model->setData(model->index(3, 1), 1, add_member_role));
        QVERIFY(!model->setData(QModelIndex(), 1, add_member_role));
        QVERIFY(!model->validate_value(model->index(3, 1), 1, add_member_role));
        QVERIFY(!model->validate_value(QModelIndex(), 1, add_member_role));
        // The row takes nothing in column 2, past its two columns.
        QVERIFY(!model->row_at(0)->set_column(2, 1, add_member_role));
        QVERIFY(capture.messages.isEmpty());
        // Nothing refused here may change a group.
        QCOMPARE(groups_of(*model), sample_groups);
    }

    void channels_are_checked_before_they_are_stored_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("warning");
        // full is an analog group with 32 channels, 0 to 31, joined without a trailing space, so
        // the comparison below needs no trimming.
        QString full = "a";
        for (int i = 0; i < 32; ++i)
            full += ' ' + QString::number(i);
        const QString duplicate = "Канал уже добавлен в группу";
        const QString too_many = "Достигнуто максимальное количество каналов сканирования";
        QTest::newRow("a new channel") << "a 5" << 1 << int(add_member_role) << 7 << true << "" << "";
        QTest::newRow("channel 5 twice") << "a 5" << 1 << int(add_member_role) << 5 << false << "Добавление канала"
                                         << duplicate;
        // In a digital group, 256 + 5 is compared by its low byte 5, which is already a member.
        QTest::newRow("only the low byte counts")
            << "d 5" << 1 << int(add_member_role) << 256 + 5 << false << "Добавление канала" << duplicate;
        QTest::newRow("a 33rd channel") << full << 1 << int(add_member_role) << 40 << false << "Ошибка" << too_many;
        // Channel 31 is both a duplicate and beyond the limit. The duplicate warning wins, so the
        // duplicate check comes first.
        QTest::newRow("a full group hears of the duplicate first")
            << full << 1 << int(add_member_role) << 31 << false << "Добавление канала" << duplicate;
        // section(' ', 0, 31) keeps the kind and 31 channels, 0 to 30, so a 32nd still fits.
        QTest::newRow("a 32nd channel") << full.section(' ', 0, 31) << 1 << int(add_member_role) << 40 << true << ""
                                        << "";
        QTest::newRow("removing a channel") << "a 5 7" << 1 << int(remove_member_role) << 7 << true << "" << "";
        QTest::newRow("removing a stranger quietly")
            << "a 5 7" << 1 << int(remove_member_role) << 6 << false << "" << "";
        QTest::newRow("the edit role on the count") << "a 5" << 1 << int(Qt::EditRole) << 4 << false << "" << "";
        // validate_value accepts any number for the kind column, 9 included, without a warning.
        QTest::newRow("any kind") << "a 5" << 0 << int(Qt::EditRole) << 9 << true << "" << "";
    }
    void channels_are_checked_before_they_are_stored()
    {
        QFETCH(QString, group);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(int, channel);
        QFETCH(bool, accepted);
        QFETCH(QString, title);
        QFETCH(QString, warning);
        load_groups({group});
        MessageCapture capture;
        // validate_value only decides and warns; the group reads the same afterwards.
        QCOMPARE(model->validate_value(model->index(0, column), channel, role), accepted);
        QCOMPARE(groups_of(*model), QStringList({group}));
        if (warning.isEmpty()) {
            QVERIFY(capture.messages.isEmpty());
            return;
        }
        QCOMPARE(capture.texts(), QStringList({warning}));
        QCOMPARE(capture.titles(), QStringList({title}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[0].parent, &owner);
    }

    void empty_groups_go_run_by_run_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("events");
        // Emptiness ignores the kind, so the empty digital group goes too. {"a", "d", "a 1 2",
        // "a"} loses rows 0-1, leaving {"a 1 2", "a"}, then loses row 1.
        QTest::newRow("empty, empty, two channels, empty")
            << QStringList{"a", "d", "a 1 2", "a"} << true << QStringList{"a 1 2"}
            << QStringList{"removed 0-1", "removed 1-1"};
        // Runs go front to back, each event naming rows after the earlier removals. Rows 0-1 go
        // first; then row 2 of {"d 1", "a 2", "a", "d 3", "a"}; then row 3.
        QTest::newRow("runs at both ends and inside")
            << QStringList{"a", "a", "d 1", "a 2", "a", "d 3", "a"} << true << QStringList{"d 1", "a 2", "d 3"}
            << QStringList{"removed 0-1", "removed 2-2", "removed 3-3"};
        QTest::newRow("every group empty") << QStringList{"a", "a", "a"} << true << QStringList{}
                                           << QStringList{"removed 0-2"};
        QTest::newRow("every group holds channels")
            << QStringList{"a 1", "d 2 3"} << false << QStringList{"a 1", "d 2 3"} << QStringList{};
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
    }

    // The groups keep pointing at the same channels: removed channels leave the groups of their
    // kind, later ones move down; each changed group is announced once, in its column 1.
    void channels_follow_the_channel_models_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("events");
        // Removing analog 5 to 7 makes 7 leave and moves 9 down by three, to 6, while 3 stays. The
        // digital group with the same numbers is untouched.
        QTest::newRow("analog 5..7 removed")
            << QStringList{"a 3 7 9", "d 3 7 9"} << "analog 5 3" << QStringList{"a 3 6", "d 3 7 9"}
            << QStringList{"changed 0,1-0,1"};
        QTest::newRow("analog 0 removed") << QStringList{"a 0 1"} << "analog 0 1" << QStringList{"a 0"}
                                          << QStringList{"changed 0,1-0,1"};
        // Removing digital 2 and 3: in "d 4 1 2 3", 2 and 3 leave, 4 moves to 2 and 1 stays,
        // giving "d 2 1". The analog group and "d 0" send nothing.
        QTest::newRow("digital 2..3 removed")
            << QStringList{"a 2 3 4", "d 4 1 2 3", "d 0"} << "digital 2 2" << QStringList{"a 2 3 4", "d 2 1", "d 0"}
            << QStringList{"changed 1,1-1,1"};
        // The emptied group stays in the list, and the later group's channel 5 moves to 4.
        QTest::newRow("the only channel removed")
            << QStringList{"d 4", "d 5"} << "digital 4 1" << QStringList{"d", "d 4"}
            << QStringList{"changed 0,1-0,1", "changed 1,1-1,1"};
        QTest::newRow("channels after every member removed")
            << QStringList{"a 0 1", "d 2"} << "analog 8 2" << QStringList{"a 0 1", "d 2"} << QStringList{};
        // The kind is switched to analog before the removal, so the group follows the analog list.
        // Removing analog 0 moves 3 and 9 to 2 and 8.
        QTest::newRow("a group whose kind was changed follows its new kind")
            << QStringList{"d 3 9"} << "kind-a analog 0 1" << QStringList{"a 2 8"} << QStringList{"changed 0,1-0,1"};
        QTest::newRow("a channel renamed") << QStringList{"a 3"} << "rename 3" << QStringList{"a 3"} << QStringList{};
        QTest::newRow("a channel added") << QStringList{"a 3"} << "add" << QStringList{"a 3"} << QStringList{};
    }
    void channels_follow_the_channel_models()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, operation);
        QFETCH(QStringList, after);
        QFETCH(QStringList, events);
        load_groups(before);
        QStringList op = operation.split(' ');
        // The kind change is made before the log starts, so only the upkeep event is recorded. The
        // token is then dropped, and the rest reads like the other operations.
        if (op[0] == "kind-a") {
            QVERIFY(model->setData(model->index(0, 0), 0));
            op.removeFirst();
        }
        UpkeepLog log(model);
        // The operation reads "verb row count"; missing words default to 0.
        const int row = op.size() > 1 ? op[1].toInt() : 0;
        const int count = op.size() > 2 ? op[2].toInt() : 0;
        if (op[0] == "analog")
            QVERIFY(analog->erase_rows(row, count));
        else if (op[0] == "digital")
            QVERIFY(digital->erase_rows(row, count));
        else if (op[0] == "rename")
            QVERIFY(analog->setData(analog->index(row, 0), "Новое имя"));
        else if (op[0] == "add")
            QVERIFY(analog->add_row());
        QCOMPARE(groups_of(*model), after);
        QCOMPARE(log.take(), events);
    }

    void the_channel_models_are_followed_once_and_forgotten_when_gone()
    {
        load_groups({"a 4 6", "d 4 6"});
        _AnalogChannelModel other(&owner);
        load_configuration(other, analog_channels_named(channel_names("B", 3)), FrequencyBand::VHF);
        // Relinking analog, with other linked in between, must leave one connection, to analog,
        // which the getter returns.
        model->set_analog_channel_model(analog);
        model->set_analog_channel_model(&other);
        model->set_analog_channel_model(analog);
        QCOMPARE(model->analog_channel_model(), analog);
        UpkeepLog log(model);
        QVERIFY(analog->remove_row(0));
        // Removing analog 0 changes only the analog group, whose 4 6 become 3 5.
        QCOMPARE(log.take(), QStringList({"changed 0,1-0,1"}));
        QVERIFY(other.remove_row(0));
        QCOMPARE(log.take(), QStringList());
        delete analog;
        analog = nullptr;
        delete digital;
        digital = nullptr;
        // Deleting the channel models clears both links, and the groups keep their channels
        // without any signal.
        QVERIFY(!model->analog_channel_model());
        QVERIFY(!model->digital_channel_model());
        QCOMPARE(groups_of(*model), QStringList({"a 3 5", "d 4 6"}));
        QCOMPARE(log.take(), QStringList());
        // Without channel models nothing is dropped on saving.
        ScanChannelSection s;
        // With no channel models there is nothing to check the channels against, so every channel
        // is saved.
        model->save_to_image(s);
        QCOMPARE(groups_of(s), QStringList({"a 3 5", "d 4 6"}));
    }

    void a_copy_keeps_the_kind_and_the_channels()
    {
        load_groups({"d 2 0 5"});
        // The copy keeps the digital kind and the channel order. A new row starts as an empty
        // analog group, with the same flags as the copy.
        model->create_copy(0);
        QCOMPARE(groups_of(*model), QStringList({"d 2 0 5", "d 2 0 5"}));
        QCOMPARE(int(model->row_at(1)->flags), 0xA1);
        QVERIFY(model->add_row());
        QCOMPARE(groups_of(*model)[2], QString("a"));
        QCOMPARE(int(model->row_at(2)->flags), 0xA1);
    }

    void loading_and_saving_keep_kinds_and_capacities_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("saved");
        // An empty group loaded as digital reads and saves as analog, while one holding a channel
        // stays digital. Kind 2, neither of the two kinds, reads and saves as analog.
        QTest::newRow("an empty digital group comes back analog")
            << QStringList{"d", "d 3"} << QStringList{"a", "d 3"} << QStringList{"a", "d 3"};
        QTest::newRow("kind 2 reads analog") << QStringList{"2 4"} << QStringList{"a 4"} << QStringList{"a 4"};
    }
    void loading_and_saving_keep_kinds_and_capacities()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, saved);
        ScanChannelSection s = scan_section(loaded);
        // Entries written with a leading 2 get their raw type set to 2 after scan_section has
        // built the section.
        for (int i = 0; i < loaded.size(); ++i)
            if (loaded[i].startsWith('2'))
                s.records[size_t(i)].type = 2;
        load_configuration(*model, s);
        QCOMPARE(groups_of(*model), shown);
        ScanChannelSection out;
        model->save_to_image(out);
        QCOMPARE(groups_of(out), saved);
    }

    // A group whose kind was changed keeps its numbers; those the other channel list does not hold
    // are left out of the saved group (the radio would get channels that do not exist), and come
    // back if the kind is changed back before saving.
    void a_changed_kind_saves_only_channels_that_exist()
    {
        // Only four digital channels, 0 to 3, while the analog list still has twelve.
        load_configuration(*digital, digital_channels_named(channel_names("D", 4)), FrequencyBand::VHF);
        load_groups({"a 1 9 3 5", "d 2 3"});
        // Group 0 becomes digital and group 1 analog; the model keeps their numbers unchanged.
        QVERIFY(model->setData(model->index(0, 0), 1));
        QVERIFY(model->setData(model->index(1, 0), 0));
        QCOMPARE(groups_of(*model), QStringList({"d 1 9 3 5", "a 2 3"}));
        ScanChannelSection out;
        model->save_to_image(out);
        // Saving drops 9 and 5 from the now-digital group, since they are past the four digital
        // channels. 2 and 3 exist among the analog channels, so group 1 keeps both.
        QCOMPARE(groups_of(out), QStringList({"d 1 3", "a 2 3"}));
        // Switched back to analog, all four channels are saved again, because nothing was removed
        // from the group itself.
        QVERIFY(model->setData(model->index(0, 0), 0));
        model->save_to_image(out);
        QCOMPARE(groups_of(out), QStringList({"a 1 9 3 5", "a 2 3"}));
    }

    // A kind outside the list (only setData can store one) is analog everywhere: shown, followed
    // and saved, as the positions read it.
    void a_kind_outside_the_list_counts_as_analog()
    {
        load_groups({"d 3 7"});
        // setData stores the raw 5, yet the display and the raw role read it as analog, kind 0.
        QVERIFY(model->setData(model->index(0, 0), 5));
        QCOMPARE(int(model->row_at(0)->type), 5);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QString("Аналоговый"));
        QCOMPARE(model->data(model->index(0, 0), raw_value_role), QVariant(0));
        // Removing analog 0 moves 3 and 7 to 2 and 6. Removing digital 0 leaves the group alone,
        // so it follows the analog list.
        QVERIFY(analog->remove_row(0));
        QVERIFY(digital->remove_row(0));
        ScanChannelSection out;
        model->save_to_image(out);
        QCOMPARE(groups_of(out), QStringList({"a 2 6"}));
        // After normalize_rows the group still reads "a 2 6".
        model->normalize_rows();
        QCOMPARE(groups_of(*model), QStringList({"a 2 6"}));
    }

    void save_never_writes_more_than_the_section_holds()
    {
        // Sixty analog channels, so channels 1 to 41 all exist and none is dropped on saving.
        load_configuration(*analog, analog_channels_named(channel_names("A", 60)), FrequencyBand::VHF);
        load_groups({"a 1"});
        // Adds 2 to 41 to "a 1", giving 41 channels, more than the 32 a record holds.
        for (int i = 2; i < 42; ++i)
            QVERIFY(model->setData(model->index(0, 1), i, add_member_role));
        for (int i = 1; i < ScanChannelSection::capacity + 3; ++i)
            QVERIFY(model->add_row());
        // There are 1 + (capacity + 2) rows, so 67 means the section holds 64 groups, which is
        // also the saved count.
        QCOMPARE(model->rowCount(), 67);
        ScanChannelSection s;
        model->save_to_image(s);
        QCOMPARE(s.count, 64);
        // Only the first 32 channels go out, 1 to 32. The last saved record, row 63, is an empty
        // new group.
        QCOMPARE(s.records[0].member_count, 32);
        QCOMPARE(int(s.records[0].members[0]), 1);
        QCOMPARE(int(s.records[0].members[31]), 32);
        QCOMPARE(s.records[63].member_count, 0);
    }

    void load_edit_save_load_through_the_codec()
    {
        load_groups({"a 0 2", "d 5"});
        // Row 1 becomes "d 5 9", and row 2 is made digital with channel 11. Row 3 is made digital
        // but stays empty, so after the trip it reads analog. Channels 9 and 11 exist among the
        // twelve of each kind.
        QVERIFY(model->setData(model->index(1, 1), 9, add_member_role));
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(2, 0), 1));
        QVERIFY(model->setData(model->index(2, 1), 11, add_member_role));
        QVERIFY(model->add_row()); // empty: comes back analog
        QVERIFY(model->setData(model->index(3, 0), 1));
        ConfigImage image;
        analog->save_to_image(image.analog_channels);
        digital->save_to_image(image.digital_channels);
        model->save_to_image(image.scan_groups);
        // The channels are checked against the channel blocks on reading, so those travel too.
        ConfigImage sent = image;
        ListVersionBlocks versions;
        versions.set_defaults();
        sent.prepare_blocks_for_encode(versions);
        ConfigImage back;
        for (const int block : {digital_block, analog_block, scan_block}) {
            QByteArray bytes;
            const quint16 version = ListVersionBlocks::program_version(block);
            QCOMPARE(sent.encode_section(block, version, bytes), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, bytes), BlockCodecError::Ok);
        }
        // Runs after all three blocks are decoded, before the groups load into a fresh model with
        // no channel models linked.
        back.fix_decoded_blocks();
        _ScanChannelModel loaded(&owner);
        load_configuration(loaded, back.scan_groups);
        QCOMPARE(groups_of(loaded), QStringList({"a 0 2", "d 5 9", "d 11", "a"}));
    }
};

// The test class and the battery from scan_battery are handed to ZQ_MODEL_TEST_MAIN together.
ZQ_MODEL_TEST_MAIN(ScanChannelModelTest, scan_battery())
#include "tst_scan_channel_model.moc"
