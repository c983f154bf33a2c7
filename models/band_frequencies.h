#pragma once
// The channel frequencies of the radio's two bands, in steps of 12.5 kHz with both band edges:
// VHF 136.0000 .. 174.0000 МГц (3041 entries), UHF 401.0000 .. 486.0000 МГц (6801 entries). A
// channel keeps each of its frequencies as a 0-based position in the list of its model's band; the
// configuration image keeps position + 1. The texts are computed from integer steps, so every entry
// is exactly base + k * 12.5 kHz with four decimals.

#include <QString>
#include <QStringList>

#include "config/config_image.h"

struct BandFrequencies {
    static constexpr int vhf_size = 3041;
    static constexpr int uhf_size = 6801;

    // Both lists; the texts are built once per process and shared by every copy.
    BandFrequencies();

    // An unknown band byte reads as VHF.
    static FrequencyBand guarded(FrequencyBand band);
    // The list of the band (VHF for an unknown band).
    const QStringList& list(FrequencyBand band) const;

    // "136.0125 МГц": entry `position` of the band's list, computed; no range check.
    static QString frequency_text(FrequencyBand band, int position);

    // The image keeps position + 1 in 16 bits: a stored 0 loads as 65535, which the load's
    // clamping then sets to 0.
    static quint16 position_from_record(quint16 stored) { return quint16(stored - 1u); }
    static quint16 record_from_position(quint16 position) { return quint16(position + 1u); }

    QStringList vhf;
    QStringList uhf;
};
