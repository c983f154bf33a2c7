// The general parameter model: its forty columns with their display, raw and store rules, the
// clamping of a loaded record, the three button choice lists built from the call signals and the
// contacts, the conversions between stored references and list positions, the upkeep of the stored
// references while those models change (with the order of the two signals its editor follows), and
// block 1 through the real clean-ups and codec.

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "models/general_parametr_fixture.h"
#include "models/general_parametr_model.h"
#include "widgets/model_battery.h"

using namespace gp_fixture;

namespace {

// The section field behind a model column (buttons: columns 2..33).
quint32 section_field(const GeneralParametrSection& s, int column)
{
    // Maps a column to the section field it reads, widened to quint32; any column not named here
    // indexes button_codes, so callers pass only 0..39, as every loop here does through
    // gp_col::count.
    switch (column) {
    case gp_col::dmr_id: return s.dmr_id;
    case gp_col::gps_poll_time: return s.gps_poll_time;
    case gp_col::long_press_time: return s.long_press_time;
    case gp_col::internal_mic_gain: return s.mic_gain_1;
    case gp_col::external_mic_gain: return s.mic_gain_2;
    case gp_col::squelch_threshold: return s.squelch_threshold;
    case gp_col::recorder_state: return s.recorder_state;
    case gp_col::dmr_attenuator: return s.dmr_attenuator;
    // Button columns run in order: column 2 reads button_codes[0] and column 33 reads
    // button_codes[31], which is the last of the 32 codes.
    default: return s.button_codes[size_t(column - gp_col::first_button)];
    }
}

// Writes the value at the field's own width, so a value too wide for the field loses its high
// bits. For example, 256 set on gps_poll_time stores 0, and 0x10401 set on a button stores 0x0401.
// Only dmr_id keeps all 32 bits.
void set_section_field(GeneralParametrSection& s, int column, quint32 value)
{
    switch (column) {
    case gp_col::dmr_id: s.dmr_id = value; break;
    case gp_col::gps_poll_time: s.gps_poll_time = quint8(value); break;
    case gp_col::long_press_time: s.long_press_time = quint8(value); break;
    case gp_col::internal_mic_gain: s.mic_gain_1 = quint8(value); break;
    case gp_col::external_mic_gain: s.mic_gain_2 = quint8(value); break;
    case gp_col::squelch_threshold: s.squelch_threshold = quint8(value); break;
    case gp_col::recorder_state: s.recorder_state = quint8(value); break;
    case gp_col::dmr_attenuator: s.dmr_attenuator = quint8(value); break;
    default: s.button_codes[size_t(column - gp_col::first_button)] = quint16(value); break;
    }
}

// Three call signals and the contacts Иван and Анна; every field away from its default, every
// button code one its column's list offers.
GeneralParametrSection sample_section()
{
    // A button code keeps its kind in the high byte and a zero-based row in the low byte, as the
    // position tests below show. Kind 1 is a plain call signal, 2 its variant А, 3 its variant Б
    // and 4 a contact. The fixed codes are 0 for off and 4 for the noise suppressor. So 0x0201 is
    // variant А of signal 2, and 0x0401 is the contact in row 1.
    GeneralParametrSection s;
    s.dmr_id = 0x123456;
    s.gps_poll_time = 4;
    // Radio keys use only off, 4 and variants with rows 0..2, and headset keys add plain signals.
    // The sixteen digital codes, which span the last two rows, use only off, plain signals 0..2
    // and contacts 0..1. The load's normalization therefore keeps every one of them with three
    // signals and two contacts.
    const quint16 codes[32] = {4,      0x0200, 0x0301, 0x0202, 0x0300, 0,      4,      0x0302,  // radio
                               0x0100, 0x0201, 0x0302, 4,      0x0102, 0,      0x0300, 0x0101,  // headset
                               0x0400, 0x0401, 0x0100, 0,      0x0102, 0x0400, 0x0101, 0x0401,  // digital
                               0x0100, 0x0101, 0x0102, 0x0400, 0x0401, 0,      0x0400, 0x0100};
    std::copy(std::begin(codes), std::end(codes), s.button_codes.begin());
    s.long_press_time = 170;
    s.mic_gain_1 = 7;
    s.mic_gain_2 = 13;
    s.squelch_threshold = 99;
    // reserved_74 has no column, so section_differences never compares it; the tests that care set
    // it on the output section first and check that saving leaves it alone.
    s.reserved_74 = 0x5A;
    s.recorder_state = 1;
    s.dmr_attenuator = 1;
    return s;
}

// Row 0 is Иван and row 1 is Анна; the digital list sorts by label, so Анна takes position 1 and
// Иван position 2.
const QStringList sample_contacts = {QStringLiteral("Иван"), QStringLiteral("Анна")};

// Compares the two sections field by field over all 40 columns in stored units, so the long press
// time compares as 170 and not 1.7 s. The result is empty when they agree. Otherwise each column
// that differs adds one entry, such as "column 34: 170 != 100".
QString section_differences(const GeneralParametrSection& a, const GeneralParametrSection& b)
{
    QStringList out;
    for (int c = 0; c < gp_col::count; ++c)
        if (section_field(a, c) != section_field(b, c))
            out << QStringLiteral("column %1: %2 != %3").arg(c).arg(section_field(a, c)).arg(section_field(b, c));
    return out.join(", ");
}

// The battery's model: the general model owns its two linked models, so they live and die with it.
_GeneralParametrModel* make_linked(QWidget* owner)
{
    // The general model gets no link at construction; both linked models must exist before the two
    // setters run, so that the links point at live models.
    auto* general = new _GeneralParametrModel(owner, nullptr);
    auto* signal_list = new _AnalogSignalModel(owner, general);
    auto* contacts = new _ContactsModel(owner, general);
    general->set_signals_model(signal_list);
    general->set_contact_model(contacts);
    return general;
}

// Opens a reset on all three models, loads signals and contacts first and only then the general
// record. rebuild_lists needs the loaded signals and contacts. normalize_rows must run after it,
// because it keeps a button code only if the fresh list offers it. The resets close in reverse
// order, so they stay nested.
void load_linked(_GeneralParametrModel* general, int signal_count, const QStringList& contact_names,
                 const GeneralParametrSection& section)
{
    // The casts hold only for a model built by make_linked, which links a signal model and a
    // contact model of these exact types.
    auto* signal_list = static_cast<_AnalogSignalModel*>(general->signals_model());
    auto* contacts = static_cast<_ContactsModel*>(general->contact_model());
    signal_list->beginResetModel();
    contacts->beginResetModel();
    general->beginResetModel();
    signal_list->load_from_image(signal_section(signal_count));
    contacts->load_from_image(contact_section(contact_names));
    general->load_from_image(section);
    general->rebuild_lists();
    general->normalize_rows();
    general->endResetModel();
    contacts->endResetModel();
    signal_list->endResetModel();
}

// Describes the model to the shared battery: a one-record model, how to build and load it, how to
// read back a save, and what editor each of the 40 columns is expected to get.
BatteryFixture general_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return make_linked(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_linked(static_cast<_GeneralParametrModel*>(m), 3, sample_contacts, sample_section());
    };
    // Every field is out of range, or beyond what its list offers. dmr_id is above 24 bits, and
    // poll time, gains, recorder and attenuator are past their maximums. 0x0603 appears in no
    // button list. button_codes[8] (column 10) names signal row 255 while there is only one
    // signal, and the long press is below 100. Squelch has no bound and is left at its default.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        GeneralParametrSection s;
        s.dmr_id = 0xFFFFFFFF;
        s.gps_poll_time = 200;
        s.button_codes.fill(0x0603);
        s.button_codes[8] = 0x01FF;
        s.long_press_time = 3;
        s.mic_gain_1 = 200;
        s.mic_gain_2 = 21;
        s.recorder_state = 9;
        s.dmr_attenuator = 2;
        load_linked(static_cast<_GeneralParametrModel*>(m), 1, {QStringLiteral("Ъ")}, s);
    };
    // Saves into a default section and compares the 40 column fields with the sample, so an empty
    // string means the sample survived load and save unchanged.
    f.save_differences = [](MyBaseAbstractModel* m) {
        GeneralParametrSection saved;
        static_cast<_GeneralParametrModel*>(m)->save_to_image(saved);
        return section_differences(saved, sample_section());
    };
    // Three signals and two contacts: 2 + 2 * 3 radio, 2 + 3 * 3 headset, 1 + 3 + 2 digital entries.
    // Gathered in a std::vector: GCC's release build warns falsely on QVector's appends here.
    std::vector<ColumnExpectation> columns = {expect_spin(0, 1, 16777215), expect_spin(1, 1, 10)};
    // Columns 2..9 are radio keys, 10..17 headset buttons and 18..33 digital buttons; the counts
    // 8, 11 and 6 follow from the comment above.
    for (int c = 2; c <= 33; ++c)
        columns.push_back(expect_combo(c, c < 10 ? 8 : (c < 18 ? 11 : 6)));
    // The long press is edited in seconds with one decimal (stored 100..250 is 1.0..2.5 s). The
    // two gains run 0..20 and squelch 0..255. Recorder and attenuator each offer two entries.
    columns.insert(columns.end(), {expect_double_spin(34, 1.0, 2.5, 1), expect_spin(35, 0, 20), expect_spin(36, 0, 20),
                                   expect_spin(37, 0, 255), expect_combo(38, 2), expect_combo(39, 2)});
    f.columns = QVector<ColumnExpectation>(columns.begin(), columns.end());
    return f;
}

} // namespace

// Each test builds its models with owner as their first constructor argument; owner lives as long
// as the test object.
class GeneralParametrModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

    // The raw role gives what an editor works with: a list position for button, recorder and
    // attenuator columns, seconds as a double for the long press, and the number itself otherwise.
    static QVariant raw(const QAbstractItemModel& m, int column) { return m.index(0, column).data(raw_value_role); }
    static QString shown(const QAbstractItemModel& m, int column) { return m.index(0, column).data().toString(); }

private slots:
    // QSignalSpy needs QVector<int> registered to record the roles argument of dataChanged, which
    // set_data reads back. The complaint hook is installed once for the run, and cleanup verifies
    // after every test function that none was raised.
    void initTestCase()
    {
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    // ---------------------------------------------------------------- columns

    void fresh_model_data()
    {
        // Values of a default record: DMR ID 1, GPS polling off, every button off, long press 1.0
        // s, internal gain 0, external gain 20 and squelch 160.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("raw");
        QTest::newRow("DMR ID") << 0 << "1" << QVariant(1u);
        QTest::newRow("GPS poll time") << 1 << "0" << QVariant(0);
        QTest::newRow("analog F1 short") << 2 << "Откл." << QVariant(0);
        QTest::newRow("headset 4 long") << 17 << "Откл." << QVariant(0);
        QTest::newRow("digital headset 4 long") << 33 << "Откл." << QVariant(0);
        QTest::newRow("long press") << 34 << "1.0 сек." << QVariant(1.0);
        QTest::newRow("internal gain") << 35 << "0" << QVariant(0);
        QTest::newRow("external gain") << 36 << "20" << QVariant(20);
        QTest::newRow("squelch") << 37 << "160" << QVariant(160);
        QTest::newRow("recorder") << 38 << "Отключен" << QVariant(0);
        QTest::newRow("attenuator") << 39 << "Откл." << QVariant(0);
    }
    void fresh_model()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QVariant, raw);
        // No linked models: each button column's list holds only its fixed entries, which is
        // enough for the default codes.
        _GeneralParametrModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QCOMPARE(m.columnCount(), 40);
        QCOMPARE(shown(m, column), text);
        QCOMPARE(m.index(0, column).data(Qt::EditRole).toString(), text);
        QCOMPARE(this->raw(m, column), raw);
        // The type is compared as well, so DMR ID must answer an unsigned int (1u), while long
        // press answers a double and the rest an int.
        QCOMPARE(this->raw(m, column).userType(), raw.userType());
        // 0xA3 is ItemIsSelectable (0x01) | ItemIsEditable (0x02) | ItemIsEnabled (0x20) |
        // ItemNeverHasChildren (0x80), the same for every column.
        QCOMPARE(int(m.flags(m.index(0, column))), 0xA3);
        // The record is never shown in a table; the alignment role still answers an alignment.
        QCOMPARE(m.index(0, column).data(Qt::TextAlignmentRole).toInt(), value_column_alignment);
    }

    // setData stores without clamping; only normalize_rows clamps. Seconds are rounded to
    // hundredths, because 1.1 * 100 and 0.29 * 100 fall just below 110 and 29 in double
    // arithmetic. Then only the low byte is kept: 3.0 s is 300, and 300 - 256 = 44, shown as 0.4
    // s. A button position picks from the column's current list, and a position outside it stores
    // 0. On this unlinked model the radio list has two entries and the digital list one.
    void set_data_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("DMR ID") << 0 << QVariant(16777215) << 16777215u << "16777215";
        QTest::newRow("DMR ID, not clamped") << 0 << QVariant(0) << 0u << "0";
        QTest::newRow("poll time") << 1 << QVariant(7) << 7u << "7";
        QTest::newRow("1.1 s is 110, not 109") << 34 << QVariant(1.1) << 110u << "1.1 сек.";
        QTest::newRow("2.5 s") << 34 << QVariant(2.5) << 250u << "2.5 сек.";
        QTest::newRow("0.29 s is 29, not 28") << 34 << QVariant(0.29) << 29u << "0.3 сек.";
        QTest::newRow("2.3 s") << 34 << QVariant(2.3) << 230u << "2.3 сек.";
        QTest::newRow("low byte of 3.0 s") << 34 << QVariant(3.0) << 44u << "0.4 сек.";
        QTest::newRow("no number") << 34 << QVariant("abc") << 0u << "0.0 сек.";
        QTest::newRow("internal gain") << 35 << QVariant(12) << 12u << "12";
        QTest::newRow("external gain") << 36 << QVariant(3) << 3u << "3";
        QTest::newRow("squelch") << 37 << QVariant(255) << 255u << "255";
        QTest::newRow("recorder on") << 38 << QVariant(1) << 1u << "Включен";
        QTest::newRow("recorder beyond the list") << 38 << QVariant(2) << 2u << "Отключен";
        QTest::newRow("attenuator 20 dB") << 39 << QVariant(1) << 1u << "20 дБ";
        // Position 1 on a radio key is the noise suppressor, whose code is 4.
        QTest::newRow("button position 1") << 3 << QVariant(1) << 4u << "Вкл/Откл подавитель шума";
        QTest::newRow("button position past the list") << 3 << QVariant(2) << 0u << "Откл.";
        QTest::newRow("digital button past the list") << 18 << QVariant(1) << 0u << "Откл.";
        QTest::newRow("button position -1") << 10 << QVariant(-1) << 0u << "Откл.";
    }
    // Exactly one dataChanged is expected per store, covering only the edited cell, with an empty
    // roles vector.
    void set_data()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(quint32, stored);
        QFETCH(QString, text);
        _GeneralParametrModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QVERIFY(m.setData(m.index(0, column), value, Qt::EditRole));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0].at(0).toModelIndex(), m.index(0, column));
        QCOMPARE(changed[0].at(1).toModelIndex(), m.index(0, column));
        QVERIFY(changed[0].at(2).value<QVector<int>>().isEmpty());
        GeneralParametrSection out;
        m.save_to_image(out);
        QCOMPARE(section_field(out, column), stored);
        QCOMPARE(shown(m, column), text);
        // The display role stores as the edit role does; other roles store nothing.
        QVERIFY(m.setData(m.index(0, column), value, Qt::DisplayRole));
        // Neither of these stores, and they emit nothing, so the count stays at 2: the edit and
        // the display-role store.
        QVERIFY(!m.setData(m.index(0, column), 1, raw_value_role));
        QVERIFY(!m.setData(m.index(0, column), 1, Qt::CheckStateRole));
        QCOMPARE(changed.size(), 2);
    }

    // Requests outside the one record or the column range fall through to invalid answers.
    // Requests that ask a button helper about a non-button column do the same.
    void cells_outside_the_record()
    {
        _GeneralParametrModel m(&owner, nullptr);
        QVERIFY(!m.index(1, 0).isValid());
        QVERIFY(!m.index(0, 40).isValid());
        QVERIFY(!m.setData(m.index(0, 40), 1));
        QVERIFY(!m.data(m.index(0, 40)).isValid());
        const GeneralParametrRow& r = *m.edited_row();
        QVERIFY(!r.column_data(40, Qt::DisplayRole).isValid());
        QVERIFY(!r.column_data(3, Qt::ToolTipRole).isValid());
        QVERIFY(!r.action_position(gp_col::long_press_time).isValid());
        QVERIFY(!r.action_name(gp_col::dmr_id).isValid());
        // A non-button column has no list, so any position converts to code 0.
        QCOMPARE(int(r.action_reference_at(gp_col::dmr_id, 0)), 0);
        QComboBox combo;
        r.fill_action_combo(gp_col::recorder_state, &combo);
        QCOMPARE(combo.count(), 0);
        // The recorder column's combo gets its two states; the first radio key then appends its
        // two fixed entries, so the combo has four and entry 2 is the radio list's first.
        r.setup_combo_editor(gp_col::recorder_state, &combo);
        r.setup_combo_editor(gp_col::first_button, &combo);
        QCOMPARE(combo.count(), 4); // appended after the existing items
        QCOMPARE(combo.itemText(2), QStringLiteral("Откл."));
        // A null combo is accepted and changes nothing.
        r.setup_combo_editor(gp_col::first_button, nullptr);
    }

    // Display and raw fall back to the first entry for a value the list lacks, but save writes the
    // loaded value back untouched; only normalize_rows replaces it. Without linked models, 0x0600
    // is in no list, so it becomes 0.
    void out_of_range_values_show_the_first_entry_until_normalized()
    {
        _GeneralParametrModel m(&owner, nullptr);
        GeneralParametrSection s;
        s.recorder_state = 5;
        s.button_codes[1] = 0x0600; // a one-touch action: never offered here
        m.load_from_image(s);
        QCOMPARE(shown(m, 38), QStringLiteral("Отключен"));
        QCOMPARE(raw(m, 38).toInt(), 0);
        QCOMPARE(shown(m, 3), QStringLiteral("Откл."));
        QCOMPARE(raw(m, 3).toInt(), 0);
        GeneralParametrSection out;
        m.save_to_image(out);
        QCOMPARE(int(out.recorder_state), 5);
        QCOMPARE(int(out.button_codes[1]), 0x0600);
        m.normalize_rows();
        m.save_to_image(out);
        QCOMPARE(int(out.recorder_state), 0);
        QCOMPARE(int(out.button_codes[1]), 0);
    }

    // ---------------------------------------------------------------- normalize

    void normalize_data()
    {
        // Clamping rules: DMR ID to 1..16777215 and poll time to at most 10, with 0 kept. Both
        // gains go to at most 20, and the long press to at least 100, with no upper bound. Squelch
        // is untouched. Recorder and attenuator go to 0 past their two entries, and a button code
        // goes to 0 unless its column's list offers it, given three signals and contacts Иван and
        // Анна.
        QTest::addColumn<int>("column");
        QTest::addColumn<quint32>("loaded");
        QTest::addColumn<quint32>("kept");
        QTest::newRow("DMR ID 0") << 0 << 0u << 1u;
        QTest::newRow("DMR ID above 24 bits") << 0 << 16777216u << 16777215u;
        QTest::newRow("DMR ID all ones") << 0 << 0xFFFFFFFFu << 16777215u;
        QTest::newRow("DMR ID within") << 0 << 5u << 5u;
        QTest::newRow("poll time 11") << 1 << 11u << 10u;
        QTest::newRow("poll time 255") << 1 << 255u << 10u;
        QTest::newRow("poll time off") << 1 << 0u << 0u;
        QTest::newRow("internal gain 21") << 35 << 21u << 20u;
        QTest::newRow("external gain 255") << 36 << 255u << 20u;
        QTest::newRow("external gain 0") << 36 << 0u << 0u;
        QTest::newRow("long press 0") << 34 << 0u << 100u;
        QTest::newRow("long press 99") << 34 << 99u << 100u;
        QTest::newRow("long press 255, no upper bound") << 34 << 255u << 255u;
        QTest::newRow("squelch untouched") << 37 << 0u << 0u;
        QTest::newRow("recorder 2") << 38 << 2u << 0u;
        QTest::newRow("recorder 1") << 38 << 1u << 1u;
        QTest::newRow("attenuator 255") << 39 << 255u << 0u;
        QTest::newRow("one-touch action") << 20 << 0x0600u << 0u;
        QTest::newRow("extended contact") << 25 << 0x0500u << 0u;
        // A radio key offers only the А and Б variants, never a plain signal, so 0x0100 is dropped
        // while 0x0202 is kept.
        QTest::newRow("plain signal on a radio key") << 3 << 0x0100u << 0u;
        QTest::newRow("variant on a radio key") << 3 << 0x0202u << 0x0202u;
        QTest::newRow("contact on a headset button") << 12 << 0x0400u << 0u;
        QTest::newRow("variant in digital mode") << 30 << 0x0300u << 0u;
        // 0x0103 names signal row 3 and 0x0402 contact row 2, one past the three signals and two
        // contacts.
        QTest::newRow("signal past the list") << 30 << 0x0103u << 0u;
        QTest::newRow("contact past the list") << 30 << 0x0402u << 0u;
        QTest::newRow("contact") << 30 << 0x0401u << 0x0401u;
        QTest::newRow("noise suppressor in digital mode") << 19 << 4u << 0u;
        QTest::newRow("F1 short, fixed by the clean-up") << 2 << 4u << 4u;
        // Column 6 gets 0x0700, which no list offers; the clean-up named in the row title is not
        // part of this load, so the load's own rule clears it.
        QTest::newRow("F1 long, fixed by the clean-up") << 6 << 0x0700u << 0u;
        QTest::newRow("unknown fixed action") << 10 << 5u << 0u;
    }
    // Only one field starts away from its default. The check after the load proves that
    // normalization changes only that field, and that every default value is already within range.
    void normalize()
    {
        QFETCH(int, column);
        QFETCH(quint32, loaded);
        QFETCH(quint32, kept);
        LinkedModels models(&owner);
        GeneralParametrSection s;
        set_section_field(s, column, loaded);
        models.load(3, sample_contacts, s);
        GeneralParametrSection out;
        models.general.save_to_image(out);
        QCOMPARE(section_field(out, column), kept);
        // Every other field keeps what the section had.
        set_section_field(out, column, section_field(GeneralParametrSection(), column));
        QCOMPARE(section_differences(out, GeneralParametrSection()), QString());
    }

    // ---------------------------------------------------------------- choice lists

    void choice_lists_data()
    {
        // List order: off, then for radio and headset the noise suppressor, then every А variant,
        // then every Б variant, and for headset also every plain signal. The digital list has off,
        // then contact entries sorted by label, then plain signals sorted as text.
        QTest::addColumn<int>("signal_count");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<QStringList>("radio");
        QTest::addColumn<QStringList>("headset");
        QTest::addColumn<QStringList>("digital");
        const QString off = QStringLiteral("Откл.");
        const QString ns = QStringLiteral("Вкл/Откл подавитель шума");
        const auto a = [](int i) { return QStringLiteral("Сигнал вызова \"А\" - № %1").arg(i); };
        const auto b = [](int i) { return QStringLiteral("Сигнал вызова \"Б\" - № %1").arg(i); };
        const auto p = [](int i) { return QStringLiteral("Сигнал вызова № %1").arg(i); };
        const auto c = [](const QString& label) { return QStringLiteral("Выбор на 15 с. абонента АК:") + label; };
        QTest::newRow("nothing linked") << 0 << QStringList() << QStringList{off, ns} << QStringList{off, ns}
                                        << QStringList{off};
        QTest::newRow("two signals, Иван")
            << 2 << QStringList{QStringLiteral("Иван")} << QStringList{off, ns, a(1), a(2), b(1), b(2)}
            << QStringList{off, ns, a(1), a(2), b(1), b(2), p(1), p(2)}
            << QStringList{off, c(QStringLiteral("Иван")), p(1), p(2)};
        // Sorting as text puts № 10, 11 and 12 between № 1 and № 2.
        QStringList twelve{off};
        for (int i : {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9})
            twelve << p(i);
        // Empty radio and headset lists here mean "not checked": only the digital list is
        // compared.
        QTest::newRow("twelve signals sort as text") << 12 << QStringList() << QStringList() << QStringList()
                                                     << twelve;
        // Code units: capitals before small letters, Latin before Cyrillic; an empty name too.
        QTest::newRow("contacts only")
            << 0 << QStringList{QStringLiteral("b"), QStringLiteral("Я"), QStringLiteral("C"), QString()}
            << QStringList{off, ns} << QStringList{off, ns}
            << QStringList{off, c(QString()), c("C"), c("b"), c(QStringLiteral("Я"))};
    }
    void choice_lists()
    {
        QFETCH(int, signal_count);
        QFETCH(QStringList, contacts);
        QFETCH(QStringList, radio);
        QFETCH(QStringList, headset);
        QFETCH(QStringList, digital);
        LinkedModels models(&owner);
        models.load(signal_count, contacts);
        const _GeneralParametrModel& g = models.general;
        // Skips the analog comparison for rows that leave it empty.
        if (!radio.isEmpty()) {
            QCOMPARE(g.radio_action_names(), radio);
            QCOMPARE(g.headset_action_names(), headset);
        }
        QCOMPARE(g.digital_action_names(), digital);
        // The names are the lists' names, and the combos receive exactly them.
        for (int column : {3, 9, 10, 17, 18, 33}) {
            QComboBox combo;
            g.default_row()->setup_combo_editor(column, &combo);
            const QStringList& names = *g.action_names(column);
            QCOMPARE(combo.count(), names.size());
            for (int i = 0; i < combo.count(); ++i)
                QCOMPARE(combo.itemText(i), names[i]);
            // The code list and the name list of a column are parallel: position i in one is
            // position i in the other.
            QCOMPARE(int(g.button_actions(column)->size()), names.size());
        }
    }

    // Without linked models the lists hold only the fixed entries; the noise suppressor sits at
    // radio position 1 with code 4.
    void the_constructor_offers_the_fixed_entries()
    {
        _GeneralParametrModel m(&owner, nullptr);
        QCOMPARE(m.radio_action_names(), (QStringList{"Откл.", "Вкл/Откл подавитель шума"}));
        QCOMPARE(m.headset_action_names(), m.radio_action_names());
        QCOMPARE(m.digital_action_names(), QStringList{"Откл."});
        QCOMPARE(int(m.radio_button_actions()[1].reference), 4);
        QCOMPARE(m.recorder_states, (QStringList{"Отключен", "Включен"}));
        QCOMPARE(m.attenuator_levels, (QStringList{"Откл.", "20 дБ"}));
        QVERIFY(!m.signals_model() && !m.contact_model());
    }

    // Three signals; contacts Иван (row 0) and Анна (row 1). Radio: Откл., noise suppressor,
    // А 1..3, Б 1..3. Headset: the same, then № 1..3. Digital: Откл., АК:Анна, АК:Иван, № 1..3.
    void reference_to_position_data()
    {
        // Positions follow from the lists above. Variant Б of signal 3 is 2 + 3 + 2 = 7 on a radio
        // key, and plain signal 3 on the headset is 2 + 3 + 3 + 2 = 10. Digital positions are 1
        // for Анна (row 1), 2 for Иван (row 0) and 3 for signal 1. Any code the column's list
        // lacks reads as position 0, "Откл.".
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::newRow("off") << 3 << 0 << 0 << "Откл.";
        QTest::newRow("noise suppressor") << 3 << 4 << 1 << "Вкл/Откл подавитель шума";
        QTest::newRow("variant А of signal 2") << 3 << 0x0201 << 3 << "Сигнал вызова \"А\" - № 2";
        QTest::newRow("variant Б of signal 3") << 9 << 0x0302 << 7 << "Сигнал вызова \"Б\" - № 3";
        QTest::newRow("plain signal on a radio key") << 3 << 0x0100 << 0 << "Откл.";
        QTest::newRow("plain signal on the headset") << 12 << 0x0102 << 10 << "Сигнал вызова № 3";
        QTest::newRow("variant Б on the headset") << 16 << 0x0300 << 5 << "Сигнал вызова \"Б\" - № 1";
        QTest::newRow("contact on the headset") << 15 << 0x0400 << 0 << "Откл.";
        QTest::newRow("contact Анна") << 20 << 0x0401 << 1 << "Выбор на 15 с. абонента АК:Анна";
        QTest::newRow("contact Иван") << 33 << 0x0400 << 2 << "Выбор на 15 с. абонента АК:Иван";
        QTest::newRow("digital signal 1") << 18 << 0x0100 << 3 << "Сигнал вызова № 1";
        QTest::newRow("variant in digital mode") << 18 << 0x0200 << 0 << "Откл.";
        QTest::newRow("missing contact") << 26 << 0x0402 << 0 << "Откл.";
        QTest::newRow("extended contact") << 25 << 0x0500 << 0 << "Откл.";
        QTest::newRow("one-touch action") << 25 << 0x0600 << 0 << "Откл.";
    }
    // Display and edit roles agree with the list entry at the raw position.
    void reference_to_position()
    {
        QFETCH(int, column);
        QFETCH(int, code);
        QFETCH(int, position);
        QFETCH(QString, name);
        LinkedModels models(&owner);
        models.load(3, sample_contacts);
        models.set_code(column, quint16(code));
        QCOMPARE(raw(models.general, column), QVariant(position));
        QCOMPARE(shown(models.general, column), name);
        QCOMPARE(models.general.index(0, column).data(Qt::EditRole).toString(), name);
    }

    // The reverse mapping: radio 7 gives 0x0302, headset 8 gives 0x0100 (the first plain signal,
    // after 2 + 3 + 3 entries), and digital 5 gives 0x0102. A position outside the list gives 0. A
    // position is narrowed to 16 bits first, so 65537 becomes 1 (Анна, 0x0401). Text that parses
    // as a number is accepted.
    void position_to_reference_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("position");
        QTest::addColumn<int>("code");
        QTest::newRow("radio 0") << 4 << QVariant(0) << 0;
        QTest::newRow("radio 1") << 4 << QVariant(1) << 4;
        QTest::newRow("radio 2") << 4 << QVariant(2) << 0x0200;
        QTest::newRow("radio 7") << 8 << QVariant(7) << 0x0302;
        QTest::newRow("radio 8, past the end") << 8 << QVariant(8) << 0;
        QTest::newRow("headset 8") << 11 << QVariant(8) << 0x0100;
        QTest::newRow("headset 10") << 14 << QVariant(10) << 0x0102;
        QTest::newRow("headset 11, past the end") << 14 << QVariant(11) << 0;
        QTest::newRow("digital 1") << 21 << QVariant(1) << 0x0401;
        QTest::newRow("digital 2") << 29 << QVariant(2) << 0x0400;
        QTest::newRow("digital 5") << 29 << QVariant(5) << 0x0102;
        QTest::newRow("digital 6, past the end") << 29 << QVariant(6) << 0;
        QTest::newRow("-1") << 29 << QVariant(-1) << 0;
        QTest::newRow("65537 is 1 in 16 bits") << 29 << QVariant(65537) << 0x0401;
        QTest::newRow("a position as text") << 29 << QVariant("3") << 0x0100;
        QTest::newRow("no number") << 29 << QVariant("x") << 0;
    }
    void position_to_reference()
    {
        QFETCH(int, column);
        QFETCH(QVariant, position);
        QFETCH(int, code);
        LinkedModels models(&owner);
        models.load(3, sample_contacts);
        // Starting from 0x0101 makes a stored 0 visible as a real write and not a leftover
        // default.
        models.set_code(column, 0x0101);
        QVERIFY(models.general.setData(models.general.index(0, column), position));
        QCOMPARE(int(models.code(column)), code);
        // action_reference_at takes the same position narrowed to 16 bits. -1 becomes 65535, past
        // the end, so it gives 0, and "x" converts to 0, which is off. Both agree with what
        // setData stored.
        QCOMPARE(int(models.general.edited_row()->action_reference_at(column, quint16(position.toInt()))), code);
    }

    // ---------------------------------------------------------------- upkeep

    void adding_a_signal_keeps_the_references()
    {
        // Appending signal row 3 shifts no existing row, so every reference keeps its code. The
        // log lists a "pre" event for each button column 2..33 before the first "data" event: all
        // the "pre" events come first.
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.general);
        models.load(3, {});
        models.set_code(10, 0x0102);
        models.set_code(11, 0x0201);
        models.set_code(12, 0x0300);
        ButtonSignalLog log(&models.general);
        QVERIFY(models.signal_list.add_row());
        QCOMPARE(log.events, column_run("pre", 2, 33) + column_run("data", 2, 33));
        QCOMPARE(int(models.code(10)), 0x0102);
        QCOMPARE(int(models.code(11)), 0x0201);
        QCOMPARE(int(models.code(12)), 0x0300);
        // Headset entries are 2 + 3 * 4 = 14, and the radio list ends with the new Б 4.
        QCOMPARE(models.general.signal_count(), 4);
        QCOMPARE(models.general.headset_action_names().size(), 2 + 3 * 4);
        QCOMPARE(models.general.radio_action_names().last(), QStringLiteral("Сигнал вызова \"Б\" - № 4"));
        QCOMPARE(shown(models.general, 10), QStringLiteral("Сигнал вызова № 3"));
    }

    // Removing signal row 1 clears every code that names it (0x0201, 0x0101) and moves row 2 down
    // (0x0102 becomes 0x0101). Row 0 (0x0300) and the non-signal code 4 are left as they were.
    void removing_a_signal_moves_and_clears_the_references()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.general);
        models.load(3, {});
        models.set_code(10, 0x0102);
        models.set_code(11, 0x0201);
        models.set_code(12, 0x0300);
        models.set_code(20, 0x0101);
        models.set_code(21, 4); // not a signal: stays
        ButtonSignalLog log(&models.general);
        QVERIFY(models.signal_list.remove_row(models.signal_list.index(1, 0)));
        QCOMPARE(log.events, column_run("pre", 2, 33) + column_run("data", 2, 33));
        QCOMPARE(int(models.code(10)), 0x0101);
        QCOMPARE(int(models.code(11)), 0);
        QCOMPARE(int(models.code(12)), 0x0300);
        QCOMPARE(int(models.code(20)), 0);
        QCOMPARE(int(models.code(21)), 4);
        QCOMPARE(shown(models.general, 11), QStringLiteral("Откл."));
        QCOMPARE(shown(models.general, 10), QStringLiteral("Сигнал вызова № 2"));
        QCOMPARE(models.general.signal_count(), 2);
    }

    // Before each call the codes are 0x0100 (plain row 0), 0x0202 (А row 2), 0x0301 (Б row 1) and
    // 0x0100 (digital plain row 0), with three signals. Inserting rows 1..2 moves rows 1 and 2 up
    // by two, giving 0x0303 and 0x0204. Removing 2..9 touches only row 2, since rows past the
    // signal count are ignored. A range that is empty, or starts past the last signal, changes
    // nothing.
    void signal_slot_ranges_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("count_after");
        QTest::addColumn<QVector<int>>("after"); // codes of columns 10, 11, 12, 20 (and 21: 0x0401 stays)
        QTest::newRow("insert before the first") << true << 0 << 0 << 4 << QVector<int>{0x0101, 0x0203, 0x0302, 0x0101};
        QTest::newRow("insert two in the middle")
            << true << 1 << 2 << 5 << QVector<int>{0x0100, 0x0204, 0x0303, 0x0100};
        QTest::newRow("remove the first two") << false << 0 << 1 << 1 << QVector<int>{0, 0x0200, 0, 0};
        QTest::newRow("remove past the end") << false << 2 << 9 << 2 << QVector<int>{0x0100, 0, 0x0301, 0x0100};
        QTest::newRow("empty range") << false << 2 << 1 << 3 << QVector<int>{0x0100, 0x0202, 0x0301, 0x0100};
        QTest::newRow("start past the signals") << false << 3 << 3 << 3
                                                << QVector<int>{0x0100, 0x0202, 0x0301, 0x0100};
    }
    // The slots on their own, for the ranges the call signal model itself never announces.
    void signal_slot_ranges()
    {
        QFETCH(bool, insert);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, count_after);
        QFETCH(QVector<int>, after);
        LinkedModels models(&owner);
        models.load(3, sample_contacts);
        const int columns[] = {10, 11, 12, 20};
        const int before[] = {0x0100, 0x0202, 0x0301, 0x0100};
        for (int i = 0; i < 4; ++i)
            models.set_code(columns[i], quint16(before[i]));
        models.set_code(21, 0x0401);
        ButtonSignalLog log(&models.general);
        if (insert)
            models.general.signals_row_add(QModelIndex(), start, end);
        else
            models.general.signals_row_del(QModelIndex(), start, end);
        // The contact code in column 21 is checked apart from these: signal upkeep never touches
        // kind 4.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(models.code(columns[i])), after[i]);
        QCOMPARE(int(models.code(21)), 0x0401);
        QCOMPARE(models.general.signal_count(), count_after);
        // Events are announced only when the signal count actually changes.
        QCOMPARE(log.events.isEmpty(), count_after == 3);
    }

    // Tone elements are child rows under a signal row; they are not signals, so adding or removing
    // one changes no list, no code and no count, and announces nothing.
    void tone_elements_change_nothing()
    {
        LinkedModels models(&owner);
        models.load(2, {}, GeneralParametrSection(), 1);
        models.set_code(10, 0x0101);
        ButtonSignalLog log(&models.general);
        const QModelIndex manual = models.signal_list.index(1, 0);
        const int tones = models.signal_list.rowCount(manual);
        models.signal_list.add_tone_element(manual);
        QCOMPARE(models.signal_list.rowCount(manual), tones + 1);
        QVERIFY(models.signal_list.remove_tone_element(models.signal_list.index(0, 0, manual)));
        QVERIFY(log.events.isEmpty());
        QCOMPARE(int(models.code(10)), 0x0101);
        QCOMPARE(models.general.signal_count(), 2);
    }

    // A contact change announces only the digital columns 18..33. The new contact's empty name
    // gives the label "АК:", which sorts first. Column 18 keeps 0x0401 (Анна, row 1) even though
    // her position moves from 1 to 2. contact_labels stays in contact row order, not sorted.
    void adding_a_contact_rebuilds_the_digital_list_only()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.general);
        models.load(1, sample_contacts);
        models.set_code(18, 0x0401);
        models.set_code(10, 0x0100);
        ButtonSignalLog log(&models.general);
        QVERIFY(models.contacts.add_row());
        QCOMPARE(log.events, column_run("pre", 18, 33) + column_run("data", 18, 33));
        QCOMPARE(int(models.code(18)), 0x0401);
        QCOMPARE(int(models.code(10)), 0x0100);
        QCOMPARE(models.general.contact_labels(),
                 (std::vector<QString>{QStringLiteral("АК:Иван"), QStringLiteral("АК:Анна"), QStringLiteral("АК:")}));
        QCOMPARE(models.general.digital_action_names(),
                 (QStringList{"Откл.", "Выбор на 15 с. абонента АК:", "Выбор на 15 с. абонента АК:Анна",
                              "Выбор на 15 с. абонента АК:Иван", "Сигнал вызова № 1"}));
        QCOMPARE(shown(models.general, 18), QStringLiteral("Выбор на 15 с. абонента АК:Анна"));
    }

    // Removing contact row 0 clears 0x0400 and moves rows 1 and 2 down by one; plain signal codes
    // and analog columns holding a kind-4 code are left alone.
    void removing_a_contact_moves_and_clears_digital_references_only()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.general);
        models.load(1, {QStringLiteral("Иван"), QStringLiteral("Анна"), QStringLiteral("Борис")});
        models.set_code(18, 0x0400);
        models.set_code(19, 0x0401);
        models.set_code(20, 0x0402);
        models.set_code(21, 0x0100);
        models.set_code(33, 0x0402);
        models.set_code(12, 0x0402); // an analog code of the contact kind is never touched
        ButtonSignalLog log(&models.general);
        QVERIFY(models.contacts.remove_row(0));
        QCOMPARE(log.events, column_run("pre", 18, 33) + column_run("data", 18, 33));
        QCOMPARE(int(models.code(18)), 0);
        QCOMPARE(int(models.code(19)), 0x0400);
        QCOMPARE(int(models.code(20)), 0x0401);
        QCOMPARE(int(models.code(21)), 0x0100);
        QCOMPARE(int(models.code(33)), 0x0401);
        QCOMPARE(int(models.code(12)), 0x0402);
        QCOMPARE(shown(models.general, 20), QStringLiteral("Выбор на 15 с. абонента АК:Борис"));
        // Removing every contact clears the codes still naming one and leaves the digital list
        // with off and the single plain signal.
        QVERIFY(models.contacts.remove_all_rows());
        QCOMPARE(int(models.code(19)), 0);
        QCOMPARE(int(models.code(20)), 0);
        QCOMPARE(models.general.digital_action_names(), (QStringList{"Откл.", "Сигнал вызова № 1"}));
        QVERIFY(models.general.contact_labels().empty());
        // Nothing left to remove: nothing announced.
        log.events.clear();
        // A removal from an empty contact list announces nothing.
        models.general.contact_row_del(QModelIndex(), 0, 0);
        QVERIFY(log.events.isEmpty());
    }

    // Иван is row 0 and sorts after Анна, so he sits at position 2. Renaming changes only the
    // label: the code stays 0x0400 and the position is recomputed. Аркадий still sorts after Анна
    // (р > н), while Август sorts before her (в < н), moving to position 1.
    void renaming_a_contact_keeps_its_reference()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.general);
        models.load(0, sample_contacts);
        models.set_code(30, 0x0400); // Иван, after Анна in the list
        QCOMPARE(raw(models.general, 30).toInt(), 2);
        ButtonSignalLog log(&models.general);
        QVERIFY(models.contacts.setData(models.contacts.index(0, 0), QStringLiteral("Аркадий")));
        QCOMPARE(log.events, column_run("pre", 18, 33) + column_run("data", 18, 33));
        QCOMPARE(int(models.code(30)), 0x0400);
        QCOMPARE(shown(models.general, 30), QStringLiteral("Выбор на 15 с. абонента АК:Аркадий"));
        QCOMPARE(raw(models.general, 30).toInt(), 2); // Анна < Аркадий
        QVERIFY(models.contacts.setData(models.contacts.index(0, 0), QStringLiteral("Август")));
        QCOMPARE(raw(models.general, 30).toInt(), 1);
        // Type and DMR ID are not in the label.
        log.events.clear();
        // Contact columns 1 and 2 do not enter the label, so changing them announces nothing on
        // the button columns.
        QVERIFY(models.contacts.setData(models.contacts.index(0, 1), 2));
        QVERIFY(models.contacts.setData(models.contacts.index(0, 2), 77));
        QVERIFY(log.events.isEmpty());
        // The contact editor's Apply announces every column; only the name one counts.
        auto copy = QSharedPointer<ContactRow>::create(*models.contacts.editor_row(1), models.contacts.default_flags());
        copy->name = QStringLiteral("Ася");
        models.contacts.set_row_values(1, copy);
        QCOMPARE(log.events, column_run("pre", 18, 33) + column_run("data", 18, 33));
        QCOMPARE(models.general.contact_labels()[1], QStringLiteral("АК:Ася"));
    }

    // Linking the same models again does not double the upkeep. One signal added gives 64 events
    // (32 columns, "pre" and "data"), and one contact adds 32 more (16 digital columns, twice).
    // Linking twice would double both counts.
    void linking_again_changes_nothing_and_unlinking_stops_the_upkeep()
    {
        LinkedModels models(&owner);
        models.load(1, sample_contacts);
        models.general.set_signals_model(&models.signal_list);
        models.general.set_contact_model(&models.contacts);
        ButtonSignalLog log(&models.general);
        QVERIFY(models.signal_list.add_row());
        QCOMPARE(log.events.size(), 64);
        QVERIFY(models.contacts.add_row());
        QCOMPARE(log.events.size(), 96);
        // After unlinking, changes to those models announce nothing; the lists keep their last
        // contents until rebuild_lists runs without any linked model, leaving no signals and only
        // off in the digital list.
        models.general.set_signals_model(nullptr);
        models.general.set_contact_model(nullptr);
        log.events.clear();
        QVERIFY(models.signal_list.add_row());
        QVERIFY(models.contacts.add_row());
        QVERIFY(log.events.isEmpty());
        // The lists stay until the next load rebuilds them without the unlinked models.
        QCOMPARE(models.general.signal_count(), 2);
        models.general.rebuild_lists();
        QCOMPARE(models.general.signal_count(), 0);
        QCOMPARE(models.general.digital_action_names(), QStringList{"Откл."});
    }

    // When a linked model is destroyed its link is dropped. The lists keep what the last upkeep
    // built: one signal, and a digital list of off, one contact and one signal. Later direct slot
    // calls change nothing and announce nothing.
    void a_destroyed_model_is_forgotten()
    {
        _GeneralParametrModel general(&owner, nullptr);
        {
            _AnalogSignalModel signal_list(&owner);
            _ContactsModel contacts(&owner);
            general.set_signals_model(&signal_list);
            general.set_contact_model(&contacts);
            QVERIFY(signal_list.add_row());
            QVERIFY(contacts.add_row());
        }
        QVERIFY(!general.signals_model());
        QVERIFY(!general.contact_model());
        QCOMPARE(general.signal_count(), 1);
        QCOMPARE(general.digital_action_names().size(), 3);
        ButtonSignalLog log(&general);
        general.signals_row_add(QModelIndex(), 1, 1);
        general.contact_row_add(QModelIndex(), 1, 1);
        general.contact_change(general.index(0, 0), general.index(0, 0));
        QVERIFY(log.events.isEmpty());
    }

    // rebuild_lists only refills the lists; it neither announces button changes nor resets the
    // model. Two contacts and two signals give a digital list of 1 + 2 + 2 = 5.
    void rebuild_lists_emits_nothing()
    {
        LinkedModels models(&owner);
        models.load(2, sample_contacts);
        ButtonSignalLog log(&models.general);
        QSignalSpy reset(&models.general, &QAbstractItemModel::modelReset);
        models.general.rebuild_lists();
        QVERIFY(log.events.isEmpty());
        QCOMPARE(reset.size(), 0);
        QCOMPARE(models.general.digital_action_names().size(), 5);
    }

    // ---------------------------------------------------------------- record transfer

    void set_row_values_and_set_row_column()
    {
        LinkedModels models(&owner);
        ModelComplaints::attach(&models.general);
        models.load(3, sample_contacts);
        _GeneralParametrModel& g = models.general;
        // The source starts as a copy of the default row; it is then overwritten with the edited
        // row taken while the sample is loaded, and the model is reloaded with defaults.
        auto source = QSharedPointer<GeneralParametrRow>::create(*g.default_row(), g.default_flags());
        GeneralParametrSection wanted = sample_section();
        // The section's field the model does not read aside, the source holds the sample.
        g.load_from_image(wanted);
        *source = GeneralParametrRow(*g.edited_row(), g.default_flags());
        g.load_from_image(GeneralParametrSection());
        ButtonSignalLog log(&g);
        // Row 1 does not exist and a null source carries nothing, so both calls are ignored.
        g.set_row_values(1, source);
        g.set_row_values(0, QSharedPointer<GeneralParametrRow>());
        QVERIFY(log.events.isEmpty());
        // A full record transfer announces each of the 40 columns separately.
        g.set_row_values(0, source);
        QCOMPARE(log.events, column_run("data", 0, 39));
        GeneralParametrSection out;
        out.reserved_74 = 0x5A;
        g.save_to_image(out);
        QCOMPARE(section_differences(out, wanted), QString());

        log.events.clear();
        source->dmr_id = 777;
        source->button_codes[3] = 0x0202;
        // set_row_column ignores a row other than 0, a column outside 0..39 and a null source. A
        // valid call copies only that column: column 5 gets button_codes[3] (0x0202), while dmr_id
        // keeps the sample's 0x123456 and not the source's 777.
        g.set_row_column(1, source, 0);
        g.set_row_column(0, source, 40);
        g.set_row_column(0, source, -1);
        g.set_row_column(0, QSharedPointer<GeneralParametrRow>(), 0);
        QVERIFY(log.events.isEmpty());
        g.set_row_column(0, source, 5);
        QCOMPARE(log.events, QStringList{"data 5"});
        QCOMPARE(int(models.code(5)), 0x0202);
        QCOMPARE(g.edited_row()->dmr_id, 0x123456u);
    }

    void a_copy_takes_every_column_and_the_given_flags()
    {
        LinkedModels models(&owner);
        models.load(3, sample_contacts, sample_section());
        // The copy takes the flags it is given, not the source's, and stays tied to the same
        // model.
        const GeneralParametrRow copy(*models.general.edited_row(), Qt::ItemIsEnabled);
        QCOMPARE(int(copy.flags), int(Qt::ItemIsEnabled));
        QCOMPARE(copy.model, &models.general);
        for (int c = 0; c < gp_col::count; ++c)
            QCOMPARE(copy.column_data(c, raw_value_role), models.general.edited_row()->column_data(c, raw_value_role));
        GeneralParametrRow target(&models.general, editable_item_flags);
        for (int c = 0; c < gp_col::count; ++c)
            target.copy_column(copy, c);
        // Column 40 is outside the record, so copy_column ignores it.
        target.copy_column(copy, 40);
        QCOMPARE(target.button_codes, copy.button_codes);
        QCOMPARE(target.dmr_attenuator, copy.dmr_attenuator);
    }

    // Saving writes only the 40 column fields; reserved_74 keeps 0x33, whatever the section held
    // before.
    void load_edit_save_keeps_every_field()
    {
        LinkedModels models(&owner);
        models.load(3, sample_contacts, sample_section());
        _GeneralParametrModel& g = models.general;
        GeneralParametrSection out;
        out.reserved_74 = 0x33;
        g.save_to_image(out);
        QCOMPARE(section_differences(out, sample_section()), QString());
        QCOMPARE(int(out.reserved_74), 0x33);

        GeneralParametrSection wanted = sample_section();
        // Each edit goes through setData and records in wanted the stored value the edit should
        // yield.
        const auto edit = [&](int column, const QVariant& value, quint32 stored) {
            QVERIFY(g.setData(g.index(0, column), value));
            set_section_field(wanted, column, stored);
        };
        edit(0, 4242, 4242);
        edit(1, 9, 9);
        // Radio position 2 is variant А of signal 1 (0x0200). Headset position 9 is plain signal 2
        // (2 + 3 + 3 + 1, 0x0101), digital position 1 is Анна (0x0401), and 2.2 s is 220.
        edit(3, 2, 0x0200);
        edit(12, 9, 0x0101);
        edit(22, 1, 0x0401);
        edit(34, 2.2, 220);
        edit(35, 20, 20);
        edit(36, 0, 0);
        edit(37, 3, 3);
        edit(38, 0, 0);
        edit(39, 0, 0);
        g.save_to_image(out);
        QCOMPARE(section_differences(out, wanted), QString());

        // A second set of models loaded from the saved section must show and report the same value
        // in every column, so the save holds everything the display depends on.
        LinkedModels again(&owner);
        again.load(3, sample_contacts, out);
        for (int c = 0; c < gp_col::count; ++c) {
            QCOMPARE(shown(again.general, c), shown(g, c));
            QCOMPARE(raw(again.general, c), raw(g, c));
        }
    }

    // ---------------------------------------------------------------- block 1

    void gains_through_the_whole_decode_data()
    {
        // On the wire a gain travels as 20 minus its value: wire 15 and 2 read as internal 5 and
        // external 18. A wire value above 20 reads as 0.
        QTest::addColumn<int>("wire_1");
        QTest::addColumn<int>("wire_2");
        QTest::addColumn<int>("internal");
        QTest::addColumn<int>("external");
        QTest::newRow("the defaults' wire form") << 20 << 0 << 0 << 20;
        QTest::newRow("15 and 2") << 15 << 2 << 5 << 18;
        QTest::newRow("above 20 reads 0") << 21 << 255 << 0 << 0;
    }
    void gains_through_the_whole_decode()
    {
        QFETCH(int, wire_1);
        QFETCH(int, wire_2);
        QFETCH(int, internal);
        QFETCH(int, external);
        GeneralParametrSection sent = sample_section();
        sent.mic_gain_1 = quint8(wire_1);
        sent.mic_gain_2 = quint8(wire_2);
        QByteArray block;
        // The section's own encoder writes mic_gain_1 at byte 66 as stored; the conversion happens
        // only on the image's decode and clean-up path.
        QCOMPARE(sent.encode_block(2, block), BlockCodecError::Ok);
        QCOMPARE(int(quint8(block[66])), wire_1);
        ConfigImage image;
        QCOMPARE(image.decode_section(1, block), BlockCodecError::Ok);
        // fix_decoded_blocks must run after decode_section; the gains, F1 and the poll time
        // checked below are only right after it.
        image.fix_decoded_blocks();
        LinkedModels models(&owner);
        models.load(0, {}, image.general);
        QCOMPARE(raw(models.general, 35).toInt(), internal);
        QCOMPARE(raw(models.general, 36).toInt(), external);
        // The key F1 travels in no block: the clean-up fixes it, the load keeps what its list offers.
        QCOMPARE(shown(models.general, 2), QStringLiteral("Вкл/Откл подавитель шума"));
        QCOMPARE(raw(models.general, 6).toInt(), 0);
        // Nor does the poll time: GPS polling is off after every read.
        QCOMPARE(raw(models.general, 1).toInt(), 0);
        // The sample's DMR ID crosses the block and the clean-up unchanged.
        QCOMPARE(raw(models.general, 0).toUInt(), 0x123456u);
    }

    void gains_through_the_whole_encode_data()
    {
        QTest::addColumn<int>("internal");
        QTest::addColumn<int>("external");
        QTest::newRow("defaults") << 0 << 20;
        QTest::newRow("5 and 18") << 5 << 18;
        QTest::newRow("20 and 1") << 20 << 1;
    }
    // The reverse path: the image's prepare step followed by encode_section writes 20 minus each
    // gain into bytes 66 and 67 of the 72-byte block, and decoding that block gives back the
    // values that were set.
    void gains_through_the_whole_encode()
    {
        QFETCH(int, internal);
        QFETCH(int, external);
        LinkedModels models(&owner);
        models.load(0, {});
        QVERIFY(models.general.setData(models.general.index(0, 35), internal));
        QVERIFY(models.general.setData(models.general.index(0, 36), external));
        ConfigImage image;
        models.general.save_to_image(image.general);
        ListVersionBlocks versions;
        versions.set_defaults();
        image.prepare_blocks_for_encode(versions);
        QByteArray block;
        QCOMPARE(image.encode_section(1, 2, block), BlockCodecError::Ok);
        QCOMPARE(block.size(), 72);
        QCOMPARE(int(quint8(block[66])), 20 - internal);
        QCOMPARE(int(quint8(block[67])), 20 - external);

        ConfigImage back;
        QCOMPARE(back.decode_section(1, block), BlockCodecError::Ok);
        back.fix_decoded_blocks();
        LinkedModels again(&owner);
        again.load(0, {}, back.general);
        QCOMPARE(raw(again.general, 35).toInt(), internal);
        QCOMPARE(raw(again.general, 36).toInt(), external);
    }
};

// Runs this test class together with the battery described by general_battery.
ZQ_MODEL_TEST_MAIN(GeneralParametrModelTest, general_battery())
#include "tst_general_parametr_model.moc"
