/*
 * Checks the block codec of ConfigImage section by section: fresh images against their exact
 * default bytes, hand-made golden blocks in both directions, input the decoder or encoder must
 * normalise, damaged blocks that must be refused without touching the image, counts past capacity,
 * round trips of the full image at every version, and a seeded fuzz run. The data-driven slots
 * build their rows from the helpers in sample_image.h, whose setup functions build the expected
 * image. Bytes are compared through toHex(' ') so a failure shows the differing bytes. Images are
 * compared with first_differing_section, which covers all sections, so a decode must leave the
 * sections outside its block equal to those of the expected image.
 */
#include <QtTest>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "image_compare.h"
#include "sample_image.h"

#include <functional>
#include <random>

using ImageSetup = std::function<void(ConfigImage&)>;
// Registers the setup function type with the meta-type system, which QTest::addColumn and QFETCH
// need for a column of that type.
Q_DECLARE_METATYPE(ImageSetup)

namespace {

// Returns only the bytes; the status that encode_section returns is not passed on, so the fuzz
// test calls encode_section itself where the status matters.
QByteArray encoded(const ConfigImage& im, int block, quint16 version)
{
    QByteArray out;
    im.encode_section(block, version, out);
    return out;
}

} // namespace

class BlockFormatsTest : public QObject {
    Q_OBJECT
private slots:
    void fresh_sections_encode_at_their_program_version_data();
    void fresh_sections_encode_at_their_program_version();
    void golden_blocks_both_ways_data();
    void golden_blocks_both_ways();
    void decoding_normalises_data();
    void decoding_normalises();
    void encoding_normalises_data();
    void encoding_normalises();
    void identity_date_digits_keep_the_serial_in_place_data();
    void identity_date_digits_keep_the_serial_in_place();
    void damaged_blocks_are_refused_unchanged_data();
    void damaged_blocks_are_refused_unchanged();
    void encoders_never_pass_the_capacity();
    void full_image_round_trips_at_every_version_data();
    void full_image_round_trips_at_every_version();
    void random_and_mutated_blocks_never_break_a_decoder();
};

// Each row is the whole block a default-constructed ConfigImage must encode to at the block's
// program version, so a change to any default or to any program version fails here.
void BlockFormatsTest::fresh_sections_encode_at_their_program_version_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0 identity") << 0 << hex("0100 0000 3031 3030 202020202020202020202020"
                                          "2020202020202020202020202020202020202020202020202020202020202020"
                                          "0A80FF 00 00");
    QTest::newRow("1 general") << 1 << hex("0200 010000"
                                         "000000000000 00000000000000000000000000000000000000000000"
                                         "0000000000000000000000000000000000000000000000000000000000000000"
                                         "FF 14 00 A0 00 00 00");
    QTest::newRow("2 sound") << 2 << hex("0000 02 0100 0300");
    QTest::newRow("3 positions") << 3 << hex("0000 01 00");
    QTest::newRow("4 digital") << 4 << hex("0200 00");
    QTest::newRow("5 analog") << 5 << hex("0200 00");
    QTest::newRow("6 contacts") << 6 << hex("0100 00");
    QTest::newRow("7 receive groups") << 7 << hex("0000 00");
    QTest::newRow("8 scan groups") << 8 << hex("0000 00");
    QTest::newRow("9 signals") << 9 << hex("0000 00");
    QTest::newRow("10 tier3") << 10 << hex("0000 01 02 0900 06 00 FF"
                                          "0000000000000000000000000000000000000000000000000000000000000000"
                                          "14050508050805 0A 05 3C3C"
                                          "1400 0C 3C00 3C00 0600 00");
    QTest::newRow("11 extended contacts") << 11 << hex("0000 00");
    QTest::newRow("12 text messages") << 12 << hex("0000 00");
    QTest::newRow("13 one-touch actions") << 13 << hex("0000 00");
    QTest::newRow("14 user power") << 14 << hex("0100 00 0A80");
    QTest::newRow("15 network") << 15 << hex("0100 0C 010000 74 0A 3C00 1E00 00 6400"
                                           "000000000000 000000000000 00000000 00000000");
}

void BlockFormatsTest::fresh_sections_encode_at_their_program_version()
{
    QFETCH(int, block);
    QFETCH(QByteArray, bytes);
    const ConfigImage fresh;
    QCOMPARE(encoded(fresh, block, ListVersionBlocks::program_version(block)).toHex(' '), bytes.toHex(' '));
}

// Each row pairs a block, at the version named in the row, with a setup that builds the image the
// block stands for. golden_blocks_both_ways checks the pair in both directions, so each row must
// be both what the decoder accepts and exactly what the encoder writes.
void BlockFormatsTest::golden_blocks_both_ways_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ImageSetup>("setup");

    // The same identity section ends in a different byte per version: the band is written
    // differently at v0 and at v1, and at v1 band 0 has a byte of its own.
    QTest::newRow("0 v0 band bit") << 0 << 0 << hex("0000") + hex(hardware_body) + hex("01")
                                   << ImageSetup([](ConfigImage& im) { set_hardware(im, 1); });
    QTest::newRow("0 v1 UHF byte") << 0 << 1 << hex("0100") + hex(hardware_body) + hex("DD")
                                   << ImageSetup([](ConfigImage& im) { set_hardware(im, 1); });
    QTest::newRow("0 v1 VHF") << 0 << 1 << hex("0100") + hex(hardware_body) + hex("00")
                              << ImageSetup([](ConfigImage& im) { set_hardware(im, 0); });
    // general_block and set_general both take the version, so the v0 to v2 rows differ only in the
    // tail that each version adds.
    for (int v = 0; v <= 2; ++v)
        QTest::addRow("1 v%d", v) << 1 << v << general_block(v)
                                  << ImageSetup([v](ConfigImage& im) { set_general(im, v); });
    QTest::newRow("2 v0") << 2 << 0 << hex("0000 03 0101 0300 0701")
                          << ImageSetup([](ConfigImage& im) {
                                 im.sound_events.entries[1] = {1, 1};
                                 im.sound_events.entries[7] = {1, 1};
                             });
    QTest::newRow("3 v0") << 3 << 0 << hex("0000 01 02 0200 0503")
                          << ImageSetup([](ConfigImage& im) {
                                 im.positions.count = 2;
                                 im.positions.records[0] = {2, 0, 0};
                                 im.positions.records[1] = {5, 3, 0};
                             });
    // Per-version tails after the common digital record: empty at v0, one byte at v1 and two at
    // v2, matching the fields set_digital adds.
    const char* const digital_tail[] = {"", "02", "020A"};
    for (int v = 0; v <= 2; ++v)
        QTest::addRow("4 v%d", v) << 4 << v
                                  << hex(QByteArray::number(v).rightJustified(2, '0') + "0001") + hex(name_kanal_1) +
                                         hex("02 1F 0201 0302 07 03 01 04 01") + hex(digital_tail[v])
                                  << ImageSetup([v](ConfigImage& im) { set_digital(im, v); });
    QTest::newRow("5 v0") << 5 << 0 << hex("0000 01") + hex(name_retranslator) + hex("0B0A 0D0C 000000 02 03")
                          << ImageSetup([](ConfigImage& im) { set_analog(im, 0); });
    QTest::newRow("5 v1") << 5 << 1
                          << hex("0100 01") + hex(name_retranslator) +
                                 hex("0B0A 0D0C 01 02 03 01 4500 2301 01 02 6700 3402 01")
                          << ImageSetup([](ConfigImage& im) { set_analog(im, 1); });
    QTest::newRow("5 v2") << 5 << 2
                          << hex("0200 01") + hex(name_retranslator) +
                                 hex("0B0A 0D0C 01 02 03 01 01 4500 2301 01 02 6700 3402 01")
                          << ImageSetup([](ConfigImage& im) { set_analog(im, 2); });
    QTest::newRow("6 v0") << 6 << 0
                          << hex("0000 02") + hex(name_dispatcher) + hex("00 640000") + hex(name_ivanov) +
                                 hex("01 40420F")
                          << ImageSetup([](ConfigImage& im) { set_contacts(im, false); });
    QTest::newRow("6 v1 broadcast") << 6 << 1
                                    << hex("0100 03") + hex(name_dispatcher) + hex("00 640000") + hex(name_ivanov) +
                                           hex("01 40420F") + hex(name_vse) + hex("02 FFFFFF")
                                    << ImageSetup([](ConfigImage& im) { set_contacts(im, true); });
    QTest::newRow("7 v0") << 7 << 0 << hex("0000 03 03 000205 00 01 63")
                          << ImageSetup([](ConfigImage& im) {
                                 im.receive_groups.count = 3;
                                 im.receive_groups.records[0].member_count = 3;
                                 im.receive_groups.records[0].members[1] = 2;
                                 im.receive_groups.records[0].members[2] = 5;
                                 im.receive_groups.records[2].member_count = 1;
                                 im.receive_groups.records[2].members[0] = 99;
                             });
    QTest::newRow("8 v0") << 8 << 0 << hex("0000 02 00 02 0104 01 01 00")
                          << ImageSetup([](ConfigImage& im) {
                                 ScanChannelSection& s = im.scan_groups;
                                 s.count = 2;
                                 s.records[0].member_count = 2;
                                 s.records[0].members[0] = 1;
                                 s.records[0].members[1] = 4;
                                 s.records[1].type = 1;
                                 s.records[1].member_count = 1;
                             });
    QTest::newRow("9 v0") << 9 << 0 << hex("0000 03 02 01 3408 0100 FF 02 E803 F401 3C0F FFFF 00 01 E803 FFFF")
                          << ImageSetup([](ConfigImage& im) {
                                 AnalogSignalSection& s = im.analog_signals;
                                 s.count = 3;
                                 s.records[0].type = 2;
                                 s.records[0].duration_index = 1;
                                 s.records[0].element_count = 1;
                                 s.records[0].elements[0] = {2100, 1};
                                 s.records[1].type = 255;
                                 s.records[1].element_count = 2;
                                 s.records[1].elements[0] = {1000, 500};
                                 s.records[1].elements[1] = {3900, 0xFFFF};
                                 s.records[2].type = 0;
                                 s.records[2].duration_index = 4;
                                 s.records[2].element_count = 1;
                                 s.records[2].elements[0] = {1000, 0xFFFF};
                             });
    QTest::newRow("10 v0") << 10 << 0 << hex("0000 01") + hex(tier3_record)
                           << ImageSetup([](ConfigImage& im) { set_tier3(im); });
    QTest::newRow("11 v0") << 11 << 0
                           << hex("0000 04") + hex(name_ivanov) + hex("01 05 123450") + hex(name_vse) +
                                  hex("04 04 C0A8010A") + hex(name_dispatcher) +
                                  hex("04 10 FE80 0000 0000 0000 0000 0000 0000 0001") + hex(name_kanal_1) +
                                  hex("00 01 00")
                           << ImageSetup([](ConfigImage& im) {
                                  ExtendetContactsSection& s = im.extendet_contacts;
                                  s.count = 4;
                                  s.records[0] = {"Иванов", 1, "12345"};
                                  s.records[1] = {"Все", 4, "192.168.1.10"};
                                  s.records[2] = {"Диспетчер", 5, "fe80:0:0:0:0:0:0:1"};
                                  s.records[3] = {"Канал 1", 0, "0"};
                              });
    QTest::newRow("12 v0") << 12 << 0 << hex("0000 03 0600 1F04 4004 3804 3204 3504 4204 0200 4F00 4B00 0000")
                           << ImageSetup([](ConfigImage& im) {
                                  im.text_messages.count = 3;
                                  im.text_messages.texts[0] = "Привет";
                                  im.text_messages.texts[1] = "OK";
                              });
    QTest::newRow("13 v0") << 13 << 0 << hex("0000 02 00 00 03 FF 02 01 01 05")
                           << ImageSetup([](ConfigImage& im) {
                                  im.fast_click_actions.count = 2;
                                  im.fast_click_actions.records[0] = {0, 0, 3, 255, 0};
                                  im.fast_click_actions.records[1] = {2, 1, 1, 5, 0};
                              });
    QTest::newRow("14 v0") << 14 << 0 << hex("0000 00 010203")
                           << ImageSetup([](ConfigImage& im) {
                                  im.client_coefficient_power.power_coefficients = {{1, 2, 3}};
                              });
    // The v1 block holds two coefficient bytes where v0 holds three; the row expects 255 as the
    // third, which the row name says is taken from the identity section.
    QTest::newRow("14 v1 third from identity") << 14 << 1 << hex("0100 00 0506")
                                               << ImageSetup([](ConfigImage& im) {
                                                      im.client_coefficient_power.power_coefficients = {{5, 6, 255}};
                                                  });
    QTest::newRow("15 v0") << 15 << 0 << hex("0000 0A CDAB00 60")
                           << ImageSetup([](ConfigImage& im) { set_net(im, 0); });
    QTest::newRow("15 v1") << 15 << 1
                           << hex("0100 0A CDAB00 60 0F F401 2C01 03 3075 0C1E000F0618 173B3B1F0C19 01020304 05060708")
                           << ImageSetup([](ConfigImage& im) { set_net(im, 1); });
}

// Decoding goes first, into a fresh image that is compared across all sections; then the expected
// image is encoded at the row's version, so the block must survive both directions byte for byte.
void BlockFormatsTest::golden_blocks_both_ways()
{
    QFETCH(int, block);
    QFETCH(int, version);
    QFETCH(QByteArray, bytes);
    QFETCH(ImageSetup, setup);

    ConfigImage expected;
    setup(expected);

    ConfigImage decoded;
    QCOMPARE(decoded.decode_section(block, bytes), BlockCodecError::Ok);
    // Comparing every section, not just this block's, also catches a decoder that writes into a
    // neighbouring section.
    QCOMPARE(first_differing_section(decoded, expected), -1);

    QCOMPARE(encoded(expected, block, quint16(version)).toHex(' '), bytes.toHex(' '));
}

// Rows whose bytes would not come back unchanged from the encoder, so only decoding is checked:
// each setup gives the image the decoder must produce from odd, out-of-range or surplus input.
void BlockFormatsTest::decoding_normalises_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ImageSetup>("setup");

    // Writes the four date characters at offsets 4 to 7 of a v0 identity block, the place that
    // offsets 2 to 5 of hardware_body take behind the 2-byte version word, and appends the given
    // band byte.
    auto hardware_with = [](const char* date, const char* band) {
        QByteArray b = hex("0000") + hex(hardware_body) + hex(band);
        b.replace(4, 4, QByteArray(date));
        return b;
    };
    // Month 00 and unreadable characters both read as month 1, while month 13 in a later row is
    // kept as it stands.
    QTest::newRow("0 month 00 reads 1") << 0 << hardware_with("0024", "01") << ImageSetup([](ConfigImage& im) {
        set_hardware(im, 1);
        im.hardware_info.month = 1;
    });
    QTest::newRow("0 digits that are no number") << 0 << hardware_with("AB?x", "00")
                                                 << ImageSetup([](ConfigImage& im) {
                                                        set_hardware(im, 0);
                                                        im.hardware_info.month = 1;
                                                        im.hardware_info.year = 0;
                                                    });
    QTest::newRow("0 month 13 kept") << 0 << hardware_with("1324", "01") << ImageSetup([](ConfigImage& im) {
        set_hardware(im, 1);
        im.hardware_info.month = 13;
    });
    // At v0 band byte 3 reads as band 1, and at v1 byte 1 reads as band 0, so the two versions
    // read the band byte by different rules.
    QTest::newRow("0 v0 band byte 3 is UHF") << 0 << hardware_with("0524", "03")
                                             << ImageSetup([](ConfigImage& im) { set_hardware(im, 1); });
    QByteArray v1_other_band = hex("0100") + hex(hardware_body) + hex("01");
    QTest::newRow("0 v1 band byte 1 is VHF") << 0 << v1_other_band
                                             << ImageSetup([](ConfigImage& im) { set_hardware(im, 0); });
    // general_block(1) is 69 bytes plus the one byte that version 1 adds, so index 69 is that
    // byte, which is read into reserved_74.
    QByteArray reserved = general_block(1);
    reserved[69] = char(0x5A);
    QTest::newRow("1 reserved byte is read") << 1 << reserved << ImageSetup([](ConfigImage& im) {
        set_general(im, 1);
        im.general.reserved_74 = 0x5A;
    });
    // A count of 0 must leave the sound events at their defaults, and in the next row an index
    // above 31 is skipped without losing the pair after it.
    QTest::newRow("2 count 0 keeps entries 1 and 3") << 2 << hex("0000 00") << ImageSetup([](ConfigImage&) {});
    QTest::newRow("2 index above 31 skipped") << 2 << hex("0000 02 2001 0301")
                                              << ImageSetup([](ConfigImage& im) { im.sound_events.entries[3] = {1, 1}; });
    QTest::newRow("3 list flag 0 gives no positions") << 3 << hex("0000 00 01 0200") << ImageSetup([](ConfigImage&) {});
    QTest::newRow("3 version word only") << 3 << hex("0000") << ImageSetup([](ConfigImage&) {});
    // A count of 100 with 100 position records is accepted and only the first 99 are kept, unlike
    // the receive-group and scan-group counts that the damaged-block rows refuse.
    QByteArray many_positions = hex("0000 01 64");
    for (int i = 0; i < 100; ++i)
        many_positions += hex("02") + QByteArray(1, char(i));
    QTest::newRow("3 count 100 capped at 99") << 3 << many_positions << ImageSetup([](ConfigImage& im) {
        im.positions.count = 99;
        for (int i = 0; i < 99; ++i)
            im.positions.records[size_t(i)] = {2, quint8(i), 0};
    });
    QTest::newRow("4 slot/colour byte FF, gps 5")
        << 4 << hex("0000 01") + hex(name_kanal_1) + hex("00 FF 0100 0100 00 FF 00 FF 05")
        << ImageSetup([](ConfigImage& im) {
               im.digital_channels.count = 1;
               DigitalChannelRecord& c = im.digital_channels.records[0];
               c.name = padded("Канал 1");
               c.slot = 1;
               c.colour_code = 15;
               c.gps = 1;
           });
    QTest::newRow("5 v1 switches read any non-zero byte")
        << 5 << hex("0100 01") + hex(name_retranslator) + hex("0B0A 0D0C 07 02 03 01 4500 2301 80 02 6700 3402 FF")
        << ImageSetup([](ConfigImage& im) { set_analog(im, 1); });
    // A version 0 type 2 record reads back as type 0 with its id, and at v1 type 9 does the same,
    // with the name trimmed to "AB".
    QTest::newRow("6 v0 type 2 reads group") << 6 << hex("0000 01") + hex(name_vse) + hex("02 FFFFFF")
                                             << ImageSetup([](ConfigImage& im) {
                                                    im.contacts.count = 1;
                                                    im.contacts.records[0] = {"Все", 0, 0xFFFFFF, 0};
                                                });
    QTest::newRow("6 v1 type 9 reads group, name trimmed")
        << 6 << hex("0100 01 20 41 00 42 20 0000000000000000000000") + hex("09 010000")
        << ImageSetup([](ConfigImage& im) {
               im.contacts.count = 1;
               im.contacts.records[0] = {"AB", 0, 1, 0};
           });
    // Bytes after the last group are accepted here, as they are for text messages in "12 trailing
    // bytes ignored", which is why blocks 7 and 12 are left out of the one-byte-long rows in the
    // damaged-block data.
    QTest::newRow("7 trailing bytes ignored") << 7 << hex("0000 01 01 07 FFFF") << ImageSetup([](ConfigImage& im) {
        im.receive_groups.count = 1;
        im.receive_groups.records[0].member_count = 1;
        im.receive_groups.records[0].members[0] = 7;
    });
    QTest::newRow("8 type 7 gives an empty analog group") << 8 << hex("0000 02 07 01 05 01 01 03")
                                                          << ImageSetup([](ConfigImage& im) {
                                                                 im.scan_groups.count = 2;
                                                                 im.scan_groups.records[1].type = 1;
                                                                 im.scan_groups.records[1].member_count = 1;
                                                                 im.scan_groups.records[1].members[0] = 3;
                                                             });
    // Each of the five manual elements tests one limit; the expected values are what the decoder
    // must turn the out-of-range words into.
    QTest::newRow("9 manual limits") << 9 << hex("0000 01 09 05 A00F 0F00 E803 254E E803 3930 E803 FFFF E803 0000")
                                     << ImageSetup([](ConfigImage& im) {
                                            AnalogSignalRecord& s = im.analog_signals.records[0];
                                            im.analog_signals.count = 1;
                                            s.type = 255;
                                            s.element_count = 5;
                                            s.elements[0] = {3900, 100};
                                            s.elements[1] = {1000, 20000};
                                            s.elements[2] = {1000, 12340};
                                            s.elements[3] = {1000, 0xFFFF};
                                            s.elements[4] = {1000, 100};
                                        });
    QTest::newRow("9 fixed tone with duration word 7") << 9 << hex("0000 01 02 01 0000 0700")
                                                       << ImageSetup([](ConfigImage& im) {
                                                              AnalogSignalRecord& s = im.analog_signals.records[0];
                                                              im.analog_signals.count = 1;
                                                              s.type = 2;
                                                              s.duration_index = 4;
                                                              s.element_count = 1;
                                                              s.elements[0] = {2100, 0xFFFF};
                                                          });
    // A fixed-tone record without an element must not shift the record after it: the second signal
    // still decodes with its own type, duration index and element.
    QTest::newRow("9 fixed tone without element, next signal intact")
        << 9 << hex("0000 02 01 00 03 01 0000 0200") << ImageSetup([](ConfigImage& im) {
               AnalogSignalSection& s = im.analog_signals;
               s.count = 2;
               s.records[0].type = 1;
               s.records[0].duration_index = 4;
               s.records[0].element_count = 1;
               s.records[0].elements[0] = {700, 0xFFFF};
               s.records[1].type = 3;
               s.records[1].duration_index = 2;
               s.records[1].element_count = 1;
               s.records[1].elements[0] = {1400, 2};
           });
    QTest::newRow("10 no record gives the defaults") << 10 << hex("0000 00") << ImageSetup([](ConfigImage&) {});
    // The second record is 59 bytes of filler and is ignored; only the first record fills tier3.
    QByteArray two_tier3 = hex("0000 02") + hex(tier3_record) + QByteArray(59, char(0x77));
    QTest::newRow("10 second record ignored") << 10 << two_tier3 << ImageSetup([](ConfigImage& im) { set_tier3(im); });
    QByteArray coding = hex("0000 01") + hex(tier3_record);
    // Index 61 is the last byte of the 62-byte block, 3 header bytes plus the 59-byte record, the
    // byte the row name calls text coding.
    coding[61] = char(7);
    QTest::newRow("10 text coding above 1 reads 1") << 10 << coding << ImageSetup([](ConfigImage& im) { set_tier3(im); });
    // Three digits are expected from the two address bytes, so the half byte after the last digit
    // and the trailing byte are not read into the address.
    QTest::newRow("11 odd digit count and nibbles") << 11 << hex("0000 01") + hex(name_ivanov) + hex("03 03 9870 FF")
                                                    << ImageSetup([](ConfigImage& im) {
                                                           im.extendet_contacts.count = 1;
                                                           im.extendet_contacts.records[0] = {"Иванов", 3, "987"};
                                                       });
    QTest::newRow("12 trailing bytes ignored") << 12 << hex("0000 01 0100 4100 FFFF")
                                               << ImageSetup([](ConfigImage& im) {
                                                      im.text_messages.count = 1;
                                                      im.text_messages.texts[0] = "A";
                                                  });
    // Fast-click fields are taken as read, whatever their value.
    QTest::newRow("13 bytes taken unchecked") << 13 << hex("0000 01 09 07 FE 20") << ImageSetup([](ConfigImage& im) {
        im.fast_click_actions.count = 1;
        im.fast_click_actions.records[0] = {9, 7, 0xFE, 0x20, 0};
    });
}

// Only the decode direction is checked, since re-encoding would not give these bytes back.
void BlockFormatsTest::decoding_normalises()
{
    QFETCH(int, block);
    QFETCH(QByteArray, bytes);
    QFETCH(ImageSetup, setup);
    ConfigImage expected;
    setup(expected);
    ConfigImage decoded;
    QCOMPARE(decoded.decode_section(block, bytes), BlockCodecError::Ok);
    QCOMPARE(first_differing_section(decoded, expected), -1);
}

// Rows whose image holds values the block cannot carry as they are; the bytes are what the encoder
// must write instead, clamped, cut or left out.
void BlockFormatsTest::encoding_normalises_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("version");
    QTest::addColumn<ImageSetup>("setup");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("0 serial of 14 characters cut") << 0 << 0 << ImageSetup([](ConfigImage& im) {
        im.hardware_info.serial_number = "ABCDEFGHIJKLMN";
    }) << hex("0000 0000 3031 3030 4142434445464748494A4B4C") + QByteArray(32, ' ') + hex("0A80FF 00 00");
    // A month and year of 100 or of 255 are written as 99, while 99 and 0 go out unchanged.
    QTest::newRow("0 month and year 100 written as 99") << 0 << 1 << ImageSetup([](ConfigImage& im) {
        set_hardware(im, 0);
        im.hardware_info.month = 100;
        im.hardware_info.year = 100;
    }) << hex("0100") + hex(hardware_body).replace(2, 4, "9999") + hex("00");
    QTest::newRow("0 month and year 255 written as 99") << 0 << 1 << ImageSetup([](ConfigImage& im) {
        set_hardware(im, 0);
        im.hardware_info.month = 255;
        im.hardware_info.year = 255;
    }) << hex("0100") + hex(hardware_body).replace(2, 4, "9999") + hex("00");
    QTest::newRow("0 month 99 and year 0 written as they are") << 0 << 1 << ImageSetup([](ConfigImage& im) {
        set_hardware(im, 0);
        im.hardware_info.month = 99;
        im.hardware_info.year = 0;
    }) << hex("0100") + hex(hardware_body).replace(2, 4, "9900") + hex("00");
    // Button codes 0 and 4 and reserved_74 are set, but the output must still equal
    // general_block(1), which writes no pair for those buttons and a zero at index 69.
    QTest::newRow("1 fixed buttons and reserved not written") << 1 << 1 << ImageSetup([](ConfigImage& im) {
        set_general(im, 1);
        im.general.button_codes[0] = 4;
        im.general.button_codes[4] = 0x700;
        im.general.reserved_74 = 0x5A;
    }) << general_block(1);
    // Only enabled entries are written: entry 1 is disabled and drops out, leaving a count of 2
    // for entries 3 and 31.
    QTest::newRow("2 only enabled entries") << 2 << 0 << ImageSetup([](ConfigImage& im) {
        im.sound_events.entries[1].enabled = 0;
        im.sound_events.entries[3].value = 1;
        im.sound_events.entries[31] = {1, 1};
    }) << hex("0000 02 0301 1F01");
    // Slot 3 and colour code 0x1F do not fit their fields, and the expected byte shows them
    // masked.
    QTest::newRow("4 colour code masked into its bits") << 4 << 0 << ImageSetup([](ConfigImage& im) {
        im.digital_channels.count = 1;
        im.digital_channels.records[0].slot = 3;
        im.digital_channels.records[0].colour_code = 0x1F;
    }) << hex("0000 01") + QByteArray(16, '\0') + hex("00 1F 0100 0100 00 FF 00 FF 00");
    QTest::newRow("6 v0 broadcast written as group") << 6 << 0
                                                     << ImageSetup([](ConfigImage& im) { set_contacts(im, true); })
                                                     << hex("0000 03") + hex(name_dispatcher) + hex("00 640000") +
                                                            hex(name_ivanov) + hex("01 40420F") + hex(name_vse) +
                                                            hex("00 FFFFFF");
    QTest::newRow("11 addresses") << 11 << 0 << ImageSetup([](ConfigImage& im) {
        ExtendetContactsSection& s = im.extendet_contacts;
        s.count = 4;
        // Addresses are parsed according to their type: a dotted form containing a space, an empty
        // type 0 address, digits with a space and a letter, and a shortened IPv6 form.
        s.records[0] = {"", 4, "10. 1.2"};
        s.records[1] = {"", 0, ""};
        s.records[2] = {"", 2, "1 2a4"};
        s.records[3] = {"", 5, "2001:db8::1"};
    }) << hex("0000 04") + QByteArray(16, '\0') + hex("04 04 0A010200") + QByteArray(16, '\0') + hex("00 01 00") +
              QByteArray(16, '\0') + hex("02 04 1204") + QByteArray(16, '\0') +
              hex("04 10 2001 0DB8 0000 0001 0000 0000 0000 0000");
    QTest::newRow("11 digits beyond 44 are not written") << 11 << 0 << ImageSetup([](ConfigImage& im) {
        im.extendet_contacts.count = 1;
        im.extendet_contacts.records[0] = {"", 1, QString(50, '7')};
    }) << hex("0000 01") + QByteArray(16, '\0') + hex("01 2C") + QByteArray(22, char(0x77));
    QTest::newRow("12 text beyond 500 units is cut") << 12 << 0 << ImageSetup([](ConfigImage& im) {
        im.text_messages.count = 1;
        im.text_messages.texts[0] = QString(501, 'z');
    }) << hex("0000 01 F401") + QByteArray(500, 'z').replace("z", QByteArray("z\0", 2));
}

void BlockFormatsTest::encoding_normalises()
{
    QFETCH(int, block);
    QFETCH(int, version);
    QFETCH(ImageSetup, setup);
    QFETCH(QByteArray, bytes);
    ConfigImage im;
    setup(im);
    const QByteArray out = encoded(im, block, quint16(version));
    QCOMPARE(out.toHex(' '), bytes.toHex(' '));
    // Whatever the encoder writes, the decoder accepts.
    ConfigImage back;
    QCOMPARE(back.decode_section(block, out), BlockCodecError::Ok);
}

// Each row puts four characters in the date field and gives the month and year they must read as
// and the digits they must be written back as. For example "-5-5" reads as month 1 and year 0 and
// is written back as "0100", while " 5 5" reads as 5 and 5.
void BlockFormatsTest::identity_date_digits_keep_the_serial_in_place_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QByteArray>("rewritten");

    QTest::newRow("digits") << QByteArray("1226") << 12 << 26 << QByteArray("1226");
    QTest::newRow("minus five") << QByteArray("-5-5") << 1 << 0 << QByteArray("0100");
    QTest::newRow("minus one") << QByteArray("-1-1") << 1 << 0 << QByteArray("0100");
    QTest::newRow("plus seven") << QByteArray("+7+7") << 7 << 7 << QByteArray("0707");
    QTest::newRow("space five") << QByteArray(" 5 5") << 5 << 5 << QByteArray("0505");
    QTest::newRow("letters") << QByteArray("ABAB") << 1 << 0 << QByteArray("0100");
    QTest::newRow("minus five year only") << QByteArray("03-5") << 3 << 0 << QByteArray("0300");
}

// Whatever the four characters, in every row the serial after them must decode intact, so the date
// field is read as four bytes no matter what they hold.
void BlockFormatsTest::identity_date_digits_keep_the_serial_in_place()
{
    QFETCH(QByteArray, date);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QByteArray, rewritten);
    QByteArray block = hex("0000") + hex(hardware_body) + hex("01");
    // Offset 4 lies behind the 2-byte version word and the two bytes that come before the date in
    // hardware_body.
    block.replace(4, 4, date);

    ConfigImage im;
    QCOMPARE(im.decode_section(0, block), BlockCodecError::Ok);
    QCOMPARE(int(im.hardware_info.month), month);
    QCOMPARE(int(im.hardware_info.year), year);
    QCOMPARE(im.hardware_info.serial_number, QStringLiteral("ЗК-000123456"));

    // Only the date bytes may change on re-encoding; every other byte must match the input block.
    QByteArray expected = block;
    expected.replace(4, 4, rewritten);
    QCOMPARE(encoded(im, 0, 0).toHex(' '), expected.toHex(' '));
}

// For each of the 16 blocks, five generic kinds of damage are made from a good block at its
// program version, followed by block-specific count and length rows. Code 3 is expected only for
// the two version-word rows and code 4 for every other row.
void BlockFormatsTest::damaged_blocks_are_refused_unchanged_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    const ConfigImage full = full_image();
    for (int block = 0; block < 16; ++block) {
        const quint16 v = ListVersionBlocks::program_version(block);
        // Block 14 uses a fixed v1 block instead of an encoding of full_image.
        const QByteArray good = block == 14 ? hex("0100 00 0506") : encoded(full, block, v);
        QTest::addRow("%d empty", block) << block << QByteArray() << 4;
        QTest::addRow("%d one byte", block) << block << hex("00") << 4;
        QByteArray unknown = good;
        // Setting the low byte to one past the program version gives a version the decoder does
        // not know; setting the high byte to 1 instead adds 256, so a block at version 2 becomes
        // 0x0102, 258.
        unknown[0] = char(v + 1);
        QTest::addRow("%d unknown version", block) << block << unknown << 3;
        QByteArray big_version = good;
        big_version[1] = char(1);
        QTest::addRow("%d version 256", block) << block << big_version << 3;
        // Dropping the last byte must fail in every block, including the blocks that accept extra
        // bytes at the end.
        QTest::addRow("%d one byte short", block) << block << good.left(good.size() - 1) << 4;
    }
    // One byte long where the length is exact.
    for (int block : {0, 1, 2, 3, 4, 5, 6, 10, 13, 15})
        QTest::addRow("%d one byte long", block) << block << encoded(full, block, ListVersionBlocks::program_version(block)) + hex("00") << 4;
    // Each version of block 14 has its own length, so 6 bytes at v1 and 5 at v0 are both refused.
    QTest::newRow("14 v1 of length 6") << 14 << hex("0100 00 050607") << 4;
    QTest::newRow("14 v0 of length 5") << 14 << hex("0000 00 0506") << 4;
    // A v1 general block whose first byte is set to 0 is one byte too long for v0.
    QTest::newRow("1 v0 of v1 length") << 1 << hex("00") + general_block(1).mid(1) << 4;
    QTest::newRow("2 version word only") << 2 << hex("0000") << 4;
    QTest::newRow("3 flag without count") << 3 << hex("0000 01") << 4;
    QTest::newRow("5 v2 count 2 of 74 bytes") << 5 << hex("0200 02") + QByteArray(71, '\0') << 4;
    QTest::newRow("5 v2 count 2 of 76 bytes") << 5 << hex("0200 02") + QByteArray(73, '\0') << 4;
    // 101 receive groups, 65 members in a group, 65 scan groups, 33 scan members, 17 signals and
    // 17 elements must all be refused rather than cut, unlike the position count in "3 count 100
    // capped at 99".
    QTest::newRow("7 count 101") << 7 << hex("0000 65") + QByteArray(101, '\0') << 4;
    QTest::newRow("7 second group of 65 members") << 7 << hex("0000 02 00 41") + QByteArray(65, '\0') << 4;
    QTest::newRow("7 last group one byte short") << 7 << hex("0000 02 01 05 02 07") << 4;
    QTest::newRow("7 count without groups") << 7 << hex("0000 01") << 4;
    QTest::newRow("8 count 65") << 8 << hex("0000 41") + QByteArray(130, '\0') << 4;
    QTest::newRow("8 group of 33 members") << 8 << hex("0000 01 01 21") + QByteArray(33, '\0') << 4;
    QTest::newRow("8 group header cut") << 8 << hex("0000 01 01") << 4;
    QTest::newRow("9 count 17") << 9 << hex("0000 11") + QByteArray(34, '\0') << 4;
    QTest::newRow("9 17 elements") << 9 << hex("0000 01 FF 11") + QByteArray(68, '\0') << 4;
    QTest::newRow("9 element cut") << 9 << hex("0000 01 FF 01 E803 F4") << 4;
    // A tier3 block with count 0 but a record after it is refused, unlike the bare count 0 block
    // that "10 no record gives the defaults" accepts.
    QTest::newRow("10 record with count 0") << 10 << hex("0000 00") + QByteArray(59, '\0') << 4;
    QTest::newRow("10 version word only") << 10 << hex("0000") << 4;
    QTest::newRow("11 count 101") << 11 << hex("0000 65") << 4;
    QTest::newRow("11 45 digits") << 11 << hex("0000 01") + QByteArray(16, '\0') + hex("01 2D") + QByteArray(23, '\0') << 4;
    // Both an IP address given a length of 5 and a wire type of 5 are refused.
    QTest::newRow("11 IP of length 5") << 11 << hex("0000 01") + QByteArray(16, '\0') + hex("04 05 0102030405") << 4;
    QTest::newRow("11 wire type 5") << 11 << hex("0000 01") + QByteArray(16, '\0') + hex("05 04 01020304") << 4;
    QTest::newRow("11 header cut") << 11 << hex("0000 01") + QByteArray(17, '\0') << 4;
    QTest::newRow("11 address cut") << 11 << hex("0000 01") + QByteArray(16, '\0') + hex("04 10 0102") << 4;
    QTest::newRow("12 count 17") << 12 << hex("0000 11") + QByteArray(34, '\0') << 4;
    // 501 units of text, 1002 bytes, one unit more than the 500 that the encoder keeps.
    QTest::newRow("12 text of 501 units") << 12 << hex("0000 01 F501") + QByteArray(1002, 'a') << 4;
    QTest::newRow("12 text cut") << 12 << hex("0000 01 0200 4100") << 4;
    QTest::newRow("13 count without records") << 13 << hex("0000 01") << 4;
}

// Starts from the full image, so a refused decode that cleared or half-filled the section would
// differ from the copy taken before.
void BlockFormatsTest::damaged_blocks_are_refused_unchanged()
{
    QFETCH(int, block);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    ConfigImage image = full_image();
    const ConfigImage before = image;
    QCOMPARE(int(image.decode_section(block, bytes)), code);
    QCOMPARE(first_differing_section(image, before), -1);
}

// Counts above capacity, a negative count, and member or element counts past their arrays must
// still give blocks the decoder accepts, and the checks below show each count coming back bounded.
void BlockFormatsTest::encoders_never_pass_the_capacity()
{
    ConfigImage im = full_image();
    im.positions.count = 1000;
    im.digital_channels.count = 201;
    im.analog_channels.count = 100000;
    // A negative count must come back as 0, and a count equal to the largest int must still give a
    // block the decoder accepts.
    im.contacts.count = -5;
    im.receive_groups.count = 300;
    im.receive_groups.records[0].member_count = 99;
    im.scan_groups.count = 65;
    im.scan_groups.records[0].member_count = 40;
    im.analog_signals.count = 17;
    im.analog_signals.records[0].element_count = 1000;
    im.extendet_contacts.count = 101;
    im.text_messages.count = 17;
    im.fast_click_actions.count = 0x7FFFFFFF;
    for (int block = 0; block < 16; ++block) {
        const QByteArray out = encoded(im, block, ListVersionBlocks::program_version(block));
        ConfigImage back;
        QCOMPARE(back.decode_section(block, out), BlockCodecError::Ok);
    }
    // back is reused; each check below reads only the section of the block it has just decoded.
    ConfigImage back;
    // With a count of 1000 encoded at v0, the positions must come back at exactly the capacity.
    back.decode_section(3, encoded(im, 3, 0));
    QCOMPARE(back.positions.count, PositionSection::capacity);
    back.decode_section(6, encoded(im, 6, 1));
    QCOMPARE(back.contacts.count, 0);
    back.decode_section(7, encoded(im, 7, 0));
    QCOMPARE(back.receive_groups.count, ReceivGroupsSection::capacity);
    QCOMPARE(back.receive_groups.records[0].member_count, ReceiveGroupRecord::member_capacity);
    back.decode_section(9, encoded(im, 9, 0));
    QCOMPARE(back.analog_signals.records[0].element_count, AnalogSignalRecord::element_capacity);
}

// One row for each block and each version from 0 up to the block's program version.
void BlockFormatsTest::full_image_round_trips_at_every_version_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("version");
    for (int block = 0; block < 16; ++block)
        for (int v = 0; v <= ListVersionBlocks::program_version(block); ++v)
            QTest::addRow("%d v%d", block, v) << block << v;
}

// Encoding the decoded image again must give the same bytes at every version, so whatever a
// version keeps survives a round trip unchanged.
void BlockFormatsTest::full_image_round_trips_at_every_version()
{
    QFETCH(int, block);
    QFETCH(int, version);
    const ConfigImage full = full_image();
    const QByteArray first = encoded(full, block, quint16(version));
    ConfigImage back;
    QCOMPARE(back.decode_section(block, first), BlockCodecError::Ok);
    QCOMPARE(encoded(back, block, quint16(version)).toHex(), first.toHex());
    // Section equality is expected only at the program version, since lower versions leave out
    // fields that set_digital, set_analog and general_block add only for higher ones.
    if (version == ListVersionBlocks::program_version(block) && block != 14) {
        // The fixed buttons travel in no block.
        back.general.button_codes[0] = full.general.button_codes[0];
        back.general.button_codes[4] = full.general.button_codes[4];
        // Setting the general buttons has no effect on other blocks, because same_section reads
        // only the section of the given block.
        QVERIFY(same_section(back, full, block));
    }
}

// Feeds three kinds of input to each block's decoder for 3000 rounds: random bytes behind a
// plausible version word, truncated seeds, and mutated seeds. A refused block must leave the
// section as it was, and an accepted one must re-encode at its own version and then decode again.
void BlockFormatsTest::random_and_mutated_blocks_never_break_a_decoder()
{
    // A fixed seed makes every run produce the same inputs, so a failure can be repeated.
    std::mt19937 rng(20261215);
    const ConfigImage full = full_image();
    // below(n) gives 0 to n - 1 and needs n to be positive, which every call here keeps: it uses a
    // size plus 1, or a data size only after the empty check.
    auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
    int accepted = 0;
    const ConfigImage before;
    ConfigImage image;
    ConfigImage back;
    for (int block = 0; block < 16; ++block) {
        const quint16 v = ListVersionBlocks::program_version(block);
        // Block 14 is seeded with a v0 block, every other block with the full image at its program
        // version.
        const QByteArray seed = block == 14 ? hex("0000 00 010203") : encoded(full, block, v);
        for (int round = 0; round < 3000; ++round) {
            QByteArray data;
            switch (round % 3) {
            case 0: { // random bytes behind a plausible version word
                data.resize(below(300));
                for (char& c : data)
                    c = char(rng());
                if (data.size() >= 2) {
                    // The low version byte is 0 to 3 and the high byte is 1 one time in eight, so
                    // most inputs reach the version-specific decoding and some carry versions from
                    // 256 up.
                    data[0] = char(below(4));
                    data[1] = char(below(8) == 0 ? 1 : 0);
                }
                break;
            }
            case 1: // truncated seed
                // A prefix of 0 to seed.size() bytes, the whole seed included.
                data = seed.left(below(seed.size() + 1));
                break;
            default: { // mutated seed
                data = seed;
                const int flips = 1 + below(6);
                for (int k = 0; k < flips && !data.isEmpty(); ++k)
                    data[below(data.size())] = char(rng());
                if (below(4) == 0)
                    data.append(QByteArray(below(8), char(rng())));
                if (data.size() >= 2 && below(2) == 0)
                    data[0] = char(below(int(v) + 1)), data[1] = 0;
                break;
            }
            }
            // Copy into exactly sized storage so that a read past the end is seen by ASan.
            const QByteArray exact(data.constData(), data.size());
            const BlockCodecError e = image.decode_section(block, exact);
            if (e != BlockCodecError::Ok) {
                // image is reset to before after each accepted block, so a refused block must
                // leave the section at the defaults.
                QVERIFY(same_section(image, before, block));
                continue;
            }
            ++accepted;
            // The block is encoded again at the version it carried, read low byte first.
            const quint16 version = quint16(quint8(exact[0]) | quint8(exact[1]) << 8);
            QByteArray again;
            QCOMPARE(image.encode_section(block, version, again), BlockCodecError::Ok);
            QCOMPARE(back.decode_section(block, again), BlockCodecError::Ok);
            // Restores the defaults, so the next refused block is compared against an image no
            // earlier round has changed.
            image = before;
        }
    }
    // Over the 48000 rounds for 16 blocks, requiring more than 1000 accepted blocks stops a
    // decoder that refuses nearly everything from passing.
    QVERIFY(accepted > 1000);
}

QTEST_GUILESS_MAIN(BlockFormatsTest)
#include "tst_block_formats.moc"
