// Single-record blocks: 0 identity, 1 general parameters, 2 sound events, 14 user power
// coefficients, 15 network settings.

#include "config/byte_io.h"
#include "config/codec_common.h"
#include "config/config_image.h"

namespace {

// Two ASCII digits as the radio writes month and year; a text that is not a number, or a
// damaged pair such as "-5", reads 0.
int read_two_digit_number(ByteReader& r)
{
    bool ok = false;
    const int value = from_8bit(r.bytes(2)).toInt(&ok);
    return ok && value >= 0 && value <= 99 ? value : 0;
}

// Always exactly two digits: a third would shift the serial number that follows.
QByteArray two_digit_text(int value)
{
    return QByteArray::number(qBound(0, value, 99)).rightJustified(2, '0');
}

} // namespace

// ---- block 0, versions 0 and 1, 57 bytes ----
// offset size field
//   0     2   version
//   2     2   device_code
//   4     2   month, two ASCII digits
//   6     2   year - 2000, two ASCII digits
//   8    12   serial_number, space-padded
//  20    32   model_name, space-padded
//  52     3   power_coefficients
//  55     1   spare
//  56     1   band: v0 the band number (bit 0), v1 0 VHF / 0xDD UHF
namespace {
constexpr int identity_length = 57;
constexpr quint8 uhf_band_byte = 0xDD;
} // namespace

BlockCodecError HardwareInfoSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_block_header(version, max_version, data); e != BlockCodecError::Ok)
        return e;
    if (data.size() != identity_length)
        return BlockCodecError::BadContent;
    ByteReader r(data, 2);
    device_code = r.u16();
    const int m = read_two_digit_number(r);
    month = (m & 0xFF) == 0 ? 1 : quint8(m);
    year = quint8(read_two_digit_number(r));
    serial_number = from_8bit(r.bytes(12));
    model_name = from_8bit(r.bytes(32));
    for (quint8& c : power_coefficients)
        c = r.u8();
    spare = r.u8();
    const quint8 band_byte = r.u8();
    band = version == 0 ? (band_byte & 1) : (band_byte == uhf_band_byte ? 1 : 0);
    return BlockCodecError::Ok;
}

BlockCodecError HardwareInfoSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    ByteWriter w(out);
    w.version(version);
    w.u16(device_code);
    // Month and year share one 16-byte field with the serial number.
    w.fixed(two_digit_text(month) + two_digit_text(year) + to_8bit(serial_number), 16, ' ');
    w.fixed(to_8bit(model_name), 32, ' ');
    for (quint8 c : power_coefficients)
        w.u8(c);
    w.u8(spare);
    w.u8(version == 1 && band == 1 ? uhf_band_byte : band);
    return BlockCodecError::Ok;
}

// ---- block 1, versions 0, 1, 2: 69, 70, 72 bytes ----
// offset size field
//   0     2   version
//   2     3   dmr_id
//   5     6   button_codes 1..3
//  11    22   button_codes 5..15
//  33    32   button_codes 16..31
//  65     1   long_press_time
//  66     1   mic_gain_1 (wire form: 20 - gain)
//  67     1   mic_gain_2 (wire form)
//  68     1   squelch_threshold
//  69     1   v1, v2: reserved_74 (written as 0)
//  70     1   v2: recorder_state
//  71     1   v2: dmr_attenuator
// Button codes 0 and 4 are fixed and travel in no block.
namespace {
constexpr int general_lengths[] = {69, 70, 72};
constexpr bool is_fixed_button(int k) { return k == 0 || k == 4; }
} // namespace

BlockCodecError GeneralParametrSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_block(version, max_version, data, general_lengths); e != BlockCodecError::Ok)
        return e;
    ByteReader r(data, 2);
    dmr_id = r.u24();
    for (int k = 0; k < button_count; ++k)
        if (!is_fixed_button(k))
            button_codes[size_t(k)] = r.u16();
    long_press_time = r.u8();
    mic_gain_1 = r.u8();
    mic_gain_2 = r.u8();
    squelch_threshold = r.u8();
    if (version >= 1)
        reserved_74 = r.u8();
    if (version >= 2) {
        recorder_state = r.u8();
        dmr_attenuator = r.u8();
    }
    return BlockCodecError::Ok;
}

BlockCodecError GeneralParametrSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    ByteWriter w(out);
    w.version(version);
    w.u24(dmr_id);
    for (int k = 0; k < button_count; ++k)
        if (!is_fixed_button(k))
            w.u16(button_codes[size_t(k)]);
    w.u8(long_press_time);
    w.u8(mic_gain_1);
    w.u8(mic_gain_2);
    w.u8(squelch_threshold);
    if (version >= 1)
        w.u8(0); // reserved_74
    if (version >= 2) {
        w.u8(recorder_state);
        w.u8(dmr_attenuator);
    }
    return BlockCodecError::Ok;
}

// ---- block 2, version 0, 3 + 2 * count bytes ----
// offset size field
//   0     2   version
//   2     1   count of pairs
//   3    2n   {entry index 0..31, value}; pairs with an index above 31 are skipped
namespace {
constexpr int sound_pair_length = 2;
}

BlockCodecError SoundEventSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_records(version, max_version, data, sound_pair_length, CountByte::required);
        e != BlockCodecError::Ok)
        return e;
    ByteReader r(data, 2);
    const int pairs = r.u8();
    *this = SoundEventSection();
    for (int i = 0; i < pairs; ++i) {
        const quint8 index = r.u8();
        const quint8 value = r.u8();
        if (index < capacity)
            entries[index] = {value, 1};
    }
    return BlockCodecError::Ok;
}

BlockCodecError SoundEventSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    ByteWriter w(out);
    w.version(version);
    int enabled = 0;
    for (const SoundEventRecord& e : entries)
        enabled += e.enabled ? 1 : 0;
    w.u8(quint32(enabled));
    for (int i = 0; i < capacity; ++i)
        if (entries[size_t(i)].enabled) {
            w.u8(quint32(i));
            w.u8(entries[size_t(i)].value);
        }
    return BlockCodecError::Ok;
}

// ---- block 14, decoded only ----
// v0, 6 bytes: 0 version, 2 not read, 3..5 power_coefficients 0..2
// v1, 5 bytes: 0 version, 2 not read, 3..4 power_coefficients 0..1; 2 from the identity block
namespace {
constexpr int client_power_lengths[] = {6, 5};
}

BlockCodecError ClientCoefficientPowerSection::decode_block(quint16 version, const QByteArray& data,
                                                            const HardwareInfoSection& hardware)
{
    if (BlockCodecError e = check_fixed_block(version, max_version, data, client_power_lengths);
        e != BlockCodecError::Ok)
        return e;
    ByteReader r(data, 3);
    power_coefficients[0] = r.u8();
    power_coefficients[1] = r.u8();
    power_coefficients[2] = version == 0 ? r.u8() : hardware.power_coefficients[2];
    return BlockCodecError::Ok;
}

// The driver never writes this block; the layout mirrors the decoder.
BlockCodecError ClientCoefficientPowerSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    ByteWriter w(out);
    w.version(version);
    w.u8(reserved);
    w.u8(power_coefficients[0]);
    w.u8(power_coefficients[1]);
    if (version == 0)
        w.u8(power_coefficients[2]);
    return BlockCodecError::Ok;
}

// ---- block 15, versions 0 and 1: 7 and 35 bytes ----
// offset size field
//   0     2   version
//   2     1   subnet
//   3     3   id
//   6     1   gps_port
//   7     1   v1: first_registration_wait
//   8     2   v1: registration_attempts
//  10     2   v1: answer_wait
//  12     1   v1: send_trigger
//  13     2   v1: distance
//  15     6   v1: start_time (hour, minute, second, day, month, year - 2000)
//  21     6   v1: end_time
//  27     4   v1: send_interval (hours, minutes, seconds, days)
//  31     4   v1: max_send_interval
namespace {
constexpr int net_lengths[] = {7, 35};

template <size_t N>
void read_array(ByteReader& r, std::array<quint8, N>& a)
{
    for (quint8& b : a)
        b = r.u8();
}

template <size_t N>
void write_array(ByteWriter& w, const std::array<quint8, N>& a)
{
    for (quint8 b : a)
        w.u8(b);
}
} // namespace

BlockCodecError ConfigNetSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_block(version, max_version, data, net_lengths); e != BlockCodecError::Ok)
        return e;
    ByteReader r(data, 2);
    subnet = r.u8();
    id = r.u24();
    gps_port = r.u8();
    if (version == 0) {
        first_registration_wait = 10;
        registration_attempts = 60;
        answer_wait = 30;
        send_trigger = 0;
        distance = 100;
        start_time.fill(0);
        end_time.fill(0);
        send_interval.fill(0);
        max_send_interval.fill(0);
        return BlockCodecError::Ok;
    }
    first_registration_wait = r.u8();
    registration_attempts = r.u16();
    answer_wait = r.u16();
    send_trigger = r.u8();
    distance = r.u16();
    read_array(r, start_time);
    read_array(r, end_time);
    read_array(r, send_interval);
    read_array(r, max_send_interval);
    return BlockCodecError::Ok;
}

BlockCodecError ConfigNetSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    ByteWriter w(out);
    w.version(version);
    w.u8(subnet);
    w.u24(id);
    w.u8(gps_port);
    if (version == 0)
        return BlockCodecError::Ok;
    w.u8(first_registration_wait);
    w.u16(registration_attempts);
    w.u16(answer_wait);
    w.u8(send_trigger);
    w.u16(distance);
    write_array(w, start_time);
    write_array(w, end_time);
    write_array(w, send_interval);
    write_array(w, max_send_interval);
    return BlockCodecError::Ok;
}
