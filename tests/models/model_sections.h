#pragma once
// How the model tests hand sections to their models: a load as the configuration load does it,
// and a section's way to the radio and back through the real clean-ups and block codec.

#include <QByteArray>
#include <QString>

#include "config/block_versions.h"
#include "config/config_image.h"

// One model's share of a configuration load: inside one reset, the section, then the lists, then
// the clamping.
template <class Model, class Section>
void load_configuration(Model& model, const Section& section)
{
    model.beginResetModel();
    model.load_from_image(section);
    model.rebuild_lists();
    model.normalize_rows();
    model.endResetModel();
}

// The same for the channel models, whose load also takes the band of the hardware section.
template <class Model, class Section>
void load_configuration(Model& model, const Section& section, FrequencyBand band)
{
    model.beginResetModel();
    model.load_from_image(section, band);
    model.rebuild_lists();
    model.normalize_rows();
    model.endResetModel();
}

// Block `block` of `image` as a write sends it and a read takes it back: the clean-up before
// encoding, the encoder at the program's version, the decoder, the clean-up after decoding. An
// empty result text means the block came through.
inline QString through_codec(const ConfigImage& image, int block, ConfigImage& decoded)
{
    ConfigImage sent = image;
    ListVersionBlocks versions;
    versions.set_defaults();
    sent.prepare_blocks_for_encode(versions);
    QByteArray bytes;
    const quint16 version = ListVersionBlocks::program_version(block);
    if (sent.encode_section(block, version, bytes) != BlockCodecError::Ok)
        return QStringLiteral("block %1 not encoded").arg(block);
    decoded = ConfigImage();
    const BlockCodecError e = decoded.decode_section(block, bytes);
    if (e != BlockCodecError::Ok)
        return QStringLiteral("block %1 refused with %2").arg(block).arg(int(e));
    decoded.fix_decoded_blocks();
    return QString();
}
