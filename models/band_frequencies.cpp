/*
 * Builds the channel frequency texts of both bands from whole 100 Hz units: each entry is the band
 * base plus position times 12.5 kHz. Each band's list is built once in a function-local static,
 * and every BandFrequencies is constructed from those two lists.
 */
#include "models/band_frequencies.h"

namespace {

// Frequencies in units of 100 Hz, so 12.5 kHz is a whole step.
constexpr int units_per_mhz = 10000;
constexpr int step_units = 125;
// 136 MHz is 1,360,000 units, and 401 MHz is 4,010,000 units.
constexpr int vhf_base_units = 136 * units_per_mhz;
constexpr int uhf_base_units = 401 * units_per_mhz;

int base_units(FrequencyBand band)
{
    // Any band other than UHF, including an unknown byte, takes the VHF base.
    return BandFrequencies::guarded(band) == FrequencyBand::UHF ? uhf_base_units : vhf_base_units;
}

QStringList build_list(FrequencyBand band, int size)
{
    QStringList list;
    list.reserve(size);
    for (int k = 0; k < size; ++k)
        list.append(BandFrequencies::frequency_text(band, k));
    return list;
}

const QStringList& shared_vhf()
{
    // Built on first use, with one entry for each position from 0 to vhf_size - 1.
    static const QStringList list = build_list(FrequencyBand::VHF, BandFrequencies::vhf_size);
    return list;
}

const QStringList& shared_uhf()
{
    static const QStringList list = build_list(FrequencyBand::UHF, BandFrequencies::uhf_size);
    return list;
}

} // namespace

BandFrequencies::BandFrequencies() : vhf(shared_vhf()), uhf(shared_uhf()) {}

FrequencyBand BandFrequencies::guarded(FrequencyBand band)
{
    return band == FrequencyBand::UHF ? FrequencyBand::UHF : FrequencyBand::VHF;
}

const QStringList& BandFrequencies::list(FrequencyBand band) const
{
    return guarded(band) == FrequencyBand::UHF ? uhf : vhf;
}

QString BandFrequencies::frequency_text(FrequencyBand band, int position)
{
    // The sum is taken in 64 bits so that a large or negative position cannot overflow. For
    // example, UHF position 1 gives 4,010,000 + 125 = 4,010,125 units, which prints as "401.0125
    // МГц", with the remainder padded to four digits.
    const qint64 units = qint64(base_units(band)) + qint64(position) * step_units;
    return QStringLiteral("%1.%2 МГц")
        .arg(units / units_per_mhz)
        .arg(int(units % units_per_mhz), 4, 10, QLatin1Char('0'));
}
