// The two band frequency lists: sizes, texts computed per position, the unknown band, the
// position <-> record rule, and what a channel model makes of a band change.

#include <QtTest>

#include "models/analog_channel_model.h"
#include "models/band_frequencies.h"
#include "models/model_sections.h"
#include "widgets/model_tester.h"

// Checks the per-band lists of channel frequency texts, where each entry is the band's base plus
// its position times 0.0125 MHz. VHF runs from 136.0000 to 174.0000 MHz in 3041 entries, and UHF
// runs from 401.0000 to 486.0000 MHz in 6801 entries. It also covers the 16-bit rule that a stored
// record is its position plus one, and the fallback of unknown band values to VHF. It then checks
// what an analog channel model does with stored values: out-of-range positions clamp to entry 0 on
// load and in normalize_rows, and positions are kept when a load switches band. FrequencyBand is
// registered as a metatype so it can fill QTest data columns, and every test runs with model
// complaints checked in cleanup.
Q_DECLARE_METATYPE(FrequencyBand)

namespace {

// Builds an analog channel section with one record per given stored value, receive and transmit
// both set to it and names numbered from 1, so that row i of a loaded model reflects
// stored_receive[i].
AnalogChannelSection channels_at(const QList<quint16>& stored_receive)
{
    AnalogChannelSection s;
    s.count = stored_receive.size();
    for (int i = 0; i < stored_receive.size(); ++i) {
        s.records[size_t(i)].name = QStringLiteral("К%1").arg(i + 1);
        s.records[size_t(i)].rx_frequency = stored_receive[i];
        s.records[size_t(i)].tx_frequency = stored_receive[i];
    }
    return s;
}

} // namespace

// The owner widget is the parent handed to every model the tests build.
class BandFrequenciesTest : public QObject {
    Q_OBJECT

    QWidget owner;

private slots:
    // The complaint hook is installed once for the whole run; cleanup after each test fails it if
    // any model attached during that test complained.
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    void entries_data()
    {
        QTest::addColumn<FrequencyBand>("band");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        // Texts are the base plus position × 0.0125 MHz: position 3 gives 136 + 0.0375 = 136.0375,
        // position 80 gives exactly 137, and position 3040 gives 136 + 38 = 174, the VHF upper
        // edge.
        QTest::newRow("VHF first") << FrequencyBand::VHF << 0 << "136.0000 МГц";
        QTest::newRow("VHF second") << FrequencyBand::VHF << 1 << "136.0125 МГц";
        QTest::newRow("VHF a half step") << FrequencyBand::VHF << 3 << "136.0375 МГц";
        QTest::newRow("VHF a whole MHz") << FrequencyBand::VHF << 80 << "137.0000 МГц";
        QTest::newRow("VHF last edge") << FrequencyBand::VHF << 3040 << "174.0000 МГц";
        QTest::newRow("UHF first") << FrequencyBand::UHF << 0 << "401.0000 МГц";
        // On UHF the same 3040 steps reach 401 + 38 = 439, and 6800 steps reach 486, the last
        // entry.
        QTest::newRow("UHF 3040") << FrequencyBand::UHF << 3040 << "439.0000 МГц";
        QTest::newRow("UHF before the edge") << FrequencyBand::UHF << 6799 << "485.9875 МГц";
        QTest::newRow("UHF last edge") << FrequencyBand::UHF << 6800 << "486.0000 МГц";
    }
    void entries()
    {
        QFETCH(FrequencyBand, band);
        QFETCH(int, position);
        QFETCH(QString, text);
        const BandFrequencies lists;
        // The stored list and the static per-position function must give the same text for every
        // row.
        QCOMPARE(lists.list(band).at(position), text);
        QCOMPARE(BandFrequencies::frequency_text(band, position), text);
    }

    void lists_hold_both_edges_and_every_step()
    {
        const BandFrequencies lists;
        // Both edges are included: (174 − 136) / 0.0125 = 3040 steps plus one entry, and (486 −
        // 401) / 0.0125 = 6800 steps plus one.
        QCOMPARE(lists.vhf.size(), 3041);
        QCOMPARE(lists.uhf.size(), 6801);
        QCOMPARE(BandFrequencies::vhf_size, 3041);
        QCOMPARE(BandFrequencies::uhf_size, 6801);
        // Each entry printed from its own frequency: no drift from summed steps, no grouping,
        // a full stop as the separator whatever the locale.
        const QLocale before;
        // German writes a decimal comma, so texts that followed the default locale would differ
        // here; QString::number ignores the default locale, which makes it the reference.
        QLocale::setDefault(QLocale(QLocale::German));
        for (const auto& [list, base] : {std::pair{&lists.vhf, 136.0}, std::pair{&lists.uhf, 401.0}})
            for (int k = 0; k < list->size(); ++k)
                QCOMPARE(list->at(k), QString::number(base + k * 0.0125, 'f', 4) + QStringLiteral(" МГц"));
        // The previous default is put back so later tests see the locale they started with.
        QLocale::setDefault(before);
    }

    void texts_are_built_once_and_shared()
    {
        const BandFrequencies a;
        const BandFrequencies b;
        // isSharedWith holds only when both instances point at the same implicitly shared list
        // data, so the texts are not rebuilt per instance.
        QVERIFY(a.uhf.isSharedWith(b.uhf));
        QVERIFY(a.vhf.isSharedWith(b.vhf));
    }

    void an_unknown_band_reads_as_vhf()
    {
        const BandFrequencies lists;
        // Values other than the two named bands, here 7, 255 and 2, all read as VHF, and the list
        // chosen has VHF's size.
        QCOMPARE(BandFrequencies::guarded(FrequencyBand(7)), FrequencyBand::VHF);
        QCOMPARE(lists.list(FrequencyBand(255)).size(), 3041);
        QCOMPARE(lists.list(FrequencyBand::UHF).size(), 6801);
        _AnalogChannelModel model(&owner);
        ModelComplaints::attach(&model);
        // Band 2 loads as VHF, and stored 3042 is position 3041, one past VHF's last entry 3040,
        // so the load clamps it to 0.
        load_configuration(model, channels_at({3042}), FrequencyBand(2));
        QCOMPARE(model.band(), FrequencyBand::VHF);
        QCOMPARE(model.row_at(0)->channel_receiv, quint16(0));
    }

    void record_and_position_data()
    {
        QTest::addColumn<quint16>("stored");
        QTest::addColumn<quint16>("position");
        // A record is its position plus one, so position 0 is stored as 1; at the 16-bit ends
        // stored 0 and position 65535 map to each other.
        QTest::newRow("1 is the first entry") << quint16(1) << quint16(0);
        QTest::newRow("3041 is VHF's last") << quint16(3041) << quint16(3040);
        QTest::newRow("0 wraps") << quint16(0) << quint16(65535);
        QTest::newRow("65535") << quint16(65535) << quint16(65534);
    }
    void record_and_position()
    {
        QFETCH(quint16, stored);
        QFETCH(quint16, position);
        // Each row checks both directions, so the two conversions are inverses on these values.
        QCOMPARE(BandFrequencies::position_from_record(stored), position);
        QCOMPARE(BandFrequencies::record_from_position(position), stored);
    }

    // Stored value, band, the position after the load's clamping, its text, and what a save writes.
    void a_load_clamps_positions_to_its_band_data()
    {
        QTest::addColumn<quint16>("stored");
        QTest::addColumn<FrequencyBand>("band");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("saved");
        QTest::newRow("1 on VHF") << quint16(1) << FrequencyBand::VHF << 0 << "136.0000 МГц" << 1;
        // Stored 3041 fits either band: position 3040 is VHF's upper edge but only a middle entry
        // on UHF, 401 + 38 = 439 MHz.
        QTest::newRow("3041 on VHF") << quint16(3041) << FrequencyBand::VHF << 3040 << "174.0000 МГц" << 3041;
        QTest::newRow("3041 on UHF") << quint16(3041) << FrequencyBand::UHF << 3040 << "439.0000 МГц" << 3041;
        // Stored 3042 is position 3041, past VHF's last entry, so it clamps to entry 0 and a save
        // writes record 1; stored 0 (position 65535) and UHF's 5001 read as VHF (position 5000)
        // end the same way.
        QTest::newRow("3042 beyond VHF") << quint16(3042) << FrequencyBand::VHF << 0 << "136.0000 МГц" << 1;
        QTest::newRow("6801 on UHF") << quint16(6801) << FrequencyBand::UHF << 6800 << "486.0000 МГц" << 6801;
        QTest::newRow("6802 beyond UHF") << quint16(6802) << FrequencyBand::UHF << 0 << "401.0000 МГц" << 1;
        QTest::newRow("a stored 0") << quint16(0) << FrequencyBand::UHF << 0 << "401.0000 МГц" << 1;
        QTest::newRow("UHF 5000 read as VHF") << quint16(5001) << FrequencyBand::VHF << 0 << "136.0000 МГц" << 1;
    }
    void a_load_clamps_positions_to_its_band()
    {
        QFETCH(quint16, stored);
        QFETCH(FrequencyBand, band);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(int, saved);
        _AnalogChannelModel model(&owner);
        ModelComplaints::attach(&model);
        load_configuration(model, channels_at({stored}), band);
        // Columns 1 and 2 both receive the stored value from channels_at, so both must clamp the
        // same way.
        for (const int column : {1, 2}) {
            QCOMPARE(model.data(model.index(0, column), raw_value_role), QVariant(position));
            QCOMPARE(model.data(model.index(0, column)).toString(), text);
        }
        AnalogChannelSection out;
        // The save turns positions back into records, so a clamped position 0 is written as 1, not
        // as the value that was loaded.
        model.save_to_image(out);
        QCOMPARE(int(out.records[0].rx_frequency), saved);
        QCOMPARE(int(out.records[0].tx_frequency), saved);
    }

    // A new band only selects the other list: rows keep their positions where the list has them.
    void a_band_change_keeps_positions()
    {
        _AnalogChannelModel model(&owner);
        ModelComplaints::attach(&model);
        // A fresh model starts on VHF.
        QCOMPARE(model.band(), FrequencyBand::VHF);
        const AnalogChannelSection section = channels_at({1, 2001, 3041, 5001});
        // On UHF stored 2001 is position 2000, 401 + 25 = 426 MHz, and 5001 is position 5000, 401
        // + 62.5 = 463.5 MHz.
        load_configuration(model, section, FrequencyBand::UHF);
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString("426.0000 МГц"));
        QCOMPARE(model.data(model.index(3, 1)).toString(), QString("463.5000 МГц"));
        // Reloaded as VHF, position 2000 reads 136 + 25 = 161 MHz, while 5000 lies beyond the 3041
        // entries and clamps to 0.
        load_configuration(model, section, FrequencyBand::VHF);
        QCOMPARE(model.band(), FrequencyBand::VHF);
        QCOMPARE(model.frequency_list().size(), 3041);
        const QList<int> positions = {0, 2000, 3040, 0};
        const QStringList texts = {"136.0000 МГц", "161.0000 МГц", "174.0000 МГц", "136.0000 МГц"};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(model.data(model.index(r, 1), raw_value_role), QVariant(positions[r]));
            QCOMPARE(model.data(model.index(r, 2)).toString(), texts[r]);
        }
        QComboBox combo;
        // The combo editor is filled from the current band's list, so after the reload it holds
        // the 3041 VHF entries.
        model.setup_combo_editor(model.index(0, 1), &combo);
        QCOMPARE(combo.count(), 3041);
        QCOMPARE(combo.itemText(2000), QString("161.0000 МГц"));
    }

    // Before the clamping (a value set through setData): entry 0 shown, raw 0, the value kept.
    void a_position_beyond_the_list_shows_entry_zero()
    {
        _AnalogChannelModel model(&owner);
        ModelComplaints::attach(&model);
        load_configuration(model, channels_at({11}), FrequencyBand::VHF);
        // setData accepts 3041 without clamping; display and the raw role then fall back to entry
        // 0 while the row itself keeps 3041.
        QVERIFY(model.setData(model.index(0, 1), 3041));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("136.0000 МГц"));
        QCOMPARE(model.data(model.index(0, 1), raw_value_role), QVariant(0));
        QCOMPARE(model.row_at(0)->channel_receiv, quint16(3041));
        // normalize_rows does the clamping a load would do; column 2 was never set, so the
        // transmit position from stored 11 stays 10.
        model.normalize_rows();
        QCOMPARE(model.row_at(0)->channel_receiv, quint16(0));
        QCOMPARE(model.row_at(0)->channel_transmit, quint16(10));
    }
};

QTEST_MAIN(BandFrequenciesTest)
#include "tst_band_frequencies.moc"
