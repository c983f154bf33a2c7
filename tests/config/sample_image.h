/*
 * Builds known ConfigImage contents together with the byte blocks they should encode to, so each
 * test can state both sides of a block format. Each set_ function fills one section, several of
 * them by version so a field is set only when that version carries it, and the matching byte
 * helpers or hex constants give the encoded form. full_image fills every list section at capacity
 * for the round-trip, damaged-block and fuzz tests and for the benchmark. Everything sits in an
 * unnamed namespace, so each test file that includes it gets its own copies.
 */
#pragma once
// Hand-made section contents shared by the block-format tests and the codec benchmark.

#include "config/config_image.h"

#include <QByteArray>

namespace {

// QByteArray::fromHex skips characters that are not hex digits, which is why the blocks here can
// be written with spaces between fields.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// 16-byte name fields as they stand in blocks written on a Russian PC.
const char* const name_kanal_1 = "CAE0EDE0EB2031 000000000000000000";   // "Канал 1"
const char* const name_retranslator = "D0E5F2F0E0EDF1EBFFF2EEF02D3132C0"; // "Ретранслятор-12А"
const char* const name_dispatcher = "C4E8F1EFE5F2F7E5F0 00000000000000";  // "Диспетчер"
const char* const name_ivanov = "C8E2E0EDEEE2 00000000000000000000";      // "Иванов"
const char* const name_vse = "C2F1E5 00000000000000000000000000";         // "Все"

// Fills a name with NUL characters up to 16, the width of the name fields; for "Канал 1" that adds
// 9.
inline QString padded(const QString& name)
{
    return name + QString(16 - name.size(), QChar(0));
}

// Button codes 1..3 and 5..31 of the hand-made general block: kind 4 (contact), row k.
inline QByteArray general_buttons()
{
    // Each button contributes its row k and then the kind byte, the low byte first of the code
    // 0x0400 | k that set_general stores; skipping k 0 and 4 gives 30 pairs, 60 bytes.
    QByteArray b;
    for (int k = 0; k < 32; ++k)
        if (k != 0 && k != 4) {
            b.append(char(k));
            b.append(char(0x04));
        }
    return b;
}

inline void set_general(ConfigImage& im, int version)
{
    GeneralParametrSection& g = im.general;
    g.dmr_id = 0x123456;
    for (int k = 0; k < 32; ++k)
        if (k != 0 && k != 4)
            g.button_codes[size_t(k)] = quint16(0x0400 | k);
    g.long_press_time = 0x32;
    g.mic_gain_1 = 5;
    g.mic_gain_2 = 15;
    g.squelch_threshold = 0x80;
    // Only version 2 and later sets recorder_state and dmr_attenuator, matching the two extra
    // bytes general_block adds for that version.
    if (version >= 2) {
        g.recorder_state = 1;
        g.dmr_attenuator = 1;
    }
}

inline QByteArray general_block(int version)
{
    // Prepending the version and then inserting a zero at index 1 puts a low-first version word in
    // front of the three dmr_id bytes, so for version 2 the block begins 02 00. With the 60 button
    // bytes and 4 more, a v0 block is 69 bytes, v1 is 70 and v2 is 72.
    QByteArray b = hex("563412");
    b.prepend(char(version));
    b.insert(1, char(0));
    b += general_buttons() + hex("32050F80");
    if (version >= 1)
        b += hex("00");
    if (version >= 2)
        b += hex("0101");
    return b;
}

inline void set_hardware(ConfigImage& im, quint8 band)
{
    HardwareInfoSection& h = im.hardware_info;
    h.device_code = 0x1234;
    h.month = 5;
    h.year = 24;
    h.serial_number = "ЗК-000123456";
    // model_name is held as 32 characters: 11 of text and 21 spaces.
    h.model_name = QString("ZQ374 Радио") + QString(21, ' ');
    h.power_coefficients = {{1, 2, 3}};
    h.spare = 9;
    h.band = band;
}

// Identity block body without its version word and trailing band byte; the tests add both around
// it and replace the four date bytes at offsets 2 to 5.
const char* const hardware_body = "3412 3035 3234 C7CA2D303030313233343536"
                                  "5A51333734 20 D0E0E4E8EE 202020202020202020202020202020202020202020"
                                  "010203 09";

inline void set_digital(ConfigImage& im, int version)
{
    DigitalChannelRecord& c = im.digital_channels.records[0];
    im.digital_channels.count = 1;
    c.name = padded("Канал 1");
    c.mode = 2;
    c.slot = 1;
    c.colour_code = 15;
    c.rx_frequency = 0x0102;
    c.tx_frequency = 0x0203;
    c.rssi = 7;
    c.receive_group = 3;
    c.subscriber_kind = 1;
    c.subscriber = 4;
    c.gps = 1;
    // send_info is set from version 1 and send_info_period from version 2, so lower versions leave
    // them at their defaults.
    if (version >= 1)
        c.send_info = 2;
    if (version >= 2)
        c.send_info_period = 10;
}

inline void set_analog(ConfigImage& im, int version)
{
    AnalogChannelRecord& c = im.analog_channels.records[0];
    im.analog_channels.count = 1;
    c.name = "Ретранслятор-12А";
    c.rx_frequency = 0x0A0B;
    c.tx_frequency = 0x0C0D;
    c.signal_a = 2;
    c.signal_b = 3;
    // A version 0 analog record has no fields past signal_b, and voice_correction is set only from
    // version 2.
    if (version == 0)
        return;
    c.step_12_5 = 1;
    c.voice_correction = version >= 2 ? 1 : 0;
    c.rx_criterion = 1;
    c.rx_tpl = 0x45;
    c.rx_dcs = 0x123;
    c.rx_dcs_inverted = 1;
    c.tx_subtone = 2;
    c.tx_tpl = 0x67;
    c.tx_dcs = 0x234;
    c.tx_dcs_inverted = 1;
}

inline void set_contacts(ConfigImage& im, bool broadcast)
{
    ContactsSection& s = im.contacts;
    // At version 0 the rows on block 6 expect this type 2 record to be written and read as type 0.
    s.count = broadcast ? 3 : 2;
    s.records[0].name = "Диспетчер";
    s.records[0].type = 0;
    s.records[0].dmr_id = 100;
    s.records[1].name = "Иванов";
    s.records[1].type = 1;
    s.records[1].dmr_id = 1000000;
    if (broadcast) {
        s.records[2].name = "Все";
        s.records[2].type = 2;
        s.records[2].dmr_id = 0xFFFFFF;
    }
}

inline void set_tier3(ConfigImage& im)
{
    Tier3Section& t = im.tier3;
    t.network_size = 3;
    t.network_number = 0x1234;
    t.dmrla = 7;
    t.category = 1;
    t.incoming_group = 4;
    for (int k = 0; k < 16; ++k)
        t.button_codes[size_t(k)] = quint16(k == 0 ? 0x0602 : (k == 15 ? 0x0501 : 0));
    t.timers = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    t.emergency_timer = 0x0102;
    t.packet_timer = 0x21;
    t.ms_ms_timer = 0x0304;
    t.ms_line_timer = 0x0506;
    t.denreg_timer = 0x0708;
    t.text_coding = 1;
}

// One tier3 record of 59 bytes; the same length is used for the filler after it in two_tier3 and
// for the zero record in the damaged-block rows.
const char* const tier3_record = "03 3412 07 01 04 0206" "0000000000000000000000000000" "00000000000000000000000000000105"
                                 "0102030405060708090A0B 0201 21 0403 0605 0807 01";

inline void set_net(ConfigImage& im, int version)
{
    ConfigNetSection& n = im.config_net;
    n.subnet = 10;
    n.id = 0xABCD;
    n.gps_port = 0x60;
    // Version 0 of the network section sets only subnet, id and gps_port.
    if (version == 0)
        return;
    n.first_registration_wait = 15;
    n.registration_attempts = 500;
    n.answer_wait = 300;
    n.send_trigger = 3;
    n.distance = 30000;
    n.start_time = {{12, 30, 0, 15, 6, 24}};
    n.end_time = {{23, 59, 59, 31, 12, 25}};
    n.send_interval = {{1, 2, 3, 4}};
    n.max_send_interval = {{5, 6, 7, 8}};
}

// Every list section at capacity with varied content, for the fuzz seeds.
inline ConfigImage full_image()
{
    // Every record gets values derived from its index, so no two records are alike and a decoder
    // that mixes records up changes the section.
    ConfigImage im;
    set_hardware(im, 1);
    // General at version 2 and network at version 1 set every optional field those setters handle.
    set_general(im, 2);
    for (int i = 0; i < SoundEventSection::capacity; ++i)
        im.sound_events.entries[size_t(i)] = {quint8(i % 2), 1};
    im.positions.count = PositionSection::capacity;
    for (int i = 0; i < PositionSection::capacity; ++i)
        im.positions.records[size_t(i)] = {quint8(2 + i % 4), quint8(i), 0};
    im.digital_channels.count = DigitalChannelSection::capacity;
    for (int i = 0; i < DigitalChannelSection::capacity; ++i) {
        DigitalChannelRecord& c = im.digital_channels.records[size_t(i)];
        c.name = padded(QString("Цифра %1").arg(i));
        c.mode = quint8(i % 4);
        c.slot = quint8(i % 2);
        c.colour_code = quint8(i % 16);
        c.rx_frequency = quint16(i * 13 + 1);
        c.tx_frequency = quint16(i * 17 + 1);
        c.receive_group = quint8(i % 100);
        c.subscriber = quint8(i % 100);
    }
    im.analog_channels.count = AnalogChannelSection::capacity;
    for (int i = 0; i < AnalogChannelSection::capacity; ++i) {
        AnalogChannelRecord& c = im.analog_channels.records[size_t(i)];
        c.name = padded(QString("Аналог %1").arg(i));
        c.rx_frequency = quint16(i * 11 + 1);
        c.tx_frequency = quint16(i * 7 + 1);
        c.signal_a = quint8(i % 17);
        c.rx_criterion = quint8(i % 3);
        c.rx_tpl = quint16(i % 50);
        c.tx_dcs = quint16(i % 83);
    }
    im.contacts.count = ContactsSection::capacity;
    for (int i = 0; i < ContactsSection::capacity; ++i)
        im.contacts.records[size_t(i)] = {QString("Абонент %1").arg(i), quint8(i % 3), quint32(i * 1000 + 1), 0};
    im.receive_groups.count = ReceivGroupsSection::capacity;
    for (int i = 0; i < ReceivGroupsSection::capacity; ++i) {
        ReceiveGroupRecord& g = im.receive_groups.records[size_t(i)];
        g.member_count = ReceiveGroupRecord::member_capacity;
        for (int k = 0; k < g.member_count; ++k)
            g.members[size_t(k)] = quint8((i + k) % 100);
    }
    im.scan_groups.count = ScanChannelSection::capacity;
    for (int i = 0; i < ScanChannelSection::capacity; ++i) {
        ScanGroupRecord& g = im.scan_groups.records[size_t(i)];
        g.type = quint8(i % 2);
        g.member_count = ScanGroupRecord::member_capacity;
        for (int k = 0; k < g.member_count; ++k)
            g.members[size_t(k)] = quint8((i + k) % 200);
    }
    im.analog_signals.count = AnalogSignalSection::capacity;
    for (int i = 0; i < AnalogSignalSection::capacity; ++i) {
        AnalogSignalRecord& s = im.analog_signals.records[size_t(i)];
        s.type = AnalogSignalRecord::manual_type;
        s.element_count = AnalogSignalRecord::element_capacity;
        for (int k = 0; k < s.element_count; ++k)
            s.elements[size_t(k)] = {quint16(300 + 100 * k), quint16(100 + 10 * i)};
    }
    set_tier3(im);
    im.extendet_contacts.count = ExtendetContactsSection::capacity;
    for (int i = 0; i < ExtendetContactsSection::capacity; ++i) {
        ExtendetContactRecord& c = im.extendet_contacts.records[size_t(i)];
        c.name = QString("Внешний %1").arg(i);
        c.type = quint8(i % 6);
        // The form of the address follows the type: dotted for type 4, colon-separated with i in
        // hex for type 5, and otherwise 44 copies of one digit.
        c.address = c.type == 4   ? QString("10.0.%1.1").arg(i)
                    : c.type == 5 ? QString("fe80:0:0:0:0:0:%1:1").arg(i, 0, 16)
                                  : QString(44, QChar('0' + i % 10));
    }
    im.text_messages.count = TextMessagesSection::capacity;
    for (int i = 0; i < TextMessagesSection::capacity; ++i)
        im.text_messages.texts[size_t(i)] = QString(500, QChar(0x0410 + i));
    im.fast_click_actions.count = FastClickActionSection::capacity;
    for (int i = 0; i < FastClickActionSection::capacity; ++i)
        im.fast_click_actions.records[size_t(i)] = {quint8(i % 3), quint8(i % 2), quint8(i), quint8(i), 0};
    set_net(im, 1);
    return im;
}

} // namespace
