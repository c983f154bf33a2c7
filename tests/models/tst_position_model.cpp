// The channel positions against real analog, digital and scan groups models: the choice lists and
// the texts they give, the type change that resets the index, the reference shifts and list upkeep
// on every insertion, removal and rename in the followed models with the exact signals, the group
// kind written on saving, the clamping of a load, the remembered widths, and the way through the
// image and the block codec.

#include <QBuffer>
#include <QDataStream>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "models/analog_channel_model.h"
#include "models/digital_channel_model.h"
#include "models/model_sections.h"
#include "models/position_model.h"
#include "models/scan_channel_model.h"
#include "models/scan_fixture.h"
#include "models/upkeep_log.h"
#include "widgets/column_widths.h"
#include "widgets/model_battery.h"

namespace {

// Block numbers handed to the codec in load_edit_save_load_through_the_codec, which encodes and
// decodes them in the order digital, analog, scan, position.
constexpr int position_block = 3;
constexpr int digital_block = 4;
constexpr int analog_block = 5;
constexpr int scan_block = 8;

// Positions: analog channel A1, digital D0, scan group 2, off.
const QStringList sample_positions = {"1:2", "2:1", "3:2", "0:0"};

// Unchecked cast of the battery's model, which make always creates as a _PositionModel.
_PositionModel* positions(MyBaseAbstractModel* m)
{
    return static_cast<_PositionModel*>(m);
}

// Three analog channels, two digital, two scan groups (analog, digital); all owned by `m`.
void load_followed(_PositionModel* m)
{
    // The followed models are children of m, made in position_battery's make, so findChild reaches
    // them. Loading them first gives the positions lists to be checked against.
    load_configuration(*m->findChild<_AnalogChannelModel*>(), analog_channels_named(channel_names("A", 3)),
                       FrequencyBand::VHF);
    load_configuration(*m->findChild<_DigitalChannelModel*>(), digital_channels_named(channel_names("D", 2)),
                       FrequencyBand::VHF);
    load_configuration(*m->findChild<_ScanChannelModel*>(), scan_section({"a 0", "d 1"}));
}

BatteryFixture position_battery()
{
    BatteryFixture f;
    f.default_flags = editable_item_flags;
    f.headers = QStringList{"Режим", "Назв. канала/\n№ группы"};
    f.make = [](QWidget* owner) {
        // The position model follows three models, each created with m as its second argument.
        auto* m = new _PositionModel(owner);
        m->set_digital_channel_model(new _DigitalChannelModel(owner, m));
        m->set_analog_channel_model(new _AnalogChannelModel(owner, m));
        m->set_scan_channel_model(new _ScanChannelModel(owner, m));
        return m;
    };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_followed(positions(m));
        // Three analog channels, two digital and two groups are loaded first, so every sample
        // position points at an existing entry and survives the load.
        load_configuration(*positions(m), position_section(sample_positions));
    };
    f.load_hostile = [](MyBaseAbstractModel* m) {
        load_followed(positions(m));
        // Unknown type 9, analog index 200, and scan groups 5 and 255 lie past their lists; off
        // with index 7 and the last digital channel, 2:2, are valid.
        load_configuration(*positions(m), position_section({"9:1", "1:200", "0:7", "3:5", "2:2", "3:255"}));
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        PositionSection saved;
        // A round trip must give back the four sample positions; any difference is reported as the
        // saved positions joined with " / ".
        positions(m)->save_to_image(saved);
        const QStringList back = positions_of(saved);
        return back == sample_positions ? QString() : back.join(" / ");
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { positions(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return positions(m)->erase_rows(row, count); };
    // Row 0 is an analog position: "Откл." and the three analog names.
    f.columns = {expect_combo(0, 4), expect_combo(1, 4)};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) { return positions(m)->column_delegate(column); };
    return f;
}

// Builds the log text expected when the index cells of the given rows are announced: {3} gives
// "changed 3,1-3,1". An empty list gives an empty string, the same as joining an empty log.
QString changed_rows(const QList<int>& rows)
{
    QStringList out;
    for (const int r : rows)
        out << QString("changed %1,1-%1,1").arg(r);
    return out.join(' ');
}

} // namespace

// Each test starts from six analog channels, five digital channels, four scan groups and six
// positions, all loaded by init. Cleanup deletes the followed models after the positions and
// checks for model complaints.
class PositionModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _AnalogChannelModel* analog = nullptr;
    _DigitalChannelModel* digital = nullptr;
    _ScanChannelModel* scan = nullptr;
    _PositionModel* model = nullptr;

    // Replaces the positions with the given "type:index" texts. The index counts from 1, with 0
    // being "Откл.", so "1:2" is the second entry of the analog list, A1.
    void load_positions(const QStringList& list) { load_configuration(*model, position_section(list)); }
    // The choice list of one type as a single comma-joined string.
    QString list_text(int type) const { return model->choice_list(type).join(','); }

private slots:
    void initTestCase()
    {
        // QSignalSpy on dataChanged needs the QVector<int> roles argument registered as a
        // metatype.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    // As the window sets it up: the links first, then a configuration is loaded.
    void init()
    {
        analog = new _AnalogChannelModel(&owner);
        digital = new _DigitalChannelModel(&owner);
        scan = new _ScanChannelModel(&owner);
        model = new _PositionModel(&owner);
        ModelComplaints::attach(model);
        model->set_digital_channel_model(digital);
        model->set_analog_channel_model(analog);
        model->set_scan_channel_model(scan);
        load_configuration(*analog, analog_channels_named(channel_names("A", 6)), FrequencyBand::VHF);
        load_configuration(*digital, digital_channels_named(channel_names("D", 5)), FrequencyBand::VHF);
        load_configuration(*scan, scan_section({"a 0", "d 1", "a 2", "d 3"}));
        load_positions({"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"});
    }
    void cleanup()
    {
        delete model;
        delete scan;
        delete digital;
        delete analog;
        model = nullptr;
        scan = nullptr;
        digital = nullptr;
        analog = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void the_lists_name_the_followed_rows()
    {
        // The off type and an unknown type such as 7 offer only "Откл."; every other list starts
        // with it, and scan groups are listed by their number from 1.
        QCOMPARE(list_text(0), QString("Откл."));
        QCOMPARE(list_text(1), QString("Откл.,A0,A1,A2,A3,A4,A5"));
        QCOMPARE(list_text(2), QString("Откл.,D0,D1,D2,D3,D4"));
        QCOMPARE(list_text(3), QString("Откл.,1,2,3,4"));
        QCOMPARE(list_text(7), QString("Откл."));
        QCOMPARE(model->type_names,
                 QStringList({"Откл.", "Аналоговый канал", "Цифровой канал", "Сканирование"}));
        // A model's lists before anything is loaded: "Откл." alone.
        _PositionModel fresh(&owner);
        fresh.set_analog_channel_model(analog);
        for (int t = 0; t < 4; ++t)
            QCOMPARE(fresh.choice_list(t), QStringList({"Откл."}));
    }

    void cells_by_role_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // Index 5 of "Откл.,D0,...,D4" is D4, the last digital channel.
        QTest::newRow("an analog channel") << "1:2" << 1 << int(Qt::DisplayRole) << QVariant("A1");
        QTest::newRow("its type") << "1:2" << 0 << int(Qt::DisplayRole) << QVariant("Аналоговый канал");
        QTest::newRow("a digital channel, edit role") << "2:5" << 1 << int(Qt::EditRole) << QVariant("D4");
        QTest::newRow("a scan group") << "3:4" << 1 << int(Qt::DisplayRole) << QVariant("4");
        QTest::newRow("scan type") << "3:4" << 0 << int(Qt::DisplayRole) << QVariant("Сканирование");
        QTest::newRow("type raw") << "3:4" << 0 << int(raw_value_role) << QVariant(3);
        QTest::newRow("index raw") << "3:4" << 1 << int(raw_value_role) << QVariant(4);
        QTest::newRow("index 0") << "2:0" << 1 << int(Qt::DisplayRole) << QVariant("Откл.");
        // Off shows "Откл." for the index but keeps 7 as its raw value.
        QTest::newRow("off with an index") << "0:7" << 1 << int(Qt::DisplayRole) << QVariant("Откл.");
        QTest::newRow("off keeps its index") << "0:7" << 1 << int(raw_value_role) << QVariant(7);
        QTest::newRow("alignment 0") << "1:1" << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("alignment 1") << "1:1" << 1 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("no tool tip") << "1:1" << 1 << int(Qt::ToolTipRole) << QVariant();
    }
    void cells_by_role()
    {
        QFETCH(QString, position);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        load_positions({position});
        // Each case loads a single position, so row 0 is the one under test.
        QCOMPARE(model->data(model->index(0, column), role), expected);
    }

    void a_new_position_is_off_in_both_columns()
    {
        // A new row is type 0 with index 0, shown as "Откл." in both cells.
        QVERIFY(model->add_row());
        const int r = model->rowCount() - 1;
        QCOMPARE(model->data(model->index(r, 0)).toString(), QString("Откл."));
        QCOMPARE(model->data(model->index(r, 1)).toString(), QString("Откл."));
        QCOMPARE(int(model->flags(model->index(r, 0))), 0xA3);
        QCOMPARE(int(model->flags(model->index(r, 1))), 0xA3);
        QComboBox combo;
        // Off offers one choice. setup_combo_editor adds to the combo without clearing it: row 0,
        // an analog position, appends its seven entries to the one already there, giving eight
        // with A5 last.
        model->setup_combo_editor(model->index(r, 1), &combo);
        QCOMPARE(combo.count(), 1);
        model->setup_combo_editor(model->index(0, 1), &combo);
        QCOMPARE(combo.count(), 8);
        QCOMPARE(combo.itemText(7), QString("A5"));
        combo.clear();
        // An invalid row and a null combo are both ignored; row 4's type column then gets the four
        // type names.
        model->setup_combo_editor(model->index(99, 0), &combo);
        model->setup_combo_editor(model->index(0, 0), nullptr);
        QCOMPARE(combo.count(), 0);
        model->setup_combo_editor(model->index(4, 0), &combo);
        QCOMPARE(combo.count(), 4);
    }

    // Picking another type in the table resets the index at once and announces both cells; the
    // delegate's setData then announces the type once more.
    void a_new_type_in_the_table_resets_the_index()
    {
        load_positions({"1:3", "2:2"});
        QTableView view;
        model->setup_table_view(&view);
        QAbstractItemDelegate* delegate = view.itemDelegateForColumn(0);
        QStyleOptionViewItem option;
        QScopedPointer<QWidget> editor(delegate->createEditor(view.viewport(), option, model->index(0, 0)));
        auto* combo = qobject_cast<QComboBox*>(editor.data());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 4);
        UpkeepLog log(model);
        // Index 2 of the type combo is the digital type.
        combo->setCurrentIndex(2);
        delegate->setModelData(combo, model, model->index(0, 0));
        QCOMPARE(positions_of(*model), QStringList({"2:0", "2:2"}));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("Откл."));
        // Position 0 becomes "2:0": the type change resets index 3 to 0 and announces the type
        // cell and then the index cell, and the delegate's setData announces the type once more.
        QCOMPARE(log.take(), QStringList({"changed 0,0-0,0", "changed 0,1-0,1", "changed 0,0-0,0"}));
        // The same type again keeps the index.
        QScopedPointer<QWidget> second(delegate->createEditor(view.viewport(), option, model->index(1, 0)));
        combo = qobject_cast<QComboBox*>(second.data());
        // Row 1 is already digital, so setEditorData selects index 2; writing it back leaves "2:2"
        // and announces only the type cell.
        delegate->setEditorData(combo, model->index(1, 0));
        QCOMPARE(combo->currentIndex(), 2);
        delegate->setModelData(combo, model, model->index(1, 0));
        QCOMPARE(positions_of(*model), QStringList({"2:0", "2:2"}));
        QCOMPARE(log.take(), QStringList({"changed 1,0-1,0"}));
        // The index column with the channel's delegate.
        QScopedPointer<QWidget> third(view.itemDelegateForColumn(1)->createEditor(view.viewport(), option,
                                                                                 model->index(0, 1)));
        combo = qobject_cast<QComboBox*>(third.data());
        // Row 0 is digital now: "Откл." and D0 to D4, six entries, of which entry 4 is D3.
        QCOMPARE(combo->count(), 6);
        combo->setCurrentIndex(4);
        view.itemDelegateForColumn(1)->setModelData(combo, model, model->index(0, 1));
        QCOMPARE(positions_of(*model), QStringList({"2:4", "2:2"}));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("D3"));
        QCOMPARE(log.take(), QStringList({"changed 0,1-0,1"}));
        // Row 2 lies past the two loaded rows, so validation fails.
        QVERIFY(!model->validate_value(model->index(2, 0), 1, Qt::EditRole));
    }

    void the_row_operations()
    {
        // A detached copy of position 0, "1:2", to try the row's own setters on.
        PositionRow row(*model->row_at(0), model->default_flags());
        QCOMPARE(int(row.type), 1);
        QCOMPARE(int(row.index), 2);
        // set_type with the current type returns false and keeps the index; a new type returns
        // true and resets the index to 0.
        QVERIFY(!row.set_type(1));
        QCOMPARE(int(row.index), 2);
        QVERIFY(row.set_type(3));
        QCOMPARE(int(row.type), 3);
        QCOMPARE(int(row.index), 0);
        // set_column writes the index or the type from edit and display roles alike.
        QVERIFY(row.set_column(1, 4, Qt::EditRole));
        QVERIFY(row.set_column(0, 2, Qt::DisplayRole));
        QCOMPARE(int(row.index), 4); // set_column leaves the index alone
        // The raw value role and any column past 1 are refused.
        QVERIFY(!row.set_column(0, 1, raw_value_role));
        QVERIFY(!row.set_column(2, 1, Qt::EditRole));
        QCOMPARE(int(row.column_flags(0)), 0xA3);
        QCOMPARE(int(row.column_flags(1)), 0xA3);
        // Apply announces both cells, one after the other.
        UpkeepLog log(model);
        // Writing the row at position 5 turns "1:0" into "2:4", announcing the type cell before
        // the index cell.
        model->set_row_values(5, QSharedPointer<PositionRow>::create(row, model->default_flags()));
        QCOMPARE(positions_of(*model)[5], QString("2:4"));
        QCOMPARE(log.take(), QStringList({"changed 5,0-5,0", "changed 5,1-5,1"}));
        // Row 6 lies past the six positions, and a null row changes nothing; neither emits.
        model->set_row_values(6, QSharedPointer<PositionRow>::create(row, model->default_flags()));
        model->set_row_values(0, QSharedPointer<PositionRow>());
        QCOMPARE(log.take(), QStringList());
    }

    // Positions before: 0 "1:2", 1 "1:3", 2 "1:5", 3 "2:3", 4 "3:2", 5 "1:0"; analog A0..A5, digital
    // D0..D4, scan groups 1..4.
    void references_follow_the_followed_models_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("events");
        // Positions 0, 1, 2 and 5 are the analog ones. Any change in the analog channels, even an
        // append or a rename, announces the index cell of each of them.
        const QList<int> analog_rows = {0, 1, 2, 5};
        // Removing A1 and A2 (rows 1 and 2) turns positions 0 and 1 into "1:0", and position 2's
        // A4 moves down two entries, from 5 to 3.
        QTest::newRow("analog channels 2..3 removed")
            << "analog remove 1 2" << QStringList{"1:0", "1:0", "1:3", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,A3,A4,A5" << changed_rows(analog_rows);
        // A5 was not referenced, so no index moves, yet all four analog positions are still
        // announced.
        QTest::newRow("the last analog channel removed")
            << "analog remove 5 1" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,A1,A2,A3,A4" << changed_rows(analog_rows);
        QTest::newRow("the channel of position 2 removed")
            << "analog remove 4 1" << QStringList{"1:2", "1:3", "1:0", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,A1,A2,A3,A5" << changed_rows(analog_rows);
        QTest::newRow("every analog channel removed")
            << "analog remove 0 6" << QStringList{"1:0", "1:0", "1:0", "2:3", "3:2", "1:0"} << 1 << "Откл."
            << changed_rows(analog_rows);
        // Two unnamed rows inserted at row 1 push every index of 2 or more up by two: 2 to 4, 3 to
        // 5 and 5 to 7, while "1:0" stays.
        QTest::newRow("two analog channels inserted at row 1")
            << "analog insert 1 2" << QStringList{"1:4", "1:5", "1:7", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,,,A1,A2,A3,A4,A5" << changed_rows(analog_rows);
        QTest::newRow("an analog channel appended")
            << "analog add" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,A1,A2,A3,A4,A5," << changed_rows(analog_rows);
        QTest::newRow("an analog copy appended")
            << "analog copy 2" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,A1,A2,A3,A4,A5," << changed_rows(analog_rows);
        QTest::newRow("an analog channel renamed")
            << "analog rename 1" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 1
            << "Откл.,A0,Новое,A2,A3,A4,A5" << changed_rows(analog_rows);
        // Position 3, "2:3", points at D2: removing D2 turns it off, and removing D0 moves it to
        // 2.
        QTest::newRow("a digital channel removed")
            << "digital remove 2 1" << QStringList{"1:2", "1:3", "1:5", "2:0", "3:2", "1:0"} << 2
            << "Откл.,D0,D1,D3,D4" << changed_rows({3});
        QTest::newRow("a digital channel before it removed")
            << "digital remove 0 1" << QStringList{"1:2", "1:3", "1:5", "2:2", "3:2", "1:0"} << 2
            << "Откл.,D1,D2,D3,D4" << changed_rows({3});
        QTest::newRow("a digital channel renamed")
            << "digital rename 2" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 2
            << "Откл.,D0,D1,Новое,D3,D4" << changed_rows({3});
        // A change outside the name column of a digital channel neither moves an index nor emits.
        QTest::newRow("another digital column changed")
            << "digital colour 2" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 2
            << "Откл.,D0,D1,D2,D3,D4" << QString();
        QTest::newRow("a digital channel inserted before it")
            << "digital insert 0 1" << QStringList{"1:2", "1:3", "1:5", "2:4", "3:2", "1:0"} << 2
            << "Откл.,,D0,D1,D2,D3,D4" << changed_rows({3});
        // Position 4, "3:2", points at group 2: it is lost when group 2 is removed, and it moves
        // to 1 when group 1 before it is removed.
        QTest::newRow("every scan group removed")
            << "scan remove 0 4" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:0", "1:0"} << 3 << "Откл."
            << changed_rows({4});
        QTest::newRow("the scan group before it removed")
            << "scan remove 0 1" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:1", "1:0"} << 3 << "Откл.,1,2,3"
            << changed_rows({4});
        QTest::newRow("its scan group removed")
            << "scan remove 1 2" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:0", "1:0"} << 3 << "Откл.,1,2"
            << changed_rows({4});
        // No group here is empty, so remove_empty_rows removes nothing and nothing is announced.
        QTest::newRow("empty scan groups removed")
            << "scan empty" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 3 << "Откл.,1,2,3,4"
            << QString();
        QTest::newRow("a scan group appended")
            << "scan add" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:2", "1:0"} << 3 << "Откл.,1,2,3,4,5"
            << changed_rows({4});
        // A group inserted first moves group 2 to 3. Appending one only lengthens the list, but
        // both announce position 4.
        QTest::newRow("a scan group inserted first")
            << "scan insert 0 1" << QStringList{"1:2", "1:3", "1:5", "2:3", "3:3", "1:0"} << 3 << "Откл.,1,2,3,4,5"
            << changed_rows({4});
    }
    void references_follow_the_followed_models()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, after);
        QFETCH(int, type);
        QFETCH(QString, list);
        QFETCH(QString, events);
        UpkeepLog log(model);
        const QStringList op = operation.split(' ');
        // The first word picks the followed model; copy always works on the analog channels.
        QAbstractItemModel* followed = op[0] == "analog" ? static_cast<QAbstractItemModel*>(analog)
                                       : op[0] == "digital" ? static_cast<QAbstractItemModel*>(digital)
                                                            : scan;
        // Missing words give empty strings, which read as 0, for operations that take no row or
        // count.
        const int row = op.value(2).toInt();
        const int count = op.value(3).toInt();
        if (op[1] == "remove")
            QVERIFY(followed->removeRows(row, count));
        else if (op[1] == "insert")
            QVERIFY(followed->insertRows(row, count));
        else if (op[1] == "add")
            QVERIFY(followed->insertRows(followed->rowCount(), 1));
        else if (op[1] == "copy")
            analog->create_copy(row);
        else if (op[1] == "rename")
            QVERIFY(followed->setData(followed->index(row, 0), "Новое"));
        else if (op[1] == "colour")
            QVERIFY(followed->setData(followed->index(row, 3), 7));
        else if (op[1] == "empty")
            QVERIFY(!scan->remove_empty_rows());
        QCOMPARE(positions_of(*model), after);
        QCOMPARE(list_text(type), list);
        QCOMPARE(log.take().join(' '), events);
        // The shown texts follow the lists.
        for (int r = 0; r < model->rowCount(); ++r) {
            const PositionRow& p = *model->row_at(r);
            const QString shown = p.index < model->choice_list(p.type).size() ? model->choice_list(p.type)[p.index]
                                                                              : QString("Откл.");
            QCOMPARE(model->data(model->index(r, 1)).toString(), shown);
        }
    }

    // The positions as the radio gets them: a scan-group position carries its group's kind.
    void saving_writes_the_kind_of_the_scan_group_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("kind");
        // The groups are "a 0", "d 1", "a 2" and "d 3": group 1 is analog and saves kind 0, while
        // groups 2 and 4 are digital and save 1.
        QTest::newRow("an analog group") << "3:1" << true << 0;
        QTest::newRow("a digital group") << "3:2" << true << 1;
        QTest::newRow("the fourth group, digital") << "3:4" << true << 1;
        // Positions that are not scan groups, group 0, and a model without the scan groups linked
        // all save kind 0.
        QTest::newRow("no group") << "3:0" << true << 0;
        QTest::newRow("a digital channel") << "2:2" << true << 0;
        QTest::newRow("an analog channel") << "1:2" << true << 0;
        QTest::newRow("off") << "0:0" << true << 0;
        QTest::newRow("a digital group without the scan model") << "3:2" << false << 0;
    }
    void saving_writes_the_kind_of_the_scan_group()
    {
        QFETCH(QString, position);
        QFETCH(bool, linked);
        QFETCH(int, kind);
        load_positions({position});
        if (!linked)
            model->set_scan_channel_model(nullptr);
        PositionSection s;
        // A stray 9 placed beforehand shows that save_to_image writes the kind rather than leaving
        // the record as it was.
        s.records[0].scan_group_type = 9;
        model->save_to_image(s);
        // One position loaded, one record saved, in the same "type:index" form.
        QCOMPARE(s.count, 1);
        QCOMPARE(positions_of(s), QStringList({position}));
        QCOMPARE(int(s.records[0].scan_group_type), kind);
    }

    void a_group_whose_kind_changed_is_saved_with_its_new_kind()
    {
        load_positions({"3:1"});
        // Setting column 0 of group 1 to 1 changes its kind, and the save writes the kind the
        // group has now.
        QVERIFY(scan->setData(scan->index(0, 0), 1));
        PositionSection s;
        model->save_to_image(s);
        QCOMPARE(int(s.records[0].scan_group_type), 1);
    }

    void a_load_is_clamped_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("after");
        // An off position keeps its index, and a position of a known type keeps index 0.
        QTest::newRow("off keeps its index") << QStringList{"0:7"} << QStringList{"0:7"};
        // Five digital channels make 5 the last valid digital index. Index 6, analog 7 past six
        // channels, group 5 past four, and the unknown type 4 all become "0:0".
        QTest::newRow("the last digital channel") << QStringList{"2:5"} << QStringList{"2:5"};
        QTest::newRow("past the digital channels") << QStringList{"2:6"} << QStringList{"0:0"};
        QTest::newRow("past the analog channels") << QStringList{"1:7"} << QStringList{"0:0"};
        QTest::newRow("past the scan groups") << QStringList{"3:5"} << QStringList{"0:0"};
        QTest::newRow("an unknown type") << QStringList{"4:1"} << QStringList{"0:0"};
        QTest::newRow("a pointer kept with index 0") << QStringList{"1:0"} << QStringList{"1:0"};
    }
    void a_load_is_clamped()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, after);
        load_positions(loaded);
        QCOMPARE(positions_of(*model), after);
        const QStringList once = positions_of(*model);
        // normalize_rows on an already loaded configuration must change nothing: the clamping done
        // by the load is idempotent.
        model->normalize_rows();
        QCOMPARE(positions_of(*model), once);
    }

    void the_followed_models_are_linked_once_and_forgotten_when_gone()
    {
        _AnalogChannelModel other(&owner);
        // Linking the same model twice, switching to another and switching back leaves analog as
        // the only followed analog model.
        model->set_analog_channel_model(analog);
        model->set_analog_channel_model(&other);
        model->set_analog_channel_model(analog);
        QCOMPARE(model->analog_channel_model(), analog);
        UpkeepLog log(model);
        // Removing A0 moves position 0 from "1:2" to "1:1" and announces all four analog
        // positions.
        QVERIFY(analog->remove_row(0));
        QCOMPARE(positions_of(*model)[0], QString("1:1"));
        QCOMPARE(log.take().size(), 4);
        // The briefly linked other model is no longer followed, so its changes emit nothing.
        QVERIFY(other.add_row());
        QCOMPARE(log.take(), QStringList());
        // Deleting followed models clears their getters without a signal. The lists keep their
        // last entries, with A0 already gone from the removal above.
        delete analog;
        analog = nullptr;
        delete scan;
        scan = nullptr;
        QVERIFY(!model->analog_channel_model());
        QVERIFY(!model->scan_channel_model());
        // The lists keep their last entries until the next load.
        QCOMPARE(list_text(1), QString("Откл.,A1,A2,A3,A4,A5"));
        QCOMPARE(list_text(3), QString("Откл.,1,2,3,4"));
        QCOMPARE(log.take(), QStringList());
        // rebuild_lists takes the lists from the models still linked: analog is back to "Откл."
        // alone, while digital keeps its five names.
        model->rebuild_lists();
        QCOMPARE(list_text(1), QString("Откл."));
        QCOMPARE(list_text(2), QString("Откл.,D0,D1,D2,D3,D4"));
    }

    void the_table_and_its_remembered_widths()
    {
        // The keys under which the two column widths are remembered.
        QCOMPARE(model->column_keys(), QList<QByteArray>({"Column_TypePosition", "Column_IndexList"}));
        QTableView view;
        model->setup_table_view(&view);
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(0)));
        QVERIFY(qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(1)));
        // The widths a table gets when no record has been remembered.
        QCOMPARE(view.columnWidth(0), 180);
        QCOMPARE(view.columnWidth(1), 300);
        // A damaged record: widths kept within 5..1024.
        const ColumnWidthBlob blob = make_column_width_blob(model->column_keys(), {2, 5000});
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        buffer.write(blob);
        buffer.seek(0);
        QDataStream in(&buffer);
        QVERIFY(model->restore_column_widths(in, blob.size(), &view));
        // (The view does not go below its minimum section size.)
        QCOMPARE(view.columnWidth(1), 1024);
        QCOMPARE(model->column_widths(), QVector<quint16>({5, 1024}));
    }

    // The index is a byte: a reference pushed past 255 is lost, never moved onto another row.
    void a_reference_pushed_past_the_byte_is_lost()
    {
        // 256 analog channels make a list of 257 entries with "Откл.", so index 250 is valid.
        QVERIFY(analog->insertRows(6, 250));
        QCOMPARE(model->choice_list(1).size(), 257);
        load_positions({"1:250", "1:3"});
        QCOMPARE(positions_of(*model), QStringList({"1:250", "1:3"}));
        // Ten rows inserted first would push 250 to 260, beyond a byte, so that position goes off,
        // while 3 simply moves to 13.
        QVERIFY(analog->insertRows(0, 10));
        QCOMPARE(positions_of(*model), QStringList({"1:0", "1:13"}));
    }

    void save_never_writes_more_than_the_section_holds()
    {
        load_positions({"1:1"});
        // One loaded position plus capacity + 3 added rows gives capacity + 4 = 103, so the
        // section holds 99.
        for (int i = 1; i < PositionSection::capacity + 4; ++i)
            QVERIFY(model->add_row());
        QCOMPARE(model->rowCount(), 103);
        PositionSection s;
        // Only the first 99 rows are written, starting with the loaded "1:1".
        model->save_to_image(s);
        QCOMPARE(s.count, 99);
        QCOMPARE(positions_of(s)[0], QString("1:1"));
    }

    // Positions whose index became "Откл." are not sent; the others come back to the same rows.
    void load_edit_save_load_through_the_codec()
    {
        load_positions({"1:2", "2:3", "3:2", "3:1"});
        QVERIFY(model->validate_value(model->index(0, 0), 2, Qt::EditRole));
        // Position 0 goes from "1:2" to digital, which resets its index to 0, and then to index 5,
        // D4.
        QVERIFY(model->setData(model->index(0, 0), 2));
        QVERIFY(model->setData(model->index(0, 1), 5));
        QVERIFY(model->add_row());
        // Row 4 becomes analog index 6, A5, the last of the six channels.
        QVERIFY(model->setData(model->index(4, 0), 1));
        QVERIFY(model->setData(model->index(4, 1), 6));
        QVERIFY(model->add_row()); // "Откл.": dropped
        QVERIFY(model->add_row());
        QVERIFY(model->setData(model->index(6, 0), 1)); // index 0: dropped
        ConfigImage image;
        analog->save_to_image(image.analog_channels);
        digital->save_to_image(image.digital_channels);
        scan->save_to_image(image.scan_groups);
        model->save_to_image(image.positions);
        // The blocks are prepared on a copy, leaving image as it was.
        ConfigImage sent = image;
        ListVersionBlocks versions;
        versions.set_defaults();
        sent.prepare_blocks_for_encode(versions);
        ConfigImage back;
        // Each followed section and the positions are encoded with the program's version for that
        // block and decoded into back.
        for (const int block : {digital_block, analog_block, scan_block, position_block}) {
            QByteArray bytes;
            const quint16 version = ListVersionBlocks::program_version(block);
            QCOMPARE(sent.encode_section(block, version, bytes), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, bytes), BlockCodecError::Ok);
        }
        back.fix_decoded_blocks();
        // A new position model linked to the same followed models reads the decoded positions.
        _PositionModel loaded(&owner);
        loaded.set_digital_channel_model(digital);
        loaded.set_analog_channel_model(analog);
        loaded.set_scan_channel_model(scan);
        load_configuration(loaded, back.positions);
        // Rows 5 and 6, one off and one with index 0, were not sent; the other five come back in
        // order.
        QCOMPARE(positions_of(loaded), QStringList({"2:5", "2:3", "3:2", "3:1", "1:6"}));
        QCOMPARE(loaded.data(loaded.index(0, 1)).toString(), QString("D4"));
    }
};

// Runs the test class together with the fixture from position_battery.
ZQ_MODEL_TEST_MAIN(PositionModelTest, position_battery())
#include "tst_position_model.moc"
