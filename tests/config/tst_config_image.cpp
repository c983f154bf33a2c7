/*
 * Checks the default state of a freshly built ConfigImage and the rules of the block version table
 * ListVersionBlocks. The table holds 16 entries plus a spare that receives any out-of-range block
 * number. set_defaults resets the entries from a fixed list of program versions. set_all_writable
 * opens every block and gives band-specific modes to a few of them, and record_device_version
 * stores what a radio reports while capping the version actually used. The version-table tests
 * call set_defaults first, because the later operations are checked against the state it lays
 * down.
 */
#include <QtTest>

#include "config/block_versions.h"
#include "config/config_image.h"

class ConfigImageTest : public QObject {
    Q_OBJECT
private slots:
    void fresh_image_holds_the_defaults_of_every_section();
    void sound_default_enables_entries_1_and_3();
    void version_table_defaults_protect_identity_and_user_power_blocks();
    void version_table_all_writable_follows_the_band_data();
    void version_table_all_writable_follows_the_band();
    void stray_block_numbers_reach_only_the_spare();
    void recorded_version_is_capped_at_the_program_version_data();
    void recorded_version_is_capped_at_the_program_version();
    void band_labels();
};

void ConfigImageTest::fresh_image_holds_the_defaults_of_every_section()
{
    // The image is checked with no reset call, so its constructors alone must set every value
    // below.
    const ConfigImage image;
    const HardwareInfoSection& hw = image.hardware_info;
    QCOMPARE(hw.month, quint8(1));
    // Text fields default to space-filled strings of their full width, 12 and 32 characters, not
    // to empty strings.
    QCOMPARE(hw.serial_number, QString(12, ' '));
    QCOMPARE(hw.model_name, QString(32, ' '));
    // The same coefficients 10, 128, 255 are expected again in client_coefficient_power further
    // down.
    QCOMPARE(hw.power_coefficients, (std::array<quint8, 3>{{10, 128, 255}}));
    QCOMPARE(hw.band, quint8(0));

    const GeneralParametrSection& g = image.general;
    QCOMPARE(g.dmr_id, 1u);
    QCOMPARE(g.long_press_time, quint8(255));
    QCOMPARE(g.mic_gain_1, quint8(20));
    QCOMPARE(g.mic_gain_2, quint8(0));
    QCOMPARE(g.squelch_threshold, quint8(160));
    for (quint16 code : g.button_codes)
        QCOMPARE(code, quint16(0));

    QCOMPARE(image.positions.count, 0);
    // Every digital channel record starts with an empty name, colour code and frequency values of
    // 1, and 255 in receive_group and subscriber.
    for (const DigitalChannelRecord& c : image.digital_channels.records) {
        QVERIFY(c.name.isEmpty());
        QCOMPARE(c.colour_code, quint8(1));
        QCOMPARE(c.rx_frequency, quint16(1));
        QCOMPARE(c.tx_frequency, quint16(1));
        QCOMPARE(c.receive_group, quint8(255));
        QCOMPARE(c.subscriber, quint8(255));
        QCOMPARE(c.send_info, quint8(1));
        QCOMPARE(c.send_info_period, quint8(1));
    }
    for (const AnalogChannelRecord& c : image.analog_channels.records) {
        QCOMPARE(c.rx_frequency, quint16(1));
        QCOMPARE(c.tx_frequency, quint16(1));
        QCOMPARE(c.signal_a, quint8(0));
        QCOMPARE(c.rx_criterion, quint8(0));
    }

    const Tier3Section& t = image.tier3;
    QCOMPARE(t.network_size, quint8(2));
    QCOMPARE(t.network_number, quint16(9));
    QCOMPARE(t.dmrla, quint8(6));
    QCOMPARE(t.incoming_group, quint8(255));
    QCOMPARE(t.timers, (std::array<quint8, 11>{{20, 5, 5, 8, 5, 8, 5, 10, 5, 60, 60}}));
    QCOMPARE(t.emergency_timer, quint16(20));
    QCOMPARE(t.packet_timer, quint8(12));
    QCOMPARE(t.ms_ms_timer, quint16(60));
    QCOMPARE(t.ms_line_timer, quint16(60));
    QCOMPARE(t.denreg_timer, quint16(6));

    // Extended contact addresses default to the text '0', not to an empty string.
    for (const ExtendetContactRecord& c : image.extendet_contacts.records)
        QCOMPARE(c.address, QString("0"));
    for (const FastClickActionRecord& a : image.fast_click_actions.records) {
        QCOMPARE(a.subscriber, quint8(255));
        QCOMPARE(a.message, quint8(255));
    }
    QCOMPARE(image.client_coefficient_power.power_coefficients, (std::array<quint8, 3>{{10, 128, 255}}));

    const ConfigNetSection& n = image.config_net;
    QCOMPARE(n.subnet, quint8(12));
    QCOMPARE(n.id, 1u);
    QCOMPARE(n.gps_port, quint8(116));
    QCOMPARE(n.first_registration_wait, 10u);
    QCOMPARE(n.registration_attempts, 60u);
    QCOMPARE(n.answer_wait, 30u);
    QCOMPARE(n.distance, 100u);
}

void ConfigImageTest::sound_default_enables_entries_1_and_3()
{
    SoundEventSection s;
    // The entries are changed first, so the check proves that assigning a fresh section replaces
    // every entry rather than keeping old values.
    s.entries[5] = {1, 1};
    s.entries[1].value = 1;
    s = SoundEventSection();
    for (int i = 0; i < SoundEventSection::capacity; ++i) {
        QCOMPARE(s.entries[size_t(i)].value, quint8(0));
        QCOMPARE(s.entries[size_t(i)].enabled, quint8(i == 1 || i == 3 ? 1 : 0));
    }
}

void ConfigImageTest::version_table_defaults_protect_identity_and_user_power_blocks()
{
    ListVersionBlocks v;
    // Entries are altered before set_defaults to show that it overwrites present and mode, not
    // just untouched entries.
    v.entries[3].present = 0;
    v.entries[7].mode = BlockMode::Uhf;
    v.set_defaults();
    // Program version of each of the 16 blocks; set_defaults also copies it into the device and
    // used versions.
    const quint16 program[16] = {1, 2, 0, 0, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    for (int n = 0; n < 16; ++n) {
        const BlockVersionEntry& e = v.entries[size_t(n)];
        QCOMPARE(e.program_version, program[n]);
        QCOMPARE(e.device_version, program[n]);
        QCOMPARE(e.used_version, program[n]);
        QCOMPARE(e.mode, BlockMode::Common);
        // Only blocks 0 and 14 stay read-only after defaults.
        QCOMPARE(e.writable, quint8(n == 0 || n == 14 ? 0 : 1));
        QCOMPARE(e.present, quint8(1));
        QCOMPARE(e.present_default, quint8(1));
    }
    // The spare keeps its constructed state.
    QCOMPARE(v.spare.writable, quint8(0));
    QCOMPARE(v.spare.present, quint8(1));
    QCOMPARE(v.spare.program_version, quint16(0));
}

void ConfigImageTest::version_table_all_writable_follows_the_band_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("band_mode");
    QTest::newRow("VHF") << 0 << int(BlockMode::Vhf);
    QTest::newRow("UHF") << 1 << int(BlockMode::Uhf);
}

void ConfigImageTest::version_table_all_writable_follows_the_band()
{
    QFETCH(int, band);
    QFETCH(int, band_mode);
    ListVersionBlocks v;
    v.set_defaults();
    // What a radio may have reported before a file save.
    v.entries[4].device_version = 5;
    v.entries[4].used_version = 1;
    v.entries[6].present = 0;
    // Entry 9 is set to Individual so the check shows that set_all_writable forces it back to
    // Common.
    v.entries[9].mode = BlockMode::Individual;
    // The return value is the mode given to the band blocks: band 0 maps to Vhf and band 1 to Uhf.
    QCOMPARE(int(v.set_all_writable(FrequencyBand(band))), band_mode);
    for (int n = 0; n < 16; ++n) {
        const BlockVersionEntry& e = v.entries[size_t(n)];
        // Device and used versions are realigned to the program version, so the 5 and 1 set on
        // block 4 are discarded.
        QCOMPARE(e.device_version, e.program_version);
        QCOMPARE(e.used_version, e.program_version);
        QCOMPARE(e.writable, quint8(1));
        QCOMPARE(e.present, quint8(1));
        // Only blocks 3, 4, 5 and 8 follow the band; all other blocks become Common.
        const bool band_block = n == 3 || n == 4 || n == 5 || n == 8;
        QCOMPARE(int(e.mode), band_block ? band_mode : int(BlockMode::Common));
    }
}

void ConfigImageTest::stray_block_numbers_reach_only_the_spare()
{
    ListVersionBlocks v;
    v.set_defaults();
    // A copy taken before the stray writes lets the loop prove that no real entry changed.
    const ListVersionBlocks before = v;
    // Numbers 16, 200 and -1 all lie outside 0..15, so entry() hands back the spare and each of
    // these writes lands there.
    v.entry(16).present = 0;
    v.entry(200).device_version = 7;
    v.entry(-1).used_version = 3;
    for (int n = 0; n < 16; ++n) {
        QCOMPARE(v.entries[size_t(n)].present, before.entries[size_t(n)].present);
        QCOMPARE(v.entries[size_t(n)].device_version, before.entries[size_t(n)].device_version);
        QCOMPARE(v.entries[size_t(n)].used_version, before.entries[size_t(n)].used_version);
    }
    QCOMPARE(v.spare.present, quint8(0));
    QCOMPARE(v.spare.device_version, quint16(7));
    // The last valid number must return the real entry, checked by address so it cannot be the
    // spare.
    QCOMPARE(&v.entry(15), &v.entries[15]);
}

void ConfigImageTest::recorded_version_is_capped_at_the_program_version_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("used");
    // Block 4 has program version 2, so a radio reporting 5 is stored as 5 but used as 2.
    QTest::newRow("newer radio") << 4 << 5 << 2;
    // A report of 1, below program version 2, is used as 1.
    QTest::newRow("older radio") << 4 << 1 << 1;
    QTest::newRow("same") << 6 << 1 << 1;
    // Block 12 has program version 0, so any reported version is used as 0.
    QTest::newRow("version 0 block") << 12 << 3 << 0;
}

void ConfigImageTest::recorded_version_is_capped_at_the_program_version()
{
    QFETCH(int, block);
    QFETCH(int, reported);
    QFETCH(int, used);
    ListVersionBlocks v;
    v.set_defaults();
    v.record_device_version(block, quint16(reported));
    // The reported value is stored unchanged, while used_version becomes the smaller of it and the
    // program version.
    QCOMPARE(int(v.entries[size_t(block)].device_version), reported);
    QCOMPARE(int(v.entries[size_t(block)].used_version), used);
}

void ConfigImageTest::band_labels()
{
    // Each band maps to a fixed Cyrillic label.
    QCOMPARE(frequency_band_label(FrequencyBand::VHF), QString("УКВ"));
    QCOMPARE(frequency_band_label(FrequencyBand::UHF), QString("ДМВ"));
}

QTEST_GUILESS_MAIN(ConfigImageTest)
#include "tst_config_image.moc"
