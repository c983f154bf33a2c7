// The Tier III model: its 38 columns with their display, raw and store rules, the timer lists, the
// clamping of a loaded record, the action and incoming-group lists built from the contacts, extended
// contacts, one-touch actions and receive groups, the upkeep of the stored references while those
// models change (with the order of the two signals its editor follows), and block 10 through the
// real clean-ups and codec.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "models/tier3_fixture.h"
#include "models/tier3_model.h"
#include "widgets/model_battery.h"

using namespace t3_fixture;

namespace {

// The section field behind a model column.
quint32 section_field(const Tier3Section& s, int column)
{
    // Each named column maps to a field of its own. Every other column is read from one of the two
    // arrays, so the switch needs no case for each button or byte timer.
    switch (column) {
    case t3_col::network_size: return s.network_size;
    case t3_col::network_number: return s.network_number;
    case t3_col::dmrla: return s.dmrla;
    case t3_col::category: return s.category;
    case t3_col::incoming_group: return s.incoming_group;
    case t3_col::text_coding: return s.text_coding;
    case t3_col::emergency_timer: return s.emergency_timer;
    case t3_col::packet_timer: return s.packet_timer;
    case t3_col::ms_ms_timer: return s.ms_ms_timer;
    case t3_col::ms_line_timer: return s.ms_line_timer;
    case t3_col::denreg_timer: return s.denreg_timer;
    default:
        // A button column indexes the sixteen button codes by its distance from the first button
        // column. Any other unnamed column indexes the byte timers by its distance from the first
        // timer column.
        if (t3_col::is_button(column))
            return s.button_codes[size_t(column - t3_col::first_button)];
        return s.timers[size_t(column - t3_col::first_timer)];
    }
}

// Writes the value behind a column, narrowing it to that field's width: a quint8 field keeps only
// the low byte, so 0x1234 written to category would land as 0x34. The values in the normalize
// table all fit their fields.
void set_section_field(Tier3Section& s, int column, quint32 value)
{
    switch (column) {
    case t3_col::network_size: s.network_size = quint8(value); break;
    case t3_col::network_number: s.network_number = quint16(value); break;
    case t3_col::dmrla: s.dmrla = quint8(value); break;
    case t3_col::category: s.category = quint8(value); break;
    case t3_col::incoming_group: s.incoming_group = quint8(value); break;
    case t3_col::text_coding: s.text_coding = quint8(value); break;
    case t3_col::emergency_timer: s.emergency_timer = quint16(value); break;
    case t3_col::packet_timer: s.packet_timer = quint8(value); break;
    case t3_col::ms_ms_timer: s.ms_ms_timer = quint16(value); break;
    case t3_col::ms_line_timer: s.ms_line_timer = quint16(value); break;
    case t3_col::denreg_timer: s.denreg_timer = quint16(value); break;
    default:
        // Uses the same offset rule as section_field, so reading a column back through
        // section_field returns what was written here.
        if (t3_col::is_button(column))
            s.button_codes[size_t(column - t3_col::first_button)] = quint16(value);
        else
            s.timers[size_t(column - t3_col::first_timer)] = quint8(value);
        break;
    }
}

// Lists each column whose fields differ as "column N: a != b", joined by commas. An empty string
// means the two records agree on every column, so the tests compare the result with an empty
// QString and still get the mismatches printed on failure.
QString section_differences(const Tier3Section& a, const Tier3Section& b)
{
    QStringList out;
    for (int c = 0; c < t3_col::count; ++c)
        if (section_field(a, c) != section_field(b, c))
            out << QStringLiteral("column %1: %2 != %3").arg(c).arg(section_field(a, c)).arg(section_field(b, c));
    return out.join(", ");
}

// Contact rows in load order: Иван is row 0, Анна row 1 and Борис row 2. The references 0x0400,
// 0x0401 and 0x0402 name them in that order, even though the action list sorts Анна first.
const QStringList sample_contacts = {QStringLiteral("Иван"), QStringLiteral("Анна"), QStringLiteral("Борис")};
// Центр is extended row 0 (0x0500) and Пульт is row 1 (0x0501); sorted by label, Пульт comes
// first.
const QStringList sample_extendet = {QStringLiteral("Центр"), QStringLiteral("Пульт")};
// Three one-touch actions give the references 0x0600 to 0x0602. Five receive groups give an
// incoming-group list of Откл. followed by 1 to 5.
constexpr int sample_actions = 3;
constexpr int sample_groups = 5;

// With the sample lists the action list reads: Откл., АК:Анна, АК:Борис, АК:Иван, ТК:Пульт,
// ТК:Центр, actions 1, 2, 3.
const QList<TypedReference> sample_action_order = {0,      0x0401, 0x0402, 0x0400, 0x0501,
                                                   0x0500, 0x0600, 0x0601, 0x0602};

// Every field away from its default, every reference one its list offers.
Tier3Section sample_section()
{
    // The emergency, packet and mobile timers store their list position plus one: 2342 is the last
    // emergency entry, 31 and 4095 are the packet and MS-line Бесконечно, and 1 is the first MS-MS
    // entry. The deregistration timer stores its position directly, so 1000 is its last entry.
    // incoming_group 3 is the fourth group.
    Tier3Section s;
    // Network size 1 allows network numbers 0 to 127 and DMRLA 0 to 5, so 100 and 4 are kept by
    // the load.
    s.network_size = 1;
    s.network_number = 100;
    s.dmrla = 4;
    s.category = 1;
    s.incoming_group = 3;
    s.text_coding = 1;
    // The sixteen codes use every entry of sample_action_order, some of them twice, and 0 twice.
    // All of them are offered, so normalizing on load leaves every one.
    s.button_codes = {0x0401, 0x0402, 0x0400, 0x0501, 0x0500, 0x0600, 0x0601, 0x0602,
                      0,      0x0400, 0x0602, 0x0500, 0x0401, 0,      0x0601, 0x0501};
    // Eleven byte timers, one per timer column in order. load_edit_save_keeps_every_field shows
    // that each lies inside its column's clamp range.
    s.timers = {15, 3, 30, 13, 7, 9, 11, 40, 12, 25, 33};
    s.emergency_timer = 2342;
    s.packet_timer = 31;
    s.ms_ms_timer = 1;
    s.ms_line_timer = 4095;
    s.denreg_timer = 1000;
    return s;
}

// The battery's model: the Tier III model owns its four linked models, so they live and die with it.
_Tier3Model* make_linked(QWidget* owner)
{
    // Each linked model is attached right after construction and before any load, so the first
    // load builds the lists from them.
    auto* tier3 = new _Tier3Model(owner, nullptr);
    tier3->set_contact_model(new _ContactsModel(owner, tier3));
    tier3->set_extendet_contact_model(new _ExtendetContactsModel(owner, tier3));
    tier3->set_fast_click_action_model(new _FastClickActionModel(owner, tier3));
    tier3->set_receiv_contact_model(new _ReceivGroupsModel(owner, tier3));
    return tier3;
}

void load_linked(_Tier3Model* tier3, const QStringList& contacts, const QStringList& extendet, int actions,
                 int groups, const Tier3Section& section)
{
    // The casts assume the four concrete model types that make_linked attaches. load_linked_models
    // then fills those models and the Tier III record from the given names, counts and section.
    load_linked_models(*static_cast<_ContactsModel*>(tier3->contact_model()),
                       *static_cast<_ExtendetContactsModel*>(tier3->extendet_contact_model()),
                       *static_cast<_FastClickActionModel*>(tier3->fast_click_action_model()),
                       *static_cast<_ReceivGroupsModel*>(tier3->receiv_contact_model()), *tier3, contacts, extendet,
                       actions, groups, section);
}

BatteryFixture tier3_battery()
{
    // The battery treats the model as a single record; row 1 never exists, as
    // cells_outside_the_record checks.
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return make_linked(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_linked(static_cast<_Tier3Model*>(m), sample_contacts, sample_extendet, sample_actions, sample_groups,
                    sample_section());
    };
    // Every field is out of range or names nothing offered. Size 7 is past the four sizes, 0x0463
    // is a contact row past the single contact, 0x0700 is an unknown kind and 0x0100 a kind never
    // offered. 0x0601 is an action row past the one action, and the timers sit at 0 or 255,
    // outside their ranges.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        Tier3Section s;
        s.network_size = 7;
        s.network_number = 9999;
        s.dmrla = 200;
        s.category = 5;
        s.incoming_group = 77;
        s.text_coding = 3;
        s.button_codes.fill(0x0463);
        s.button_codes[1] = 0x0700;
        s.button_codes[2] = 0x0100;
        s.button_codes[3] = 0x0601;
        s.timers.fill(255);
        s.timers[0] = 0;
        s.timers[2] = 0;
        s.emergency_timer = 0;
        s.packet_timer = 200;
        s.ms_ms_timer = 9999;
        s.ms_line_timer = 0;
        s.denreg_timer = 5000;
        // One contact, no extended contacts, one action and two groups keep the lists short, so
        // incoming group 77 and every button code are out of reach.
        load_linked(static_cast<_Tier3Model*>(m), {QStringLiteral("Ъ")}, {}, 1, 2, s);
    };
    // Saves the edited record and compares it with sample_section(). An empty result tells the
    // battery that loading the sample and saving it back lost nothing.
    f.save_differences = [](MyBaseAbstractModel* m) {
        Tier3Section saved;
        static_cast<_Tier3Model*>(m)->save_to_image(saved);
        return section_differences(saved, sample_section());
    };
    // The sample's network size 1; five groups; Откл. and 3 + 2 + 3 actions.
    f.columns = {expect_combo(0, 4), expect_spin(1, 0, 127), expect_spin(2, 0, 5), expect_combo(3, 2),
                 expect_combo(4, 6), expect_combo(5, 2)};
    for (int c = t3_col::first_button; c <= t3_col::last_button; ++c)
        f.columns << expect_combo(c, 9);
    // The byte timer columns expect spin boxes with the bounds the normalize table clamps to.
    // Column 25 holds tenths of a second, so its double spin runs from 0.2 to 2.0 with one decimal
    // for stored values 2 to 20. Columns 33 to 37 expect combos whose sizes match the lists
    // checked in timer_lists.
    f.columns << expect_spin(22, 0, 20) << expect_spin(23, 0, 20) << expect_spin(24, 2, 60)
              << expect_double_spin(25, 0.2, 2.0, 1) << expect_spin(26, 2, 60) << expect_spin(27, 4, 60)
              << expect_spin(28, 2, 60) << expect_spin(29, 2, 60) << expect_spin(30, 1, 15)
              << expect_spin(31, 10, 60) << expect_spin(32, 1, 60) << expect_combo(33, 2342) << expect_combo(34, 31)
              << expect_combo(35, 4095) << expect_combo(36, 4095) << expect_combo(37, 1001);
    return f;
}

} // namespace

// Every model in these tests is parented to the owner widget. cleanup fails any test whose
// attached model raised a complaint.
class Tier3ModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

    // raw reads raw_value_role of the single record's cell. It is the list position for combo
    // columns, a double in seconds for column 25, and the number itself for spin columns. shown
    // reads the display text.
    static QVariant raw(const QAbstractItemModel& m, int column) { return m.index(0, column).data(raw_value_role); }
    static QString shown(const QAbstractItemModel& m, int column) { return m.index(0, column).data().toString(); }

    // The sample configuration, linked and loaded.
    std::unique_ptr<LinkedModels> sample()
    {
        // Allocated on the heap so the linked models keep their addresses when returned. Only the
        // Tier III model is watched for complaints.
        auto models = std::make_unique<LinkedModels>(&owner);
        ModelComplaints::attach(&models->tier3);
        models->load(sample_contacts, sample_extendet, sample_actions, sample_groups, sample_section());
        return models;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record the roles argument of dataChanged only once QVector<int> is a
        // registered metatype.
        qRegisterMetaType<QVector<int>>();
        // Installed once for the whole run and removed at its end, while cleanup checks after
        // every test.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    // ---------------------------------------------------------------- columns and lists

    void fresh_model_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("raw");
        QTest::newRow("network size") << 0 << "Очень маленькая" << QVariant(0);
        QTest::newRow("network number") << 1 << "0" << QVariant(0);
        QTest::newRow("DMRLA") << 2 << "0" << QVariant(0);
        QTest::newRow("category") << 3 << "Категория A" << QVariant(0);
        QTest::newRow("incoming group none") << 4 << "Откл." << QVariant(0);
        QTest::newRow("text coding") << 5 << "Кодирование 1/2" << QVariant(0);
        QTest::newRow("radio F1 short") << 6 << "Откл." << QVariant(0);
        QTest::newRow("headset 4 long") << 21 << "Откл." << QVariant(0);
        // Byte timer columns show the bare number with no unit and give it as raw. The
        // deregistration timer shows tenths as seconds with one decimal and gives a double: 8
        // tenths show as "0.8 сек." with raw 0.8.
        QTest::newRow("TV_Inactive, no suffix") << 22 << "20" << QVariant(20);
        QTest::newRow("Trand_TC") << 24 << "5" << QVariant(5);
        QTest::newRow("T_dereg in tenths") << 25 << "0.8 сек." << QVariant(0.8);
        QTest::newRow("T_AnswerCall") << 29 << "10" << QVariant(10);
        QTest::newRow("TD_Item") << 32 << "60" << QVariant(60);
        // For the five list timers, raw is the position and the text is the entry there. The
        // default emergency timer sits at position 19, "60 сек.". The deregistration timer's
        // position 6 also reads "60 сек.", since its entries rise by 10 s from position 1.
        QTest::newRow("T_EMERG_TIMER") << 33 << "60 сек." << QVariant(19);
        QTest::newRow("T_PACKET_TIMER") << 34 << "60 сек." << QVariant(11);
        QTest::newRow("T_MS-MS_TIMER") << 35 << "60 сек." << QVariant(59);
        QTest::newRow("T_MS-LINE_TIMER") << 36 << "60 сек." << QVariant(59);
        QTest::newRow("T_DENREG") << 37 << "60 сек." << QVariant(6);
    }
    void fresh_model()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QVariant, raw);
        _Tier3Model m(&owner, nullptr);
        ModelComplaints::attach(&m);
        // 38 columns: six record fields, sixteen buttons, eleven byte timers and five list timers.
        QCOMPARE(m.columnCount(), 38);
        QCOMPARE(shown(m, column), text);
        // The edit role gives the display text, not the raw position.
        QCOMPARE(m.index(0, column).data(Qt::EditRole).toString(), text);
        QCOMPARE(this->raw(m, column), raw);
        // The raw value's type must match as well, so column 25 must give a double and the others
        // an int.
        QCOMPARE(this->raw(m, column).userType(), raw.userType());
        // 0xA3 is Qt::ItemIsSelectable, ItemIsEditable, ItemIsEnabled and ItemNeverHasChildren
        // together (0x01 + 0x02 + 0x20 + 0x80).
        QCOMPARE(int(m.flags(m.index(0, column))), 0xA3);
        // The default record shows the same.
        QCOMPARE(m.default_row()->column_data(column, raw_value_role), raw);
        // With no linked models, both lists hold only the Откл. entry.
        QCOMPARE(m.action_names(), QStringList{"Откл."});
        QCOMPARE(m.incoming_groups(), QStringList{"Откл."});
    }

    void fixed_lists()
    {
        _Tier3Model m(&owner, nullptr);
        QCOMPARE(m.network_sizes, (QStringList{"Очень маленькая", "Маленькая", "Большая", "Огромная"}));
        QCOMPARE(m.subscriber_categories, (QStringList{"Категория A", "Категория Б"}));
        // A Latin A, a Cyrillic Б.
        QCOMPARE(m.subscriber_categories[0].at(10).unicode(), ushort(0x0041));
        QCOMPARE(m.subscriber_categories[1].at(10).unicode(), ushort(0x0411));
        QCOMPARE(m.text_codings, (QStringList{"Кодирование 1/2", "Кодирование 3/4"}));
        // The second timer list of the mobile calls is the first one's data.
        QCOMPARE(m.ms_line_timers, m.ms_ms_timers);
        // Equal contents alone would not pass this check: the first elements share one address, so
        // both lists read a single implicitly shared buffer.
        QVERIFY(&m.ms_line_timers.at(0) == &m.ms_ms_timers.at(0));
    }

    void timer_lists_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("samples"); // "position=text", 0-based
        // Each sample pins an entry next to a point where the step or the unit changes, and the
        // last position of the list.
        QTest::newRow("T_EMERG_TIMER")
            << 33 << 2342
            << QStringList{"0=1 сек.",    "9=10 сек.",   "10=15 сек.",  "19=60 сек.",  "20=75 сек.",
                           "27=180 сек.", "28=3.5 мин.", "29=4.0 мин.", "39=9.0 мин.", "40=10 мин.",
                           "50=20 мин.",  "51=25 мин.",  "2341=2315 мин."};
        QTest::newRow("T_PACKET_TIMER")
            << 34 << 31
            << QStringList{"0=1 сек.",    "4=5 сек.",    "5=10 сек.",   "9=30 сек.",  "10=45 сек.",
                           "11=60 сек.",  "12=1.5 мин.", "13=2.0 мин.", "19=5.0 мин.", "20=6 мин.",
                           "24=10 мин.",  "25=15 мин.",  "29=35 мин.",  "30=Бесконечно"};
        // The mobile list runs from 1 to 60 s in 1 s steps, then in 5 s steps to 295 s at position
        // 106. Half minutes follow from 5.0 to 20.0 min at 137, then whole minutes from 21 at 138,
        // so position 4093 is 21 + 3955 = 3976 min. The final position reads Бесконечно.
        const QStringList mobile = {"0=1 сек.",     "58=59 сек.",   "59=60 сек.",     "60=65 сек.",
                                    "106=295 сек.", "107=5.0 мин.", "108=5.5 мин.",   "137=20.0 мин.",
                                    "138=21 мин.",  "4093=3976 мин.", "4094=Бесконечно"};
        QTest::newRow("T_MS-MS_TIMER") << 35 << 4095 << mobile;
        QTest::newRow("T_MS-LINE_TIMER") << 36 << 4095 << mobile;
        // Position 0 means the timer is unused; after it each step adds 10 s, so position 1000 is
        // 10000 s.
        QTest::newRow("T_DENREG") << 37 << 1001
                                  << QStringList{"0=Не используется", "1=10 сек.", "6=60 сек.", "7=70 сек.",
                                                 "1000=10000 сек."};
    }
    void timer_lists()
    {
        QFETCH(int, column);
        QFETCH(int, size);
        QFETCH(QStringList, samples);
        _Tier3Model m(&owner, nullptr);
        QComboBox combo;
        // setup_combo_editor fills the given combo with the column's list, so the combo's count is
        // the list size.
        m.setup_combo_editor(m.index(0, column), &combo);
        QCOMPARE(combo.count(), size);
        for (const QString& sample : samples) {
            const int position = sample.section('=', 0, 0).toInt();
            QCOMPARE(combo.itemText(position), sample.section('=', 1));
        }
        // Every entry is a whole number or a half written with one decimal, in one of the units.
        const QRegularExpression entry("^(\\d+|\\d+\\.[05]) (сек|мин)\\.$|^Бесконечно$|^Не используется$");
        for (int i = 0; i < combo.count(); ++i)
            QVERIFY2(entry.match(combo.itemText(i)).hasMatch(), qPrintable(combo.itemText(i)));
    }

    void set_data_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raw");
        QTest::newRow("size 3") << 0 << QVariant(3) << 3u << "Огромная" << 3;
        // A size past the four entries is stored as given, but it shows as the first entry with
        // raw 0 until normalize resets it.
        QTest::newRow("size beyond the list") << 0 << QVariant(4) << 4u << "Очень маленькая" << 0;
        // setData stores the network number as given, even past the range the size allows; only
        // normalize clamps it.
        QTest::newRow("number, not clamped") << 1 << QVariant(600) << 600u << "600" << 600;
        QTest::newRow("DMRLA") << 2 << QVariant(10) << 10u << "10" << 10;
        QTest::newRow("category Б") << 3 << QVariant(1) << 1u << "Категория Б" << 1;
        // The incoming group stores its position minus one, and position 0 is stored as 255 for
        // none, so position 3 is stored as 2 and shows "3". Position 6, one past the five groups,
        // is stored as 5 and shows Откл. with raw 0.
        QTest::newRow("no incoming group") << 4 << QVariant(0) << 255u << "Откл." << 0;
        QTest::newRow("third group") << 4 << QVariant(3) << 2u << "3" << 3;
        QTest::newRow("last group") << 4 << QVariant(5) << 4u << "5" << 5;
        QTest::newRow("group beyond the list") << 4 << QVariant(6) << 5u << "Откл." << 0;
        QTest::newRow("coding 3/4") << 5 << QVariant(1) << 1u << "Кодирование 3/4" << 1;
        // Button positions follow sample_action_order: 1 is 0x0401, 5 is 0x0500 and 8 is 0x0602.
        // Position 9, one past the end, and position -1 both store 0.
        QTest::newRow("button: first contact entry") << 6 << QVariant(1) << 0x0401u
                                                     << "Выбор на 15 с. абонента АК:Анна" << 1;
        QTest::newRow("button: extended contact") << 13 << QVariant(5) << 0x0500u
                                                  << "Выбор на 15 с. абонента ТК:Центр" << 5;
        QTest::newRow("button: last action") << 21 << QVariant(8) << 0x0602u << "Доступ одним нажатием № 3" << 8;
        QTest::newRow("button past the list") << 10 << QVariant(9) << 0u << "Откл." << 0;
        QTest::newRow("button position -1") << 14 << QVariant(-1) << 0u << "Откл." << 0;
        // Byte timers store the number as given, even 99 in a column whose spin box stops at 15.
        QTest::newRow("TV_Inactive") << 22 << QVariant(13) << 13u << "13" << 13;
        QTest::newRow("T_Nosig, not clamped") << 30 << QVariant(99) << 99u << "99" << 99;
        // The deregistration timer stores tenths rounded to the nearest: 1.25 s gives 12.5, stored
        // as 13 and shown as "1.3 сек.", and 0.3 s gives 3. 26.0 s gives 260, of which only the
        // low byte 4 is kept, and a non-number gives 0. A raw of -1 marks rows that set_data
        // checks as stored / 10 instead.
        QTest::newRow("T_dereg 1.25 s") << 25 << QVariant(1.25) << 13u << "1.3 сек." << -1;
        QTest::newRow("T_dereg 0.3 s is 3, not 2") << 25 << QVariant(0.3) << 3u << "0.3 сек." << -1;
        QTest::newRow("T_dereg 2.0 s") << 25 << QVariant(2.0) << 20u << "2.0 сек." << -1;
        QTest::newRow("T_dereg low byte of 26 s") << 25 << QVariant(26.0) << 4u << "0.4 сек." << -1;
        QTest::newRow("T_dereg no number") << 25 << QVariant("abc") << 0u << "0.0 сек." << -1;
        // The emergency, packet and mobile timers store position plus one: position 19 stores 20
        // and the last position 2341 stores 2342. One past the end stores 2343 and shows the first
        // entry with raw 0. Position -1 stores 0, which shows the first entry with raw -1.
        QTest::newRow("T_EMERG position 19") << 33 << QVariant(19) << 20u << "60 сек." << 19;
        QTest::newRow("T_EMERG last") << 33 << QVariant(2341) << 2342u << "2315 мин." << 2341;
        QTest::newRow("T_EMERG past the list") << 33 << QVariant(2342) << 2343u << "1 сек." << 0;
        QTest::newRow("T_EMERG no selection") << 33 << QVariant(-1) << 0u << "1 сек." << -1;
        QTest::newRow("T_PACKET endless") << 34 << QVariant(30) << 31u << "Бесконечно" << 30;
        // Position 255 plus one is 256, and the packet timer's byte keeps it as 0.
        QTest::newRow("T_PACKET low byte") << 34 << QVariant(255) << 0u << "1 сек." << -1;
        QTest::newRow("T_MS-MS endless") << 35 << QVariant(4094) << 4095u << "Бесконечно" << 4094;
        QTest::newRow("T_MS-LINE 60 s") << 36 << QVariant(59) << 60u << "60 сек." << 59;
        // The deregistration list stores the position itself. 1001 is one past the list, so it
        // shows Не используется with raw 0.
        QTest::newRow("T_DENREG 60 s") << 37 << QVariant(6) << 6u << "60 сек." << 6;
        QTest::newRow("T_DENREG past the list") << 37 << QVariant(1001) << 1001u << "Не используется" << 0;
    }
    void set_data()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(quint32, stored);
        QFETCH(QString, text);
        QFETCH(int, raw);
        const auto models = sample();
        _Tier3Model& m = models->tier3;
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // An edit emits exactly one dataChanged, whose top-left and bottom-right are both the
        // edited cell.
        QVERIFY(m.setData(m.index(0, column), value, Qt::EditRole));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0].at(0).toModelIndex(), m.index(0, column));
        QCOMPARE(changed[0].at(1).toModelIndex(), m.index(0, column));
        Tier3Section out;
        m.save_to_image(out);
        QCOMPARE(section_field(out, column), stored);
        QCOMPARE(shown(m, column), text);
        // Column 25's raw value is the stored tenths divided by ten, so this check uses stored
        // instead of the raw column of the data table.
        if (column == t3_col::t_dereg)
            QCOMPARE(this->raw(m, column).toDouble(), stored / 10.0);
        else
            QCOMPARE(this->raw(m, column).toInt(), raw);
        // The display role stores as the edit role does; other roles store nothing.
        QVERIFY(m.setData(m.index(0, column), value, Qt::DisplayRole));
        QVERIFY(!m.setData(m.index(0, column), 1, raw_value_role));
        QVERIFY(!m.setData(m.index(0, column), 1, Qt::CheckStateRole));
        QCOMPARE(changed.size(), 2);
        // Another column keeps what it had.
        const int other = column == 0 ? 1 : 0;
        QCOMPARE(section_field(out, other), section_field(sample_section(), other));
    }

    void a_new_size_changes_neither_number_nor_dmrla()
    {
        const auto models = sample();
        _Tier3Model& m = models->tier3;
        // Changing the network size to 3 keeps network number 100 and DMRLA 4 as they were,
        // whether or not they fit the new range.
        QVERIFY(m.setData(m.index(0, 0), 3));
        QCOMPARE(raw(m, 1).toInt(), 100);
        QCOMPARE(raw(m, 2).toInt(), 4);
        // The ranges follow the size; the next normalize clamps.
        QSpinBox spin;
        m.setup_spin_editor(m.index(0, 1), &spin);
        // Size 3 allows network numbers 0 to 3, so normalize_rows brings 100 down to 3. It leaves
        // DMRLA 4, which size 3 allows, since its limit is 10.
        QCOMPARE(spin.maximum(), 3);
        m.normalize_rows();
        QCOMPARE(raw(m, 1).toInt(), 3);
        QCOMPARE(raw(m, 2).toInt(), 4);
        // A size outside the list sets the minimum only.
        QVERIFY(m.setData(m.index(0, 0), 9));
        QSpinBox wide;
        wide.setRange(5, 777);
        m.setup_spin_editor(m.index(0, 2), &wide);
        QCOMPARE(wide.minimum(), 0);
        QCOMPARE(wide.maximum(), 777);
    }

    void cells_outside_the_record()
    {
        _Tier3Model m(&owner, nullptr);
        // Only row 0 and columns 0 to 37 exist. Column 38 gives an invalid index, no data, and a
        // refused setData and validation.
        QVERIFY(!m.index(1, 0).isValid());
        QVERIFY(!m.index(0, 38).isValid());
        QVERIFY(!m.setData(m.index(0, 38), 1));
        QVERIFY(!m.data(m.index(0, 38)).isValid());
        QVERIFY(!m.validate_value(m.index(0, 38), 1, Qt::EditRole));
        // validate_value accepts 99999 for the deregistration column, far past its 1001 entries.
        QVERIFY(m.validate_value(m.index(0, 37), 99999, Qt::EditRole));
        // Column 3, the category, is reported as a line-edit column.
        QVERIFY(m.is_line_edit_column(m.index(0, 3)));
        const Tier3Row& r = *m.edited_row();
        // The row helpers give an invalid QVariant for a column past the record, a role they do
        // not serve, or a column that is not a button. action_reference_at gives 0 for a column
        // that is not a button.
        QVERIFY(!r.column_data(38, Qt::DisplayRole).isValid());
        QVERIFY(!r.column_data(3, Qt::ToolTipRole).isValid());
        QVERIFY(!r.action_position(t3_col::incoming_group).isValid());
        QVERIFY(!r.action_name(t3_col::t_dereg).isValid());
        QCOMPARE(int(r.action_reference_at(t3_col::denreg_timer, 0)), 0);
        QComboBox combo;
        // fill_action_combo adds nothing for a column that is not a button.
        r.fill_action_combo(t3_col::incoming_group, &combo);
        QCOMPARE(combo.count(), 0);
        // setup_combo_editor appends without clearing the combo. The category adds its two entries
        // and the first button adds the lone Откл. of an unlinked model, three in all. A null
        // editor is ignored.
        r.setup_combo_editor(t3_col::category, &combo);
        r.setup_combo_editor(t3_col::first_button, &combo);
        QCOMPARE(combo.count(), 3); // appended after the existing items
        QCOMPARE(combo.itemText(2), QStringLiteral("Откл."));
        r.setup_combo_editor(t3_col::first_button, nullptr);
        r.setup_spin_editor(1, nullptr);
        r.setup_double_spin_editor(25, nullptr);
        QSpinBox spin;
        // A spin editor set up on a column that is not a spin column keeps its defaults, and
        // QSpinBox's default maximum is 99.
        r.setup_spin_editor(t3_col::t_dereg, &spin); // not a spin box column
        QCOMPARE(spin.maximum(), 99);
    }

    // ---------------------------------------------------------------- normalize

    void normalize_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("loaded");
        QTest::addColumn<quint32>("kept");
        // Network sizes past 3 reset to 0. Because size 7 is reset first, the number is clamped to
        // size 0's 511 and DMRLA to size 0's 3.
        QTest::newRow("size 4") << 0 << 4 << 4u << 0u;
        QTest::newRow("size 255") << 0 << 255 << 255u << 0u;
        QTest::newRow("size 3") << 0 << 3 << 3u << 3u;
        // The largest network number allowed for each size: 511 for size 0, 127 for size 1, 15 for
        // size 2 and 3 for size 3.
        QTest::newRow("number, size 0") << 1 << 0 << 600u << 511u;
        QTest::newRow("number, size 1") << 1 << 1 << 200u << 127u;
        QTest::newRow("number, size 2") << 1 << 2 << 16u << 15u;
        QTest::newRow("number, size 3") << 1 << 3 << 9u << 3u;
        QTest::newRow("number, size 7 becomes 0 first") << 1 << 7 << 9999u << 511u;
        QTest::newRow("number within") << 1 << 2 << 15u << 15u;
        // The largest DMRLA allowed: 3 for size 0, 5 for size 1 and 10 for size 3. 0 lies inside
        // every range.
        QTest::newRow("DMRLA, size 3") << 2 << 3 << 12u << 10u;
        QTest::newRow("DMRLA, size 0") << 2 << 0 << 10u << 3u;
        QTest::newRow("DMRLA, size 1") << 2 << 1 << 6u << 5u;
        QTest::newRow("DMRLA, size 7") << 2 << 7 << 200u << 3u;
        QTest::newRow("DMRLA within") << 2 << 2 << 8u << 8u;
        QTest::newRow("DMRLA 0 stays") << 2 << 2 << 0u << 0u;
        // A category or coding past its two entries resets to 0.
        QTest::newRow("category 2") << 3 << 0 << 2u << 0u;
        QTest::newRow("coding 3") << 5 << 0 << 3u << 0u;
        // The incoming group keeps an index below the five groups; any other value becomes 255,
        // and 255 stays.
        QTest::newRow("incoming group, last") << 4 << 0 << 4u << 4u;
        QTest::newRow("incoming group beyond") << 4 << 0 << 5u << 255u;
        QTest::newRow("incoming group 254") << 4 << 0 << 254u << 255u;
        QTest::newRow("incoming group none") << 4 << 0 << 255u << 255u;
        // A button keeps its reference only while the current list offers it. A row past its
        // model, a kind never offered or an unknown kind becomes 0.
        QTest::newRow("contact beyond the cache") << 6 << 0 << 0x0403u << 0u;
        QTest::newRow("contact") << 7 << 0 << 0x0402u << 0x0402u;
        QTest::newRow("extended contact beyond") << 8 << 0 << 0x0502u << 0u;
        QTest::newRow("extended contact") << 9 << 0 << 0x0501u << 0x0501u;
        QTest::newRow("action") << 10 << 0 << 0x0602u << 0x0602u;
        QTest::newRow("action beyond") << 11 << 0 << 0x0603u << 0u;
        QTest::newRow("call signal: never offered") << 12 << 0 << 0x0100u << 0u;
        QTest::newRow("noise suppressor: never offered") << 13 << 0 << 0x0004u << 0u;
        QTest::newRow("unknown kind") << 21 << 0 << 0x0700u << 0u;
        // Byte timers are clamped into their column's range from either side. The bounds match the
        // spin ranges in tier3_battery: T_Nosig runs from 1 to 15 and TV_Item from 10 to 60.
        QTest::newRow("TV_Inactive 21") << 22 << 0 << 21u << 20u;
        QTest::newRow("TD_Inactive 255") << 23 << 0 << 255u << 20u;
        QTest::newRow("TD_Inactive 0") << 23 << 0 << 0u << 0u;
        QTest::newRow("Trand_TC 0") << 24 << 0 << 0u << 2u;
        QTest::newRow("Trand_TC 61") << 24 << 0 << 61u << 60u;
        QTest::newRow("T_dereg 0") << 25 << 0 << 0u << 2u;
        QTest::newRow("T_dereg 1") << 25 << 0 << 1u << 2u;
        QTest::newRow("T_dereg 21") << 25 << 0 << 21u << 20u;
        QTest::newRow("T_dereg within") << 25 << 0 << 8u << 8u;
        QTest::newRow("TNP_Timer 1") << 26 << 0 << 1u << 2u;
        QTest::newRow("TP_Timer 3") << 27 << 0 << 3u << 4u;
        QTest::newRow("T_Pending 255") << 28 << 0 << 255u << 60u;
        QTest::newRow("T_AnswerCall 1") << 29 << 0 << 1u << 2u;
        QTest::newRow("T_Nosig 0") << 30 << 0 << 0u << 1u;
        QTest::newRow("T_Nosig 16") << 30 << 0 << 16u << 15u;
        QTest::newRow("TV_Item 9") << 31 << 0 << 9u << 10u;
        QTest::newRow("TV_Item 61") << 31 << 0 << 61u << 60u;
        QTest::newRow("TD_Item 0") << 32 << 0 << 0u << 1u;
        // A list timer keeps 0 (no selection) and its last stored value, and turns a value past
        // the list into 1, its first entry. The deregistration list instead turns a value past it
        // into 0.
        QTest::newRow("T_EMERG 0 stays") << 33 << 0 << 0u << 0u;
        QTest::newRow("T_EMERG last") << 33 << 0 << 2342u << 2342u;
        QTest::newRow("T_EMERG beyond") << 33 << 0 << 2343u << 1u;
        QTest::newRow("T_EMERG 65535") << 33 << 0 << 65535u << 1u;
        QTest::newRow("T_PACKET 0 stays") << 34 << 0 << 0u << 0u;
        QTest::newRow("T_PACKET last") << 34 << 0 << 31u << 31u;
        QTest::newRow("T_PACKET beyond") << 34 << 0 << 32u << 1u;
        QTest::newRow("T_MS-MS 0 stays") << 35 << 0 << 0u << 0u;
        QTest::newRow("T_MS-MS beyond") << 35 << 0 << 4096u << 1u;
        QTest::newRow("T_MS-LINE 0 stays") << 36 << 0 << 0u << 0u;
        QTest::newRow("T_MS-LINE beyond") << 36 << 0 << 5000u << 1u;
        QTest::newRow("T_DENREG last") << 37 << 0 << 1000u << 1000u;
        QTest::newRow("T_DENREG beyond") << 37 << 0 << 1001u << 0u;
    }
    void normalize()
    {
        QFETCH(int, column);
        QFETCH(int, size);
        QFETCH(quint32, loaded);
        QFETCH(quint32, kept);
        Tier3Section s = sample_section();
        s.network_size = quint8(size);
        // Network number and DMRLA start at 0, which every size allows, so only the tested column
        // can be clamped.
        s.network_number = 0;
        s.dmrla = 0;
        set_section_field(s, column, loaded);
        LinkedModels models(&owner);
        // As the kept values show, this load clamps the record before the save reads it back.
        models.load(sample_contacts, sample_extendet, sample_actions, sample_groups, s);
        Tier3Section out;
        models.tier3.save_to_image(out);
        QCOMPARE(section_field(out, column), kept);
        // Clamping one field leaves the others.
        s = sample_section();
        // The expected record has the size clamped as the model does (values past 3 become 0) and
        // the tested column at its kept value. Every other column must match the sample.
        s.network_size = quint8(size) < 4 ? quint8(size) : 0;
        s.network_number = 0;
        s.dmrla = 0;
        set_section_field(s, column, kept);
        QCOMPARE(section_differences(out, s), QString());
    }

    void out_of_range_values_show_the_first_entry_until_normalized()
    {
        // Loaded without normalizing and without linked models, out-of-range values are held as
        // loaded but shown as the first entry.
        _Tier3Model m(&owner, nullptr);
        Tier3Section s;
        s.category = 9;
        s.incoming_group = 3;   // no groups yet
        s.emergency_timer = 0;  // no position
        s.packet_timer = 40;    // beyond the list
        s.button_codes[2] = 0x0600;
        m.load_from_image(s);
        QCOMPARE(shown(m, 3), QStringLiteral("Категория A"));
        QCOMPARE(raw(m, 3).toInt(), 0);
        QCOMPARE(shown(m, 4), QStringLiteral("Откл."));
        QCOMPARE(raw(m, 4).toInt(), 0);
        QCOMPARE(shown(m, 33), QStringLiteral("1 сек."));
        // A stored 0 in the emergency timer has no position, so raw is -1 while the text still
        // shows the first entry.
        QCOMPARE(raw(m, 33).toInt(), -1);
        QCOMPARE(shown(m, 34), QStringLiteral("1 сек."));
        // A stored 40 is past the packet list, so its position falls back to 0.
        QCOMPARE(raw(m, 34).toInt(), 0);
        QCOMPARE(shown(m, 8), QStringLiteral("Откл."));
        QCOMPARE(raw(m, 8).toInt(), 0);
        Tier3Section out;
        // Saving writes the loaded values back unchanged; nothing is clamped until normalize_rows
        // runs.
        m.save_to_image(out);
        QCOMPARE(section_differences(out, s), QString());
        m.normalize_rows();
        m.save_to_image(out);
        QCOMPARE(int(out.category), 0);
        // With no groups linked, group index 3 becomes 255, and with no actions 0x0600 is not
        // offered, so it becomes 0. Packet 40 becomes 1, the first entry.
        QCOMPARE(int(out.incoming_group), 255);
        QCOMPARE(int(out.emergency_timer), 0); // a stored 0 is written back
        QCOMPARE(int(out.packet_timer), 1);
        QCOMPARE(int(out.button_codes[2]), 0);
    }

    // ---------------------------------------------------------------- the lists

    void lists_after_a_load()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        // The contacts are B then A. The label cache keeps the contacts model's row order, while
        // the action list sorts by label, so A (row 1, 0x0401) comes before B (row 0, 0x0400).
        models.load({QStringLiteral("B"), QStringLiteral("A")}, {QStringLiteral("C")}, 2, 3);
        QCOMPARE(models.tier3.action_names(),
                 (QStringList{"Откл.", "Выбор на 15 с. абонента АК:A", "Выбор на 15 с. абонента АК:B",
                              "Выбор на 15 с. абонента ТК:C", "Доступ одним нажатием № 1",
                              "Доступ одним нажатием № 2"}));
        QList<TypedReference> references;
        for (const ChoiceEntry& e : models.tier3.button_actions())
            references << e.reference;
        QCOMPARE(references, (QList<TypedReference>{0, 0x0401, 0x0400, 0x0500, 0x0600, 0x0601}));
        QCOMPARE(models.tier3.incoming_groups(), (QStringList{"Откл.", "1", "2", "3"}));
        QCOMPARE(models.tier3.contact_labels(), (std::vector<QString>{"АК:B", "АК:A"}));
        QCOMPARE(models.tier3.extendet_contact_labels(), (std::vector<QString>{"ТК:C"}));
        QCOMPARE(models.tier3.fast_click_action_count(), 2);

        // Action numbers sort as text; the combo's positions follow.
        models.load({}, {}, 11, 0);
        QCOMPARE(models.tier3.action_names().mid(1, 4),
                 (QStringList{"Доступ одним нажатием № 1", "Доступ одним нажатием № 10", "Доступ одним нажатием № 11",
                              "Доступ одним нажатием № 2"}));
        QCOMPARE(models.tier3.incoming_groups(), QStringList{"Откл."});
        // Nothing linked holds anything: "Откл." alone.
        models.load({}, {}, 0, 0);
        QCOMPARE(models.tier3.action_names(), QStringList{"Откл."});
    }

    void conversions_follow_the_sorted_list()
    {
        const auto models = sample();
        const Tier3Row& r = *models->tier3.edited_row();
        // action_reference_at maps a combo position to the reference at that place in the sorted
        // list. Position 9, one past the nine entries, and 0xFFFF both give 0.
        for (int p = 0; p < sample_action_order.size(); ++p)
            QCOMPARE(r.action_reference_at(6, quint16(p)), sample_action_order[p]);
        QCOMPARE(int(r.action_reference_at(6, 9)), 0);
        QCOMPARE(int(r.action_reference_at(6, 0xFFFF)), 0);
        // The sample's buttons: their positions and names.
        const Tier3Section s = sample_section();
        // Each sample button's position is the index of its code in sample_action_order, and its
        // name is the action name at that position.
        for (int c = t3_col::first_button; c <= t3_col::last_button; ++c) {
            const TypedReference code = s.button_codes[size_t(c - t3_col::first_button)];
            QCOMPARE(r.action_position(c).toInt(), sample_action_order.indexOf(code));
            QCOMPARE(r.action_name(c).toString(), models->tier3.action_names()[sample_action_order.indexOf(code)]);
        }
        // A reference the list does not hold: position 0, "Откл.".
        Tier3Row other(&models->tier3, editable_item_flags);
        other.button_codes[0] = 0x0605;
        QCOMPARE(other.action_position(6).toInt(), 0);
        QCOMPARE(other.action_name(6).toString(), QStringLiteral("Откл."));
    }

    void rebuild_lists_emits_nothing_and_leaves_the_references()
    {
        const auto models = sample();
        // Tier3SignalLog records the model's signals as strings such as "data 11" and "pre 6".
        Tier3SignalLog log(&models->tier3);
        QSignalSpy reset(&models->tier3, &QAbstractItemModel::modelReset);
        // A code the list does not offer stays stored through rebuild_lists, and the list keeps
        // its nine entries.
        models->set_code(6, 0x0463);
        models->tier3.rebuild_lists();
        QVERIFY(log.events.isEmpty());
        QCOMPARE(reset.size(), 0);
        QCOMPARE(int(models->code(6)), 0x0463);
        QCOMPARE(models->tier3.action_names().size(), 9);
    }

    // ---------------------------------------------------------------- upkeep: contacts

    void contact_removals_and_insertions_move_the_references_data()
    {
        QTest::addColumn<QString>("change"); // "remove first-last" or "insert first-last"
        QTest::addColumn<int>("after");      // the reference of a button set to contact 2
        // Contact 2 is К3, so the button starts at 0x0402. A removal before row 2 moves it down by
        // the number of rows removed, one that covers row 2 clears it to 0, and one after it
        // leaves it alone.
        QTest::newRow("remove row 0") << "remove 0-0" << 0x0401;
        QTest::newRow("remove rows 1-3") << "remove 1-3" << 0;
        QTest::newRow("remove the chosen row") << "remove 2-2" << 0;
        QTest::newRow("remove a later row") << "remove 3-4" << 0x0402;
        QTest::newRow("remove the last row") << "remove 4-4" << 0x0402;
        // An insertion at or before row 2 moves it up by the number of rows inserted, so two rows
        // at 2 give 0x0404; an append at row 5 leaves it.
        QTest::newRow("insert at 0") << "insert 0-0" << 0x0403;
        QTest::newRow("insert two at 2") << "insert 2-3" << 0x0404;
        QTest::newRow("append") << "insert 5-5" << 0x0402;
    }
    void contact_removals_and_insertions_move_the_references()
    {
        QFETCH(QString, change);
        QFETCH(int, after);
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        models.load({"К1", "К2", "К3", "К4", "К5"}, {"Т1"}, 2);
        models.set_code(6, 0x0402);
        models.set_code(7, 0x0500); // other kinds are never touched
        models.set_code(8, 0x0601);
        // "remove 1-3" parses to the rows {1, 3}, so 3 rows are passed on.
        const QList<int> rows = {change.section(' ', 1).section('-', 0, 0).toInt(),
                                 change.section(' ', 1).section('-', 1).toInt()};
        Tier3SignalLog log(&models.tier3);
        // The stored references are still the old ones while the change is announced.
        QList<int> seen_at_announce;
        // The context object ties the connection to this test, so the lambda does not outlive the
        // models it captures.
        QObject context;
        connect(&models.tier3, &_Tier3Model::pre_changed_column, &context,
                [&](int column) { seen_at_announce << models.code(column); });
        if (change.startsWith("remove"))
            QVERIFY(models.contacts.erase_rows(rows[0], rows[1] - rows[0] + 1));
        else
            QVERIFY(models.contacts.insertRows(rows[0], rows[1] - rows[0] + 1));
        // action_list_change() is the fixture's expected signal sequence for a change of the
        // action list.
        QCOMPARE(log.events, action_list_change());
        // The first three announced columns are buttons 6, 7 and 8, each still holding its
        // reference from before the change.
        QCOMPARE(seen_at_announce.mid(0, 3), (QList<int>{0x0402, 0x0500, 0x0601}));
        QCOMPARE(int(models.code(6)), after);
        QCOMPARE(int(models.code(7)), 0x0500);
        QCOMPARE(int(models.code(8)), 0x0601);
        // The list follows the contacts model's rows.
        QCOMPARE(int(models.tier3.contact_labels().size()), models.contacts.rowCount());
        for (int r = 0; r < models.contacts.rowCount(); ++r)
            QCOMPARE(models.tier3.contact_labels()[size_t(r)],
                     models.contacts.index(r, 0).data(list_label_role).toString());
        // Откл., one entry per contact, the one extended contact and the two actions.
        QCOMPARE(models.tier3.action_names().size(), 1 + models.contacts.rowCount() + 1 + 2);
        // Button 6 shows К3 whenever its reference survived, since every surviving reference still
        // names К3's row.
        QCOMPARE(shown(models.tier3, 6),
                 after ? QStringLiteral("Выбор на 15 с. абонента АК:К3") : QStringLiteral("Откл."));
    }

    void removing_every_contact_clears_their_references_only()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        models.load({"К1", "К2"}, {"Т1"}, 1);
        models.set_code(6, 0x0400);
        models.set_code(9, 0x0401);
        // 0x0463 names a contact row past both contacts; removing every contact clears it along
        // with the rest.
        models.set_code(10, 0x0463); // a stale contact reference goes too
        models.set_code(11, 0x0500);
        models.set_code(12, 0x0600);
        Tier3SignalLog log(&models.tier3);
        QVERIFY(models.contacts.remove_all_rows());
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(6)), 0);
        QCOMPARE(int(models.code(9)), 0);
        QCOMPARE(int(models.code(10)), 0);
        QCOMPARE(int(models.code(11)), 0x0500);
        QCOMPARE(int(models.code(12)), 0x0600);
        QVERIFY(models.tier3.contact_labels().empty());
        QCOMPARE(models.tier3.action_names(),
                 (QStringList{"Откл.", "Выбор на 15 с. абонента ТК:Т1", "Доступ одним нажатием № 1"}));
        // Nothing left to remove: nothing announced.
        log.events.clear();
        // With the label cache empty, a removal finds no rows to remove and announces nothing.
        models.tier3.contact_row_del(QModelIndex(), 0, 0);
        QVERIFY(log.events.isEmpty());
    }

    void a_removal_before_any_load_changes_nothing()
    {
        LinkedModels models(&owner);
        QVERIFY(models.contacts.add_row()); // the cache now holds the new contact's label
        QVERIFY(models.extendet.add_row());
        models.set_code(6, 0x0400);
        Tier3SignalLog log(&models.tier3);
        // Each call lies outside the cached rows or runs backwards. With one cached contact, row 1
        // is out of range, and rows 3 to 5 lie past the single extended label. 0 to -1 and 2 to 1
        // run backwards, and -1 to 0 starts below 0.
        models.tier3.contact_row_del(QModelIndex(), 1, 1);
        models.tier3.extendet_contact_row_del(QModelIndex(), 3, 5);
        models.tier3.contact_row_del(QModelIndex(), 0, -1);
        models.tier3.contact_row_add(QModelIndex(), 2, 1);
        models.tier3.contact_row_del(QModelIndex(), -1, 0);
        QVERIFY(log.events.isEmpty());

        _Tier3Model fresh(&owner, nullptr);
        _ContactsModel contacts(&owner);
        contacts.load_from_image(group_contacts_named({"К1", "К2"}));
        fresh.set_contact_model(&contacts);
        Tier3SignalLog fresh_log(&fresh);
        // The contacts were loaded before linking, and the cache fills only on the Tier III
        // model's first load, so this removal finds nothing to shift.
        QVERIFY(contacts.remove_row(0)); // the cache is empty until the first load
        QVERIFY(fresh_log.events.isEmpty());
    }

    void renaming_a_contact_keeps_its_reference()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        models.load({"Иван", "Анна"}, {}, 0);
        // Иван is row 0 but sorts after Анна, so the button's raw position is 2.
        models.set_code(15, 0x0400); // Иван, after Анна
        QCOMPARE(raw(models.tier3, 15).toInt(), 2);
        Tier3SignalLog log(&models.tier3);
        // Renamed to Август, the contact sorts before Анна: the reference stays 0x0400 while the
        // position drops to 1.
        QVERIFY(models.contacts.setData(models.contacts.index(0, 0), QStringLiteral("Август")));
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(15)), 0x0400);
        QCOMPARE(shown(models.tier3, 15), QStringLiteral("Выбор на 15 с. абонента АК:Август"));
        QCOMPARE(raw(models.tier3, 15).toInt(), 1);
        // Type and DMR ID are not in the label.
        log.events.clear();
        // Changing columns 1 and 2 of the contact leaves its label unchanged, so nothing is
        // announced.
        QVERIFY(models.contacts.setData(models.contacts.index(0, 1), 1));
        QVERIFY(models.contacts.setData(models.contacts.index(0, 2), 77));
        QVERIFY(log.events.isEmpty());
        // The contact editor's Apply announces every column; only the name one counts.
        auto copy = QSharedPointer<ContactRow>::create(*models.contacts.editor_row(1), models.contacts.default_flags());
        copy->name = QStringLiteral("Ася");
        models.contacts.set_row_values(1, copy);
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(models.tier3.contact_labels()[1], QStringLiteral("АК:Ася"));
        // A range over several rows rebuilds once; one with an invalid corner is ignored.
        log.events.clear();
        // A range covering columns 0 to 2 of two rows rebuilds once; a range with an invalid
        // corner is dropped.
        models.tier3.contact_change(models.contacts.index(0, 0), models.contacts.index(1, 2));
        QCOMPARE(log.events, action_list_change());
        log.events.clear();
        models.tier3.contact_change(models.tier3.index(0, 0), QModelIndex());
        QVERIFY(log.events.isEmpty());
    }

    // ---------------------------------------------------------------- upkeep: extended contacts

    void extendet_contact_upkeep()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        // The extended rows are Центр 0, Пульт 1 and База 2. Buttons 6 and 7 name Центр and База,
        // while 8 and 9 name a contact and an action.
        models.load({"К1"}, {"Центр", "Пульт", "База"}, 1);
        models.set_code(6, 0x0500);
        models.set_code(7, 0x0502);
        models.set_code(8, 0x0400);
        models.set_code(9, 0x0600);
        Tier3SignalLog log(&models.tier3);
        // Removing Пульт moves База from row 2 to row 1, so 0x0502 becomes 0x0501, while Центр at
        // row 0 keeps 0x0500.
        QVERIFY(models.extendet.remove_row(1));
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(6)), 0x0500);
        QCOMPARE(int(models.code(7)), 0x0501);
        QCOMPARE(shown(models.tier3, 7), QStringLiteral("Выбор на 15 с. абонента ТК:База"));
        log.events.clear();
        // A row inserted at 0 pushes both extended references up by one.
        QVERIFY(models.extendet.insertRows(0, 1));
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(6)), 0x0501);
        QCOMPARE(int(models.code(7)), 0x0502);
        log.events.clear();
        // Row 1 now holds Центр; renaming it keeps the reference and changes only the shown name.
        QVERIFY(models.extendet.setData(models.extendet.index(1, 0), QStringLiteral("Альфа")));
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(6)), 0x0501);
        QCOMPARE(shown(models.tier3, 6), QStringLiteral("Выбор на 15 с. абонента ТК:Альфа"));
        // The contact entries (АК:) come before every extended contact entry (ТК:).
        QCOMPARE(models.tier3.action_names().mid(0, 3),
                 (QStringList{"Откл.", "Выбор на 15 с. абонента АК:К1", "Выбор на 15 с. абонента ТК:"}));
        log.events.clear();
        // Removing every extended contact clears only the 0x05 references.
        QVERIFY(models.extendet.remove_all_rows());
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(6)), 0);
        QCOMPARE(int(models.code(7)), 0);
        QCOMPARE(int(models.code(8)), 0x0400);
        QCOMPARE(int(models.code(9)), 0x0600);
    }

    // ---------------------------------------------------------------- upkeep: one-touch actions

    void one_touch_action_upkeep()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        models.load({"К1"}, {"Т1"}, 3);
        models.set_code(6, 0x0600);
        models.set_code(7, 0x0602);
        models.set_code(8, 0x0400);
        models.set_code(9, 0x0500);
        Tier3SignalLog log(&models.tier3);
        // An appended action moves nothing: the count becomes 4 and the last entry is № 4.
        QVERIFY(models.actions.add_row());
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(models.tier3.fast_click_action_count(), 4);
        QCOMPARE(int(models.code(7)), 0x0602);
        QCOMPARE(models.tier3.action_names().last(), QStringLiteral("Доступ одним нажатием № 4"));
        log.events.clear();
        // Inserting at row 1 leaves row 0 (0x0600) where it is and pushes row 2 to row 3 (0x0603).
        QVERIFY(models.actions.insertRows(1, 1));
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(int(models.code(6)), 0x0600);
        QCOMPARE(int(models.code(7)), 0x0603);
        log.events.clear();
        // Removing rows 0 and 1 of the five clears 0x0600 and moves row 3 down by two to 0x0601,
        // shown as № 2; the count drops to 3.
        QVERIFY(models.actions.erase_rows(0, 2));
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(models.tier3.fast_click_action_count(), 3);
        QCOMPARE(int(models.code(6)), 0);
        QCOMPARE(int(models.code(7)), 0x0601);
        QCOMPARE(shown(models.tier3, 7), QStringLiteral("Доступ одним нажатием № 2"));
        log.events.clear();
        // Removing every action clears only the 0x06 references, and the list keeps Откл. and the
        // two contact entries.
        QVERIFY(models.actions.remove_all_rows());
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(models.tier3.fast_click_action_count(), 0);
        QCOMPARE(int(models.code(7)), 0);
        QCOMPARE(int(models.code(8)), 0x0400);
        QCOMPARE(int(models.code(9)), 0x0500);
        QCOMPARE(models.tier3.action_names(),
                 (QStringList{"Откл.", "Выбор на 15 с. абонента АК:К1", "Выбор на 15 с. абонента ТК:Т1"}));
    }

    // A removal that starts at or past the actions counted, or runs backwards, removes none of them:
    // the count does not grow and no reference moves.
    void one_touch_removals_outside_the_count_do_nothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("at the count") << 2 << 2;
        QTest::newRow("past the count") << 3 << 5;
        QTest::newRow("backwards") << 1 << 0;
        QTest::newRow("negative start") << -1 << 0;
    }
    void one_touch_removals_outside_the_count_do_nothing()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        LinkedModels models(&owner);
        models.load({}, {}, 2);
        models.set_code(6, 0x0601);
        Tier3SignalLog log(&models.tier3);
        // The slot ignores each of these ranges, so the count stays 2 and 0x0601 does not move.
        models.tier3.fast_click_action_row_del(QModelIndex(), start, end);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(models.tier3.fast_click_action_count(), 2);
        QCOMPARE(int(models.code(6)), 0x0601);
        // A removal reaching past the count is cut to it.
        models.tier3.fast_click_action_row_del(QModelIndex(), 1, 9);
        QCOMPARE(log.events, action_list_change());
        QCOMPARE(models.tier3.fast_click_action_count(), 1);
        QCOMPARE(int(models.code(6)), 0);
    }

    // ---------------------------------------------------------------- upkeep: receive groups

    void receive_group_upkeep_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("incoming");
        QTest::addColumn<QString>("last_name");
        // The incoming index starts at 3. An insertion at or before row 3 raises it by the rows
        // inserted, and one after it leaves it. A removal before it lowers it, and one covering it
        // gives 255. last_name is the number of groups left, or Откл. when none remain.
        QTest::newRow("insert one at row 0") << "insert 0-0" << 4 << "6";
        QTest::newRow("insert two at row 3") << "insert 3-4" << 5 << "7";
        QTest::newRow("insert after it") << "insert 4-4" << 3 << "6";
        QTest::newRow("append") << "insert 5-5" << 3 << "6";
        QTest::newRow("remove rows 0 and 1") << "remove 0-1" << 1 << "3";
        QTest::newRow("remove row 3") << "remove 3-3" << 255 << "4";
        QTest::newRow("remove rows 2-3") << "remove 2-3" << 255 << "3";
        QTest::newRow("remove the last row") << "remove 4-4" << 3 << "4";
        QTest::newRow("remove 3 and beyond") << "remove 3-9" << 255 << "3";
        QTest::newRow("remove all") << "remove 0-4" << 255 << "Откл.";
    }
    void receive_group_upkeep()
    {
        QFETCH(QString, change);
        QFETCH(int, incoming);
        QFETCH(QString, last_name);
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.tier3);
        Tier3Section s;
        s.incoming_group = 3; // the fourth group
        models.load({"К1"}, {}, 0, 5, s);
        QCOMPARE(models.incoming_group(), 3);
        // Index 3 is shown as "4", since group names count from 1.
        QCOMPARE(shown(models.tier3, 4), QStringLiteral("4"));
        const int first = change.section(' ', 1).section('-', 0, 0).toInt();
        const int last = change.section(' ', 1).section('-', 1).toInt();
        Tier3SignalLog log(&models.tier3);
        int seen_at_announce = -1;
        QObject context;
        connect(&models.tier3, &_Tier3Model::pre_changed_column, &context,
                [&](int) { seen_at_announce = models.incoming_group(); });
        if (change.startsWith("insert"))
            QVERIFY(models.groups.insertRows(first, last - first + 1));
        else
            QVERIFY(models.groups.erase_rows(first, last - first + 1));
        QCOMPARE(log.events, group_list_change());
        QCOMPARE(seen_at_announce, 3);
        QCOMPARE(models.incoming_group(), incoming);
        QCOMPARE(models.tier3.incoming_groups().last(), last_name);
        // One entry per group plus Откл., each group named by its 1-based position.
        QCOMPARE(models.tier3.incoming_groups().size(), models.groups.rowCount() + 1);
        for (int p = 1; p < models.tier3.incoming_groups().size(); ++p)
            QCOMPARE(models.tier3.incoming_groups()[p], QString::number(p));
        // Index i shows as i + 1, and 255 shows as Откл.
        QCOMPARE(shown(models.tier3, 4), incoming == 255 ? QStringLiteral("Откл.") : QString::number(incoming + 1));
        // Button columns are not announced.
        QVERIFY(!log.events.contains("pre 6"));
    }

    void receive_group_removals_that_remove_nothing()
    {
        LinkedModels models(&owner);
        models.load({"К1"}, {}, 0, 2);
        Tier3SignalLog log(&models.tier3);
        // Row 2 lies past the two groups, 1 to 0 runs backwards and -1 is below 0. The add from 1
        // to 0 also runs backwards, so none of these announces anything.
        models.tier3.receiv_contact_row_del(QModelIndex(), 2, 2);
        models.tier3.receiv_contact_row_del(QModelIndex(), 1, 0);
        models.tier3.receiv_contact_row_del(QModelIndex(), -1, 0);
        models.tier3.receiv_contact_row_add(QModelIndex(), 1, 0);
        QVERIFY(log.events.isEmpty());
        QVERIFY(models.groups.remove_all_rows());
        QCOMPARE(log.events, group_list_change());
        log.events.clear();
        // Once every group is gone, a further removal finds no cached rows and announces nothing.
        models.tier3.receiv_contact_row_del(QModelIndex(), 0, 0);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(models.tier3.incoming_groups(), QStringList{"Откл."});
    }

    // ---------------------------------------------------------------- links

    void linking_again_changes_nothing_and_unlinking_stops_the_upkeep()
    {
        LinkedModels models(&owner);
        models.load({"К1"}, {"Т1"}, 1, 1);
        // Linking an already linked model again keeps a single connection, so each add below
        // announces one change, not two.
        models.tier3.set_contact_model(&models.contacts);
        models.tier3.set_extendet_contact_model(&models.extendet);
        models.tier3.set_fast_click_action_model(&models.actions);
        models.tier3.set_receiv_contact_model(&models.groups);
        Tier3SignalLog log(&models.tier3);
        QVERIFY(models.contacts.add_row());
        QVERIFY(models.extendet.add_row());
        QVERIFY(models.actions.add_row());
        QCOMPARE(log.events, action_list_change() + action_list_change() + action_list_change());
        log.events.clear();
        QVERIFY(models.groups.add_row());
        QCOMPARE(log.events, group_list_change());
        // Unlinking with nullptr stops the upkeep, so later changes to the models no longer reach
        // the Tier III model.
        models.tier3.set_contact_model(nullptr);
        models.tier3.set_extendet_contact_model(nullptr);
        models.tier3.set_fast_click_action_model(nullptr);
        models.tier3.set_receiv_contact_model(nullptr);
        log.events.clear();
        QVERIFY(models.contacts.add_row());
        QVERIFY(models.extendet.remove_row(0));
        QVERIFY(models.actions.add_row());
        QVERIFY(models.groups.remove_row(0));
        QVERIFY(models.contacts.setData(models.contacts.index(0, 0), QStringLiteral("Новый")));
        QVERIFY(log.events.isEmpty());
        // The lists stay until the next load rebuilds them without the unlinked models.
        QCOMPARE(models.tier3.action_names().size(), 1 + 2 + 2 + 2);
        QCOMPARE(models.tier3.incoming_groups().size(), 3);
        // A rebuild with nothing linked leaves Откл. alone in both lists.
        models.tier3.rebuild_lists();
        QCOMPARE(models.tier3.action_names(), QStringList{"Откл."});
        QCOMPARE(models.tier3.incoming_groups(), QStringList{"Откл."});
    }

    void a_destroyed_model_is_forgotten()
    {
        _Tier3Model tier3(&owner, nullptr);
        {
            // These linked models live only inside the inner block and are destroyed at its end.
            _ContactsModel contacts(&owner);
            _ExtendetContactsModel extendet(&owner);
            _FastClickActionModel actions(&owner);
            _ReceivGroupsModel groups(&owner);
            tier3.set_contact_model(&contacts);
            tier3.set_extendet_contact_model(&extendet);
            tier3.set_fast_click_action_model(&actions);
            tier3.set_receiv_contact_model(&groups);
            QVERIFY(contacts.add_row());
            QVERIFY(extendet.add_row());
            QVERIFY(actions.add_row());
            QVERIFY(groups.add_row());
        }
        // Once a linked model is destroyed, the Tier III model's accessor for it returns null.
        QVERIFY(!tier3.contact_model());
        QVERIFY(!tier3.extendet_contact_model());
        QVERIFY(!tier3.fast_click_action_model());
        QVERIFY(!tier3.receiv_contact_model());
        // The lists keep what the last change built: Откл. plus one contact, one extended contact
        // and one action, and Откл. plus one group.
        QCOMPARE(tier3.action_names().size(), 4);
        QCOMPARE(tier3.incoming_groups().size(), 2);
        Tier3SignalLog log(&tier3);
        // The slots called by hand after the models are gone emit no signal and leave the lists
        // unchanged.
        tier3.contact_row_add(QModelIndex(), 1, 1);
        tier3.extendet_contact_row_del(QModelIndex(), 0, 0);
        tier3.fast_click_action_row_add(QModelIndex(), 1, 1);
        tier3.receiv_contact_row_del(QModelIndex(), 0, 0);
        tier3.contact_change(tier3.index(0, 0), tier3.index(0, 0));
        QVERIFY(log.events.isEmpty());
        QCOMPARE(tier3.action_names().size(), 4);
    }

    // ---------------------------------------------------------------- record transfer

    void set_row_values_and_set_row_column()
    {
        const auto models = sample();
        _Tier3Model& m = models->tier3;
        const Tier3Section wanted = sample_section();
        // Copies the loaded record, then resets the model to a default record so that the transfer
        // shows.
        auto source = QSharedPointer<Tier3Row>::create(*m.edited_row(), m.default_flags());
        m.load_from_image(Tier3Section());
        Tier3SignalLog log(&m);
        // A row other than 0 and a null source are both ignored.
        m.set_row_values(1, source);
        m.set_row_values(0, QSharedPointer<Tier3Row>());
        QVERIFY(log.events.isEmpty());
        // A whole-row transfer reports a data change for each column from 0 to 37.
        m.set_row_values(0, source);
        QCOMPARE(log.events, column_run("data", 0, 37));
        Tier3Section out;
        m.save_to_image(out);
        QCOMPARE(section_differences(out, wanted), QString());

        log.events.clear();
        // The source now differs in the network number and in button_codes[5], which is column 11.
        source->network_number = 7;
        source->button_codes[5] = 0x0500;
        // Row 1, columns 38 and -1, and a null source are all ignored.
        m.set_row_column(1, source, 11);
        m.set_row_column(0, source, 38);
        m.set_row_column(0, source, -1);
        m.set_row_column(0, QSharedPointer<Tier3Row>(), 11);
        QVERIFY(log.events.isEmpty());
        // Only column 11 is copied: it takes 0x0500 and reports one data change, while the network
        // number keeps the 100 set by the full transfer.
        m.set_row_column(0, source, 11);
        QCOMPARE(log.events, QStringList{"data 11"});
        QCOMPARE(int(models->code(11)), 0x0500);
        QCOMPARE(int(m.edited_row()->network_number), 100);
    }

    void a_copy_takes_every_column_and_the_given_flags()
    {
        const auto models = sample();
        // The copy takes every field and the model pointer, but uses the flags passed in;
        // column_flags returns those flags for every column.
        const Tier3Row copy(*models->tier3.edited_row(), Qt::ItemIsEnabled);
        QCOMPARE(int(copy.flags), int(Qt::ItemIsEnabled));
        QCOMPARE(copy.model, &models->tier3);
        QCOMPARE(int(copy.column_flags(4)), int(Qt::ItemIsEnabled));
        Tier3Row target(&models->tier3, editable_item_flags);
        for (int c = 0; c < t3_col::count; ++c)
            target.copy_column(copy, c);
        target.copy_column(copy, 38);
        for (int c = 0; c < t3_col::count; ++c)
            QCOMPARE(target.column_data(c, raw_value_role), models->tier3.edited_row()->column_data(c, raw_value_role));
        QCOMPARE(target.button_codes, copy.button_codes);
        QCOMPARE(target.timers, copy.timers);
    }

    void load_edit_save_keeps_every_field()
    {
        const auto models = sample();
        _Tier3Model& m = models->tier3;
        Tier3Section out;
        m.save_to_image(out);
        QCOMPARE(section_differences(out, sample_section()), QString());

        Tier3Section wanted = sample_section();
        const auto edit = [&](int column, const QVariant& value, quint32 stored) {
            QVERIFY(m.setData(m.index(0, column), value));
            set_section_field(wanted, column, stored);
        };
        // Each edit pairs a setData value with what the section then stores. Group position 1
        // stores 0, button position 8 stores 0x0602, button position 4 stores 0x0501 and 0.2 s
        // stores 2 tenths. List positions store position plus one, except in the deregistration
        // list.
        edit(0, 3, 3);
        // Network number 2 and DMRLA 9 fit the limits of size 3, set just before (3 and 10), so
        // the later load keeps them.
        edit(1, 2, 2);
        edit(2, 9, 9);
        edit(3, 0, 0);
        edit(4, 1, 0);
        edit(5, 0, 0);
        edit(6, 8, 0x0602);
        edit(21, 4, 0x0501);
        edit(22, 0, 0);
        edit(25, 0.2, 2);
        edit(30, 15, 15);
        edit(33, 0, 1);
        edit(34, 11, 12);
        edit(35, 1, 2);
        edit(36, 4093, 4094);
        edit(37, 0, 0);
        m.save_to_image(out);
        QCOMPARE(section_differences(out, wanted), QString());

        // Loading the saved record into fresh linked models gives the same text and raw value in
        // every column.
        LinkedModels again(&owner);
        again.load(sample_contacts, sample_extendet, sample_actions, sample_groups, out);
        for (int c = 0; c < t3_col::count; ++c) {
            QCOMPARE(shown(again.tier3, c), shown(m, c));
            QCOMPARE(raw(again.tier3, c), raw(m, c));
        }
    }

    // ---------------------------------------------------------------- block 10

    // Saved, sent through the clean-ups and the block codec with the blocks it refers into, read
    // back and loaded: the same record, the references still naming the same rows.
    void through_the_block_codec()
    {
        const auto models = sample();
        ConfigImage image;
        // The four linked models go into the image too, because the button references and the
        // incoming group index point into their rows.
        models->contacts.save_to_image(image.contacts);
        models->extendet.save_to_image(image.extendet_contacts);
        models->actions.save_to_image(image.fast_click_actions);
        models->groups.save_to_image(image.receive_groups);
        models->tier3.save_to_image(image.tier3);
        // A stored 0 in the timer choices travels as it is.
        image.tier3.ms_line_timer = 0;

        ListVersionBlocks versions;
        versions.set_defaults();
        // The clean-ups run on a copy, so image keeps the values to compare against.
        ConfigImage sent = image;
        sent.prepare_blocks_for_encode(versions);
        ConfigImage back;
        // Blocks 6, 7, 10, 11 and 13 are each encoded with their program version and decoded into
        // back; block 10 holds the Tier III record.
        for (int block : {6, 7, 10, 11, 13}) {
            QByteArray bytes;
            QCOMPARE(sent.encode_section(block, ListVersionBlocks::program_version(block), bytes), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, bytes), BlockCodecError::Ok);
        }
        // The decoded image gets its clean-ups before the comparison.
        back.fix_decoded_blocks();
        QCOMPARE(section_differences(back.tier3, image.tier3), QString());

        LinkedModels again(&owner);
        again.load(sample_contacts, sample_extendet, sample_actions, sample_groups, back.tier3);
        for (int c = 0; c < t3_col::count; ++c) {
            // The MS-line timer is skipped because image set it to 0 after the first model was
            // saved, so the two models differ there.
            if (c == t3_col::ms_line_timer)
                continue;
            QCOMPARE(shown(again.tier3, c), shown(models->tier3, c));
            QCOMPARE(raw(again.tier3, c), raw(models->tier3, c));
        }
        // The stored 0 loads with no position, so raw is -1.
        QCOMPARE(raw(again.tier3, t3_col::ms_line_timer).toInt(), -1);
    }
};

// The test class and the battery fixture built by tier3_battery are both handed to
// ZQ_MODEL_TEST_MAIN.
ZQ_MODEL_TEST_MAIN(Tier3ModelTest, tier3_battery())
#include "tst_tier3_model.moc"
