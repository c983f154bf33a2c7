/*
 * Maps block numbers 0..15 onto the sixteen sections of a ConfigImage, handing each block to its
 * section's decoder or encoder. The one-argument decode first reads the block's version word from
 * the data, then calls the same switch as the explicit-version overload. It also holds small
 * helpers: a band label, the sound-event defaults and the fixed tone table.
 */
#include "config/config_image.h"

#include "config/block_versions.h"

// UHF gives "ДМВ"; any other value, VHF included, gives "УКВ".
QString frequency_band_label(FrequencyBand band)
{
    return band == FrequencyBand::UHF ? QStringLiteral("ДМВ") : QStringLiteral("УКВ");
}

SoundEventSection::SoundEventSection()
{
    // Only these two entries start enabled; every other entry keeps the record default of value 0,
    // not enabled.
    entries[push_to_talk_entry].enabled = 1;
    entries[gps_sync_entry].enabled = 1;
}

quint16 AnalogSignalSection::fixed_tone_frequency(quint8 type)
{
    // Indexed by type: type 2 gives 2100 Hz, while the manual type 255 or any value from 4 up
    // gives 0.
    static const quint16 tones[4] = {1000, 700, 2100, 1400};
    return type < 4 ? tones[type] : 0;
}

BlockCodecError ConfigImage::decode_section(int block, const QByteArray& data)
{
    // A block shorter than the two version bytes is refused before any section sees it.
    if (data.size() < 2)
        return BlockCodecError::BadContent;
    // Little-endian: bytes 0x01 0x00 give version 1. The whole data, version bytes included, still
    // goes to the section decoder.
    const quint16 version = quint16(quint8(data[0]) | (quint8(data[1]) << 8));
    return decode_section(block, version, data);
}

BlockCodecError ConfigImage::decode_section(int block, quint16 version, const QByteArray& data)
{
    switch (block) {
    case 0: return hardware_info.decode_block(version, data);
    case 1: return general.decode_block(version, data);
    case 2: return sound_events.decode_block(version, data);
    case 3: return positions.decode_block(version, data);
    case 4: return digital_channels.decode_block(version, data);
    case 5: return analog_channels.decode_block(version, data);
    case 6: return contacts.decode_block(version, data);
    case 7: return receive_groups.decode_block(version, data);
    case 8: return scan_groups.decode_block(version, data);
    case 9: return analog_signals.decode_block(version, data);
    case 10: return tier3.decode_block(version, data);
    case 11: return extendet_contacts.decode_block(version, data);
    case 12: return text_messages.decode_block(version, data);
    case 13: return fast_click_actions.decode_block(version, data);
    // Reads hardware_info as it stands at this call, so the result depends on whether block 0 was
    // decoded first.
    case 14: return client_coefficient_power.decode_block(version, data, hardware_info);
    case 15: return config_net.decode_block(version, data);
    default: return BlockCodecError::UnknownVersion;
    }
}

BlockCodecError ConfigImage::encode_section(int block, quint16 version, QByteArray& out) const
{
    switch (block) {
    case 0: return hardware_info.encode_block(version, out);
    case 1: return general.encode_block(version, out);
    case 2: return sound_events.encode_block(version, out);
    case 3: return positions.encode_block(version, out);
    case 4: return digital_channels.encode_block(version, out);
    case 5: return analog_channels.encode_block(version, out);
    case 6: return contacts.encode_block(version, out);
    case 7: return receive_groups.encode_block(version, out);
    case 8: return scan_groups.encode_block(version, out);
    case 9: return analog_signals.encode_block(version, out);
    case 10: return tier3.encode_block(version, out);
    case 11: return extendet_contacts.encode_block(version, out);
    case 12: return text_messages.encode_block(version, out);
    case 13: return fast_click_actions.encode_block(version, out);
    case 14: return client_coefficient_power.encode_block(version, out);
    case 15: return config_net.encode_block(version, out);
    default: return BlockCodecError::UnknownVersion;
    }
}

quint16 ConfigImage::max_section_version(int block)
{
    return ListVersionBlocks::program_version(block);
}
