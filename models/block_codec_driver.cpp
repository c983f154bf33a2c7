// The codec driver: the whole configuration between the device blocks, the image and the sixteen
// models. Declared with the image (config/config_image.h), defined here where each block's model
// class is known; a list entry of another class counts as no model.

#include "config/config_image.h"

#include "config/block_versions.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/client_coefficient_power_model.h"
#include "models/config_net_model.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/extendet_contacts_model.h"
#include "models/fast_click_action_model.h"
#include "models/general_parametr_model.h"
#include "models/hardware_info_model.h"
#include "models/position_model.h"
#include "models/receiv_groups_model.h"
#include "models/scan_channel_model.h"
#include "models/sound_event_model.h"
#include "models/text_messages_model.h"
#include "models/tier3_model.h"

namespace {

constexpr int hardware_block = 0;
constexpr int client_power_block = 14;

// The model class of each block.
const QMetaObject* const block_model_classes[ConfigImage::block_count] = {
    &_HardwareInfoModel::staticMetaObject,    &_GeneralParametrModel::staticMetaObject,
    &_SoundEventModel::staticMetaObject,      &_PositionModel::staticMetaObject,
    &_DigitalChannelModel::staticMetaObject,  &_AnalogChannelModel::staticMetaObject,
    &_ContactsModel::staticMetaObject,        &_ReceivGroupsModel::staticMetaObject,
    &_ScanChannelModel::staticMetaObject,     &_AnalogSignalModel::staticMetaObject,
    &_Tier3Model::staticMetaObject,           &_ExtendetContactsModel::staticMetaObject,
    &_TextMessagesModel::staticMetaObject,    &_FastClickActionModel::staticMetaObject,
    &_ClientCoefficientPowerModel::staticMetaObject, &_ConfigNetModel::staticMetaObject,
};

// Model n of the list, when the list has one of block n's class there; the driver looks at the
// sixteen block entries only.
MyBaseAbstractModel* entry(const BlockModelList& models, int block)
{
    if (block < 0 || block >= ConfigImage::block_count || size_t(block) >= models.size())
        return nullptr;
    MyBaseAbstractModel* m = models[size_t(block)];
    return m && m->metaObject()->inherits(block_model_classes[block]) ? m : nullptr;
}

template <class Model>
Model* model_at(const BlockModelList& models, int block)
{
    return qobject_cast<Model*>(entry(models, block));
}

template <class Each>
void for_each_model(const BlockModelList& models, Each each)
{
    for (int n = 0; n < ConfigImage::block_count; ++n)
        if (MyBaseAbstractModel* m = entry(models, n))
            each(m);
}

quint16 version_word(const QByteArray& data)
{
    return quint16(quint8(data[0]) | (quint8(data[1]) << 8));
}

QString codec_error_text(const QString& text, int block, BlockCodecError code)
{
    return text.arg(block).arg(int(code));
}

} // namespace

bool ConfigImage::decode_blocks(const BlockModelList& models, const BlockDataList& blocks, QString& error,
                                ListVersionBlocks& versions)
{
    // A block is decoded when it was delivered (an empty array is an absent block), has a model
    // and is present in the table; numbers above 15 never are.
    const auto delivered = [&](int n) {
        return n < blocks.size() && n < block_count && entry(models, n) && versions.entry(n).present &&
               !blocks[n].isEmpty();
    };
    for (int n = 0; n < qMin(blocks.size(), int(block_count)); ++n) {
        if (!delivered(n))
            continue;
        const QByteArray& data = blocks[n];
        // A block too short for its version word is refused before anything is read.
        const BlockCodecError result = decode_section(n, data);
        if (result != BlockCodecError::Ok) {
            error = codec_error_text(QStringLiteral("Ошибка декодирования блока №%1. Код ошибки №%2."), n, result);
            return false;
        }
        versions.record_device_version(n, version_word(data));
    }
    fix_decoded_blocks();
    // Without its own block 14 a configuration starts with the user coefficients equal to the
    // hardware ones.
    if (!(delivered(hardware_block) && delivered(client_power_block)))
        client_coefficient_power.power_coefficients = hardware_info.power_coefficients;
    return true;
}

void ConfigImage::load_into_models(const BlockModelList& models) const
{
    for_each_model(models, [](MyBaseAbstractModel* m) { m->beginResetModel(); });

    const FrequencyBand band = FrequencyBand(hardware_info.band);
    if (auto* m = model_at<_HardwareInfoModel>(models, 0))
        m->load_from_image(hardware_info);
    if (auto* m = model_at<_GeneralParametrModel>(models, 1))
        m->load_from_image(general);
    if (auto* m = model_at<_SoundEventModel>(models, 2))
        m->load_from_image(sound_events);
    if (auto* m = model_at<_PositionModel>(models, 3))
        m->load_from_image(positions);
    if (auto* m = model_at<_DigitalChannelModel>(models, 4))
        m->load_from_image(digital_channels, band);
    if (auto* m = model_at<_AnalogChannelModel>(models, 5))
        m->load_from_image(analog_channels, band);
    if (auto* m = model_at<_ContactsModel>(models, 6))
        m->load_from_image(contacts);
    if (auto* m = model_at<_ReceivGroupsModel>(models, 7))
        m->load_from_image(receive_groups);
    if (auto* m = model_at<_ScanChannelModel>(models, 8))
        m->load_from_image(scan_groups);
    if (auto* m = model_at<_AnalogSignalModel>(models, 9))
        m->load_from_image(analog_signals);
    if (auto* m = model_at<_Tier3Model>(models, 10))
        m->load_from_image(tier3);
    if (auto* m = model_at<_ExtendetContactsModel>(models, 11))
        m->load_from_image(extendet_contacts);
    if (auto* m = model_at<_TextMessagesModel>(models, 12))
        m->load_from_image(text_messages);
    if (auto* m = model_at<_FastClickActionModel>(models, 13))
        m->load_from_image(fast_click_actions);
    if (auto* m = model_at<_ClientCoefficientPowerModel>(models, 14))
        m->load_from_image(client_coefficient_power);
    if (auto* m = model_at<_ConfigNetModel>(models, 15))
        m->load_from_image(config_net);

    // Every list first, so that each model clamps its references against lists already rebuilt
    // from the new rows of the others.
    for_each_model(models, [](MyBaseAbstractModel* m) { m->rebuild_lists(); });
    for_each_model(models, [](MyBaseAbstractModel* m) { m->normalize_rows(); });
    for_each_model(models, [](MyBaseAbstractModel* m) { m->endResetModel(); });
}

bool ConfigImage::encode_blocks(const BlockModelList& models, EncodedBlockList& out, QString& error,
                                const ListVersionBlocks& versions, bool clone)
{
    if (auto* m = model_at<_HardwareInfoModel>(models, 0))
        m->save_to_image(hardware_info);
    if (auto* m = model_at<_GeneralParametrModel>(models, 1))
        m->save_to_image(general);
    if (auto* m = model_at<_SoundEventModel>(models, 2))
        m->save_to_image(sound_events);
    if (auto* m = model_at<_PositionModel>(models, 3))
        m->save_to_image(positions);
    if (auto* m = model_at<_DigitalChannelModel>(models, 4))
        m->save_to_image(digital_channels);
    if (auto* m = model_at<_AnalogChannelModel>(models, 5))
        m->save_to_image(analog_channels);
    if (auto* m = model_at<_ContactsModel>(models, 6))
        m->save_to_image(contacts);
    if (auto* m = model_at<_ReceivGroupsModel>(models, 7))
        m->save_to_image(receive_groups);
    if (auto* m = model_at<_ScanChannelModel>(models, 8))
        m->save_to_image(scan_groups);
    if (auto* m = model_at<_AnalogSignalModel>(models, 9))
        m->save_to_image(analog_signals);
    if (auto* m = model_at<_Tier3Model>(models, 10))
        m->save_to_image(tier3);
    if (auto* m = model_at<_ExtendetContactsModel>(models, 11))
        m->save_to_image(extendet_contacts);
    if (auto* m = model_at<_TextMessagesModel>(models, 12))
        m->save_to_image(text_messages);
    if (auto* m = model_at<_FastClickActionModel>(models, 13))
        m->save_to_image(fast_click_actions);
    // Block 14 is never saved: the user power coefficients are not encoded from their model.
    if (auto* m = model_at<_ConfigNetModel>(models, 15))
        m->save_to_image(config_net);

    prepare_blocks_for_encode(versions);

    // Every entry starts as "not encoded", whatever the list held before.
    out = EncodedBlockList(block_count);
    if (clone)
        general.dmr_id = 0;

    for (int n = 0; n < block_count; ++n) {
        const BlockVersionEntry& v = versions.entries[size_t(n)];
        if (!entry(models, n) || !v.writable)
            continue;
        EncodedBlock& block = out[n];
        block.version = v.used_version;
        if (n == client_power_block)
            continue;
        const BlockCodecError result = encode_section(n, v.used_version, block.data);
        if (result != BlockCodecError::Ok) {
            error = codec_error_text(QStringLiteral("Ошибка кодирования блока №%1. Код ошибки №%2."), n, result);
            return false;
        }
    }
    return true;
}

bool ConfigImage::power_coefficients_changed() const
{
    return hardware_info.power_coefficients != client_coefficient_power.power_coefficients;
}
