#pragma once
// The whole radio configuration as sixteen sections, one per device block, in block order.
// A fresh image holds the defaults that stand in for every block a radio or a file does not deliver.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

#include "config/block_lists.h"
#include "config/block_model_list.h"

class ListVersionBlocks;

enum class FrequencyBand : quint8 { VHF = 0, UHF = 1 };

// "УКВ" (136..174 MHz) or "ДМВ" (401..486 MHz).
QString frequency_band_label(FrequencyBand band);

// Result of every per-block decoder and encoder.
enum class BlockCodecError : quint8 {
    Ok = 0,
    UnknownVersion = 3, // the block version is not handled
    BadContent = 4,     // the length or contents of the block are wrong
};

// A list section's count as a loop bound: never below 0 nor above the capacity.
inline int bounded_count(qint32 count, int capacity)
{
    return count < 0 ? 0 : (count > capacity ? capacity : int(count));
}

// What every list section begins with: its capacity and the count of rows in use.
template <int Capacity>
struct ListCount {
    static constexpr int capacity = Capacity;
    qint32 count = 0;
    // The count as a loop bound, within 0..capacity.
    int used() const { return bounded_count(count, capacity); }
};

// A list section of `Capacity` records; elements at and beyond the count are ignored by every reader.
template <typename Record, int Capacity>
struct ListSection : ListCount<Capacity> {
    std::array<Record, Capacity> records{};
};

// ---- block 0 ----
struct HardwareInfoSection {
    quint16 device_code = 0;
    quint8 month = 1;
    quint8 year = 0; // year minus 2000
    QString serial_number = QString(12, QChar(' '));
    QString model_name = QString(32, QChar(' '));
    std::array<quint8, 3> power_coefficients{{10, 128, 255}};
    quint8 spare = 0;
    quint8 band = 0; // FrequencyBand

    static constexpr quint16 max_version = 1;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 1 ----
struct GeneralParametrSection {
    static constexpr int button_count = 32;

    quint32 dmr_id = 1;
    quint8 gps_poll_time = 0; // in no block
    std::array<quint16, button_count> button_codes{};
    quint8 long_press_time = 255;
    quint8 mic_gain_1 = 20;
    quint8 mic_gain_2 = 0;
    quint8 squelch_threshold = 160;
    quint8 reserved_74 = 0;
    quint8 recorder_state = 0;
    quint8 dmr_attenuator = 0;

    static constexpr quint16 max_version = 2;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 2 ----
struct SoundEventRecord {
    quint8 value = 0;   // 0 "Тихий режим", 1 "Вкл."
    quint8 enabled = 0; // the entry takes part in the block
};

struct SoundEventSection {
    static constexpr int capacity = 32;
    static constexpr int push_to_talk_entry = 1; // "Тангента нажата"
    static constexpr int gps_sync_entry = 3;     // "Синхронизация GPS"

    // Default state: every entry {0, not enabled}, entries 1 and 3 enabled.
    SoundEventSection();

    std::array<SoundEventRecord, capacity> entries;

    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 3 ----
struct PositionRecord {
    // Model form: 1 analog channel, 2 digital channel, 3 scan group; 1-based index.
    // Wire form: bit 0 digital, bits 1..5 kind (1 channel, 2 scan group); 0-based index.
    quint8 type = 0;
    quint8 index = 0;
    quint8 scan_group_type = 0; // model form only: 0 analog, 1 digital
};

struct PositionSection : ListSection<PositionRecord, 99> {
    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 4 ----
struct DigitalChannelRecord {
    QString name;
    quint8 mode = 0;
    quint8 slot = 0;
    quint8 colour_code = 1;
    quint16 rx_frequency = 1; // band list index + 1
    quint16 tx_frequency = 1;
    quint8 rssi = 0;
    quint8 receive_group = 255; // 0-based, 255 none
    quint8 subscriber_kind = 0; // 0 contact, 1 extended contact
    quint8 subscriber = 255;    // 0-based, 255 none
    quint8 gps = 0;
    quint8 send_info = 1;
    quint8 send_info_period = 1;
};

struct DigitalChannelSection : ListSection<DigitalChannelRecord, 200> {
    static constexpr quint16 max_version = 2;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 5 ----
struct AnalogChannelRecord {
    QString name;
    quint16 rx_frequency = 1;
    quint16 tx_frequency = 1;
    quint8 signal_a = 0; // 1-based call signal, 0 none
    quint8 signal_b = 0;
    quint8 step_12_5 = 0;
    quint8 voice_correction = 0;
    quint8 rx_criterion = 0; // 0 carrier, 1 TPL, 2 DCS
    quint16 rx_tpl = 0;
    quint16 rx_dcs = 0;
    quint8 rx_dcs_inverted = 0;
    quint8 tx_subtone = 0;
    quint16 tx_tpl = 0;
    quint16 tx_dcs = 0;
    quint8 tx_dcs_inverted = 0;
};

struct AnalogChannelSection : ListSection<AnalogChannelRecord, 200> {
    static constexpr quint16 max_version = 2;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 6 ----
struct ContactRecord {
    QString name;
    quint8 type = 0; // 0 group, 1 individual, 2 broadcast
    quint32 dmr_id = 0;
    quint8 valid = 0; // clean-up before encoding only
};

struct ContactsSection : ListSection<ContactRecord, 100> {
    static constexpr quint16 max_version = 1;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 7 ----
struct ReceiveGroupRecord {
    static constexpr int member_capacity = 64;
    qint32 member_count = 0;
    std::array<quint8, member_capacity> members{}; // 0-based contact rows
    quint8 not_empty = 0; // clean-up before encoding only
};

struct ReceivGroupsSection : ListSection<ReceiveGroupRecord, 100> {
    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 8 ----
struct ScanGroupRecord {
    static constexpr int member_capacity = 32;
    quint8 type = 0; // 0 analog, 1 digital
    qint32 member_count = 0;
    std::array<quint8, member_capacity> members{}; // 0-based channel rows
};

struct ScanChannelSection : ListSection<ScanGroupRecord, 64> {
    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 9 ----
struct ToneElementRecord {
    quint16 frequency = 0; // Hz, at most 3900
    quint16 duration = 0;  // ms 100..20000 in steps of 10, or 0xFFFF: no fixed duration
};

struct AnalogSignalRecord {
    static constexpr int element_capacity = 16;
    static constexpr quint8 manual_type = 255;
    static constexpr quint16 open_duration = 0xFFFF;

    quint8 type = 0;           // 0..3 fixed tone of 1000, 700, 2100, 1400 Hz; 255 manual
    quint8 duration_index = 0; // fixed tones: 0..3, 4 when the block gave no valid duration
    qint32 element_count = 0;
    std::array<ToneElementRecord, element_capacity> elements{};
};

struct AnalogSignalSection : ListSection<AnalogSignalRecord, 16> {
    // Frequency of the fixed tone `type` 0..3.
    static quint16 fixed_tone_frequency(quint8 type);

    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 10 ----
struct Tier3Section {
    static constexpr int button_count = 16;
    static constexpr int timer_count = 11;

    quint8 network_size = 2;
    quint16 network_number = 9;
    quint8 dmrla = 6;
    quint8 category = 0;
    quint8 incoming_group = 255; // 0-based receive group, 255 none
    std::array<quint16, button_count> button_codes{};
    // TV_Inactive, TD_Inactive, Trand_TC, T_dereg, TNP_Timer, TP_Timer, T_Pending, T_AnswerCall,
    // T_Nosig, TV_Item, TD_Item
    std::array<quint8, timer_count> timers{{20, 5, 5, 8, 5, 8, 5, 10, 5, 60, 60}};
    quint16 emergency_timer = 20;
    quint8 packet_timer = 12;
    quint16 ms_ms_timer = 60;
    quint16 ms_line_timer = 60;
    quint16 denreg_timer = 6;
    quint8 text_coding = 0;

    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 11 ----
struct ExtendetContactRecord {
    static constexpr int max_digits = 44;
    QString name;
    quint8 type = 0; // 0 PABX, 1 PSTN, 2 LINE, 3 DISPAT, 4 IP4, 5 IP6
    QString address = QStringLiteral("0");
};

struct ExtendetContactsSection : ListSection<ExtendetContactRecord, 100> {
    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 12 ----
struct TextMessagesSection : ListCount<16> {
    static constexpr int max_length = 500; // UTF-16 code units
    std::array<QString, capacity> texts;

    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 13 ----
struct FastClickActionRecord {
    quint8 type = 0;            // 0 voice call, 1 emergency voice call, 2 text message
    quint8 subscriber_kind = 0; // 0 contact, 1 extended contact
    quint8 subscriber = 255;    // 0-based, 255 none
    quint8 message = 255;       // 0-based text message, 255 none
    quint8 valid = 0;           // clean-up before encoding only
};

struct FastClickActionSection : ListSection<FastClickActionRecord, 16> {
    static constexpr quint16 max_version = 0;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 14 ----
struct ClientCoefficientPowerSection {
    quint8 reserved = 0;
    std::array<quint8, 3> power_coefficients{{10, 128, 255}};

    static constexpr quint16 max_version = 1;
    // Version 1 carries two coefficients; the third comes from the identity block.
    BlockCodecError decode_block(quint16 version, const QByteArray& data, const HardwareInfoSection& hardware);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

// ---- block 15 ----
struct ConfigNetSection {
    quint8 subnet = 12;
    quint32 id = 1;
    quint8 gps_port = 116;
    quint32 first_registration_wait = 10;
    quint32 registration_attempts = 60;
    quint32 answer_wait = 30;
    quint8 send_trigger = 0;
    quint32 distance = 100;
    std::array<quint8, 6> start_time{}; // hour, minute, second, day, month, year - 2000
    std::array<quint8, 6> end_time{};
    std::array<quint8, 4> send_interval{}; // hours, minutes, seconds, days
    std::array<quint8, 4> max_send_interval{};

    static constexpr quint16 max_version = 1;
    BlockCodecError decode_block(quint16 version, const QByteArray& data);
    BlockCodecError encode_block(quint16 version, QByteArray& out) const;
};

class ConfigImage {
public:
    static constexpr int block_count = 16;

    HardwareInfoSection hardware_info;
    GeneralParametrSection general;
    SoundEventSection sound_events;
    PositionSection positions;
    DigitalChannelSection digital_channels;
    AnalogChannelSection analog_channels;
    ContactsSection contacts;
    ReceivGroupsSection receive_groups;
    ScanChannelSection scan_groups;
    AnalogSignalSection analog_signals;
    Tier3Section tier3;
    ExtendetContactsSection extendet_contacts;
    TextMessagesSection text_messages;
    FastClickActionSection fast_click_actions;
    ClientCoefficientPowerSection client_coefficient_power;
    ConfigNetSection config_net;

    // Section n's decoder with the version word of `data`; a block without one is refused with 4.
    // Numbers outside 0..15 are refused with 3.
    BlockCodecError decode_section(int block, const QByteArray& data);
    BlockCodecError decode_section(int block, quint16 version, const QByteArray& data);
    // Appends section n encoded at `version` to `out`.
    BlockCodecError encode_section(int block, quint16 version, QByteArray& out) const;
    // Highest version section n handles (its program version).
    static quint16 max_section_version(int block);

    // The whole configuration between blocks, image and models. Defined with the models
    // (models/block_codec_driver.cpp), which know each block's model class.
    //
    // Decodes every delivered block (not empty, with a model, present in `versions`) in block
    // order and records its version, then cleans the image up; without blocks 0 and 14 both
    // delivered the user power coefficients start as the hardware ones. At the first refusal
    // `error` names the block and the code and the result is false; blocks decoded before it
    // stay decoded. Decode into a fresh image and load the models only on success.
    bool decode_blocks(const BlockModelList& models, const BlockDataList& blocks, QString& error,
                       ListVersionBlocks& versions);
    // Every section into its model, inside one reset of all models; all lists are rebuilt before
    // any model clamps its rows.
    void load_into_models(const BlockModelList& models) const;
    // The models save into the image, the clean-up runs, and every writable block with a model is
    // encoded at its used version into `out` (sixteen entries; block 14 gets its version only).
    // A clone does not take the source's own DMR ID.
    bool encode_blocks(const BlockModelList& models, EncodedBlockList& out, QString& error,
                       const ListVersionBlocks& versions, bool clone);
    // The user copy of the power coefficients differs from the hardware one.
    bool power_coefficients_changed() const;

    // The reference clean-up after decoding and before encoding.
    void fix_decoded_blocks();
    void prepare_blocks_for_encode(const ListVersionBlocks& versions);

private:
    void fix_decoded_contacts();
    void fix_decoded_receive_groups();
    void fix_decoded_signals_and_buttons();
    void fix_decoded_extendet_contacts();
    void fix_decoded_digital_channels();
    void fix_decoded_analog_channels();
    void fix_decoded_scan_groups();
    void fix_decoded_positions();
    void fix_decoded_tier3();
    void fix_decoded_text_messages();
    void fix_decoded_fast_click_actions();
    void fix_decoded_gains();

    void prepare_gains_for_encode();
    void prepare_contacts_for_encode(quint16 contacts_version);
    void prepare_receive_groups_for_encode();
    void prepare_fast_click_actions_for_encode();
    void prepare_general_buttons_for_encode();
    void prepare_tier3_for_encode();
    void prepare_digital_channels_for_encode();
    void prepare_positions_for_encode();
    void drop_invalid_contacts();
    void drop_empty_receive_groups();
    void drop_invalid_fast_click_actions();
};
