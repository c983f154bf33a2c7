/*
 * Wires the sixteen per-block models together and lists them in block order for the codec.
 * link_models gives each referring model the models whose rows it refers to, and skips any pair
 * where either side is null. block_model_list puts each model pointer at the index of its block.
 * ConfigurationModelSet creates every model itself, followed models before their followers, and
 * links them once. It then destroys them in reverse order.
 */
#include "models/configuration_models.h"

#include <QObject>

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

// follower->link(followed), when both exist.
template <class Follower, class Followed>
void link(Follower* follower, void (Follower::*set)(QObject*), Followed* followed)
{
    // A null follower or followed model silently leaves that one link out, so a partly filled
    // ConfigurationModels still links the rest.
    if (follower && followed)
        (follower->*set)(followed);
}

} // namespace

void ConfigurationModels::link_models() const
{
    link(general, &_GeneralParametrModel::set_signals_model, analog_signals);
    link(general, &_GeneralParametrModel::set_contact_model, contacts);
    link(general, &_GeneralParametrModel::set_fast_click_action_model, fast_click_actions);
    link(positions, &_PositionModel::set_digital_channel_model, digital_channels);
    link(positions, &_PositionModel::set_analog_channel_model, analog_channels);
    link(positions, &_PositionModel::set_scan_channel_model, scan_groups);
    link(digital_channels, &_DigitalChannelModel::set_contact_model, contacts);
    link(digital_channels, &_DigitalChannelModel::set_extendet_contact_model, extendet_contacts);
    link(digital_channels, &_DigitalChannelModel::set_receiv_contacts_model, receive_groups);
    link(analog_channels, &_AnalogChannelModel::set_signals_model, analog_signals);
    link(scan_groups, &_ScanChannelModel::set_digital_channel_model, digital_channels);
    link(scan_groups, &_ScanChannelModel::set_analog_channel_model, analog_channels);
    link(receive_groups, &_ReceivGroupsModel::set_contact_model, contacts);
    link(fast_click_actions, &_FastClickActionModel::set_contact_model, contacts);
    link(fast_click_actions, &_FastClickActionModel::set_extendet_contact_model, extendet_contacts);
    link(fast_click_actions, &_FastClickActionModel::set_text_messages_model, text_messages);
    // Tier3 follows four models. One of them, fast_click_actions, is itself linked above to
    // contacts, extended contacts and text messages.
    link(tier3, &_Tier3Model::set_contact_model, contacts);
    link(tier3, &_Tier3Model::set_extendet_contact_model, extendet_contacts);
    link(tier3, &_Tier3Model::set_fast_click_action_model, fast_click_actions);
    link(tier3, &_Tier3Model::set_receiv_contact_model, receive_groups);
}

BlockModelList ConfigurationModels::block_model_list() const
{
    // Sixteen slots, all null at first, so a null member leaves its block without a model. Slot i
    // holds the model of block i.
    BlockModelList list(16, nullptr);
    list[0] = hardware_info;
    list[1] = general;
    list[2] = sound_events;
    list[3] = positions;
    list[4] = digital_channels;
    list[5] = analog_channels;
    list[6] = contacts;
    list[7] = receive_groups;
    list[8] = scan_groups;
    list[9] = analog_signals;
    list[10] = tier3;
    list[11] = extendet_contacts;
    list[12] = text_messages;
    list[13] = fast_click_actions;
    list[14] = client_coefficient_power;
    list[15] = config_net;
    return list;
}

template <class Model>
Model* ConfigurationModelSet::own(QWidget* owner)
{
    // The model has no QObject parent, so the unique_ptr in owned_ is what deletes it. `owner` is
    // only handed to the model's constructor.
    auto* model = new Model(owner, nullptr);
    owned_.emplace_back(model);
    return model;
}

ConfigurationModelSet::ConfigurationModelSet(QWidget* owner)
{
    ConfigurationModels& m = models_;
    // The creation order matters: contacts and the other followed models come first, so the
    // pop-back destructor removes them after every model that refers to them.
    m.contacts = own<_ContactsModel>(owner);
    m.extendet_contacts = own<_ExtendetContactsModel>(owner);
    m.text_messages = own<_TextMessagesModel>(owner);
    m.analog_signals = own<_AnalogSignalModel>(owner);
    m.receive_groups = own<_ReceivGroupsModel>(owner);
    m.analog_channels = own<_AnalogChannelModel>(owner);
    m.digital_channels = own<_DigitalChannelModel>(owner);
    m.scan_groups = own<_ScanChannelModel>(owner);
    m.positions = own<_PositionModel>(owner);
    m.fast_click_actions = own<_FastClickActionModel>(owner);
    m.tier3 = own<_Tier3Model>(owner);
    m.general = own<_GeneralParametrModel>(owner);
    m.hardware_info = own<_HardwareInfoModel>(owner);
    m.sound_events = own<_SoundEventModel>(owner);
    m.client_coefficient_power = own<_ClientCoefficientPowerModel>(owner);
    m.config_net = own<_ConfigNetModel>(owner);
    // Linked once, after all sixteen exist and before any configuration can be loaded.
    m.link_models();
}

ConfigurationModelSet::~ConfigurationModelSet()
{
    // Popping from the back destroys the models in reverse creation order, so followers go before
    // the models they follow.
    while (!owned_.empty())
        owned_.pop_back();
}
