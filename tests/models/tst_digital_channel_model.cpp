// The digital channels: the roles of every column, the four modes with their rules (as one table
// of cases: the rules themselves, the load's clamping, the table's mode and frequency edits with the
// cells they announce and the editor's Apply), the enabling matrix per mode, the choice lists that
// follow the row's state, the name check, the clamping of a damaged load, the subscriber and
// receive-group references kept in step with real contacts, extended contacts and receive groups
// models, the table set-up and widths, and the way through the real image and block codec.

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "editors/editor_driving.h"
#include "models/digital_channel_fixture.h"
#include "models/name_check.h"
#include "widgets/model_battery.h"
#include "widgets/width_record.h"

namespace {

// Block number of the digital channels in the image codec; the round trip at the end encodes and
// decodes it after blocks 6, 7 and 11, so the references are decoded before the channels.
constexpr int digital_channels_block = 4;

using R = DigitalChannelRow;
using namespace dch_fixture;

// Returns an empty string when the two sections agree. Otherwise it returns the first difference
// found: the count, or else the earliest record whose thirteen joined fields differ, with both
// sides in full.
QString differences(const DigitalChannelSection& a, const DigitalChannelSection& b)
{
    // The count is compared first, so the loop below walks both sections with the same bound only
    // when they hold the same number of records.
    if (a.count != b.count)
        return QString("count %1 / %2").arg(a.count).arg(b.count);
    // Joins every field a save writes, in one fixed order. A single string comparison then covers
    // a whole record, and the failure message shows which values differ.
    const auto fields = [](const DigitalChannelRecord& r) {
        // Each QString::arg call fills the lowest-numbered marker left, and two-digit markers are
        // recognised. The thirteen chained calls therefore fill %1 to %13 in order.
        return QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13")
            .arg(r.name)
            .arg(r.mode)
            .arg(r.slot)
            .arg(r.colour_code)
            .arg(r.rx_frequency)
            .arg(r.tx_frequency)
            .arg(r.rssi)
            .arg(r.gps)
            .arg(r.subscriber_kind)
            .arg(r.subscriber)
            .arg(r.receive_group)
            .arg(r.send_info)
            .arg(r.send_info_period);
    };
    // Only records up to a.used() are compared, so the unused tail of either section never shows
    // as a difference.
    for (int i = 0; i < a.used(); ++i) {
        const QString x = fields(a.records[size_t(i)]);
        const QString y = fields(b.records[size_t(i)]);
        // Stops at the first record that differs; later records are not reported.
        if (x != y)
            return QString("record %1: %2 against %3").arg(i).arg(x, y);
    }
    return QString();
}

// A plain downcast. It holds because every model the battery hands over is made by make_linked
// below.
_DigitalChannelModel* channels(MyBaseAbstractModel* m)
{
    return static_cast<_DigitalChannelModel*>(m);
}

// Builds the battery's model with its contacts, extended contacts and receive-group models linked,
// as init() does for the per-test model. This lets subscriber and group cells resolve to names.
_DigitalChannelModel* make_linked(QWidget* owner)
{
    auto* m = new _DigitalChannelModel(owner);
    // The Followed result is dropped here; the battery reaches the linked models only through the
    // channel model.
    make_followed(owner, m, m);
    return m;
}

// The twelve header texts in column order. The line breaks are part of each expected header text.
const QStringList headers = {"Название канала",
                             "Режим",
                             "№ слота",
                             "Цветовой\nкод",
                             "Частота\nприема",
                             "Частота\nпередачи",
                             "Уровень\nRSSI",
                             "GPS",
                             "Вызываемый\nабонент",
                             "№ группы\nопрашиваемых\nадресов",
                             "Посылка\nинформации\nоб абоненте",
                             "Период\nпосылки инф.\nоб абоненте"};

// Describes the model to the shared model battery: how to make it, load a sample and a hostile
// section, compare a save, copy and erase rows, and which editor each column expects.
BatteryFixture channels_battery()
{
    BatteryFixture f;
    f.headers = headers;
    f.make = [](QWidget* owner) { return make_linked(owner); };
    // Every battery load goes through load_configuration in the UHF band, the same band init()
    // uses, so frequency texts match across tests.
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*channels(m), sample_section(), FrequencyBand::UHF);
    };
    // Three records with values beyond the columns' ranges, a 40-character name and an empty name.
    // The battery checks that such a load leaves the model usable.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        DigitalChannelSection s;
        s.count = 3;
        s.records[0] = record(QString(40, QChar(0x416)), 9, 7, 200, 0, 65535, 255, 9, 7, 3, 200, 9, 0);
        s.records[1] = record(QString(), 1, 1, 16, 6802, 6802, 0, 1, 1, 9, 3, 2, 11);
        s.records[2] = record("Ц", 2, 3, 1, 7000, 5, 1, 0, 0, 2, 0, 2, 255);
        load_configuration(*channels(m), s, FrequencyBand::UHF);
    };
    // Saves into an empty section and compares it with the sample, so a sample load followed by a
    // save must give back exactly the sample's records.
    f.save_differences = [](MyBaseAbstractModel* m) {
        DigitalChannelSection saved;
        channels(m)->save_to_image(saved);
        return differences(saved, sample_section());
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { channels(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return channels(m)->erase_rows(row, count); };
    // Column 0 is the only one checked against the name editor; every other column expects a combo
    // or a spin box with the given size or range.
    ColumnExpectation name;
    name.column = 0;
    name.editor = CellEditor::name;
    // Row 0 is in "Стандарт" with two frequencies: the contacts and the IP choice are offered.
    f.columns = {name,
                 expect_combo(1, 4),
                 expect_combo(2, 2),
                 expect_spin(3, 0, 15),
                 expect_combo(4, 6801),
                 expect_combo(5, 6801),
                 expect_spin(6, 0, 255),
                 expect_combo(7, 2),
                 expect_combo(8, 4),
                 expect_combo(9, 5),
                 expect_combo(10, 3),
                 expect_spin(11, 1, 10)};
    // Lets the battery ask which delegate the model assigns to a column, independent of any view.
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return channels(m)->column_delegate(column);
    };
    return f;
}

// --- row states, written and read as "mode=1 rx=5 ..." ---

QString state_of(const R& r)
{
    // Prints a row's rule-relevant fields in one line so whole states compare at once. The
    // subscriber is shown as four zero-padded hex digits, so 0x0100 reads "0100", keeping its two
    // bytes apart.
    return QString("mode=%1 rx=%2 tx=%3 slot=%4 sub=%5 group=%6 gps=%7 info=%8 period=%9")
        .arg(r.mode)
        .arg(r.rx_channel)
        .arg(r.tx_channel)
        .arg(r.slot)
        .arg(r.subscriber, 4, 16, QChar('0'))
        .arg(r.receive_group)
        .arg(r.gps)
        .arg(r.send_info)
        .arg(r.send_period);
}

// Sets the fields named in `changes` ("tx=5 sub=ff00"); the others stay.
void apply_state(R& r, const QString& changes)
{
    // Parts are split on spaces and empty parts are skipped, so a double space or an empty
    // `changes` string sets nothing.
    for (const QString& part : changes.split(' ', Qt::SkipEmptyParts)) {
        // The key is the text before the first '='; the value is everything after it.
        const QString key = part.section('=', 0, 0);
        const QString value = part.section('=', 1);
        // Only the subscriber is read in hex, matching state_of; "sub=ff00" gives 0xFF00. Every
        // other field is decimal.
        const uint n = value.toUInt(nullptr, key == "sub" ? 16 : 10);
        // Values are narrowed by plain casts, so a number too large for an 8-bit field keeps only
        // its low byte.
        if (key == "mode")
            r.mode = quint8(n);
        else if (key == "rx")
            r.rx_channel = quint16(n);
        else if (key == "tx")
            r.tx_channel = quint16(n);
        else if (key == "slot")
            r.slot = quint8(n);
        else if (key == "sub")
            r.subscriber = quint16(n);
        else if (key == "group")
            r.receive_group = quint8(n);
        else if (key == "gps")
            r.gps = quint8(n);
        else if (key == "info")
            r.send_info = quint8(n);
        else if (key == "period")
            r.send_period = quint8(n);
        else
            qFatal("unknown field %s", qPrintable(key));
    }
}

// The start of every rule case: "Стандарт", two frequencies, slot 2, contact К2, group 3, GPS on,
// info on, 5 minutes.
const char* base_state = "mode=0 rx=500 tx=400 slot=1 sub=0100 group=2 gps=1 info=1 period=5";

// The columns of the dataChanged signals, in order ("2 5 1").
QString columns_of(const QSignalSpy& spy)
{
    // Turns each dataChanged emission into a column number, in emission order. An emission
    // covering more than one cell shows as "range", so a broad announcement cannot pass for
    // single-cell ones.
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        // The first two signal arguments are the top-left and bottom-right indexes of the change.
        const QModelIndex a = args.at(0).value<QModelIndex>();
        const QModelIndex b = args.at(1).value<QModelIndex>();
        // Indexes compare by row, column and model, so only a one-cell change yields a column
        // number.
        out << (a == b ? QString::number(a.column()) : QString("range"));
    }
    return out.join(' ');
}

// Lists the columns of a row whose flags include ItemIsEnabled, as one space-separated string such
// as "0 1 3".
QString enabled_columns(const QAbstractItemModel& m, int row)
{
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.flags(m.index(row, c)) & Qt::ItemIsEnabled)
            out << QString::number(c);
    return out.join(' ');
}

// The expected warning as mode_rules prints it: title, '|', then text. The title here is a single
// space, and the text carries an embedded newline.
const QString tier3_warning = QStringLiteral(
    " |В режиме Tier 3 значения частот приема и передачи должны различаться.\n Частота автоматически откорректирована");
const QString osr_warning = QStringLiteral(
    " |В режиме ОСР значения частот приема и передачи должны различаться.\n Частота автоматически откорректирована");

} // namespace

class DigitalChannelModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    // Remade in init() and deleted in cleanup(), so every test starts from the sample section in
    // the UHF band.
    _DigitalChannelModel* model = nullptr;
    // The contacts, extended contacts and receive-group models linked to the current model. The
    // reference tests drive these directly.
    Followed followed;

    // The subscriber field of every row in hex, space-separated; with the sample this reads "0100
    // 0101 ff00 0000".
    QString subscribers() const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << QString("%1").arg(model->row_at(r)->subscriber, 4, 16, QChar('0'));
        return out.join(' ');
    }
    // The receive_group field of every row, space-separated; 255 is the stored form of no group.
    // The sample gives "2 255 255 1".
    QString groups() const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << QString::number(model->row_at(r)->receive_group);
        return out.join(' ');
    }

    // The value committed through the table's own delegate of the column, as a user does.
    void commit_in_table(QTableView& view, int row, int column, int value)
    {
        // The editor gets the same index the view would pass, so the delegate's set-up sees the
        // row's current state.
        const QModelIndex cell = model->index(row, column);
        // Uses the delegate that setup_table_view installed for the column, so this path covers
        // the delegate and the model's setData together.
        QAbstractItemDelegate* delegate = view.itemDelegateForColumn(column);
        QStyleOptionViewItem option;
        // The scoped pointer deletes the editor when the method returns, as the view does after a
        // commit.
        QScopedPointer<QWidget> editor(delegate->createEditor(view.viewport(), option, cell));
        delegate->setEditorData(editor.data(), cell);
        // Combos take `value` as a list position (a frequency position, a mode, a subscriber
        // position), while spin boxes take it as the value itself.
        if (auto* combo = qobject_cast<QComboBox*>(editor.data()))
            combo->setCurrentIndex(value);
        else if (auto* spin = qobject_cast<QSpinBox*>(editor.data()))
            spin->setValue(value);
        // The write goes through the delegate, so any checks and warnings the model raises on a
        // user edit fire here.
        delegate->setModelData(editor.data(), model, cell);
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy needs the metatype of every signal argument, and dataChanged carries a
        // QVector<int> of roles.
        qRegisterMetaType<QVector<int>>();
        // Installs the complaint recorder once per run; each test's complaints are read and
        // checked in cleanup().
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        // The model is parented to `owner`, which also serves as the expected parent of every
        // warning box.
        model = new _DigitalChannelModel(&owner);
        followed = make_followed(&owner, model, model);
        // All four models are attached, so misuse of the model signals by any of them becomes a
        // complaint that fails the test.
        for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{model, followed.contacts,
                                                                                 followed.extendet, followed.groups})
            ModelComplaints::attach(m);
        // Every test starts from the same four sample rows: Стандарт, Tier 3, СРГ and ОСР, in row
        // order.
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
    }
    void cleanup()
    {
        // The channel model goes first, before the linked models are forgotten, so it never
        // outlives the models it follows.
        delete model;
        model = nullptr;
        followed = Followed();
        // Complaints other than those about renumbering fail the test that produced them.
        const QStringList complaints = complaints_beside_renumbering();
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
    }

    // Display, edit and raw values of the sample rows, with alignments and roles the model leaves
    // empty. Frequency texts fit 401.0000 МГц plus 0.0125 МГц per position: 100 gives 402.2500 and
    // 200 gives 403.5000.
    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        const int text = Qt::DisplayRole;
        const int edit = Qt::EditRole;
        const int raw = raw_value_role;
        const int align = Qt::TextAlignmentRole;
        QTest::newRow("name") << 0 << 0 << text << QVariant("Дежурный");
        QTest::newRow("name raw") << 0 << 0 << raw << QVariant("Дежурный");
        QTest::newRow("mode") << 1 << 1 << text << QVariant("Tier 3");
        QTest::newRow("mode raw") << 3 << 1 << raw << QVariant(3);
        QTest::newRow("slot 2") << 0 << 2 << text << QVariant("Слот №2");
        QTest::newRow("slot raw") << 0 << 2 << raw << QVariant(1);
        QTest::newRow("colour") << 1 << 3 << text << QVariant(15);
        QTest::newRow("receive") << 0 << 4 << text << QVariant("402.2500 МГц");
        QTest::newRow("receive raw") << 0 << 4 << raw << QVariant(100);
        QTest::newRow("transmit") << 0 << 5 << edit << QVariant("403.5000 МГц");
        QTest::newRow("RSSI") << 2 << 6 << text << QVariant(255);
        QTest::newRow("GPS on") << 0 << 7 << text << QVariant("Вкл.");
        QTest::newRow("GPS off") << 1 << 7 << text << QVariant("Откл.");
        QTest::newRow("GPS raw") << 2 << 7 << raw << QVariant(1);
        QTest::newRow("contact") << 0 << 8 << text << QVariant("АК:К2");
        // The raw subscriber is its position in the combined list: "Откл.", then the three
        // contacts, then the extended ones. К2 is position 2, and Т2 is 1 + 3 + 1 = 5.
        QTest::newRow("contact raw") << 0 << 8 << raw << QVariant(2);
        QTest::newRow("extended contact") << 1 << 8 << text << QVariant("ТК:Т2");
        QTest::newRow("extended contact raw") << 1 << 8 << raw << QVariant(5);
        QTest::newRow("no subscriber") << 2 << 8 << text << QVariant("Откл.");
        QTest::newRow("contact row 0 raw") << 3 << 8 << raw << QVariant(1);
        // The group shows as its position in the group list, one above its stored row number, so
        // stored 2 reads "3".
        QTest::newRow("group") << 0 << 9 << text << QVariant("3");
        QTest::newRow("group raw") << 0 << 9 << raw << QVariant(3);
        QTest::newRow("no group") << 1 << 9 << text << QVariant("Откл.");
        QTest::newRow("no group raw") << 1 << 9 << raw << QVariant(0);
        QTest::newRow("info by IP") << 0 << 10 << text << QVariant("Вкл. по IP");
        QTest::newRow("info by IP raw") << 3 << 10 << raw << QVariant(2);
        QTest::newRow("info off") << 1 << 10 << text << QVariant("Откл.");
        QTest::newRow("period") << 0 << 11 << text << QVariant("5 мин.");
        QTest::newRow("period 10") << 3 << 11 << text << QVariant("10 мин.");
        QTest::newRow("period raw") << 3 << 11 << raw << QVariant(10);
        // Alignment values are Qt flags: 0x81 is AlignLeft|AlignVCenter, 0x82 is
        // AlignRight|AlignVCenter and 0x84 is AlignHCenter|AlignVCenter.
        QTest::newRow("name left") << 0 << 0 << align << QVariant(0x81);
        QTest::newRow("mode centred") << 0 << 1 << align << QVariant(0x84);
        QTest::newRow("colour right") << 0 << 3 << align << QVariant(0x82);
        QTest::newRow("GPS centred") << 0 << 7 << align << QVariant(0x84);
        QTest::newRow("subscriber left") << 0 << 8 << align << QVariant(0x81);
        QTest::newRow("group right") << 0 << 9 << align << QVariant(0x82);
        QTest::newRow("info centred") << 0 << 10 << align << QVariant(0x84);
        QTest::newRow("period right") << 0 << 11 << align << QVariant(0x82);
        // These roles must return an invalid QVariant, not an empty string.
        QTest::newRow("tool tip") << 0 << 1 << int(Qt::ToolTipRole) << QVariant();
        QTest::newRow("label role") << 0 << 0 << int(list_label_role) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        // Compared through QVariant, so a value of the right text but the wrong type, such as the
        // string "15" for the colour code, would fail.
        QCOMPARE(model->data(model->index(row, column), role), expected);
    }

    void a_new_row_reads_as_the_defaults()
    {
        // The new row lands at index 4, after the four sample rows.
        QVERIFY(model->add_row());
        const int r = 4;
        QStringList shown;
        for (int c = 0; c < 12; ++c)
            shown << model->data(model->index(r, c)).toString();
        // The defaults: Стандарт, slot 1, colour code 1, both frequencies at position 0 (401.0000
        // МГц), GPS, subscriber and group off, info on, period 1.
        QCOMPARE(shown, QStringList({"", "Стандарт", "Слот №1", "1", "401.0000 МГц", "401.0000 МГц", "0", "Откл.",
                                     "Откл.", "Откл.", "Вкл.", "1 мин."}));
        // With equal frequencies, info sending and its period (columns 10 and 11) are disabled.
        QCOMPARE(enabled_columns(*model, r), QString("0 1 2 3 4 5 6 7 8 9"));
        // A disabled cell still keeps selectable, editable and never-has-children (0x83); only
        // ItemIsEnabled goes.
        QCOMPARE(int(model->flags(model->index(r, 10))), 0x83);
        // A transmit frequency of its own: info sending (on) and its period come in use.
        QVERIFY(model->setData(model->index(r, 5), 1));
        QCOMPARE(enabled_columns(*model, r), QString("0 1 2 3 4 5 6 7 8 9 10 11"));
        QComboBox combo;
        model->setup_combo_editor(model->index(r, 10), &combo);
        // With different frequencies in Стандарт, the info choices include the IP option.
        QCOMPARE(items_of(&combo), QStringList({"Откл.", "Вкл.", "Вкл. по IP"}));
    }

    // The four modes' rules as one table. `operation`: "rules" applies the rules of a mode change
    // (user_change true) to a copy of a row in `before`; "clamp" runs normalize on a row whose own
    // mode is `value` (user_change false); "table mode", "table rx" and "table tx" commit `value` in
    // column 1, 4 or 5 through the table's delegate; "apply" hands a copy in `before` to
    // set_row_values. `changes`: the fields that differ from `before` afterwards; `announced`: the
    // columns of the model's dataChanged signals, in order.
    void mode_rules_data()
    {
        // One row per case; each case starts from base_state plus `before`, in row 0 of the model.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("announced");
        // The fields Tier 3 always forces: slot 1 (stored 0), no group (255), info off, and period
        // 1.
        const QString tier3 = "mode=1 slot=0 group=255 info=0 period=1";
        const QString all = "0 1 2 3 4 5 6 7 8 9 10 11";
        // apply_mode_rules with user_change
        QTest::newRow("the same mode changes nothing") << "rules" << "mode=1" << 1 << false << "" << "" << "";
        // When both frequencies meet, Tier 3 moves transmit: one below receive, or to 1 when
        // receive is 0.
        QTest::newRow("Tier 3, both at 0: transmit 1")
            << "rules" << "rx=0 tx=0" << 1 << true << "tx=1 slot=0 group=255 info=0 period=1" << "" << "";
        QTest::newRow("Tier 3, both at 500: transmit 499")
            << "rules" << "tx=500" << 1 << true << "tx=499 slot=0 group=255 info=0 period=1" << "" << "";
        QTest::newRow("Tier 3 keeps an extended contact")
            << "rules" << "sub=0001" << 1 << true << "slot=0 group=255 info=0 period=1" << "" << "";
        // СРГ makes transmit equal to receive (500), clears the subscriber and the group, and
        // turns IP info (2) into plain info (1).
        QTest::newRow("СРГ: transmit follows, no subscriber, no group, IP info on")
            << "rules" << "info=2" << 2 << true << "tx=500 slot=0 sub=ff00 group=255 info=1" << "" << "";
        QTest::newRow("СРГ keeps info off") << "rules" << "info=0" << 2 << true
                                           << "tx=500 slot=0 sub=ff00 group=255" << "" << "";
        // On a user's change, ОСР clears even an ordinary contact. The clamp case below shows
        // normalize keeps one.
        QTest::newRow("ОСР clears a contact") << "rules" << "" << 3 << true << "slot=0 sub=ff00" << "" << "";
        QTest::newRow("ОСР, equal frequencies") << "rules" << "tx=500" << 3 << true << "tx=499 slot=0 sub=ff00"
                                               << "" << "";
        QTest::newRow("Стандарт clears an extended contact")
            << "rules" << tier3 + " sub=0001" << 0 << true << "sub=ff00" << "" << "";
        QTest::newRow("Стандарт keeps a contact") << "rules" << tier3 << 0 << true << "" << "" << "";
        QTest::newRow("Стандарт keeps the none of a removed extended contact")
            << "rules" << tier3 + " sub=ff01" << 0 << true << "" << "" << "";
        // Стандарт with equal frequencies turns GPS and info off and resets the period to 1 when
        // the user changes mode. Normalize only turns GPS off.
        QTest::newRow("Стандарт, equal: GPS and info off, period 1")
            << "rules" << "mode=2 tx=500 slot=0 sub=ff00 group=255" << 0 << true << "gps=0 info=0 period=1" << ""
            << "";
        // Mode 7 is unknown. The user rules treat it as Стандарт but leave the mode field at 7,
        // while the clamp below rewrites it to 0.
        QTest::newRow("an unknown mode takes the rules of Стандарт")
            << "rules" << tier3 + " sub=0001" << 7 << true << "sub=ff00" << "" << "";
        // normalize: the rules of the row's own mode, user_change false
        QTest::newRow("clamp Стандарт, equal: GPS off, info stays")
            << "clamp" << "tx=500" << 0 << true << "gps=0" << "" << "";
        QTest::newRow("clamp Tier 3") << "clamp" << "" << 1 << true << "slot=0 group=255 info=0 period=1" << ""
                                      << "";
        QTest::newRow("clamp СРГ") << "clamp" << "info=2" << 2 << true << "tx=500 slot=0 sub=ff00 group=255 info=1"
                                  << "" << "";
        QTest::newRow("clamp ОСР keeps a contact") << "clamp" << "" << 3 << true << "slot=0" << "" << "";
        QTest::newRow("clamp ОСР loses an extended contact")
            << "clamp" << "sub=0001" << 3 << true << "slot=0 sub=ff00" << "" << "";
        QTest::newRow("clamp ОСР, equal frequencies") << "clamp" << "tx=500" << 3 << true << "tx=499 slot=0" << ""
                                                     << "";
        QTest::newRow("clamp mode 7 to Стандарт") << "clamp" << "sub=0001" << 7 << true << "mode=0 sub=ff00" << ""
                                                 << "";
        // the table's mode column: the rules' cells first, then the mode
        QTest::newRow("table СРГ") << "table mode" << "info=2" << 2 << true
                                  << "mode=2 tx=500 slot=0 sub=ff00 group=255 info=1" << "" << "2 5 8 9 10 1";
        QTest::newRow("table Tier 3") << "table mode" << "tx=500" << 1 << true
                                     << "mode=1 tx=499 slot=0 group=255 info=0 period=1" << "" << "2 5 9 10 11 1";
        QTest::newRow("table ОСР") << "table mode" << "" << 3 << true << "mode=3 slot=0 sub=ff00" << "" << "2 8 1";
        // Committing the row's own mode still announces column 1 once, with nothing else changed.
        QTest::newRow("table, the same mode") << "table mode" << "" << 0 << true << "" << "" << "1";
        // the table's frequency columns
        QTest::newRow("table receive equal in Tier 3") << "table rx" << tier3 << 400 << true << "rx=400 tx=399"
                                                      << tier3_warning << "5 4";
        // A receive of 0 equal to transmit 0 in ОСР moves transmit up to 1.
        QTest::newRow("table receive 0 equal in ОСР")
            << "table rx" << "mode=3 slot=0 rx=5 tx=0" << 0 << true << "rx=0 tx=1" << osr_warning << "5 4";
        QTest::newRow("table transmit equal in Tier 3")
            << "table tx" << tier3 << 500 << true << "tx=499" << tier3_warning << "5";
        QTest::newRow("table transmit equal to receive 0 in ОСР")
            << "table tx" << "mode=3 slot=0 rx=0 tx=5" << 0 << true << "tx=1" << osr_warning << "5";
        QTest::newRow("table transmit differs in Tier 3") << "table tx" << tier3 << 10 << true << "tx=10" << ""
                                                         << "5";
        // In СРГ a new receive drags transmit along to the same position, without a warning.
        QTest::newRow("table receive in СРГ: transmit follows")
            << "table rx" << "mode=2 tx=500 slot=0 sub=ff00 group=255" << 77 << true << "rx=77 tx=77" << ""
            << "5 4";
        // Стандарт allows equal frequencies: no correction, no warning, and one announcement.
        QTest::newRow("table receive equal in Стандарт") << "table rx" << "" << 400 << true << "rx=400" << ""
                                                         << "4";
        // the editor's Apply
        QTest::newRow("apply Tier 3, both at 0") << "apply" << tier3 + " rx=0 tx=0" << 0 << true << "tx=1"
                                                 << tier3_warning << all;
        QTest::newRow("apply Tier 3, both at 7") << "apply" << tier3 + " rx=7 tx=7" << 0 << true << "tx=6"
                                                 << tier3_warning << all;
        QTest::newRow("apply ОСР, both at 7") << "apply" << "mode=3 slot=0 rx=7 tx=7" << 0 << true << "tx=6"
                                              << osr_warning << all;
        QTest::newRow("apply Стандарт keeps equal frequencies")
            << "apply" << "rx=7 tx=7" << 0 << true << "" << "" << all;
        QTest::newRow("apply СРГ: transmit follows")
            << "apply" << "mode=2 slot=0 sub=ff00 group=255" << 0 << true << "tx=500" << "" << all;
    }
    void mode_rules()
    {
        QFETCH(QString, operation);
        QFETCH(QString, before);
        QFETCH(int, value);
        QFETCH(bool, result);
        QFETCH(QString, changes);
        QFETCH(QString, warning);
        QFETCH(QString, announced);
        QTableView view;
        model->setup_table_view(&view);
        R start(*model->row_at(0));
        // The row's other fields come from the sample row 0, and base_state and then `before`
        // override the rule fields.
        apply_state(start, base_state);
        apply_state(start, before);
        R expected(start);
        apply_state(expected, changes);
        const int row = 0;
        // For every operation but "apply", the model's row is set to the start state directly,
        // without signals. For "apply" the model row keeps base_state, and the start state arrives
        // through set_row_values.
        if (operation != "apply")
            *model->row_at(row) = start;
        else
            apply_state(*model->row_at(row), base_state);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        MessageCapture capture;
        bool got = true;
        QString after;
        if (operation == "rules" || operation == "clamp") {
            // The rules run on a detached copy, so they cannot reach the model; these cases expect
            // no signals and no messages.
            R copy(start, model->default_flags());
            if (operation == "rules") {
                got = copy.apply_mode_rules(quint8(value), true);
            } else {
                // The clamp case writes the mode straight into the copy. The expected state takes
                // `mode=value` before `changes`, so a `changes` entry that rewrites the mode, as
                // for mode 7, wins.
                copy.mode = quint8(value);
                apply_state(expected, QString("mode=%1").arg(value));
                apply_state(expected, changes);
                copy.normalize();
            }
            after = state_of(copy);
        } else if (operation == "apply") {
            model->set_row_values(row, QSharedPointer<R>::create(start, model->default_flags()));
            after = state_of(*model->row_at(row));
        } else {
            // Column 1 for the mode, 4 for receive and 5 for transmit.
            const int column = operation == "table mode" ? 1 : operation == "table rx" ? 4 : 5;
            commit_in_table(view, row, column, value);
            after = state_of(*model->row_at(row));
        }
        QCOMPARE(got, result);
        QCOMPARE(after, state_of(expected));
        QStringList shown;
        for (const ShownMessage& m : capture.messages)
            shown << m.title + "|" + m.text;
        // All captured messages are joined, so a case expecting no warning fails on any message at
        // all.
        QCOMPARE(shown.join('\n'), warning);
        for (const ShownMessage& m : capture.messages) {
            QCOMPARE(m.kind, MessageKind::Warning);
            // Every warning must be a warning box parented to `owner`, the widget the model was
            // created under.
            QCOMPARE(m.parent, &owner);
        }
        // Compares both the set of announced columns and their order.
        QCOMPARE(columns_of(changed), announced);
    }

    // By mode and frequencies: the columns enabled.
    void column_flags_by_mode_data()
    {
        // Each case sets row 0 to base_state plus `state`, then overwrites the mode directly, so
        // no mode rules run and the flags reflect the raw state.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("enabled");
        // Стандарт: info and its period need different frequencies, and the period also needs info
        // on.
        QTest::newRow("Стандарт, equal") << 0 << "rx=5 tx=5" << "0 1 2 3 4 5 6 7 8 9";
        QTest::newRow("Стандарт, different") << 0 << "" << "0 1 2 3 4 5 6 7 8 9 10 11";
        QTest::newRow("Стандарт, different, info off") << 0 << "info=0" << "0 1 2 3 4 5 6 7 8 9 10";
        // Tier 3 leaves slot, group, info and period disabled.
        QTest::newRow("Tier 3") << 1 << "" << "0 1 3 4 5 6 7 8";
        // СРГ disables slot, transmit, subscriber and group, but keeps info and period.
        QTest::newRow("СРГ") << 2 << "tx=500" << "0 1 3 4 6 7 10 11";
        QTest::newRow("СРГ, info off") << 2 << "tx=500 info=0" << "0 1 3 4 6 7 10";
        // In ОСР equal frequencies do not matter: info and period stay enabled.
        QTest::newRow("ОСР") << 3 << "" << "0 1 3 4 5 6 7 8 10 11";
        QTest::newRow("ОСР, equal") << 3 << "tx=500" << "0 1 3 4 5 6 7 8 10 11";
        QTest::newRow("ОСР, info off") << 3 << "info=0" << "0 1 3 4 5 6 7 8 10";
        // Mode 7 gets the flags of Стандарт.
        QTest::newRow("mode 7 as Стандарт, equal") << 7 << "tx=500" << "0 1 2 3 4 5 6 7 8 9";
    }
    void column_flags_by_mode()
    {
        QFETCH(int, mode);
        QFETCH(QString, state);
        QFETCH(QString, enabled);
        R& row = *model->row_at(0);
        apply_state(row, base_state);
        apply_state(row, state);
        // Set last, so it replaces any mode in base_state or `state`.
        row.mode = quint8(mode);
        QCOMPARE(enabled_columns(*model, 0), enabled);
        for (int c = 0; c < 12; ++c) {
            const Qt::ItemFlags flags = model->flags(model->index(0, c));
            // Besides ItemIsEnabled, every column carries exactly selectable, editable and
            // never-has-children.
            QCOMPARE(int(flags & ~Qt::ItemIsEnabled), 0x83); // selectable, editable, no children
            // The model's flags must be exactly what the row itself reports for the column.
            QCOMPARE(flags, row.column_flags(c));
        }
    }

    // What the combo box of a column offers in a row's state.
    void choices_follow_the_row_state_data()
    {
        // Row 0 starts from base_state, which has different frequencies, plus `state`; the list
        // shows what the combo receives.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("items");
        const QStringList contacts = {"Откл.", "АК:К1", "АК:К2", "АК:К3"};
        QTest::newRow("subscribers in Стандарт") << "" << 8 << contacts;
        // Only Tier 3 offers the extended contacts after the ordinary ones.
        QTest::newRow("subscribers in Tier 3") << "mode=1" << 8 << contacts + QStringList({"ТК:Т1", "ТК:Т2"});
        QTest::newRow("subscribers in ОСР") << "mode=3" << 8 << contacts;
        QTest::newRow("groups") << "" << 9 << QStringList({"Откл.", "1", "2", "3", "4"});
        QTest::newRow("info in Стандарт, different") << "" << 10 << QStringList({"Откл.", "Вкл.", "Вкл. по IP"});
        // Equal frequencies in Стандарт drop the IP option.
        QTest::newRow("info in Стандарт, equal") << "tx=500" << 10 << QStringList({"Откл.", "Вкл."});
        QTest::newRow("info in Tier 3") << "mode=1" << 10 << QStringList({"Откл.", "Вкл."});
        QTest::newRow("info in СРГ") << "mode=2 tx=500" << 10 << QStringList({"Откл.", "Вкл."});
        // ОСР keeps the IP option even with equal frequencies.
        QTest::newRow("info in ОСР, equal") << "mode=3 tx=500" << 10 << QStringList({"Откл.", "Вкл.", "Вкл. по IP"});
        QTest::newRow("modes") << "" << 1 << QStringList({"Стандарт", "Tier 3", "СРГ", "ОСР"});
        QTest::newRow("slots") << "" << 2 << QStringList({"Слот №1", "Слот №2"});
        QTest::newRow("GPS") << "" << 7 << QStringList({"Откл.", "Вкл."});
        // RSSI is a spin column, so the combo set-up adds nothing to it.
        QTest::newRow("RSSI has none") << "" << 6 << QStringList();
    }
    void choices_follow_the_row_state()
    {
        QFETCH(QString, state);
        QFETCH(int, column);
        QFETCH(QStringList, items);
        apply_state(*model->row_at(0), base_state);
        apply_state(*model->row_at(0), state);
        QComboBox combo;
        combo.addItem("before"); // the set-up appends
        model->setup_combo_editor(model->index(0, column), &combo);
        // The set-up must append to what the combo already holds, not clear it.
        QCOMPARE(items_of(&combo), QStringList("before") + items);
    }

    void spin_setups_and_the_empty_ones()
    {
        QSpinBox period;
        // The period spin box runs from 1 to 10, with a minutes suffix.
        model->setup_spin_editor(model->index(0, 11), &period);
        QCOMPARE(period.minimum(), 1);
        QCOMPARE(period.maximum(), 10);
        QCOMPARE(period.suffix(), QString(" мин."));
        QSpinBox untouched;
        // Column 8 is a combo column and row 9 does not exist. Both calls leave the spin box at
        // QSpinBox's own default maximum of 99.
        model->setup_spin_editor(model->index(0, 8), &untouched);
        model->setup_spin_editor(model->index(9, 3), &untouched);
        QCOMPARE(untouched.maximum(), 99);
        QDoubleSpinBox fraction;
        // The model sets up no double spin box for the colour column, so it keeps QDoubleSpinBox's
        // default maximum of 99.99.
        model->setup_double_spin_editor(model->index(0, 3), &fraction);
        QCOMPARE(fraction.maximum(), 99.99);
        QVERIFY(model->is_line_edit_column(model->index(0, 4)));
        // A null combo must be tolerated; the test passes only if the call returns.
        model->setup_combo_editor(model->index(0, 3), nullptr);
    }

    // Positions in the subscriber and group choices, and what they store (3 contacts, 2 extended).
    void set_column_stores_positions_data()
    {
        // Row 0 with the mode set directly. Subscriber positions count "Откл.", the three contacts
        // and then the two extended contacts.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        // Position 0 stores 0xFF00: row byte 0xFF for none, kind byte 0.
        QTest::newRow("none") << 1 << 8 << QVariant(0) << "sub=ff00" << "Откл.";
        // Contact positions 1–3 store row (position − 1) in the high byte with kind 0, so position
        // 2 gives 0x0100.
        QTest::newRow("contact row 1") << 1 << 8 << QVariant(2) << "sub=0100" << "АК:К2";
        // Extended positions from 4 store row (position − 4) with kind 1, so position 5 gives
        // 0x0101.
        QTest::newRow("extended row 0") << 1 << 8 << QVariant(4) << "sub=0001" << "ТК:Т1";
        QTest::newRow("extended row 1") << 1 << 8 << QVariant(5) << "sub=0101" << "ТК:Т2";
        // Position 9 stores row 5, giving 0x0501; no such extended contact exists, so it reads
        // "Откл.".
        QTest::newRow("beyond the lists") << 1 << 8 << QVariant(9) << "sub=0501" << "Откл.";
        // Position 400 gives row 396, which does not fit a byte, so the row byte becomes 0xFF
        // while kind 1 stays.
        QTest::newRow("beyond the row byte") << 1 << 8 << QVariant(400) << "sub=ff01" << "Откл.";
        // A text value is converted as a number: "3" is contact position 3, stored as row 2
        // (0x0200).
        QTest::newRow("as text") << 0 << 8 << QVariant("3") << "sub=0200" << "АК:К3";
        // Group position 0 stores 255 for none; position n stores row n − 1.
        QTest::newRow("no group") << 0 << 9 << QVariant(0) << "group=255" << "Откл.";
        QTest::newRow("group row 2") << 0 << 9 << QVariant(3) << "group=2" << "3";
        QTest::newRow("group beyond the list") << 0 << 9 << QVariant(7) << "group=6" << "Откл.";
        QTest::newRow("mode 7 reads as Стандарт") << 0 << 1 << QVariant(7) << "mode=7" << "Стандарт";
        // GPS stores any non-zero value as 1.
        QTest::newRow("GPS as bool") << 0 << 7 << QVariant(5) << "gps=1" << "Вкл.";
        // setData keeps a period of 12 although the spin box stops at 10.
        QTest::newRow("period above 10 kept") << 0 << 11 << QVariant(12) << "period=12" << "12 мин.";
    }
    void set_column_stores_positions()
    {
        QFETCH(int, mode);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QString, text);
        R& row = *model->row_at(0);
        row.mode = quint8(mode);
        R expected(row);
        apply_state(expected, stored);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Each setData path is checked for its stored state, its shown text and its announcement.
        QVERIFY(model->setData(model->index(0, column), value));
        QCOMPARE(state_of(row), state_of(expected));
        QCOMPARE(model->data(model->index(0, column)).toString(), text);
        // One single-cell announcement, of the edited column only.
        QCOMPARE(columns_of(changed), QString::number(column));
        // Writes under the raw role are refused.
        QVERIFY(!model->setData(model->index(0, column), value, raw_value_role));
        // Column 12 lies past the last column and is refused.
        QVERIFY(!model->setData(model->index(0, 12), value));
    }

    void the_stored_extended_contact_reads_back_as_its_position()
    {
        R& row = *model->row_at(1); // Tier 3
        row.subscriber = 0x0001;
        // 0x0001 is extended row 0, so the raw position is 1 + 3 + 0 = 4.
        QCOMPARE(model->data(model->index(1, 8), raw_value_role).toInt(), 4);
        row.subscriber = 0x0301; // beyond the two extended contacts
        QCOMPARE(model->data(model->index(1, 8), raw_value_role).toInt(), 0);
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("Откл."));
        // A kind byte other than 0 or 1 matches neither list and shows "Откл.".
        row.subscriber = 0x0102; // an unknown kind
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("Откл."));
        // Outside Tier 3 an extended contact still shows its name; the mode rules remove it.
        model->row_at(0)->subscriber = 0x0001;
        QCOMPARE(model->data(model->index(0, 8)).toString(), QString("ТК:Т1"));
    }

    void names_are_checked_data()
    {
        // check_name is expected to raise `warning` when a name is refused and to change nothing
        // either way.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");
        // The reserved word is refused only in its exact case, as the lower-case case below shows.
        QTest::newRow("reserved word") << 0 << "Откл." << false << "Название \"Откл.\" недопустимо.";
        QTest::newRow("empty") << 0 << "" << false << "Название канала не может быть пустым";
        // The name "Группа" belongs to the sample row 2; it may be kept there but not reused in
        // row 0.
        QTest::newRow("another row's") << 0 << "Группа" << false << "Название канала уже существует";
        QTest::newRow("lower case of the word") << 0 << "откл." << true << "";
        QTest::newRow("its own") << 2 << "Группа" << true << "";
        QTest::newRow("new") << 1 << "Новый" << true << "";
    }
    void names_are_checked()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        check_name(*model, row, name, accepted, warning, &owner);
        // A name check never writes to the model.
        QCOMPARE(changed.size(), 0);
    }

    void an_empty_name_is_refused_in_a_single_row_table()
    {
        // Rows 1 to 3 go, leaving one row. An empty name is refused even though no other row could
        // clash with it.
        QVERIFY(model->erase_rows(1, 3));
        MessageCapture capture;
        QVERIFY(!model->validate_value(model->index(0, 0), QString(), Qt::EditRole));
        QCOMPARE(capture.texts(), QStringList("Название канала не может быть пустым"));
    }

    void validation_outside_the_table_is_quiet()
    {
        MessageCapture capture;
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // An invalid index, a row past the end and a cell of another model all fail without any
        // warning.
        QVERIFY(!model->validate_value(QModelIndex(), 1, Qt::EditRole));
        QVERIFY(!model->validate_value(model->index(4, 1), 1, Qt::EditRole));
        _DigitalChannelModel other(&owner);
        QVERIFY(other.add_row());
        QVERIFY(!model->validate_value(other.index(0, 1), 2, Qt::EditRole)); // another model's cell
        // These columns accept 0 without any checks or warnings.
        for (const int c : {2, 3, 6, 7, 8, 9, 10, 11})
            QVERIFY(model->validate_value(model->index(0, c), 0, Qt::EditRole));
        QCOMPARE(changed.size(), 0);
        QVERIFY(capture.messages.isEmpty());
        // The sample row 0 is unchanged: validation never writes.
        QCOMPARE(state_of(*model->row_at(0)), QString("mode=0 rx=100 tx=200 slot=1 sub=0100 group=2 gps=1 info=2 "
                                                      "period=5"));
    }

    // A damaged load: every value out of range is brought into it, in the order the rows are
    // clamped (the mode rules last).
    void a_damaged_load_is_clamped()
    {
        DigitalChannelSection s;
        s.count = 4;
        // The name is longer than 16 characters; the mode, colour, transmit, subscriber, group and
        // period are all out of range.
        s.records[0] = record(QString(20, QChar('x')), 7, 3, 20, 0, 7000, 200, 1, 0, 5, 5, 9, 0);
        s.records[1] = record("Б", 1, 1, 16, 6801, 6801, 0, 1, 1, 3, 3, 2, 11);
        s.records[2] = record("В", 3, 1, 1, 11, 11, 0, 1, 1, 0, 0, 1, 1);
        s.records[3] = record("Г", 0, 0, 1, 11, 11, 0, 1, 0, 2, 1, 2, 4);
        load_configuration(*model, s, FrequencyBand::UHF);
        // Names are cut to 16 characters, the limit the name delegate also uses.
        QCOMPARE(model->row_at(0)->name, QString(16, QChar('x')));
        // Colour codes clamp to 15, the top of the colour spin range.
        QCOMPARE(int(model->row_at(0)->colour_code), 15);
        QCOMPARE(int(model->row_at(1)->colour_code), 15);
        // Row 1: 6801 reads as position 6800 and stays, transmit equals it, and Tier 3 moves
        // transmit to 6799. Row 2: ОСР with both at 10, so transmit becomes 9. Row 3: Стандарт
        // with equal frequencies turns GPS off, but the clamp keeps info.
        const QStringList clamped = {
            "mode=0 rx=0 tx=0 slot=0 sub=ff00 group=255 gps=0 info=9 period=1",
            "mode=1 rx=6800 tx=6799 slot=0 sub=ff00 group=255 gps=1 info=0 period=1",
            "mode=3 rx=10 tx=9 slot=0 sub=ff00 group=0 gps=1 info=1 period=1",
            "mode=0 rx=10 tx=10 slot=0 sub=0200 group=1 gps=0 info=2 period=4"};
        for (int r = 0; r < 4; ++r)
            QCOMPARE(state_of(*model->row_at(r)), clamped[r]);
        // RSSI 200 is within 0–255 and stays.
        QCOMPARE(int(model->row_at(0)->rssi_level), 200);
    }

    void a_load_takes_the_band_and_the_references()
    {
        DigitalChannelSection s;
        s.count = 1;
        s.records[0] = record("А", 1, 0, 1, 1, 6801, 0, 0, 1, 3, 255, 0, 1);
        // The reset is bracketed by hand so the steps inside can be observed one at a time.
        model->beginResetModel();
        model->load_from_image(s, FrequencyBand::UHF);
        QCOMPARE(model->band(), FrequencyBand::UHF);
        // Stored frequencies are one above the position, so 1 and 6801 read as positions 0 and
        // 6800.
        QCOMPARE(model->row_at(0)->rx_channel, quint16(0));
        QCOMPARE(model->row_at(0)->tx_channel, quint16(6800));
        QCOMPARE(model->row_at(0)->subscriber, quint16(0x0301)); // not clamped before normalize_rows
        // The lists are built before normalize_rows, so subscriber references are checked against
        // the current contacts.
        model->rebuild_lists();
        model->normalize_rows();
        model->endResetModel();
        // The record's kind 1 and row 3 name an extended contact that does not exist, so
        // normalize_rows clears the reference.
        QCOMPARE(model->row_at(0)->subscriber, quint16(0xFF00)); // only two extended contacts
        // Position 6800 reads as 401.0000 + 6800 × 0.0125 = 486.0000 МГц.
        QCOMPARE(model->data(model->index(0, 5)).toString(), QString("486.0000 МГц"));
        // Beyond the VHF list the transmit position is clamped to 0, then the Tier 3 rule parts it
        // from the receive position.
        load_configuration(*model, s, FrequencyBand::VHF);
        QCOMPARE(model->row_at(0)->tx_channel, quint16(1));
        // An unknown band value leaves the model in VHF.
        load_configuration(*model, s, FrequencyBand(9));
        QCOMPARE(model->band(), FrequencyBand::VHF);
    }

    void saving_writes_the_record_form()
    {
        R& row = *model->row_at(0);
        // Save writes positions plus one, so receive position 0 becomes 1 and transmit 200 becomes
        // 201.
        row.rx_channel = 0;
        row.subscriber = 0x0100;
        model->row_at(1)->subscriber = 0xFF01;
        DigitalChannelSection s;
        model->save_to_image(s);
        QCOMPARE(s.records[0].rx_frequency, quint16(1));
        QCOMPARE(s.records[0].tx_frequency, quint16(201));
        QCOMPARE(int(s.records[0].subscriber_kind), 0);
        // The subscriber's high byte goes to the record's subscriber and its low byte to the
        // record's kind, so 0x0100 saves as kind 0, subscriber 1.
        QCOMPARE(int(s.records[0].subscriber), 1);
        QCOMPARE(int(s.records[1].subscriber_kind), 1);
        // None with kind 1 (0xFF01) saves as kind 1, subscriber 255.
        QCOMPARE(int(s.records[1].subscriber), 255);
        QCOMPARE(int(s.records[0].send_info_period), 5);
    }

    void save_writes_at_most_the_section_capacity()
    {
        // Two more rows than the section holds.
        while (model->rowCount() < DigitalChannelSection::capacity + 2)
            QVERIFY(model->add_row());
        // Row 199 is the last row that fits, and row 200 the first that does not.
        QVERIFY(model->setData(model->index(199, 0), "Последний"));
        QVERIFY(model->setData(model->index(200, 0), "Лишний"));
        DigitalChannelSection s;
        // Save writes over existing records, so this name must not survive.
        s.records[0].name = "старый";
        model->save_to_image(s);
        // The count stops at the capacity, and the extra rows are left out.
        QCOMPARE(s.count, 200);
        QCOMPARE(s.records[199].name, QString("Последний"));
        QCOMPARE(s.records[0].name, QString("Дежурный"));
    }

    void a_copy_keeps_everything_but_the_name()
    {
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // The copy is appended as one insertion, at row 4, with an empty name.
        model->create_copy(0);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(model->row_at(4)->name, QString());
        QCOMPARE(state_of(*model->row_at(4)), state_of(*model->row_at(0)));
        QCOMPARE(model->row_at(4)->colour_code, model->row_at(0)->colour_code);
        QCOMPARE(model->row_at(4)->rssi_level, model->row_at(0)->rssi_level);
        // An editor's copy of a column: the frequencies one by one.
        R copy(*model->row_at(2), model->default_flags());
        // Column 4 brings over receive alone, so transmit stays as it was.
        copy.copy_column(*model->row_at(0), 4);
        QCOMPARE(copy.rx_channel, quint16(100));
        QCOMPARE(copy.tx_channel, quint16(400));
        // Column 12 is past the columns, so nothing changes.
        copy.copy_column(*model->row_at(0), 12);
        QCOMPARE(copy.tx_channel, quint16(400));
    }

    void removals_that_remove_nothing_say_so()
    {
        QSignalSpy about(model, &QAbstractItemModel::rowsAboutToBeRemoved);
        // Removing a row past the end, erasing from row −1 and clearing an empty model all return
        // false and announce no removal.
        QVERIFY(!model->remove_row(4));
        QVERIFY(!model->erase_rows(-1, 1));
        _DigitalChannelModel empty(&owner);
        QVERIFY(!empty.remove_all_rows());
        QCOMPARE(about.size(), 0);
        // After the refused calls, real removals still work, and remove_all_rows empties the
        // table.
        QVERIFY(model->remove_row(0));
        QVERIFY(model->remove_all_rows());
        QCOMPARE(model->rowCount(), 0);
    }

    void row_checks_that_the_editor_uses()
    {
        R& row = *model->row_at(0);
        // On row 0 (Стандарт, receive 100, transmit 200) a change is free when it moves a
        // frequency away from its current position. Equal frequencies are allowed here.
        QVERIFY(row.is_free_frequency_change(4, 5));
        QVERIFY(!row.is_free_frequency_change(4, 100));
        QVERIFY(row.is_free_frequency_change(5, 100));
        QVERIFY(!row.is_free_frequency_change(5, 200));
        // Column 3 is not a frequency column.
        QVERIFY(!row.is_free_frequency_change(3, 1));
        // In the Tier 3 and СРГ rows, frequency changes are not free even to new values.
        QVERIFY(!model->row_at(1)->is_free_frequency_change(4, 5));
        QVERIFY(!model->row_at(2)->is_free_frequency_change(5, 5));
        MessageCapture capture;
        // Columns other than 4 and 5 pass the rule untested.
        QVERIFY(model->row_at(1)->check_rx_tx_rule(3, 300)); // not a frequency column
        QVERIFY(row.check_rx_tx_rule(4, 200));                 // Стандарт: free
        QVERIFY(capture.messages.isEmpty());
        // The Tier 3 row has transmit 301, so a receive of 301 breaks the rule.
        QVERIFY(!model->row_at(1)->check_rx_tx_rule(4, 301));
        QCOMPARE(model->row_at(1)->tx_channel, quint16(301)); // the rule itself corrects nothing
        quint16 ref = 0x0201;
        // Extended row 2 does not exist in row 0's Стандарт, so the reference becomes none.
        row.normalize_subscriber(ref);
        QCOMPARE(ref, quint16(0xFF00));
        ref = 0xFF07;
        // A none reference keeps its kind byte as it stands.
        row.normalize_subscriber(ref);
        QCOMPARE(ref, quint16(0xFF07));
        ref = 0x0200;
        // Contact row 2 exists and is kept.
        row.normalize_subscriber(ref);
        QCOMPARE(ref, quint16(0x0200));
    }

    // --- references, driven by the real contacts, extended contacts and receive groups ---

    void removing_a_contact_before_the_called_one_keeps_the_call()
    {
        UpkeepLog log(model);
        // Removing К1 shifts the contact rows, so 0x0100 becomes 0x0000. The row that called К1
        // (0x0000 in row 3) ends at none.
        QVERIFY(followed.contacts->remove_row(0)); // К1
        QCOMPARE(model->contact_labels(), QStringList({"Откл.", "АК:К2", "АК:К3"}));
        QCOMPARE(subscribers(), QString("0000 0101 ff00 ff00"));
        QCOMPARE(model->data(model->index(0, 8)).toString(), QString("АК:К2"));
        // Rows 0, 1 and 3 use the column; the СРГ row does not.
        QCOMPARE(log.take(), QStringList({"changed 0,8-0,8", "changed 1,8-1,8", "changed 3,8-3,8"}));
    }

    void removing_the_called_contact_leaves_none()
    {
        UpkeepLog log(model);
        // Removing К2 clears row 0's reference, which becomes none. Row 3's К1 stays at row 0.
        QVERIFY(followed.contacts->remove_row(1)); // К2
        QCOMPARE(subscribers(), QString("ff00 0101 ff00 0000"));
        QCOMPARE(model->data(model->index(0, 8)).toString(), QString("Откл."));
        // Rows 0, 1 and 3 hear of the change, as they do for К1.
        QCOMPARE(log.take().size(), 3);
    }

    void removing_every_contact_keeps_the_extended_ones()
    {
        // With no contacts left, row 0 and row 3 become none, while the Tier 3 row keeps Т2.
        QVERIFY(followed.contacts->remove_all_rows());
        QCOMPARE(model->contact_labels(), QStringList({"Откл."}));
        QCOMPARE(model->subscriber_labels(), QStringList({"Откл.", "ТК:Т1", "ТК:Т2"}));
        QCOMPARE(subscribers(), QString("ff00 0101 ff00 ff00"));
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("ТК:Т2"));
        UpkeepLog log(model);
        // With no contacts, a removal range has nothing to cut and emits nothing.
        model->contact_row_del(QModelIndex(), 0, 0); // nothing left to remove
        QCOMPARE(log.take(), QStringList());
    }

    void removing_the_only_extended_contact_leaves_its_none()
    {
        // After Т1 goes, Т2 is extended row 0.
        QVERIFY(followed.extendet->remove_row(0));
        model->row_at(1)->subscriber = 0x0001; // Т2 is row 0 now
        UpkeepLog log(model);
        QVERIFY(followed.extendet->remove_row(0));
        QCOMPARE(model->extendet_contact_labels(), QStringList());
        QCOMPARE(model->subscriber_labels(), model->contact_labels());
        // Removing the last extended contact leaves none but keeps kind 1.
        QCOMPARE(model->row_at(1)->subscriber, quint16(0xFF01));
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("Откл."));
        QCOMPARE(log.take(), QStringList({"changed 0,8-0,8", "changed 1,8-1,8", "changed 3,8-3,8"}));
        // None stays none through the next insertion and removal.
        QVERIFY(followed.extendet->insertRows(0, 1));
        QVERIFY(followed.contacts->insertRows(0, 1));
        QCOMPARE(model->row_at(1)->subscriber, quint16(0xFF01));
        QCOMPARE(model->row_at(2)->subscriber, quint16(0xFF00));
        QVERIFY(followed.contacts->remove_row(0));
        QCOMPARE(model->row_at(2)->subscriber, quint16(0xFF00));
    }

    void an_extended_contact_inserted_before_moves_the_reference()
    {
        QCOMPARE(model->row_at(1)->subscriber, quint16(0x0101));
        UpkeepLog log(model);
        // Inserting before Т1 moves the Tier 3 row's Т2 reference from row 1 to row 2.
        QVERIFY(followed.extendet->insertRows(0, 1));
        QVERIFY(followed.extendet->setData(followed.extendet->index(0, 0), "Т0"));
        QCOMPARE(model->row_at(1)->subscriber, quint16(0x0201));
        QCOMPARE(model->extendet_contact_labels(), QStringList({"ТК:Т0", "ТК:Т1", "ТК:Т2"}));
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("ТК:Т2"));
        // The raw position is 1 + 3 contacts + 2 = 6.
        QCOMPARE(model->data(model->index(1, 8), raw_value_role).toInt(), 6);
        // The insertion, then the name given to the new row; contact references do not move.
        QCOMPARE(log.take().size(), 6);
        QCOMPARE(subscribers(), QString("0100 0201 ff00 0000"));
    }

    void a_contact_inserted_before_moves_the_references()
    {
        UpkeepLog log(model);
        // Two empty contacts enter at row 1, so К2 moves from row 1 to row 3 (0x0300). Row 3's К1
        // at row 0 stays put.
        QVERIFY(followed.contacts->insertRows(1, 2));
        QCOMPARE(subscribers(), QString("0300 0101 ff00 0000"));
        // Contacts without names show as "АК:".
        QCOMPARE(model->contact_labels(), QStringList({"Откл.", "АК:К1", "АК:", "АК:", "АК:К2", "АК:К3"}));
        QCOMPARE(model->data(model->index(0, 8)).toString(), QString("АК:К2"));
        QCOMPARE(log.take(), QStringList({"changed 0,8-0,8", "changed 1,8-1,8", "changed 3,8-3,8"}));
    }

    void an_appended_contact_moves_nothing()
    {
        UpkeepLog log(model);
        // Appending after the last contact moves no reference, yet the rows using the column are
        // still announced.
        QVERIFY(followed.contacts->add_row());
        QCOMPARE(subscribers(), QString("0100 0101 ff00 0000"));
        QCOMPARE(model->contact_labels().size(), 5);
        QCOMPARE(model->contact_labels().last(), QString("АК:"));
        // The new contact's label comes before the extended ones in the combined list.
        QCOMPARE(model->subscriber_labels().mid(4), QStringList({"АК:", "ТК:Т1", "ТК:Т2"}));
        QCOMPARE(log.take(), QStringList({"changed 0,8-0,8", "changed 1,8-1,8", "changed 3,8-3,8"}));
        // Now the extended contacts stand one further: the Tier 3 row still shows its own.
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("ТК:Т2"));
    }

    void renaming_a_contact_replaces_its_label()
    {
        UpkeepLog log(model);
        // Contact row 2 is the fourth label, after "Откл.".
        QVERIFY(followed.contacts->setData(followed.contacts->index(2, 0), "Пост"));
        QCOMPARE(model->contact_labels()[3], QString("АК:Пост"));
        QCOMPARE(model->subscriber_labels()[3], QString("АК:Пост"));
        QCOMPARE(log.take(), QStringList({"changed 0,8-0,8", "changed 1,8-1,8", "changed 3,8-3,8"}));
        // A change that starts at the type column says nothing about names.
        QVERIFY(followed.contacts->setData(followed.contacts->index(2, 1), 1));
        QVERIFY(followed.contacts->setData(followed.contacts->index(1, 2), 555));
        QCOMPARE(log.take(), QStringList());
        // The two-argument form, and a range reaching past the list, are cut to it.
        model->contact_change(followed.contacts->index(1, 0), followed.contacts->index(2, 0));
        QCOMPARE(log.take().size(), 3);
        // An invalid start or a reversed range is ignored.
        model->contact_change(QModelIndex(), followed.contacts->index(2, 0));
        model->contact_change(followed.contacts->index(2, 0), followed.contacts->index(1, 0));
        QCOMPARE(log.take(), QStringList());
        // Extended contact names follow the same way.
        QVERIFY(followed.extendet->setData(followed.extendet->index(1, 0), "Диспетчер"));
        QCOMPARE(model->extendet_contact_labels(), QStringList({"ТК:Т1", "ТК:Диспетчер"}));
        QCOMPARE(model->data(model->index(1, 8)).toString(), QString("ТК:Диспетчер"));
        QCOMPARE(log.take().size(), 3);
    }

    void removing_receive_groups_moves_and_clears()
    {
        QCOMPARE(groups(), QString("2 255 255 1"));
        UpkeepLog log(model);
        // Erasing group rows 0–1: row 0's group 2 moves to 0, and row 3's group 1 is removed, so
        // it becomes 255.
        QVERIFY(followed.groups->erase_rows(0, 2));
        QCOMPARE(groups(), QString("0 255 255 255"));
        QCOMPARE(model->receiv_group_numbers(), QStringList({"Откл.", "1", "2"}));
        QCOMPARE(model->data(model->index(0, 9)).toString(), QString("1"));
        // The Стандарт row uses the column; the ОСР row keeps an unused group, whose reference
        // was cleared: its editor must hear of it.
        QCOMPARE(log.take(), QStringList({"changed 0,9-0,9", "changed 3,9-3,9"}));
        // Row 0's group 0 is removed in turn; only row 0 is announced, since row 3 was already
        // none.
        QVERIFY(followed.groups->remove_row(0));
        QCOMPARE(groups(), QString("255 255 255 255"));
        QCOMPARE(log.take(), QStringList({"changed 0,9-0,9"}));
    }

    void removing_the_polled_group_leaves_none()
    {
        UpkeepLog log(model);
        // Removing group row 2 clears row 0's reference; row 3's group 1 is below it and stays.
        QVERIFY(followed.groups->remove_row(2));
        QCOMPARE(groups(), QString("255 255 255 1"));
        QCOMPARE(log.take(), QStringList({"changed 0,9-0,9"}));
        // Removing row 0 moves row 3's group 1 down to 0, and row 0, already none, is still
        // announced.
        QVERIFY(followed.groups->remove_row(0));
        QCOMPARE(groups(), QString("255 255 255 0"));
        QCOMPARE(log.take(), QStringList({"changed 0,9-0,9", "changed 3,9-3,9"}));
    }

    void receive_groups_added_are_numbered_on()
    {
        UpkeepLog log(model);
        // An appended group takes the next number and moves nothing.
        QVERIFY(followed.groups->add_row());
        QCOMPARE(model->receiv_group_numbers(), QStringList({"Откл.", "1", "2", "3", "4", "5"}));
        QCOMPARE(groups(), QString("2 255 255 1"));
        QCOMPARE(log.take(), QStringList({"changed 0,9-0,9"}));
        // Two groups inserted at the top move both references up by two.
        QVERIFY(followed.groups->insertRows(0, 2));
        QCOMPARE(groups(), QString("4 255 255 3"));
        QCOMPARE(model->receiv_group_numbers().last(), QString("7"));
        QCOMPARE(log.take(), QStringList({"changed 0,9-0,9", "changed 3,9-3,9"}));
        // Ranges beyond the list change nothing; one reaching past it is cut.
        model->receiv_contacts_row_del(QModelIndex(), 7, 9);
        model->receiv_contacts_row_del(QModelIndex(), 2, 1);
        model->receiv_contacts_row_add(QModelIndex(), 3, 2);
        QCOMPARE(log.take(), QStringList());
        // The range 3–20 is cut to rows 3–6, which removes both referenced groups (rows 4 and 3).
        model->receiv_contacts_row_del(QModelIndex(), 3, 20);
        QCOMPARE(model->receiv_group_numbers(), QStringList({"Откл.", "1", "2", "3"}));
        QCOMPARE(groups(), QString("255 255 255 255"));
    }

    void ranges_beyond_the_lists_change_nothing()
    {
        UpkeepLog log(model);
        // Contact rows 3–5 lie past the three contacts; ranges 1–0 and 2–1 are reversed.
        model->contact_row_del(QModelIndex(), 3, 5);
        model->contact_row_del(QModelIndex(), 1, 0);
        model->contact_row_add(QModelIndex(), 2, 1);
        model->extendet_contact_row_del(QModelIndex(), 2, 2);
        model->extendet_contact_row_add(QModelIndex(), 1, 0);
        // Row 2 of the two extended contacts is an invalid index, and a change starting at column
        // 1 is no rename.
        model->extendet_contact_change(followed.extendet->index(2, 0), followed.extendet->index(2, 0));
        model->extendet_contact_change(followed.extendet->index(0, 1), followed.extendet->index(0, 1));
        QCOMPARE(log.take(), QStringList());
        // A removal reaching past the contacts stops at the last one.
        model->contact_row_del(QModelIndex(), 1, 9);
        QCOMPARE(model->contact_labels(), QStringList({"Откл.", "АК:К1"}));
        QCOMPARE(subscribers(), QString("ff00 0101 ff00 0000"));
    }

    void links_are_made_once_and_forgotten_with_their_models()
    {
        _DigitalChannelModel fresh(&owner);
        ModelComplaints::attach(&fresh);
        QVERIFY(fresh.add_row());
        _ContactsModel contacts(&owner);
        // Setting the same model twice keeps one link, so each contact change is announced once,
        // not twice.
        fresh.set_contact_model(&contacts);
        fresh.set_contact_model(&contacts); // the same model again: one link
        UpkeepLog log(&fresh);
        QVERIFY(contacts.add_row());
        QVERIFY(contacts.setData(contacts.index(0, 0), "Первый"));
        QCOMPARE(fresh.contact_labels(), QStringList({"Откл.", "АК:Первый"}));
        // One announcement for the added row and one for its name.
        QCOMPARE(log.take(), QStringList({"changed 0,8-0,8", "changed 0,8-0,8"}));
        // Linking alone does not touch the lists.
        _ContactsModel other(&owner);
        QVERIFY(other.add_row());
        // Relinking does not rebuild the lists; the old contact's label stays until the next
        // rebuild.
        fresh.set_contact_model(&other);
        QCOMPARE(fresh.contact_labels().size(), 2);
        QVERIFY(contacts.add_row()); // no longer followed
        QCOMPARE(log.take(), QStringList());
        // A null model unlinks, and later changes to `other` are ignored.
        fresh.set_contact_model(nullptr);
        QVERIFY(!fresh.contact_model());
        QVERIFY(other.add_row());
        QCOMPARE(log.take(), QStringList());
        // A destroyed model is forgotten; the lists keep their entries until the next load.
        {
            // These models are destroyed at the end of the block while still linked to `fresh`.
            _ExtendetContactsModel extendet(&owner);
            _ReceivGroupsModel groups(&owner);
            fresh.set_extendet_contact_model(&extendet);
            fresh.set_receiv_contacts_model(&groups);
            QVERIFY(extendet.add_row());
            QVERIFY(groups.add_row());
        }
        QVERIFY(!fresh.extendet_contact_model());
        QVERIFY(!fresh.receiv_contacts_model());
        // The labels made while they lived survive their models.
        QCOMPARE(fresh.extendet_contact_labels(), QStringList({"ТК:"}));
        QCOMPARE(fresh.receiv_group_numbers(), QStringList({"Откл.", "1"}));
        log.take();
        // Without linked models, these calls emit nothing.
        fresh.extendet_contact_row_add(QModelIndex(), 0, 0);
        fresh.receiv_contacts_row_del(QModelIndex(), 0, 0);
        QCOMPARE(log.take(), QStringList());
        // Rebuilding with no linked models leaves only the "Откл." entries.
        fresh.rebuild_lists();
        QCOMPARE(fresh.subscriber_labels(), QStringList({"Откл."}));
        QCOMPARE(fresh.receiv_group_numbers(), QStringList({"Откл."}));
    }

    void the_lists_are_rebuilt_quietly()
    {
        // The rename happens before the log starts, so only the rebuild itself is watched.
        QVERIFY(followed.contacts->setData(followed.contacts->index(0, 0), "Главный"));
        UpkeepLog log(model);
        model->rebuild_lists();
        QCOMPARE(model->contact_labels(), QStringList({"Откл.", "АК:Главный", "АК:К2", "АК:К3"}));
        QCOMPARE(model->extendet_contact_labels(), QStringList({"ТК:Т1", "ТК:Т2"}));
        QCOMPARE(model->receiv_group_numbers(), QStringList({"Откл.", "1", "2", "3", "4"}));
        // A rebuild refreshes every list but sends no signals.
        QCOMPARE(log.take(), QStringList());
    }

    void a_load_is_one_reset_and_nothing_else()
    {
        UpkeepLog log(model);
        // A load is exactly one model reset, with no data or row signals, even when the band
        // changes.
        load_configuration(*model, sample_section(), FrequencyBand::VHF);
        QCOMPARE(log.take(), QStringList({"reset"}));
        QCOMPARE(model->band(), FrequencyBand::VHF);
    }

    // --- views, delegates and widths ---

    void table_view_gets_delegates_widths_and_fixed_rows()
    {
        QTableView view;
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
        // Rows keep a fixed height.
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        const QList<int> widths = {300, 100, 100, 100, 150, 150, 100, 80, 300, 150, 80, 100};
        for (int c = 0; c < 12; ++c)
            QCOMPARE(view.columnWidth(c), widths[c]);
        auto* name = qobject_cast<EditNameItemDelegate*>(view.itemDelegateForColumn(0));
        QVERIFY(name);
        // The name delegate limits names to 16 characters, as the load clamp does.
        QCOMPARE(name->max_length(), 16);
        for (const int c : {1, 2, 4, 5, 7, 8, 9, 10})
            QVERIFY2(qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(c)), qPrintable(QString::number(c)));
        for (const int c : {3, 6, 11})
            QVERIFY(qobject_cast<QSpinboxItem*>(view.itemDelegateForColumn(c)));
        QCOMPARE(model->columnCount(), 12);
        QTableView second;
        second.setModel(model);
        // A narrowed column on a second view is restored by apply_column_widths.
        second.setColumnWidth(8, 20);
        model->apply_column_widths(&second);
        QCOMPARE(second.columnWidth(8), 300);
    }

    void column_widths_are_remembered_under_their_keys()
    {
        // One settings key per column, in column order.
        const QList<QByteArray> keys = {"Column_Name",         "Column_Regim",        "Column_Slot",
                                        "Column_Colour",       "Column_ChannelReceiv", "Column_ChannelTransmit",
                                        "Column_RSSI",         "Column_GPS",          "Column_CallAbonnent",
                                        "Column_ReceivGroup",  "Column_SendInfo",     "Column_TimeSendInfoAbonnent"};
        QCOMPARE(model->column_keys(), keys);
        QTableView view;
        model->setup_table_view(&view);
        // These widths must travel through the settings into another model's view.
        view.setColumnWidth(8, 222);
        view.setColumnWidth(11, 66);
        _DigitalChannelModel other(&owner);
        QTableView other_view;
        other.setup_table_view(&other_view);
        QVERIFY(widths_round_trip(*model, view, "DigitalChannels", other, other_view));
        QCOMPARE(other_view.columnWidth(8), 222);
        QCOMPARE(other_view.columnWidth(11), 66);
        // Kept for the scan-group editor's table, which takes them later.
        QTableView later;
        later.setModel(&other);
        other.apply_column_widths(&later);
        QCOMPARE(later.columnWidth(8), 222);
        QCOMPARE(later.columnWidth(0), 300);
    }

    // --- the configuration image ---

    void load_edit_save_decode_load()
    {
        QTableView view;
        model->setup_table_view(&view);
        MessageCapture capture;
        // Every edit goes through the real delegates, so the saved image reflects the user paths.
        QVERIFY(model->setData(model->index(0, 0), "Дежурная часть"));
        // Position 1 is Tier 3.
        commit_in_table(view, 0, 1, 1);  // Tier 3: slot, group, info and period reset
        // Position 5 is the second extended contact, offered now that the row is Tier 3.
        commit_in_table(view, 0, 8, 5);  // extended contact Т2
        // In СРГ the transmit position follows to 6800, which saves as 6801.
        commit_in_table(view, 2, 4, 6800); // СРГ: transmit follows
        // Transmit 10 equals receive in ОСР, so it moves to 9, which saves as 10, and a warning is
        // captured.
        commit_in_table(view, 3, 5, 10); // ОСР: equal to receive, stored as 9
        commit_in_table(view, 3, 3, 12);
        // Copies the Tier 3 row to row 4, which then gets a name.
        model->create_copy(1);
        QVERIFY(model->setData(model->index(4, 0), "Копия"));
        ConfigImage image;
        // The contacts, extended contacts and groups are saved too, so the decoded side has lists
        // to resolve references against.
        followed.contacts->save_to_image(image.contacts);
        followed.extendet->save_to_image(image.extendet_contacts);
        followed.groups->save_to_image(image.receive_groups);
        model->save_to_image(image.digital_channels);
        QCOMPARE(image.digital_channels.records[2].tx_frequency, quint16(6801));
        QCOMPARE(image.digital_channels.records[3].tx_frequency, quint16(10));
        // The channels are checked against the contacts and groups on both sides.
        ConfigImage sent = image;
        ListVersionBlocks versions;
        versions.set_defaults();
        // The blocks are prepared with the default list versions before encoding, and encoding
        // works on a copy of the image.
        sent.prepare_blocks_for_encode(versions);
        ConfigImage back;
        for (const int block : {6, 7, 11, digital_channels_block}) {
            QByteArray bytes;
            // Each block is encoded with its program version and decoded into a fresh image; any
            // codec error fails the step.
            QCOMPARE(sent.encode_section(block, ListVersionBlocks::program_version(block), bytes), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, bytes), BlockCodecError::Ok);
        }
        // Decoded blocks are passed through fix_decoded_blocks before any model loads them.
        back.fix_decoded_blocks();
        _DigitalChannelModel loaded(&owner);
        const Followed loaded_followed = make_followed(&owner, &loaded, &loaded);
        // The lists are loaded before the channels, so the channel load resolves references
        // against the decoded contacts and groups.
        load_configuration(*loaded_followed.contacts, back.contacts);
        load_configuration(*loaded_followed.extendet, back.extendet_contacts);
        load_configuration(*loaded_followed.groups, back.receive_groups);
        // Attached only after linking and before the channel load, so the load itself is watched
        // for complaints.
        ModelComplaints::attach(&loaded);
        load_configuration(loaded, back.digital_channels, FrequencyBand::UHF);
        QCOMPARE(loaded.rowCount(), 5);
        // Every cell must match the edited model under both the display role and the raw role.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 12; ++c)
                for (const int role : {int(Qt::DisplayRole), int(raw_value_role)})
                    QVERIFY2(loaded.data(loaded.index(r, c), role) == model->data(model->index(r, c), role),
                             qPrintable(QString("%1,%2").arg(r).arg(c)));
        QCOMPARE(loaded.data(loaded.index(0, 8)).toString(), QString("ТК:Т2"));
        QCOMPARE(loaded.data(loaded.index(4, 8)).toString(), QString("ТК:Т2"));
        QCOMPARE(loaded.data(loaded.index(2, 5)).toString(), QString("486.0000 МГц"));
        // Saved 10 loads as position 9: 401.0000 + 9 × 0.0125 = 401.1125 МГц.
        QCOMPARE(loaded.data(loaded.index(3, 5)).toString(), QString("401.1125 МГц"));
        QCOMPARE(loaded.data(loaded.index(3, 3)).toInt(), 12);
        // Extended row 1, kind 1: Т2, as chosen by position 5.
        QCOMPARE(loaded.row_at(0)->subscriber, quint16(0x0101));
    }
};

// The test main also runs the shared battery described by channels_battery().
ZQ_MODEL_TEST_MAIN(DigitalChannelModelTest, channels_battery())
#include "tst_digital_channel_model.moc"
