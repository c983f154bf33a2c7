#pragma once
// Which version of each device block the radio or file has, which this program handles, which one is
// encoded, how the block is addressed on the link, and whether it is present and may be written.

#include <QtGlobal>

#include <array>

enum class FrequencyBand : quint8;

enum class BlockMode : quint8 {
    Common = 0,
    Vhf = 1,
    Uhf = 2,
    Individual = 3, // individual parameters
};

// Mode of the blocks that hold band-dependent frequency indexes.
BlockMode band_block_mode(FrequencyBand band);

struct BlockVersionEntry {
    quint16 device_version = 0;
    quint16 program_version = 0;
    quint16 used_version = 0;
    BlockMode mode = BlockMode::Common;
    quint8 writable = 0;
    quint8 present = 1;
    quint8 present_default = 1;
};

class ListVersionBlocks {
public:
    static constexpr int block_count = 16;

    ListVersionBlocks() = default;
    virtual ~ListVersionBlocks() = default;
    ListVersionBlocks(const ListVersionBlocks&) = default;
    ListVersionBlocks& operator=(const ListVersionBlocks&) = default;

    std::array<BlockVersionEntry, block_count> entries{};
    // Stands for every block number above 15, so stray numbers never touch a real entry.
    BlockVersionEntry spare;

    // Entry n for 0..15, the spare otherwise.
    BlockVersionEntry& entry(int block);
    const BlockVersionEntry& entry(int block) const;

    // Highest version of each block that this program decodes and encodes.
    static quint16 program_version(int block);

    void set_defaults();
    // A table holding the defaults.
    static ListVersionBlocks with_defaults();
    // Gives the mode it set for the band-dependent blocks.
    BlockMode set_all_writable(FrequencyBand band);
    // After a block was decoded (or reported) at `version`.
    void record_device_version(int block, quint16 version);
};
