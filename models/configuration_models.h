#pragma once
// The sixteen models of one configuration, one per device block, and the links between them.
//
// The window's pages create most models themselves; whoever created them fills a
// ConfigurationModels with their addresses, calls link_models() once before any configuration is
// loaded, and hands block_model_list() to the codec driver (ConfigImage::decode_blocks and its
// siblings). ConfigurationModelSet creates all sixteen in one place, already linked.

#include <memory>
#include <vector>

#include "config/block_model_list.h"

class QObject;
class QWidget;
class _AnalogChannelModel;
class _AnalogSignalModel;
class _ClientCoefficientPowerModel;
class _ConfigNetModel;
class _ContactsModel;
class _DigitalChannelModel;
class _ExtendetContactsModel;
class _FastClickActionModel;
class _GeneralParametrModel;
class _HardwareInfoModel;
class _PositionModel;
class _ReceivGroupsModel;
class _ScanChannelModel;
class _SoundEventModel;
class _TextMessagesModel;
class _Tier3Model;

// Not owning; null where a block has no model.
struct ConfigurationModels {
    _HardwareInfoModel* hardware_info = nullptr;                    // block 0
    _GeneralParametrModel* general = nullptr;                       // 1
    _SoundEventModel* sound_events = nullptr;                       // 2
    _PositionModel* positions = nullptr;                            // 3
    _DigitalChannelModel* digital_channels = nullptr;               // 4
    _AnalogChannelModel* analog_channels = nullptr;                 // 5
    _ContactsModel* contacts = nullptr;                             // 6
    _ReceivGroupsModel* receive_groups = nullptr;                   // 7
    _ScanChannelModel* scan_groups = nullptr;                       // 8
    _AnalogSignalModel* analog_signals = nullptr;                   // 9
    _Tier3Model* tier3 = nullptr;                                   // 10
    _ExtendetContactsModel* extendet_contacts = nullptr;            // 11
    _TextMessagesModel* text_messages = nullptr;                    // 12
    _FastClickActionModel* fast_click_actions = nullptr;            // 13
    _ClientCoefficientPowerModel* client_coefficient_power = nullptr; // 14
    _ConfigNetModel* config_net = nullptr;                          // 15

    // Links every referring model to the models it follows, in the window set-up's order. A link
    // with a missing end is left out. The editors' own links (the scan-group editor's channel
    // tables, the receive-group editor's address book) are the window's.
    void link_models() const;
    // The sixteen models in block order.
    BlockModelList block_model_list() const;
};

// All sixteen models, owned here and linked. For tests, benchmarks and any caller that does not
// build pages.
class ConfigurationModelSet {
public:
    // `owner` parents the models' warning boxes.
    explicit ConfigurationModelSet(QWidget* owner = nullptr);
    ~ConfigurationModelSet();
    ConfigurationModelSet(const ConfigurationModelSet&) = delete;
    ConfigurationModelSet& operator=(const ConfigurationModelSet&) = delete;

    const ConfigurationModels& models() const { return models_; }
    BlockModelList block_model_list() const { return models_.block_model_list(); }

private:
    template <class Model>
    Model* own(QWidget* owner);

    // In creation order, followed models first; destroyed from the back, followers first.
    std::vector<std::unique_ptr<QObject>> owned_;
    ConfigurationModels models_;
};
