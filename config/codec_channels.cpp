// Blocks 3 (channel positions), 4 (digital channels) and 5 (analog channels).

#include "config/byte_io.h"
#include "config/codec_common.h"
#include "config/config_image.h"

// ---- block 3, version 0, 4 + 2 * count bytes ----
// offset size field
//   0     2   version
//   2     1   list flag: written as 1; 0 means no positions
//   3     1   count
//   4    2n   {type, index} in wire form
BlockCodecError PositionSection::decode_block(quint16 version, const QByteArray& data)
{
    // Versions above max_version and blocks shorter than the version word are rejected before any
    // record is touched.
    if (BlockCodecError e = check_block_header(version, max_version, data); e != BlockCodecError::Ok)
        return e;
    // The length check counts the pairs before the capacity cap.
    if (data.size() > 2 && (data.size() < 4 || data.size() != 4 + 2 * quint8(data[3])))
        return BlockCodecError::BadContent;
    // Records are cleared only once the length has passed: with count 3 the block must be 4 + 2 *
    // 3 = 10 bytes, while 3 bytes or a mismatched length leave the section unchanged.
    records.fill(PositionRecord());
    if (data.size() <= 2 || data[2] == 0)
        return BlockCodecError::Ok;
    ByteReader r(data, 3);
    // Pairs past capacity are in the block and counted by the length check, but never read.
    count = qMin<int>(r.u8(), capacity);
    for (int i = 0; i < count; ++i) {
        records[size_t(i)].type = r.u8();
        records[size_t(i)].index = r.u8();
    }
    return BlockCodecError::Ok;
}

BlockCodecError PositionSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    // The list flag always goes out as 1, even with no positions.
    w.u8(1);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        w.u8(records[size_t(i)].type);
        w.u8(records[size_t(i)].index);
    }
    return BlockCodecError::Ok;
}

// ---- block 4, versions 0..2, 3 + count * (27, 28, 29) bytes ----
// block: 0 version (2), 2 count (1), 3 records
// record offset size field
//   0     16   name (8-bit, zero-padded)
//  16      1   mode
//  17      1   bit 0 slot, bits 1..4 colour_code
//  18      2   rx_frequency
//  20      2   tx_frequency
//  22      1   rssi
//  23      1   receive_group
//  24      1   subscriber_kind
//  25      1   subscriber
//  26      1   gps
//  27      1   v1, v2: send_info
//  28      1   v2: send_info_period
namespace {
// Record lengths indexed by version; version 0 analog records lack the tone settings, hence 25
// bytes against 35 and 36.
constexpr int digital_record_lengths[] = {27, 28, 29};
constexpr int analog_record_lengths[] = {25, 35, 36};
} // namespace

BlockCodecError DigitalChannelSection::decode_block(quint16 version, const QByteArray& data)
{
    // The length depends on the version: three version 1 records need 3 + 3 * 28 = 87 bytes,
    // checked before anything changes.
    if (BlockCodecError e = check_fixed_records(version, max_version, data, digital_record_lengths);
        e != BlockCodecError::Ok)
        return e;
    records.fill(DigitalChannelRecord());
    // The length was checked against the full count byte, so records past capacity are simply left
    // unread.
    count = qMin(list_count_byte(data), capacity);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        DigitalChannelRecord& c = records[size_t(i)];
        c.name = read_name16(r);
        c.mode = r.u8();
        // Bit 0 is the slot and bits 1 to 4 the colour code: 0x0B gives slot 1, colour code 5.
        const quint8 slot_colour = r.u8();
        c.slot = slot_colour & 1;
        c.colour_code = (slot_colour >> 1) & 0x0F;
        c.rx_frequency = r.u16();
        c.tx_frequency = r.u16();
        c.rssi = r.u8();
        c.receive_group = r.u8();
        c.subscriber_kind = r.u8();
        c.subscriber = r.u8();
        // Any nonzero byte reads as 1.
        c.gps = r.u8() != 0 ? 1 : 0;
        if (version >= 1)
            c.send_info = r.u8();
        if (version >= 2)
            c.send_info_period = r.u8();
    }
    return BlockCodecError::Ok;
}

BlockCodecError DigitalChannelSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const DigitalChannelRecord& c = records[size_t(i)];
        write_name16(w, c.name);
        w.u8(c.mode);
        // The inverse of the decode: colour code 5 and slot 1 give 10 | 1 = 0x0B; the 0x1E mask
        // keeps four bits, so colour codes 0..15 come back unchanged.
        w.u8(((c.colour_code * 2u) & 0x1E) | (c.slot & 1u));
        w.u16(c.rx_frequency);
        w.u16(c.tx_frequency);
        w.u8(c.rssi);
        w.u8(c.receive_group);
        w.u8(c.subscriber_kind);
        w.u8(c.subscriber);
        w.u8(c.gps);
        // These optional trailing bytes make the records 27, 28 or 29 bytes, the lengths the
        // decoder demands.
        if (version >= 1)
            w.u8(c.send_info);
        if (version >= 2)
            w.u8(c.send_info_period);
    }
    return BlockCodecError::Ok;
}

// ---- block 5, versions 0..2, 3 + count * (25, 35, 36) bytes ----
// block: 0 version (2), 2 count (1), 3 records
// record v0:  0 name (16), 16 rx_frequency (2), 18 tx_frequency (2), 20..22 zero, 23 signal_a, 24 signal_b
// record v1 / v2 offsets:
//   0 / 0    16  name
//  16 / 16    2  rx_frequency
//  18 / 18    2  tx_frequency
//  20 / 20    1  step_12_5
//  21 / 21    1  signal_a
//  22 / 22    1  signal_b
//   - / 23    1  voice_correction
//  23 / 24    1  rx_criterion
//  24 / 25    2  rx_tpl
//  26 / 27    2  rx_dcs
//  28 / 29    1  rx_dcs_inverted
//  29 / 30    1  tx_subtone
//  30 / 31    2  tx_tpl
//  32 / 33    2  tx_dcs
//  34 / 35    1  tx_dcs_inverted
namespace {
// Collapses any nonzero byte to 1, so switch fields hold only 0 or 1.
quint8 read_switch(ByteReader& r)
{
    return r.u8() != 0 ? 1 : 0;
}
} // namespace

BlockCodecError AnalogChannelSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_records(version, max_version, data, analog_record_lengths);
        e != BlockCodecError::Ok)
        return e;
    records.fill(AnalogChannelRecord());
    count = qMin(list_count_byte(data), capacity);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        AnalogChannelRecord& c = records[size_t(i)];
        c.name = read_name16(r);
        c.rx_frequency = r.u16();
        c.tx_frequency = r.u16();
        // Version 0 has three unused bytes where later versions carry step_12_5 and the tone
        // settings; those fields keep the defaults from fill.
        if (version == 0) {
            r.skip(3);
            c.signal_a = r.u8();
            c.signal_b = r.u8();
            continue;
        }
        c.step_12_5 = read_switch(r);
        c.signal_a = r.u8();
        c.signal_b = r.u8();
        // voice_correction exists only from version 2 and sits between signal_b and rx_criterion,
        // moving every later field by one byte.
        if (version >= 2)
            c.voice_correction = read_switch(r);
        c.rx_criterion = r.u8();
        c.rx_tpl = r.u16();
        c.rx_dcs = r.u16();
        c.rx_dcs_inverted = read_switch(r);
        c.tx_subtone = r.u8();
        c.tx_tpl = r.u16();
        c.tx_dcs = r.u16();
        c.tx_dcs_inverted = read_switch(r);
    }
    return BlockCodecError::Ok;
}

BlockCodecError AnalogChannelSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const AnalogChannelRecord& c = records[size_t(i)];
        write_name16(w, c.name);
        w.u16(c.rx_frequency);
        w.u16(c.tx_frequency);
        // The three bytes go out as zeros so the version 0 record stays 25 bytes long.
        if (version == 0) {
            w.u8(0);
            w.u8(0);
            w.u8(0);
            w.u8(c.signal_a);
            w.u8(c.signal_b);
            continue;
        }
        w.u8(c.step_12_5);
        w.u8(c.signal_a);
        w.u8(c.signal_b);
        // Placed as in the decoder, so a version 1 record is 35 bytes and a version 2 record 36.
        if (version >= 2)
            w.u8(c.voice_correction);
        w.u8(c.rx_criterion);
        w.u16(c.rx_tpl);
        w.u16(c.rx_dcs);
        w.u8(c.rx_dcs_inverted);
        w.u8(c.tx_subtone);
        w.u16(c.tx_tpl);
        w.u16(c.tx_dcs);
        w.u8(c.tx_dcs_inverted);
    }
    return BlockCodecError::Ok;
}
