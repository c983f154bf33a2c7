#pragma once
// Whole configurations for the codec driver's tests and benchmark: one that a radio could hold
// with every list at capacity and Cyrillic names (in model form, as the models save it), the
// blocks a radio holds for an image, and a text picture of every cell of a model.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "config/block_lists.h"
#include "config/block_versions.h"
#include "config/config_image.h"

namespace configuration_fixture {

inline quint16 ref(int kind, int row)
{
    return quint16((kind << 8) | row);
}

// Every list at capacity, every value in range and every reference to an existing row, so that a
// load into the models and a save give the same image again. UHF.
inline ConfigImage full_configuration()
{
    ConfigImage im;

    HardwareInfoSection& h = im.hardware_info;
    h.device_code = 0x0374;
    h.month = 11;
    h.year = 24;
    h.serial_number = QStringLiteral("ЗК-000123456");
    h.model_name = QStringLiteral("ZQ374 Автомобильная").leftJustified(32, QLatin1Char(' '));
    h.power_coefficients = {{1, 2, 3}};
    h.spare = 9;
    h.band = quint8(FrequencyBand::UHF);

    GeneralParametrSection& g = im.general;
    g.dmr_id = 0x123456;
    // Analog radio keys: the variants А and Б of the call signals; headset buttons: all three.
    for (int k = 0; k < 16; ++k)
        g.button_codes[size_t(k)] = ref(k < 8 ? 2 + k % 2 : 1 + k % 3, k);
    for (int k = 16; k < 32; ++k)                     // digital: a call signal or a contact
        g.button_codes[size_t(k)] = k % 2 ? ref(4, (k * 7) % 100) : ref(1, k % 16);
    g.button_codes[0] = 4;                            // fixed in the radio
    g.button_codes[4] = 0x700;
    g.long_press_time = 150;
    g.mic_gain_1 = 5;
    g.mic_gain_2 = 15;
    g.squelch_threshold = 0x80;
    g.recorder_state = 1;
    g.dmr_attenuator = 1;

    im.sound_events.entries[SoundEventSection::push_to_talk_entry].value = 1;

    PositionSection& p = im.positions;
    p.count = PositionSection::capacity;
    for (int i = 0; i < p.capacity; ++i) {
        const quint8 type = quint8(1 + i % 3);
        const int rows = type == 3 ? ScanChannelSection::capacity : DigitalChannelSection::capacity;
        const int row = (i * 37) % rows;
        p.records[size_t(i)] = {type, quint8(row + 1), quint8(type == 3 ? row % 2 : 0)};
    }

    DigitalChannelSection& d = im.digital_channels;
    d.count = d.capacity;
    for (int i = 0; i < d.capacity; ++i) {
        DigitalChannelRecord& c = d.records[size_t(i)];
        const quint8 mode = quint8(i % 4);
        const bool same_frequency = mode == 2 || (mode == 0 && i % 8 == 4);
        c.name = QStringLiteral("Цифровой %1").arg(i + 1);
        c.mode = mode;
        c.slot = mode == 0 ? quint8(i / 4 % 2) : 0;
        c.colour_code = quint8(i % 16);
        c.rx_frequency = quint16(1 + 100 + i * 31);
        c.tx_frequency = same_frequency ? c.rx_frequency : quint16(c.rx_frequency + 40);
        c.rssi = quint8(i);
        c.receive_group = mode == 0 ? quint8(i % 100) : 255;
        c.subscriber_kind = mode == 1 ? quint8(i / 4 % 2) : 0;
        c.subscriber = mode == 2 ? 255 : quint8(i % 100);
        c.gps = same_frequency ? 0 : quint8(i / 4 % 2);
        c.send_info = mode == 1 ? 0 : (same_frequency || mode == 2 ? quint8(i / 4 % 2) : quint8(i / 4 % 3));
        c.send_info_period = mode == 1 ? 1 : quint8(1 + i % 10);
    }

    AnalogChannelSection& a = im.analog_channels;
    a.count = a.capacity;
    for (int i = 0; i < a.capacity; ++i) {
        AnalogChannelRecord& c = a.records[size_t(i)];
        c.name = QStringLiteral("Аналоговый %1").arg(i + 1);
        c.rx_frequency = quint16(1 + 6800 - i * 29);
        c.tx_frequency = quint16(1 + 6800 - i * 23);
        c.signal_a = quint8(i % 17);
        c.signal_b = quint8((i * 3) % 17);
        c.step_12_5 = quint8(i % 2);
        c.voice_correction = quint8(i / 2 % 2);
        c.rx_criterion = quint8(i % 3);
        c.rx_tpl = quint16((i * 97) % 1881);
        c.rx_dcs = quint16((i * 53) % 512);
        c.rx_dcs_inverted = quint8(i / 3 % 2);
        c.tx_subtone = quint8((i + 1) % 3);
        c.tx_tpl = quint16((i * 89) % 1881);
        c.tx_dcs = quint16((i * 41) % 512);
        c.tx_dcs_inverted = quint8(i / 5 % 2);
    }

    ContactsSection& ct = im.contacts;
    ct.count = ct.capacity;
    for (int i = 0; i < ct.capacity; ++i)
        ct.records[size_t(i)] = {QStringLiteral("Абонент %1").arg(i + 1), quint8(i % 3), quint32(1000 + i * 997), 0};

    // Group contacts are rows 0, 3, 6, ...; every group holds seven or more of them in turn.
    QVector<quint8> group_contacts;
    for (int i = 0; i < ct.capacity; i += 3)
        group_contacts << quint8(i);
    ReceivGroupsSection& rg = im.receive_groups;
    rg.count = rg.capacity;
    for (int i = 0; i < rg.capacity; ++i) {
        ReceiveGroupRecord& r = rg.records[size_t(i)];
        r.member_count = 7 + i % 28;
        for (int k = 0; k < r.member_count; ++k)
            r.members[size_t(k)] = group_contacts[(i + k) % group_contacts.size()];
    }

    ScanChannelSection& sg = im.scan_groups;
    sg.count = sg.capacity;
    for (int i = 0; i < sg.capacity; ++i) {
        ScanGroupRecord& r = sg.records[size_t(i)];
        r.type = quint8(i % 2);
        r.member_count = ScanGroupRecord::member_capacity;
        for (int k = 0; k < r.member_count; ++k)
            r.members[size_t(k)] = quint8((i + 7 * k) % 200);
    }

    AnalogSignalSection& s = im.analog_signals;
    s.count = s.capacity;
    for (int i = 0; i < s.capacity; ++i) {
        AnalogSignalRecord& r = s.records[size_t(i)];
        if (i < 8) {
            r.type = quint8(i % 4);
            r.duration_index = quint8(i / 2 % 4);
            r.element_count = 1;
            r.elements[0] = {AnalogSignalSection::fixed_tone_frequency(r.type), r.duration_index};
        } else {
            r.type = AnalogSignalRecord::manual_type;
            r.duration_index = 0;
            r.element_count = i - 6;
            for (int k = 0; k < r.element_count; ++k)
                r.elements[size_t(k)] = {quint16(300 + 100 * k + 10 * i), quint16(100 + 10 * (i + k))};
        }
    }

    Tier3Section& t = im.tier3;
    t.network_size = 2;
    t.network_number = 9;
    t.dmrla = 6;
    t.category = 1;
    t.incoming_group = 5;
    for (int k = 0; k < t.button_count; ++k)
        t.button_codes[size_t(k)] = ref(4 + k % 3, k % 3 == 0 ? 30 + k * 4 : (k % 3 == 1 ? k * 5 : k));
    t.text_coding = 1;

    ExtendetContactsSection& e = im.extendet_contacts;
    e.count = e.capacity;
    for (int i = 0; i < e.capacity; ++i) {
        ExtendetContactRecord& c = e.records[size_t(i)];
        c.name = QStringLiteral("Внешний %1").arg(i + 1);
        c.type = quint8(i % 6);
        c.address = c.type == 4   ? QStringLiteral("10.0.%1.1").arg(i)
                    : c.type == 5 ? QStringLiteral("FE80:0000:0000:0000:0000:0000:%1:0001")
                                        .arg(i, 4, 16, QLatin1Char('0'))
                                        .toUpper()
                                  : QStringLiteral("8495%1").arg(i * 1234567, 8, 10, QLatin1Char('0'));
    }

    TextMessagesSection& m = im.text_messages;
    m.count = m.capacity;
    for (int i = 0; i < m.capacity; ++i)
        m.texts[size_t(i)] =
            QStringLiteral("Сообщение %1: ").arg(i + 1).leftJustified(i == 0 ? 40 : 500, QChar(0x0416));

    // Contacts outside rows 40..59 only: the end-to-end test removes those.
    FastClickActionSection& f = im.fast_click_actions;
    f.count = f.capacity;
    for (int i = 0; i < f.capacity; ++i)
        f.records[size_t(i)] = {quint8(i % 3), quint8(i % 2), quint8(i < 8 ? i * 5 : 60 + i * 2),
                                quint8(i % 3 == 2 ? i : 255), 0};

    im.client_coefficient_power.power_coefficients = {{5, 6, 7}};

    ConfigNetSection& n = im.config_net;
    n.subnet = 10;
    n.id = 0xABCD;
    n.gps_port = 100;
    n.first_registration_wait = 15;
    n.registration_attempts = 500;
    n.answer_wait = 300;
    n.send_trigger = 3;
    n.distance = 30000;
    n.start_time = {{12, 30, 0, 15, 6, 24}};
    n.end_time = {{23, 59, 59, 31, 12, 25}};
    n.send_interval = {{1, 2, 3, 4}};
    n.max_send_interval = {{5, 6, 7, 8}};
    return im;
}

// The full configuration with the longest names: every contact and extended contact named with 16
// wide letters, and every digital and Tier III button set to a contact.
inline ConfigImage long_name_configuration()
{
    ConfigImage im = full_configuration();
    const auto long_name = [](const QString& stem, int i) {
        return stem + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    };
    for (int i = 0; i < im.contacts.capacity; ++i)
        im.contacts.records[size_t(i)].name = long_name(QStringLiteral("ЖЩШМЮЖЩШМЮЖЩШ"), i);
    for (int i = 0; i < im.extendet_contacts.capacity; ++i)
        im.extendet_contacts.records[size_t(i)].name = long_name(QStringLiteral("ЩШМЮЖЩШМЮЖЩШЖ"), i);
    for (int k = 16; k < 32; ++k)
        im.general.button_codes[size_t(k)] = ref(4, (k * 7) % 100);
    for (int k = 0; k < im.tier3.button_count; ++k)
        im.tier3.button_codes[size_t(k)] = ref(4, 30 + k * 4);
    return im;
}

// What a radio holds for an image in model form: the clean-up before encoding, then every block
// at its program version.
inline BlockDataList radio_blocks(ConfigImage image)
{
    ListVersionBlocks versions;
    versions.set_defaults();
    image.prepare_blocks_for_encode(versions);
    BlockDataList blocks(ConfigImage::block_count);
    for (int n = 0; n < ConfigImage::block_count; ++n)
        image.encode_section(n, ListVersionBlocks::program_version(n), blocks[n]);
    return blocks;
}

// Every cell's text and stored value, row by row, children after their parent.
inline void picture_of(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& out)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(parent); ++c) {
            const QModelIndex i = model.index(r, c, parent);
            cells << model.data(i, Qt::DisplayRole).toString() + QLatin1Char('|') +
                         model.data(i, Qt::UserRole + 1).toString();
        }
        out << cells.join(QLatin1Char(';'));
        const QModelIndex first = model.index(r, 0, parent);
        if (model.hasChildren(first))
            picture_of(model, first, out);
    }
}

inline QStringList picture_of(const QAbstractItemModel* model)
{
    QStringList out;
    if (model)
        picture_of(*model, QModelIndex(), out);
    return out;
}

} // namespace configuration_fixture
