// The user power coefficients: read-only, loaded from block 14 (both versions), never stored.

#include <QSignalSpy>
#include <QtTest>

#include "config/config_image.h"
#include "models/client_coefficient_power_model.h"
#include "models/model_sections.h"
#include "widgets/model_battery.h"

namespace {

// The three coefficients differ from the defaults 10, 128 and 255, so a load of them can be seen.
ClientCoefficientPowerSection sample_section()
{
    ClientCoefficientPowerSection s;
    s.reserved = 0;
    s.power_coefficients = {{12, 130, 250}};
    return s;
}

// Reads row 0 column by column in the given role and joins the texts with spaces.
QString values(QAbstractItemModel* m, int role)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->data(m->index(0, c), role).toString();
    return out.join(' ');
}

BatteryFixture coefficient_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return new _ClientCoefficientPowerModel(owner, nullptr); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*static_cast<_ClientCoefficientPowerModel*>(m), sample_section());
    };
    // No save: what a save would give is what the model holds.
    f.save_differences = [](MyBaseAbstractModel* m) {
        // The save check matches only when the model still holds the sample. Any other contents
        // are returned as the difference.
        const QString held = values(m, raw_value_role);
        return held == "12 130 250" ? QString() : held;
    };
    // Each of the three columns is a spin box from 0 to 255.
    f.columns = {expect_spin(0, 0, 255), expect_spin(1, 0, 255), expect_spin(2, 0, 255)};
    return f;
}

} // namespace

class ClientCoefficientPowerModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

private slots:
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    // Qt runs cleanup after every test function, so complaints are checked for each test on its
    // own.
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    void fresh_model_gives_the_default_coefficients()
    {
        _ClientCoefficientPowerModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QCOMPARE(m.columnCount(), 3);
        // Display, edit and raw roles all give the same numbers, with no unit or list lookup.
        for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), raw_value_role})
            QCOMPARE(values(&m, role), QString("10 128 255"));
        // No tooltip is given.
        QVERIFY(!m.data(m.index(0, 0), Qt::ToolTipRole).isValid());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(int(m.flags(m.index(0, c))), 163);
    }

    void nothing_is_stored()
    {
        _ClientCoefficientPowerModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // setData refuses both roles on every column, and no dataChanged is sent.
        for (int c = 0; c < 3; ++c)
            for (int role : {int(Qt::DisplayRole), int(Qt::EditRole)})
                QVERIFY(!m.setData(m.index(0, c), 1, role));
        QCOMPARE(changed.size(), 0);
        // normalize leaves the defaults in place.
        m.normalize_rows();
        QCOMPARE(values(&m, raw_value_role), QString("10 128 255"));
    }

    void loads_block_14_of_either_version_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("expected");
        // The byte before the coefficients is not read.
        QTest::newRow("version 0") << QByteArray::fromHex("0000"
                                                          "ff"
                                                          "0c82fa")
                                   << "12 130 250";
        // Version 1 carries two; the third is the identity block's (default 255 here).
        QTest::newRow("version 1") << QByteArray::fromHex("0100"
                                                          "ff"
                                                          "0c82")
                                   << "12 130 255";
    }
    void loads_block_14_of_either_version()
    {
        QFETCH(QByteArray, block);
        QFETCH(QString, expected);
        ConfigImage in;
        // The block is first decoded into the image. The model then reads only the image's
        // client_coefficient_power field.
        QCOMPARE(in.decode_section(14, block), BlockCodecError::Ok);
        _ClientCoefficientPowerModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        m.load_from_image(in.client_coefficient_power);
        // A load emits no dataChanged.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(values(&m, Qt::DisplayRole), expected);
        // The default record stays at 10 after the load; only the held values change.
        QCOMPARE(int(m.default_row()->power_coefficients[0]), 10);
    }
};

ZQ_MODEL_TEST_MAIN(ClientCoefficientPowerModelTest, coefficient_battery())
#include "tst_client_coefficient_power_model.moc"
