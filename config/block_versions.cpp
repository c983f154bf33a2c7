/*
 * Fills and updates the sixteen-entry version table. set_defaults and with_defaults give every
 * block this program's version as both device and used version, and bar blocks 0 and 14 from
 * writing. set_all_writable instead opens every block and sets link modes, with the band choosing
 * the mode of blocks 3, 4, 5 and 8. record_device_version then lowers the used version to one both
 * sides know. Block numbers outside 0..15 reach the spare entry or a program version of 0, never
 * an out-of-range index.
 */
#include "config/block_versions.h"

#include "config/config_image.h"

#include <algorithm>

namespace {
// Blocks 0 and 14 (identity, user power coefficients) are never written to a radio.
constexpr int identity_block = 0;
constexpr int client_power_block = 14;
// Indexed by block number; blocks 4 and 5, for example, are handled up to version 2, while a 0
// means only version 0 of that block.
constexpr std::array<quint16, ListVersionBlocks::block_count> program_versions{
    {1, 2, 0, 0, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}};
// Blocks that hold band-dependent frequency indexes: positions, digital and analog channels, scan groups.
constexpr int band_blocks[] = {3, 4, 5, 8};
} // namespace

BlockMode band_block_mode(FrequencyBand band)
{
    return band == FrequencyBand::UHF ? BlockMode::Uhf : BlockMode::Vhf;
}

BlockVersionEntry& ListVersionBlocks::entry(int block)
{
    // Negative numbers land on the spare too, not only those above 15, so reads may see whatever
    // was last stored there.
    return block >= 0 && block < block_count ? entries[size_t(block)] : spare;
}

const BlockVersionEntry& ListVersionBlocks::entry(int block) const
{
    return block >= 0 && block < block_count ? entries[size_t(block)] : spare;
}

quint16 ListVersionBlocks::program_version(int block)
{
    return block >= 0 && block < block_count ? program_versions[size_t(block)] : 0;
}

ListVersionBlocks ListVersionBlocks::with_defaults()
{
    ListVersionBlocks versions;
    versions.set_defaults();
    return versions;
}

void ListVersionBlocks::set_defaults()
{
    // Mode, present flags and versions are all reset first, so nothing from an earlier table
    // survives.
    for (BlockVersionEntry& e : entries) {
        e = BlockVersionEntry();
        e.writable = 1;
    }
    entries[identity_block].writable = 0;
    entries[client_power_block].writable = 0;
    for (int n = 0; n < block_count; ++n) {
        BlockVersionEntry& e = entries[size_t(n)];
        e.program_version = program_versions[size_t(n)];
        e.device_version = e.program_version;
        e.used_version = e.program_version;
    }
}

BlockMode ListVersionBlocks::set_all_writable(FrequencyBand band)
{
    for (int n = 0; n < block_count; ++n) {
        BlockVersionEntry& e = entries[size_t(n)];
        e.device_version = e.program_version;
        e.used_version = e.program_version;
        e.mode = BlockMode::Common;
        // Unlike set_defaults, this also opens blocks 0 and 14 for writing.
        e.writable = 1;
        e.present = 1;
        e.present_default = 1;
    }
    const BlockMode mode = band_block_mode(band);
    for (int n : band_blocks)
        entries[size_t(n)].mode = mode;
    return mode;
}

void ListVersionBlocks::record_device_version(int block, quint16 version)
{
    BlockVersionEntry& e = entry(block);
    e.device_version = version;
    // The encoded version is the lower of the two: with program version 2, a device reporting 3
    // gives used 2, one reporting 1 gives used 1.
    e.used_version = std::min(e.program_version, version);
}
