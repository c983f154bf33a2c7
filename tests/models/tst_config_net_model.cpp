// The network settings model: its lists, the enabling by send trigger and switches, normalize, the
// interval vector inside QVariant, and the trip through block 15 and back.

#include <QDateTimeEdit>
#include <QSequentialIterable>
#include <QSignalSpy>
#include <QtTest>

#include "config/config_image.h"
#include "models/config_net_fixture.h"
#include "models/config_net_model.h"
#include "models/model_sections.h"
#include "widgets/model_battery.h"
#include "widgets/q_interval_time.h"

using Bytes6 = std::array<quint8, 6>;
// QTest::addColumn needs a registered metatype, so the six-byte date-time arrays are declared here
// to serve as data columns.
Q_DECLARE_METATYPE(Bytes6)

namespace {

using cn_fixture::sample_section;

// Names each of the twelve compared fields that differ, joined by commas. An empty string means
// the sections agree on all of them.
QString section_differences(const ConfigNetSection& a, const ConfigNetSection& b)
{
    QStringList out;
    const auto check = [&out](const char* name, bool same) {
        if (!same)
            out << QString::fromLatin1(name);
    };
    check("subnet", a.subnet == b.subnet);
    check("id", a.id == b.id);
    check("gps_port", a.gps_port == b.gps_port);
    check("first_registration_wait", a.first_registration_wait == b.first_registration_wait);
    check("registration_attempts", a.registration_attempts == b.registration_attempts);
    check("answer_wait", a.answer_wait == b.answer_wait);
    check("send_trigger", a.send_trigger == b.send_trigger);
    check("distance", a.distance == b.distance);
    check("start_time", a.start_time == b.start_time);
    check("end_time", a.end_time == b.end_time);
    check("send_interval", a.send_interval == b.send_interval);
    check("max_send_interval", a.max_send_interval == b.max_send_interval);
    return out.join(", ");
}

BatteryFixture config_net_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return new _ConfigNetModel(owner, nullptr); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*static_cast<_ConfigNetModel*>(m), sample_section());
    };
    // Fields are set outside or at the edges of what the model keeps, for example subnet 0,
    // trigger 200, distance 65535 and an end before the start.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        ConfigNetSection s;
        s.subnet = 0;
        s.id = 0;
        s.gps_port = 255;
        s.first_registration_wait = 255;
        s.registration_attempts = 65535;
        s.answer_wait = 65535;
        s.send_trigger = 200;
        s.distance = 65535;
        s.start_time = {23, 59, 59, 31, 12, 255};
        s.end_time = {0, 0, 0, 1, 1, 0}; // before the start
        s.send_interval = {255, 255, 255, 255};
        load_configuration(*static_cast<_ConfigNetModel*>(m), s);
    };
    // Saves into a fresh section and names the fields that differ from the sample. An empty result
    // means that loading then saving gave the sample back.
    f.save_differences = [](MyBaseAbstractModel* m) {
        ConfigNetSection saved;
        saved.subnet = 0; // a save writes every field
        static_cast<_ConfigNetModel*>(m)->save_to_image(saved);
        return section_differences(saved, sample_section());
    };
    // Columns 3 to 6 are lists whose sizes match the choice_lists rows below: 23, 100, 30 and 5
    // entries.
    f.columns = {expect_spin(0, 1, 126), expect_spin(1, 1, 16777215), expect_spin(2, 95, 127),
                 expect_combo(3, 23),    expect_combo(4, 100),        expect_combo(5, 30),
                 expect_combo(6, 5),     expect_spin(7, 100, 30000)};
    return f;
}

// The two flag values differ only in Qt::ItemIsEnabled, so comparing with them shows whether a
// column is enabled and nothing else.
constexpr int enabled_flags = int(editable_item_flags);
constexpr int disabled_flags = int(editable_item_flags & ~Qt::ItemIsEnabled);

} // namespace

class ConfigNetModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

    // raw_value_role gives what the row stores, such as a list position. The display role gives
    // the shown text.
    static QVariant raw(_ConfigNetModel& m, int column) { return m.data(m.index(0, column), raw_value_role); }
    static QString shown(_ConfigNetModel& m, int column) { return m.data(m.index(0, column)).toString(); }

private slots:
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    // List columns store a position and show its entry. Wait position 0 shows "10 сек.", attempts
    // position 11 shows 60 (5 + 11 × 5), and answer position 2 shows 30 s (10 + 2 × 10).
    void fresh_model_shows_the_defaults_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<int>("flags");
        QTest::newRow("subnet") << 0 << "12" << QVariant(12) << enabled_flags;
        QTest::newRow("id") << 1 << "1" << QVariant(1) << enabled_flags;
        QTest::newRow("port") << 2 << "116" << QVariant(116) << enabled_flags;
        QTest::newRow("first wait") << 3 << "10 сек." << QVariant(0) << enabled_flags;
        QTest::newRow("attempts") << 4 << "60" << QVariant(11) << enabled_flags;
        QTest::newRow("answer wait") << 5 << "30 сек." << QVariant(2) << enabled_flags;
        QTest::newRow("trigger") << 6 << "Выкл" << QVariant(0) << enabled_flags;
        // While the trigger is at position 0, every column from 7 on is disabled.
        QTest::newRow("distance") << 7 << "100" << QVariant(100) << disabled_flags;
        QTest::newRow("start switch") << 8 << "false" << QVariant(false) << disabled_flags;
        // An unset date-time is an invalid QDateTime and shows as empty text.
        QTest::newRow("start time") << 9 << "" << QVariant(QDateTime()) << disabled_flags;
        QTest::newRow("end switch") << 10 << "false" << QVariant(false) << disabled_flags;
        QTest::newRow("end time") << 11 << "" << QVariant(QDateTime()) << disabled_flags;
    }
    void fresh_model_shows_the_defaults()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QVariant, raw);
        QFETCH(int, flags);
        _ConfigNetModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QCOMPARE(shown(m, column), text);
        QCOMPARE(this->raw(m, column), raw);
        QCOMPARE(int(m.flags(m.index(0, column))), flags);
        QCOMPARE(m.columnCount(), 14);
    }

    // Both interval columns start as {0, 0, 1, 0} in the raw and display roles, and are disabled.
    // The default record holds the same value.
    void fresh_intervals_are_one_second()
    {
        _ConfigNetModel m(&owner, nullptr);
        for (int c : {12, 13}) {
            QCOMPARE(raw(m, c).value<IntervalVector>(), IntervalVector({0, 0, 1, 0}));
            QCOMPARE(m.data(m.index(0, c)).value<IntervalVector>(), IntervalVector({0, 0, 1, 0}));
            QCOMPARE(int(m.flags(m.index(0, c))), disabled_flags);
        }
        QCOMPARE(m.default_row()->send_interval, IntervalVector({0, 0, 1, 0}));
    }

    // Each list runs at an even step. There are 23 waits from 10 to 120 s by 5, 100 attempt counts
    // from 5 to 500 by 5, and 30 answer waits from 10 to 300 s by 10.
    void choice_lists_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("first registration wait") << 3 << 23 << "10 сек."
                                                 << "120 сек.";
        QTest::newRow("attempts") << 4 << 100 << "5"
                                  << "500";
        QTest::newRow("answer wait") << 5 << 30 << "10 сек."
                                     << "300 сек.";
        QTest::newRow("trigger") << 6 << 5 << "Выкл"
                                 << "Расстояние или время";
    }
    void choice_lists()
    {
        QFETCH(int, column);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        _ConfigNetModel m(&owner, nullptr);
        QComboBox combo;
        combo.addItem("уже было");
        // The entries go after what the combo already held, so item 0 stays the old one and the
        // list runs from 1 to count.
        m.setup_combo_editor(m.index(0, column), &combo);
        // Appended, not replaced.
        QCOMPARE(combo.count(), count + 1);
        QCOMPARE(combo.itemText(1), first);
        QCOMPARE(combo.itemText(count), last);
        QCOMPARE(m.send_triggers,
                 QStringList({"Выкл", "Расстояние", "Время", "Расстояние и время", "Расстояние или время"}));
    }

    void enabling_follows_trigger_and_switches_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("end");
        QTest::addColumn<QString>("enabled"); // one letter per column 7..13
        QTest::newRow("off") << 0 << true << true << "-------";
        QTest::newRow("distance") << 1 << true << true << "D------";
        // With the time trigger, the switches and the send interval are enabled. Each date-time is
        // enabled only when its switch is on, and the max interval stays disabled.
        QTest::newRow("time, switches off") << 2 << false << false << "-S-S-I-";
        QTest::newRow("time, start on") << 2 << true << false << "-SSS-I-";
        QTest::newRow("time, end on") << 2 << false << true << "-S-SSI-";
        // Only "distance and time" enables the max interval.
        QTest::newRow("distance and time") << 3 << false << false << "DS-S-IM";
        QTest::newRow("distance and time, both on") << 3 << true << true << "DSSSSIM";
        QTest::newRow("distance or time") << 4 << true << true << "DSSSSI-";
        // A trigger past the list, up to a damaged 255, disables all seven columns.
        QTest::newRow("unknown trigger") << 5 << true << true << "-------";
        QTest::newRow("damaged trigger") << 255 << true << true << "-------";
    }
    void enabling_follows_trigger_and_switches()
    {
        QFETCH(int, trigger);
        QFETCH(bool, start);
        QFETCH(bool, end);
        QFETCH(QString, enabled);
        _ConfigNetModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        // setData accepts the trigger position as given, even one outside the list.
        QVERIFY(m.setData(m.index(0, 6), trigger));
        QVERIFY(m.setData(m.index(0, 8), start));
        QVERIFY(m.setData(m.index(0, 10), end));
        QString got;
        for (int c = 7; c <= 13; ++c) {
            const Qt::ItemFlags f = m.flags(m.index(0, c));
            // Only the enabled bit moves.
            QCOMPARE(int(f | Qt::ItemIsEnabled), enabled_flags);
            // An enabled column adds its letter and a disabled one a dash.
            got += (f & Qt::ItemIsEnabled) ? QString("DSSSSIM")[c - 7] : QChar('-');
        }
        QCOMPARE(got, enabled);
        // Columns 0 to 6 keep the enabled flags whatever the trigger and switches are.
        for (int c = 0; c <= 6; ++c)
            QCOMPARE(int(m.flags(m.index(0, c))), enabled_flags);
    }

    // In these rows a wait of 17 s lands on position 1 (15 s), 12 lands on 0 (10 s), and 0, below
    // the list, also gives 0. A wait of 125 gives 23, one past the 23-entry list, which normalize
    // resets to 0, so the save writes 10. Attempts 505 and answer 320 fall past their lists the
    // same way.
    void load_turns_periods_into_list_positions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<quint32>("loaded");
        QTest::addColumn<int>("position");   // after the load
        QTest::addColumn<int>("normalized"); // after normalize
        QTest::addColumn<quint32>("saved");
        QTest::newRow("wait 0") << 3 << 0u << 0 << 0 << 10u;
        QTest::newRow("wait 12") << 3 << 12u << 0 << 0 << 10u;
        QTest::newRow("wait 17") << 3 << 17u << 1 << 1 << 15u;
        QTest::newRow("wait 120") << 3 << 120u << 22 << 22 << 120u;
        QTest::newRow("wait 125") << 3 << 125u << 23 << 0 << 10u;
        QTest::newRow("attempts 0") << 4 << 0u << 0 << 0 << 5u;
        QTest::newRow("attempts 9") << 4 << 9u << 0 << 0 << 5u;
        QTest::newRow("attempts 500") << 4 << 500u << 99 << 99 << 500u;
        QTest::newRow("attempts 505") << 4 << 505u << 100 << 0 << 5u;
        QTest::newRow("answer 305") << 5 << 305u << 29 << 29 << 300u;
        QTest::newRow("answer 320") << 5 << 320u << 31 << 0 << 10u;
    }
    void load_turns_periods_into_list_positions()
    {
        QFETCH(int, column);
        QFETCH(quint32, loaded);
        QFETCH(int, position);
        QFETCH(int, normalized);
        QFETCH(quint32, saved);
        ConfigNetSection s;
        // A member pointer picks the section field for the column, so one body serves all three.
        quint32 ConfigNetSection::*field = column == 3   ? &ConfigNetSection::first_registration_wait
                                           : column == 4 ? &ConfigNetSection::registration_attempts
                                                         : &ConfigNetSection::answer_wait;
        s.*field = loaded;
        _ConfigNetModel m(&owner, nullptr);
        m.load_from_image(s);
        // edited_row keeps the position as loaded, even one outside the list.
        const ConfigNetRow& r = *m.edited_row();
        const int stored = column == 3   ? r.first_registration_wait
                           : column == 4 ? r.registration_attempts
                                         : r.answer_wait;
        QCOMPARE(stored, position);
        // Outside its list the value shows as the first entry until normalize repairs it.
        QCOMPARE(raw(m, column).toInt(), position == normalized ? position : 0);
        m.normalize_rows();
        QCOMPARE(raw(m, column).toInt(), normalized);
        ConfigNetSection out;
        // The save turns the position back into the list's period.
        m.save_to_image(out);
        QCOMPARE(out.*field, saved);
    }

    // The ranges are subnet 1..126, id 1..16777215, port 95..127 and trigger 0..4, with any other
    // trigger reset to 0. Distance runs 100..30000 and is rounded down to a multiple of 10: 12345
    // → 12340, 105 → 100.
    void normalize_clamps_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("subnet 0") << 0 << QVariant(0) << QVariant(1);
        QTest::newRow("subnet 127") << 0 << QVariant(127) << QVariant(126);
        QTest::newRow("subnet 126") << 0 << QVariant(126) << QVariant(126);
        // The id comes back as an unsigned value, so the expected variant holds 1u.
        QTest::newRow("id 0") << 1 << QVariant(0) << QVariant(1u);
        QTest::newRow("id 2^24") << 1 << QVariant(0x1000000) << QVariant(16777215u);
        QTest::newRow("port 94") << 2 << QVariant(94) << QVariant(95);
        QTest::newRow("port 128") << 2 << QVariant(128) << QVariant(127);
        QTest::newRow("port 95") << 2 << QVariant(95) << QVariant(95);
        QTest::newRow("trigger 5") << 6 << QVariant(5) << QVariant(0);
        QTest::newRow("trigger 4") << 6 << QVariant(4) << QVariant(4);
        QTest::newRow("distance 12345") << 7 << QVariant(12345) << QVariant(12340);
        QTest::newRow("distance 50") << 7 << QVariant(50) << QVariant(100);
        QTest::newRow("distance 40000") << 7 << QVariant(40000) << QVariant(30000);
        QTest::newRow("distance 105") << 7 << QVariant(105) << QVariant(100);
        QTest::newRow("distance 30000") << 7 << QVariant(30000) << QVariant(30000);
    }
    void normalize_clamps()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        _ConfigNetModel m(&owner, nullptr);
        QVERIFY(m.setData(m.index(0, column), value));
        m.normalize_rows();
        QCOMPARE(raw(m, column), expected);
    }

    // The six bytes are hour, minute, second, day, month and the year counted from 2000. So {14,
    // 30, 0, 5, 3, 24} is 05.03.2024 14:30:00, and year byte 255 is 2255.
    void date_times_load_and_save_data()
    {
        QTest::addColumn<Bytes6>("bytes");
        QTest::addColumn<QDateTime>("loaded");
        QTest::addColumn<Bytes6>("saved");
        const QDateTime none;
        QTest::newRow("set") << Bytes6{14, 30, 0, 5, 3, 24} << QDateTime(QDate(2024, 3, 5), QTime(14, 30))
                             << Bytes6{14, 30, 0, 5, 3, 24};
        QTest::newRow("last year") << Bytes6{23, 59, 59, 31, 12, 255}
                                   << QDateTime(QDate(2255, 12, 31), QTime(23, 59, 59))
                                   << Bytes6{23, 59, 59, 31, 12, 255};
        // All-zero bytes, and any bytes that form no valid date-time, load as an invalid QDateTime
        // with the switch off. They save as zeros.
        QTest::newRow("not set") << Bytes6{} << none << Bytes6{};
        QTest::newRow("day 0") << Bytes6{10, 0, 0, 0, 3, 24} << none << Bytes6{};
        QTest::newRow("31 February") << Bytes6{10, 0, 0, 31, 2, 24} << none << Bytes6{};
        QTest::newRow("hour 25") << Bytes6{25, 0, 0, 1, 3, 24} << none << Bytes6{};
        QTest::newRow("second 60") << Bytes6{10, 0, 60, 1, 3, 24} << none << Bytes6{};
    }
    void date_times_load_and_save()
    {
        QFETCH(Bytes6, bytes);
        QFETCH(QDateTime, loaded);
        QFETCH(Bytes6, saved);
        ConfigNetSection s;
        s.start_time = bytes;
        s.end_time = bytes;
        _ConfigNetModel m(&owner, nullptr);
        load_configuration(m, s);
        for (int c : {9, 11}) {
            QCOMPARE(raw(m, c).toDateTime(), loaded);
            // Each switch sits one column before its date-time and loads as on exactly when the
            // date-time is valid.
            QCOMPARE(raw(m, c - 1).toBool(), loaded.isValid());
        }
        ConfigNetSection out;
        m.save_to_image(out);
        QCOMPARE(out.start_time, saved);
        QCOMPARE(out.end_time, saved);
    }

    // A switch that is on with no date-time saves six zeros. A date-time with its switch off saves
    // zeros as well.
    void a_switch_without_date_time_saves_zeros_and_the_reverse()
    {
        _ConfigNetModel m(&owner, nullptr);
        QVERIFY(m.setData(m.index(0, 8), true));
        ConfigNetSection out;
        out.start_time = {1, 2, 3, 4, 5, 6};
        m.save_to_image(out);
        QCOMPARE(out.start_time, Bytes6{});
        // A date-time with its switch off is not sent either.
        QVERIFY(m.setData(m.index(0, 8), false));
        QVERIFY(m.setData(m.index(0, 9), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))));
        m.save_to_image(out);
        QCOMPARE(out.start_time, Bytes6{});
        // Reloading the zeros gives an invalid date-time, so the switch loads off.
        m.load_from_image(out);
        QVERIFY(!raw(m, 8).toBool());
    }

    // normalize clamps each date-time into the block's range and clears a date-time whose switch
    // is off. When an enabled end lies before an enabled start, it turns the end switch off and
    // clears the end.
    void normalize_date_time_rules_data()
    {
        QTest::addColumn<bool>("start_on");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("end_on");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QDateTime>("start_after");
        QTest::addColumn<bool>("end_on_after");
        QTest::addColumn<QDateTime>("end_after");
        const QDateTime may(QDate(2024, 5, 1), QTime(0, 0));
        const QDateTime april(QDate(2024, 4, 1), QTime(0, 0));
        const QDateTime none;
        QTest::newRow("end before start") << true << may << true << april << may << false << none;
        QTest::newRow("end after start") << true << april << true << may << april << true << may;
        QTest::newRow("equal") << true << may << true << may << may << true << may;
        // With the start switch off the start is cleared, so the earlier end no longer conflicts
        // and stays.
        QTest::newRow("end before start, start off")
            << false << may << true << april << none << true << april;
        QTest::newRow("switches off clear") << false << may << false << april << none << false << none;
        // Years past the block clamp to last_net_date_time and years below it to
        // first_net_date_time. In the second of these rows the 2001 end is inside the range and
        // stays.
        QTest::newRow("years above the block") << true << QDateTime(QDate(2300, 6, 1), QTime(12, 0)) << true
                                               << QDateTime(QDate(2400, 1, 1), QTime(0, 0))
                                               << last_net_date_time() << true << last_net_date_time();
        QTest::newRow("years below the block")
            << true << QDateTime(QDate(1990, 6, 1), QTime(12, 0)) << true
            << QDateTime(QDate(2001, 1, 1), QTime(0, 0)) << first_net_date_time() << true
            << QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    }
    void normalize_date_time_rules()
    {
        QFETCH(bool, start_on);
        QFETCH(QDateTime, start);
        QFETCH(bool, end_on);
        QFETCH(QDateTime, end);
        QFETCH(QDateTime, start_after);
        QFETCH(bool, end_on_after);
        QFETCH(QDateTime, end_after);
        _ConfigNetModel m(&owner, nullptr);
        QVERIFY(m.setData(m.index(0, 8), start_on));
        QVERIFY(m.setData(m.index(0, 9), start));
        QVERIFY(m.setData(m.index(0, 10), end_on));
        QVERIFY(m.setData(m.index(0, 11), end));
        m.normalize_rows();
        QCOMPARE(raw(m, 9).toDateTime(), start_after);
        QCOMPARE(raw(m, 10).toBool(), end_on_after);
        QCOMPARE(raw(m, 11).toDateTime(), end_after);
        ConfigNetSection out;
        m.save_to_image(out);
        // The saved end is all zeros exactly when its switch ends up off.
        QCOMPARE(out.end_time == Bytes6{}, !end_on_after);
    }

    void a_year_beyond_the_block_is_held_not_wrapped_on_save()
    {
        _ConfigNetModel m(&owner, nullptr);
        QVERIFY(m.setData(m.index(0, 8), true));
        QVERIFY(m.setData(m.index(0, 9), QDateTime(QDate(2300, 6, 1), QTime(12, 0))));
        ConfigNetSection out;
        m.save_to_image(out); // no normalize in between
        // Even without normalize, the save writes a year past the range as the block's last
        // date-time, 31.12.2255 23:59:59, instead of wrapping the year byte.
        QCOMPARE(out.start_time, (Bytes6{23, 59, 59, 31, 12, 255}));
    }

    // QVariant::fromValue uses the type registered by register_interval_vector_type, the type is
    // found under its name, and its elements can be walked as a sequence of unsigned values.
    void the_interval_vector_travels_in_a_variant()
    {
        const IntervalVector v{1, 2, 3, 4};
        const QVariant value = QVariant::fromValue(v);
        QCOMPARE(value.userType(), register_interval_vector_type());
        QCOMPARE(QMetaType::type("IntervalVector"), value.userType());
        QVERIFY(value.canConvert<QVariantList>());
        QVariantList elements;
        for (const QVariant& e : value.value<QSequentialIterable>())
            elements << e.toUInt();
        QCOMPARE(elements, QVariantList({1u, 2u, 3u, 4u}));
        QCOMPARE(value.value<IntervalVector>(), v);
    }

    // Only an IntervalVector of exactly four elements is stored, all zeros included. Other
    // lengths, a QVariantList of the same numbers, a plain number and an invalid variant are
    // refused.
    void intervals_take_four_elements_only_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("stored");
        QTest::newRow("four") << QVariant::fromValue(IntervalVector{1, 2, 3, 4}) << true;
        QTest::newRow("zero interval") << QVariant::fromValue(IntervalVector{0, 0, 0, 0}) << true;
        QTest::newRow("three") << QVariant::fromValue(IntervalVector{1, 2, 3}) << false;
        QTest::newRow("five") << QVariant::fromValue(IntervalVector{1, 2, 3, 4, 5}) << false;
        QTest::newRow("empty") << QVariant::fromValue(IntervalVector{}) << false;
        QTest::newRow("list") << QVariant(QVariantList({1, 2, 3, 4})) << false;
        QTest::newRow("number") << QVariant(5) << false;
        QTest::newRow("invalid") << QVariant() << false;
    }
    void intervals_take_four_elements_only()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, stored);
        _ConfigNetModel m(&owner, nullptr);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // Both interval columns receive the same value. A refused value leaves the default {0, 0,
        // 1, 0}.
        for (int c : {12, 13}) {
            QCOMPARE(m.setData(m.index(0, c), value), stored);
            const IntervalVector now = raw(m, c).value<IntervalVector>();
            QCOMPARE(now.size(), size_t(4));
            QCOMPARE(now, stored ? value.value<IntervalVector>() : IntervalVector({0, 0, 1, 0}));
        }
        // Each stored value emits one dataChanged, so the two columns give 2.
        QCOMPARE(changed.size(), stored ? 2 : 0);
        // Not a role that stores.
        QVERIFY(!m.setData(m.index(0, 12), QVariant::fromValue(IntervalVector{1, 1, 1, 1}), raw_value_role));
    }

    void intervals_load_and_save_as_they_stand()
    {
        ConfigNetSection s;
        s.send_interval = {0, 0, 0, 0};
        s.max_send_interval = {23, 59, 59, 99};
        _ConfigNetModel m(&owner, nullptr);
        load_configuration(m, s);
        // Not normalized: the editor keeps them inside its range when it shows them.
        QCOMPARE(raw(m, 12).value<IntervalVector>(), IntervalVector({0, 0, 0, 0}));
        QCOMPARE(raw(m, 13).value<IntervalVector>(), IntervalVector({23, 59, 59, 99}));
        ConfigNetSection out;
        // The field is preset to nines so the check shows that the save overwrote it.
        out.send_interval = {9, 9, 9, 9};
        m.save_to_image(out);
        QCOMPARE(out.send_interval, (std::array<quint8, 4>{0, 0, 0, 0}));
        QCOMPARE(out.max_send_interval, (std::array<quint8, 4>{23, 59, 59, 99}));
    }

    void other_roles_and_columns_give_nothing()
    {
        _ConfigNetModel m(&owner, nullptr);
        // A tooltip, column 14 past the last and column -1 all give invalid data or false.
        QVERIFY(!m.data(m.index(0, 0), Qt::ToolTipRole).isValid());
        QVERIFY(!m.data(m.index(0, 14)).isValid());
        QVERIFY(!m.setData(m.index(0, 0), 5, Qt::ToolTipRole));
        QVERIFY(!m.edited_row()->set_column(14, 5, Qt::EditRole));
        QVERIFY(!m.edited_row()->column_data(-1, Qt::DisplayRole).isValid());
        // validate_value accepts text on list column 3 and refuses the invalid index.
        QVERIFY(m.validate_value(m.index(0, 3), "что угодно", Qt::EditRole));
        QVERIFY(!m.validate_value(QModelIndex(), 1, Qt::EditRole));
        // Column 0 counts as a line-edit column.
        QVERIFY(m.is_line_edit_column(m.index(0, 0)));
    }

    void date_time_and_interval_editor_setups()
    {
        _ConfigNetModel m(&owner, nullptr);
        // Only columns 9 and 11 get the date-time format and the range 01.01.2000 00:00:00 to
        // 31.12.2255 23:59:59. Column 8 leaves the editor's format as it was, and a null editor is
        // ignored.
        for (int c : {9, 11}) {
            QDateTimeEdit edit;
            m.default_row()->setup_date_time_editor(c, &edit);
            QCOMPARE(edit.displayFormat(), QString("dd.MM.yyyy HH:mm:ss"));
            QCOMPARE(edit.minimumDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
            QCOMPARE(edit.maximumDateTime(), QDateTime(QDate(2255, 12, 31), QTime(23, 59, 59)));
        }
        QDateTimeEdit other;
        const QString format = other.displayFormat();
        m.default_row()->setup_date_time_editor(8, &other);
        QCOMPARE(other.displayFormat(), format);
        m.default_row()->setup_date_time_editor(9, nullptr);

        QWidget parent;
        // Only columns 12 and 13 get the interval range 1 to 8639999. Column 11 leaves the minimum
        // at 0, and a null editor is ignored.
        for (int c : {12, 13}) {
            QIntervalTime interval(&parent, parent.font());
            m.default_row()->setup_interval_editor(c, &interval);
            QCOMPARE(interval.minimum(), 1u);
            QCOMPARE(interval.maximum(), 8639999u);
        }
        QIntervalTime untouched(&parent, parent.font());
        m.default_row()->setup_interval_editor(11, &untouched);
        QCOMPARE(untouched.minimum(), 0u);
        m.default_row()->setup_interval_editor(12, nullptr);

        QSpinBox distance;
        m.setup_spin_editor(m.index(0, 7), &distance);
        // The distance spin box steps by 10, matching the rounding that normalize applies.
        QCOMPARE(distance.singleStep(), 10);
    }

    // Row 1 and a null source are ignored without any signal. Row 0 copies every column from the
    // source into the edited record and announces each column as its own one-cell dataChanged.
    void set_row_values_takes_row_zero_and_announces_each_column()
    {
        _ConfigNetModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // The source starts as a copy of the edited record, so only subnet and send_interval
        // differ from it.
        auto source = QSharedPointer<ConfigNetRow>::create(*m.edited_row(), m.default_flags());
        source->subnet = 44;
        source->send_interval = {1, 2, 3, 4};
        m.set_row_values(1, source);
        m.set_row_values(0, QSharedPointer<ConfigNetRow>());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(m.edited_row()->subnet, quint8(12));
        m.set_row_values(0, source);
        QCOMPARE(m.edited_row()->subnet, quint8(44));
        QCOMPARE(m.edited_row()->send_interval, IntervalVector({1, 2, 3, 4}));
        QCOMPARE(changed.size(), 14);
        for (int c = 0; c < 14; ++c) {
            QCOMPARE(changed[c].at(0).value<QModelIndex>(), m.index(0, c));
            QCOMPARE(changed[c].at(1).value<QModelIndex>(), m.index(0, c));
        }
        // The default record keeps the constructor's values.
        QCOMPARE(m.default_row()->subnet, quint8(12));
    }

    // Each block is decoded, loaded, saved and encoded again. The version 1 row must come back
    // byte for byte.
    void block_15_round_trip_through_the_codec_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("expected");
        // version 1: subnet 10, id 0x123456, port 100, wait 25 s, 105 attempts, answer 70 s, trigger 3,
        // distance 550, start 05.03.2024 14:30:00, end 01.06.2025 08:00:15, intervals 0:05:00 and 1 d
        // 2:00:30.
        const QByteArray v1 = QByteArray::fromHex("0100"
                                                  "0a"
                                                  "563412"
                                                  "64"
                                                  "19"
                                                  "6900"
                                                  "4600"
                                                  "03"
                                                  "2602"
                                                  "0e1e00050318"
                                                  "08000f010619"
                                                  "00050000"
                                                  "02001e01");
        QTest::newRow("version 1") << v1 << v1;
        // Damaged: subnet 0, trigger 9, distance 12345, answer 320 s, end before start.
        const QByteArray damaged = QByteArray::fromHex("0100"
                                                       "00"
                                                       "563412"
                                                       "64"
                                                       "19"
                                                       "6900"
                                                       "4001"
                                                       "09"
                                                       "3930"
                                                       "0e1e00050318"
                                                       "0e1e00050317"
                                                       "00050000"
                                                       "02001e01");
        const QByteArray repaired = QByteArray::fromHex("0100"
                                                        "01"
                                                        "563412"
                                                        "64"
                                                        "19"
                                                        "6900"
                                                        "0a00"
                                                        "00"
                                                        "3430"
                                                        "0e1e00050318"
                                                        "000000000000"
                                                        "00050000"
                                                        "02001e01");
        // The expected block is what loading then saving gives for the damaged one. The fields
        // named above come back in range, and the end date-time comes back as zeros because it lay
        // before the start.
        QTest::newRow("damaged") << damaged << repaired;
        // Version 0 carries the first three fields; the rest loads as the block's defaults.
        QTest::newRow("version 0") << QByteArray::fromHex("0000"
                                                          "0c"
                                                          "010000"
                                                          "74")
                                   << QByteArray::fromHex("0100"
                                                          "0c"
                                                          "010000"
                                                          "74"
                                                          "0a"
                                                          "3c00"
                                                          "1e00"
                                                          "00"
                                                          "6400"
                                                          "000000000000"
                                                          "000000000000"
                                                          "00000000"
                                                          "00000000");
    }
    void block_15_round_trip_through_the_codec()
    {
        QFETCH(QByteArray, block);
        QFETCH(QByteArray, expected);
        ConfigImage in;
        QCOMPARE(in.decode_section(15, block), BlockCodecError::Ok);
        _ConfigNetModel m(&owner, nullptr);
        load_configuration(m, in.config_net);
        ConfigImage out;
        m.save_to_image(out.config_net);
        QByteArray bytes;
        // Every row is encoded at version 1, so the version 0 input comes back in the longer
        // layout.
        QCOMPARE(out.encode_section(15, 1, bytes), BlockCodecError::Ok);
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    // Only distance and attempts are edited. Attempts 0 is list position 0, which saves as 5, and
    // every other field must save as loaded.
    void load_edit_save_keeps_what_was_not_edited()
    {
        _ConfigNetModel m(&owner, nullptr);
        load_configuration(m, sample_section());
        QVERIFY(m.setData(m.index(0, 7), 1230));
        QVERIFY(m.setData(m.index(0, 4), 0));
        ConfigNetSection out;
        m.save_to_image(out);
        ConfigNetSection expected = sample_section();
        expected.distance = 1230;
        expected.registration_attempts = 5;
        QCOMPARE(section_differences(out, expected), QString());
    }
};

ZQ_MODEL_TEST_MAIN(ConfigNetModelTest, config_net_battery())
#include "tst_config_net_model.moc"
