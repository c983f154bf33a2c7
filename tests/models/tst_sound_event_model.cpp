// The sound event model: the two settings of entries 1 and 3, their names, normalize, and a save
// that writes those two entries and the block's defaults, nothing else.

#include <QSignalSpy>
#include <QtTest>

#include "config/config_image.h"
#include "models/model_sections.h"
#include "models/sound_event_model.h"
#include "widgets/model_battery.h"

namespace {

// Checks the sound event model, which shows two settings as one row of two columns. Those settings
// come from entries 1 and 3 of a SoundEventSection, normalize_rows resets values that are out of
// range, and save_to_image writes back only those two entries. section_with builds a section whose
// entries 1 and 3 hold the given values with enabled set to 1, and most cases load that form. Each
// model gets ModelComplaints attached, and cleanup verifies that none were raised. sound_battery
// builds the BatteryFixture handed to ZQ_MODEL_TEST_MAIN.
SoundEventSection section_with(quint8 push_to_talk, quint8 gps_sync)
{
    SoundEventSection s;
    s.entries[1] = {push_to_talk, 1};
    s.entries[3] = {gps_sync, 1};
    return s;
}

// "index:value" of every enabled entry.
QStringList enabled_entries(const SoundEventSection& s)
{
    // Entries whose enabled flag is zero are left out. For a save of section_with(1, 0) the list
    // is "1:1", "3:0", and any extra enabled entry makes the comparison fail.
    QStringList out;
    for (int i = 0; i < SoundEventSection::capacity; ++i)
        if (s.entries[size_t(i)].enabled)
            out << QString("%1:%2").arg(i).arg(s.entries[size_t(i)].value);
    return out;
}

BatteryFixture sound_battery()
{
    // The sample load is section_with(1, 0). save_differences expects exactly those two entries
    // back, enabled, and returns an empty string on a match or the space-joined list of enabled
    // entries otherwise. The hostile load puts 7 and 255 into the two settings.
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return new _SoundEventModel(owner, nullptr); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*static_cast<_SoundEventModel*>(m), section_with(1, 0));
    };
    f.load_hostile = [](MyBaseAbstractModel* m) {
        load_configuration(*static_cast<_SoundEventModel*>(m), section_with(7, 255));
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        SoundEventSection saved;
        static_cast<_SoundEventModel*>(m)->save_to_image(saved);
        return enabled_entries(saved) == QStringList({"1:1", "3:0"}) ? QString()
                                                                     : enabled_entries(saved).join(' ');
    };
    f.columns = {expect_combo(0, 2), expect_combo(1, 2)};
    return f;
}

} // namespace

class SoundEventModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

    // Reads the stored number behind a cell through raw_value_role, while shown reads the display
    // text. Both helpers use row 0, the only row of this one_record model.
    static QVariant raw(_SoundEventModel& m, int column)
    {
        return m.data(m.index(0, column), raw_value_role);
    }
    static QString shown(_SoundEventModel& m, int column) { return m.data(m.index(0, column)).toString(); }

private slots:
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    // A push_to_talk of -1 means nothing is loaded, so the fresh model's defaults are checked. In
    // "7 before normalize", the out-of-range 7 already reads as raw 0 with the first name before
    // normalize_rows runs. In "7 after normalize", both 7 and 2 end as 0.
    void loaded_values_show_as_names_data()
    {
        QTest::addColumn<int>("push_to_talk");
        QTest::addColumn<int>("gps_sync");
        QTest::addColumn<bool>("normalized");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVariantList>("raws");
        QTest::newRow("fresh") << -1 << -1 << false << QStringList({"Тихий режим", "Тихий режим"})
                               << QVariantList({0, 0});
        QTest::newRow("on, silent") << 1 << 0 << false << QStringList({"Вкл.", "Тихий режим"})
                                    << QVariantList({1, 0});
        QTest::newRow("silent, on") << 0 << 1 << false << QStringList({"Тихий режим", "Вкл."})
                                    << QVariantList({0, 1});
        QTest::newRow("7 before normalize")
            << 7 << 1 << false << QStringList({"Тихий режим", "Вкл."}) << QVariantList({0, 1});
        QTest::newRow("7 after normalize")
            << 7 << 2 << true << QStringList({"Тихий режим", "Тихий режим"}) << QVariantList({0, 0});
    }
    void loaded_values_show_as_names()
    {
        QFETCH(int, push_to_talk);
        QFETCH(int, gps_sync);
        QFETCH(bool, normalized);
        QFETCH(QStringList, texts);
        QFETCH(QVariantList, raws);
        _SoundEventModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        if (push_to_talk >= 0)
            m.load_from_image(section_with(quint8(push_to_talk), quint8(gps_sync)));
        if (normalized)
            m.normalize_rows();
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(QStringList({shown(m, 0), shown(m, 1)}), texts);
        QCOMPARE(QVariantList({raw(m, 0), raw(m, 1)}), raws);
        // Both columns must report the same flag value, 163, whatever was loaded or normalized.
        for (int c = 0; c < 2; ++c)
            QCOMPARE(int(m.flags(m.index(0, c))), 163);
        // After normalize_rows, the row's stored values must themselves be 0, not only what data()
        // reports.
        if (normalized) {
            QCOMPARE(int(m.edited_row()->values[0]), 0);
            QCOMPARE(int(m.edited_row()->values[1]), 0);
        }
    }

    // Entries 0 and 2 hold 1 and entry 1 is marked disabled. Even so, column 0 reads entry 1's
    // value of 1 and column 1 reads entry 3's 0, so neighbouring entries and the enabled flag play
    // no part in the load.
    void only_entries_1_and_3_are_read()
    {
        SoundEventSection s;
        s.entries[0] = {1, 1};
        s.entries[1] = {1, 0}; // the enabled flag is not looked at
        s.entries[2] = {1, 1};
        s.entries[3] = {0, 1};
        _SoundEventModel m(&owner, nullptr);
        m.load_from_image(s);
        QCOMPARE(raw(m, 0).toInt(), 1);
        QCOMPARE(raw(m, 1).toInt(), 0);
    }

    // Each row is decoded as section 2, optionally edited through setData on columns 0 and 1,
    // saved and encoded again. The expected bytes are the whole re-encoded block.
    void a_save_writes_the_two_settings_and_the_defaults_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QVariantList>("edits"); // setData of columns 0 and 1, or none
        QTest::addColumn<QByteArray>("expected");
        // Entries 5 and 9 of the radio are not written back.
        QTest::newRow("other entries dropped") << QByteArray::fromHex("0000"
                                                                      "04"
                                                                      "0101"
                                                                      "0300"
                                                                      "0501"
                                                                      "0901")
                                               << QVariantList()
                                               << QByteArray::fromHex("0000"
                                                                      "02"
                                                                      "0101"
                                                                      "0300");
        QTest::newRow("edited") << QByteArray::fromHex("0000"
                                                       "02"
                                                       "0100"
                                                       "0301")
                                << QVariantList({1, 0})
                                << QByteArray::fromHex("0000"
                                                       "02"
                                                       "0101"
                                                       "0300");
        // A block without entries 1 and 3 still saves both.
        QTest::newRow("empty block") << QByteArray::fromHex("0000"
                                                            "00")
                                     << QVariantList()
                                     << QByteArray::fromHex("0000"
                                                            "02"
                                                            "0100"
                                                            "0300");
        QTest::newRow("damaged value") << QByteArray::fromHex("0000"
                                                              "02"
                                                              "0107"
                                                              "0301")
                                       << QVariantList()
                                       << QByteArray::fromHex("0000"
                                                              "02"
                                                              "0100"
                                                              "0301");
    }
    void a_save_writes_the_two_settings_and_the_defaults()
    {
        QFETCH(QByteArray, block);
        QFETCH(QVariantList, edits);
        QFETCH(QByteArray, expected);
        ConfigImage in;
        // The decode must succeed first; otherwise the model would load a section that was never
        // filled from the block.
        QCOMPARE(in.decode_section(2, block), BlockCodecError::Ok);
        _SoundEventModel m(&owner, nullptr);
        load_configuration(m, in.sound_events);
        for (int c = 0; c < edits.size(); ++c)
            QVERIFY(m.setData(m.index(0, c), edits[c]));
        // The section the model saves into may hold anything.
        ConfigImage out = in;
        // Entry 20 is enabled before the save, and the expected bytes hold only entries 1 and 3.
        // This proves save_to_image clears entries it does not own instead of keeping them.
        out.sound_events.entries[20] = {1, 1};
        m.save_to_image(out.sound_events);
        QByteArray bytes;
        QCOMPARE(out.encode_section(2, 0, bytes), BlockCodecError::Ok);
        // Comparing hex strings makes a failure print readable bytes.
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    // Row 1 does not exist in this one-row model, so that call emits nothing. The call on row 0
    // emits one dataChanged per column, column 0 first.
    void set_row_values_copies_both_columns()
    {
        _SoundEventModel m(&owner, nullptr);
        ModelComplaints::attach(&m);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        // The source row starts as a copy of the edited row; its first three values are then set
        // to 1, 1 and 9.
        auto source = QSharedPointer<SoundEventRow>::create(*m.edited_row(), m.default_flags());
        source->values = {{1, 1, 9}};
        m.set_row_values(1, source);
        QCOMPARE(changed.size(), 0);
        m.set_row_values(0, source);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0].at(0).value<QModelIndex>(), m.index(0, 0));
        QCOMPARE(changed[1].at(0).value<QModelIndex>(), m.index(0, 1));
        QCOMPARE(raw(m, 0).toInt(), 1);
        QCOMPARE(raw(m, 1).toInt(), 1);
        // Elements of no column are not copied by the commit.
        QCOMPARE(int(m.edited_row()->values[2]), 0);
        // The row copy keeps all 32.
        const SoundEventRow copy(*source, m.default_flags());
        QCOMPARE(int(copy.values[2]), 9);
    }

    // Only columns 0 and 1 in the display and edit roles are served. A tooltip, column 2, setData
    // with raw_value_role and set_column on column 2 are all refused. setup_combo_editor leaves
    // the combo empty for column 2, and with a null editor the call must simply return.
    void other_roles_and_columns_give_nothing()
    {
        _SoundEventModel m(&owner, nullptr);
        QVERIFY(!m.data(m.index(0, 0), Qt::ToolTipRole).isValid());
        QVERIFY(!m.data(m.index(0, 2)).isValid());
        QVERIFY(!m.setData(m.index(0, 0), 1, raw_value_role));
        QVERIFY(!m.edited_row()->set_column(2, 1, Qt::EditRole));
        QComboBox combo;
        m.edited_row()->setup_combo_editor(2, &combo);
        m.edited_row()->setup_combo_editor(0, nullptr);
        QCOMPARE(combo.count(), 0);
    }
};

ZQ_MODEL_TEST_MAIN(SoundEventModelTest, sound_battery())
#include "tst_sound_event_model.moc"
