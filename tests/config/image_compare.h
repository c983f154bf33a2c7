/*
 * Gives every section and record type of ConfigImage an equality over a listed set of fields, and
 * maps a block index to its section, so tests can compare one block or a whole image. The macro
 * builds a std::tie of the fields for each type, so record equality feeds the equality of the
 * sections that hold those records. same_section picks the section by block index, and
 * first_differing_section runs it over each index in turn.
 */
#pragma once
// Field-by-field equality of image sections, for tests.

#include "config/config_image.h"

#include <tuple>

// Equality goes through tie_fields, which ties const references to the listed members so the
// tuples compare member by member. A field left out of the list is never compared, so a field
// added to a struct needs an entry here or the round-trip tests will not see it.
#define ZQ_TIE_EQ(Type, ...)                                                           \
    inline auto tie_fields(const Type& x) { return std::tie(__VA_ARGS__); }            \
    inline bool operator==(const Type& a, const Type& b) { return tie_fields(a) == tie_fields(b); } \
    inline bool operator!=(const Type& a, const Type& b) { return !(a == b); }

// Fields such as spare and reserved_74 are listed too, so a decoder that drops them shows up as a
// differing section.
ZQ_TIE_EQ(HardwareInfoSection, x.device_code, x.month, x.year, x.serial_number, x.model_name,
          x.power_coefficients, x.spare, x.band)
ZQ_TIE_EQ(GeneralParametrSection, x.dmr_id, x.gps_poll_time, x.button_codes, x.long_press_time,
          x.mic_gain_1, x.mic_gain_2, x.squelch_threshold, x.reserved_74, x.recorder_state,
          x.dmr_attenuator)
ZQ_TIE_EQ(SoundEventRecord, x.value, x.enabled)
ZQ_TIE_EQ(SoundEventSection, x.entries)
ZQ_TIE_EQ(PositionRecord, x.type, x.index, x.scan_group_type)
ZQ_TIE_EQ(PositionSection, x.count, x.records)
ZQ_TIE_EQ(DigitalChannelRecord, x.name, x.mode, x.slot, x.colour_code, x.rx_frequency, x.tx_frequency,
          x.rssi, x.receive_group, x.subscriber_kind, x.subscriber, x.gps, x.send_info,
          x.send_info_period)
ZQ_TIE_EQ(DigitalChannelSection, x.count, x.records)
ZQ_TIE_EQ(AnalogChannelRecord, x.name, x.rx_frequency, x.tx_frequency, x.signal_a, x.signal_b,
          x.step_12_5, x.voice_correction, x.rx_criterion, x.rx_tpl, x.rx_dcs, x.rx_dcs_inverted,
          x.tx_subtone, x.tx_tpl, x.tx_dcs, x.tx_dcs_inverted)
ZQ_TIE_EQ(AnalogChannelSection, x.count, x.records)
ZQ_TIE_EQ(ContactRecord, x.name, x.type, x.dmr_id, x.valid)
ZQ_TIE_EQ(ContactsSection, x.count, x.records)
ZQ_TIE_EQ(ReceiveGroupRecord, x.member_count, x.members, x.not_empty)
ZQ_TIE_EQ(ReceivGroupsSection, x.count, x.records)
ZQ_TIE_EQ(ScanGroupRecord, x.type, x.member_count, x.members)
ZQ_TIE_EQ(ScanChannelSection, x.count, x.records)
ZQ_TIE_EQ(ToneElementRecord, x.frequency, x.duration)
ZQ_TIE_EQ(AnalogSignalRecord, x.type, x.duration_index, x.element_count, x.elements)
ZQ_TIE_EQ(AnalogSignalSection, x.count, x.records)
ZQ_TIE_EQ(Tier3Section, x.network_size, x.network_number, x.dmrla, x.category, x.incoming_group,
          x.button_codes, x.timers, x.emergency_timer, x.packet_timer, x.ms_ms_timer, x.ms_line_timer,
          x.denreg_timer, x.text_coding)
ZQ_TIE_EQ(ExtendetContactRecord, x.name, x.type, x.address)
ZQ_TIE_EQ(ExtendetContactsSection, x.count, x.records)
ZQ_TIE_EQ(TextMessagesSection, x.count, x.texts)
ZQ_TIE_EQ(FastClickActionRecord, x.type, x.subscriber_kind, x.subscriber, x.message, x.valid)
ZQ_TIE_EQ(FastClickActionSection, x.count, x.records)
ZQ_TIE_EQ(ClientCoefficientPowerSection, x.reserved, x.power_coefficients)
ZQ_TIE_EQ(ConfigNetSection, x.subnet, x.id, x.gps_port, x.first_registration_wait,
          x.registration_attempts, x.answer_wait, x.send_trigger, x.distance, x.start_time, x.end_time,
          x.send_interval, x.max_send_interval)

#undef ZQ_TIE_EQ

inline bool same_section(const ConfigImage& a, const ConfigImage& b, int block)
{
    // The block indices are the ones the codec tests pass to decode_section and encode_section,
    // from the identity section at 0 to the network settings at 15.
    switch (block) {
    case 0: return a.hardware_info == b.hardware_info;
    case 1: return a.general == b.general;
    case 2: return a.sound_events == b.sound_events;
    case 3: return a.positions == b.positions;
    case 4: return a.digital_channels == b.digital_channels;
    case 5: return a.analog_channels == b.analog_channels;
    case 6: return a.contacts == b.contacts;
    case 7: return a.receive_groups == b.receive_groups;
    case 8: return a.scan_groups == b.scan_groups;
    case 9: return a.analog_signals == b.analog_signals;
    case 10: return a.tier3 == b.tier3;
    case 11: return a.extendet_contacts == b.extendet_contacts;
    case 12: return a.text_messages == b.text_messages;
    case 13: return a.fast_click_actions == b.fast_click_actions;
    case 14: return a.client_coefficient_power == b.client_coefficient_power;
    case 15: return a.config_net == b.config_net;
    // An index without a section counts as equal, so the comparison never fails for it.
    default: return true;
    }
}

// Index of the first section that differs, -1 when the images are equal.
inline int first_differing_section(const ConfigImage& a, const ConfigImage& b)
{
    // Sections are tried in index order, so the result is the lowest differing block, which
    // QCOMPARE prints next to the expected -1.
    for (int n = 0; n < ConfigImage::block_count; ++n)
        if (!same_section(a, b, n))
            return n;
    return -1;
}
