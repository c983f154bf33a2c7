// The identity model: the month as a list position, the year and text rules, the read-only
// columns, and the record carried unchanged from block 0 to the next encoding.

#include <QSignalSpy>
#include <QtTest>

#include "config/config_image.h"
#include "models/hardware_info_model.h"
#include "models/model_sections.h"
#include "widgets/model_battery.h"

namespace {

HardwareInfoSection sample_section()
{
    // Every field is given a non-default value, so any field that is dropped on load or save shows
    // up in section_differences.
    HardwareInfoSection s;
    s.device_code = 0x1234;
    s.month = 3;
    s.year = 21;
    s.serial_number = QStringLiteral("SN0123456789");
    // The name is padded to 32, the longest name the model keeps, as normalize shows.
    s.model_name = QStringLiteral("ZQ374").leftJustified(32, ' ');
    s.power_coefficients = {{11, 22, 33}};
    s.spare = 0x5A;
    s.band = 1;
    return s;
}

QString section_differences(const HardwareInfoSection& a, const HardwareInfoSection& b)
{
    QStringList out;
    // Only the names of fields that differ are collected; an empty result means the two sections
    // are equal.
    const auto check = [&out](const char* name, bool same) {
        if (!same)
            out << QString::fromLatin1(name);
    };
    check("device_code", a.device_code == b.device_code);
    check("month", a.month == b.month);
    check("year", a.year == b.year);
    check("serial_number", a.serial_number == b.serial_number);
    check("model_name", a.model_name == b.model_name);
    check("power_coefficients", a.power_coefficients == b.power_coefficients);
    check("spare", a.spare == b.spare);
    check("band", a.band == b.band);
    return out.join(", ");
}

BatteryFixture hardware_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return new _HardwareInfoModel(owner, nullptr); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*static_cast<_HardwareInfoModel*>(m), sample_section());
    };
    // The month, the year byte and both texts are all out of range, so the battery sees what the
    // model does with them on load.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        HardwareInfoSection s;
        s.month = 200;
        s.year = 255;
        s.serial_number = QString(40, 'S');
        s.model_name = QString(80, 'M');
        load_configuration(*static_cast<_HardwareInfoModel*>(m), s);
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        HardwareInfoSection saved;
        static_cast<_HardwareInfoModel*>(m)->save_to_image(saved);
        return section_differences(saved, sample_section());
    };
    // These column expectations match the rules tested below: a twelve-entry month list, years
    // 2000 to 2099, a serial of up to 12 characters and a name of up to 32.
    f.columns = {expect_combo(1, 12), expect_spin(2, 2000, 2099), expect_line(3, 12), expect_line(4, 32)};
    return f;
}

// Block 0, version 1, as the radio sends it: UHF (0xDD), coefficients 11 22 33, spare 0x5A.
QByteArray identity_block(const QByteArray& date_digits)
{
    QByteArray b = QByteArray::fromHex("01003412");
    // The date goes in as two-digit month then two-digit year, so "0321" is month 3 of year 21,
    // the same as sample_section.
    b += date_digits;
    b += "SN0123456789";
    b += QByteArray("ZQ374").leftJustified(32, ' ');
    b += QByteArray::fromHex("0b16215add");
    return b;
}

} // namespace

class HardwareInfoModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

    static QVariant raw(_HardwareInfoModel& m, int column)
    {
        // Row 0 is the only row of the one-record model.
        return m.data(m.index(0, column), raw_value_role);
    }
    static QString shown(_HardwareInfoModel& m, int column) { return m.data(m.index(0, column)).toString(); }

private slots:
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    void fresh_model_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<int>("flags");
        // A fresh model shows January for month 0 and year 2000. Its coefficients start at 10, 128
        // and 255 rather than at zero.
        QTest::newRow("device code") << 0 << "0" << QVariant(0) << 163;
        QTest::newRow("month") << 1 << "Январь" << QVariant(0) << 129;
        QTest::newRow("year") << 2 << "2000" << QVariant(2000u) << 129;
        QTest::newRow("serial") << 3 << QString(12, ' ') << QVariant(QString(12, ' ')) << 161;
        QTest::newRow("model name") << 4 << QString(32, ' ') << QVariant(QString(32, ' ')) << 161;
        QTest::newRow("coefficient 1") << 5 << "10" << QVariant(10) << 163;
        QTest::newRow("coefficient 2") << 6 << "128" << QVariant(128) << 163;
        QTest::newRow("coefficient 3") << 7 << "255" << QVariant(255) << 163;
        QTest::newRow("spare") << 8 << "0" << QVariant(0) << 163;
        QTest::newRow("band") << 9 << "0" << QVariant(0) << 163;
    }
    void fresh_model()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QVariant, raw);
        QFETCH(int, flags);
        _HardwareInfoModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QCOMPARE(m.columnCount(), 10);
        QCOMPARE(shown(m, column), text);
        QCOMPARE(this->raw(m, column), raw);
        QCOMPARE(int(m.flags(m.index(0, column))), flags);
    }

    void month_is_a_list_position_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raw");
        // The stored month is one more than the list position: value 4 becomes month 5, which is
        // May, and raw gives back position 4.
        QTest::newRow("4 is May") << QVariant(4) << 5 << "Май" << 4;
        QTest::newRow("0 is January") << QVariant(0) << 1 << "Январь" << 0;
        QTest::newRow("11 is December") << QVariant(11) << 12 << "Декабрь" << 11;
        // A non-numeric value and position 12 both end up showing January with raw 0. Position 12
        // stores month 13, which is outside the list.
        QTest::newRow("no number") << QVariant("май") << 1 << "Январь" << 0;
        QTest::newRow("outside the list") << QVariant(12) << 13 << "Январь" << 0;
    }
    void month_is_a_list_position()
    {
        QFETCH(QVariant, value);
        QFETCH(int, month);
        QFETCH(QString, text);
        QFETCH(int, raw);
        _HardwareInfoModel m(&owner, nullptr);
        // Month 7 is set first so that a value that falls back to January is seen replacing it,
        // not left over from the default.
        QVERIFY(m.setData(m.index(0, 1), 7)); // something else first
        QVERIFY(m.setData(m.index(0, 1), value));
        QCOMPARE(int(m.edited_row()->month), month);
        QCOMPARE(shown(m, 1), text);
        QCOMPARE(this->raw(m, 1).toInt(), raw);
    }

    void normalize_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year_byte");
        QTest::addColumn<int>("serial_length");
        QTest::addColumn<int>("name_length");
        QTest::addColumn<int>("month_after");
        QTest::addColumn<int>("year_after");
        QTest::addColumn<int>("year_saved");
        // On load, month 0 or 13 becomes 1, and a year byte of 100 or more is held at 2099 and
        // saved as 99. Texts are cut to 12 and 32 characters, and shorter ones are not padded.
        QTest::newRow("as loaded") << 3 << 24 << 12 << 32 << 3 << 2024 << 24;
        QTest::newRow("month 13") << 13 << 24 << 12 << 32 << 1 << 2024 << 24;
        QTest::newRow("month 0") << 0 << 24 << 12 << 32 << 1 << 2024 << 24;
        QTest::newRow("year 99") << 12 << 99 << 12 << 32 << 12 << 2099 << 99;
        QTest::newRow("year 100") << 12 << 100 << 12 << 32 << 12 << 2099 << 99;
        QTest::newRow("year 150") << 12 << 150 << 12 << 32 << 12 << 2099 << 99;
        QTest::newRow("long texts") << 1 << 0 << 14 << 40 << 1 << 2000 << 0;
        QTest::newRow("short texts stay short") << 1 << 0 << 3 << 5 << 1 << 2000 << 0;
    }
    void normalize()
    {
        QFETCH(int, month);
        QFETCH(int, year_byte);
        QFETCH(int, serial_length);
        QFETCH(int, name_length);
        QFETCH(int, month_after);
        QFETCH(int, year_after);
        QFETCH(int, year_saved);
        HardwareInfoSection s;
        s.month = quint8(month);
        s.year = quint8(year_byte);
        s.serial_number = QString(serial_length, '7');
        s.model_name = QString(name_length, QChar(0x0416)); // Ж
        _HardwareInfoModel m(&owner, nullptr);
        load_configuration(m, s);
        QCOMPARE(int(m.edited_row()->month), month_after);
        QCOMPARE(raw(m, 2).toInt(), year_after);
        QCOMPARE(raw(m, 3).toString(), QString(qMin(serial_length, 12), '7'));
        QCOMPARE(raw(m, 4).toString(), QString(qMin(name_length, 32), QChar(0x0416)));
        HardwareInfoSection out;
        m.save_to_image(out);
        // The saved year is two digits: 2024 saves as 24.
        QCOMPARE(int(out.year), year_saved);
    }

    void a_year_outside_two_digits_is_held_on_save_data()
    {
        QTest::addColumn<quint32>("year");
        QTest::addColumn<int>("saved");
        // Saving clamps the full year into 2000 to 2099 before it keeps two digits, so 2300 gives
        // 99 and 1990 gives 0.
        QTest::newRow("2150") << 2150u << 99;
        QTest::newRow("2300") << 2300u << 99; // would wrap to 44 in one byte
        QTest::newRow("1990") << 1990u << 0;
        QTest::newRow("2042") << 2042u << 42;
    }
    void a_year_outside_two_digits_is_held_on_save()
    {
        QFETCH(quint32, year);
        QFETCH(int, saved);
        _HardwareInfoModel m(&owner, nullptr);
        QVERIFY(m.setData(m.index(0, 2), year));
        HardwareInfoSection out;
        m.save_to_image(out); // no normalize in between
        QCOMPARE(int(out.year), saved);
    }

    void the_identity_record_is_carried_to_the_next_encoding_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("as sent") << identity_block("0321") << identity_block("0321");
        // A month the identity model cannot hold is brought back into the year.
        QTest::newRow("month 13") << identity_block("1321") << identity_block("0121");
        // A month of 00 is brought back to 01 just as month 13 is.
        QTest::newRow("month 00") << identity_block("0021") << identity_block("0121");
    }
    void the_identity_record_is_carried_to_the_next_encoding()
    {
        QFETCH(QByteArray, block);
        QFETCH(QByteArray, expected);
        ConfigImage in;
        // The block is decoded as section 0 and encoded again below with version 1, so the bytes
        // can be compared whole.
        QCOMPARE(in.decode_section(0, block), BlockCodecError::Ok);
        _HardwareInfoModel m(&owner, nullptr);
        load_configuration(m, in.hardware_info);
        // The band is read from the block's last byte and must survive into the model.
        QCOMPARE(int(m.edited_row()->band), 1);
        ConfigImage out;
        m.save_to_image(out.hardware_info);
        QByteArray bytes;
        QCOMPARE(out.encode_section(0, 1, bytes), BlockCodecError::Ok);
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    void set_row_values_copies_every_column()
    {
        _HardwareInfoModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        load_configuration(m, sample_section());
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // The source is a copy of the default row, so applying it resets every field. The save is
        // then compared against a default-constructed section.
        auto source = QSharedPointer<HardwareInfoRow>::create(*m.default_row(), m.default_flags());
        m.set_row_values(0, source);
        // One dataChanged per column: 10 for the 10 columns.
        QCOMPARE(changed.size(), 10);
        HardwareInfoSection out;
        m.save_to_image(out);
        QCOMPARE(section_differences(out, HardwareInfoSection()), QString());
        // Row 1 does not exist and the source is null, so neither call changes anything and the
        // count stays 10.
        m.set_row_values(1, source);
        m.set_row_values(0, nullptr);
        QCOMPARE(changed.size(), 10);
    }

    void other_roles_give_nothing()
    {
        _HardwareInfoModel m(&owner, nullptr);
        // Roles other than display, edit and raw value give nothing, and neither does column 10,
        // past the last column.
        QVERIFY(!m.data(m.index(0, 1), Qt::ToolTipRole).isValid());
        QVERIFY(!m.setData(m.index(0, 3), "X", Qt::ToolTipRole));
        QVERIFY(!m.data(m.index(0, 10)).isValid());
        QCOMPARE(int(m.flags(m.index(0, 10))), 163);
        // Set-ups of columns that have none change nothing.
        QSpinBox spin;
        m.setup_spin_editor(m.index(0, 5), &spin);
        // 99 is QSpinBox's own default maximum, so column 5 got no spin set-up.
        QCOMPARE(spin.maximum(), 99);
        QComboBox combo;
        m.setup_combo_editor(m.index(0, 2), &combo);
        QCOMPARE(combo.count(), 0);
    }
};

ZQ_MODEL_TEST_MAIN(HardwareInfoModelTest, hardware_battery())
#include "tst_hardware_info_model.moc"
