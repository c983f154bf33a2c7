#pragma once
// Random whole configurations from a seed, in model form like configuration_fixture's full one,
// but with every field drawn for the edges: a value is often the first or last of the range the
// radio uses, sometimes any value its bytes can hold (which the models' clean-up then clamps to
// an edge), and otherwise anything in between. Lists get random counts, names, references to
// rows that exist and references to rows that do not.

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "config/config_image.h"
#include "models/band_frequencies.h"
#include "models/tier3_model.h"

namespace random_configuration {

// The Tier III timers as the model keeps them, in seconds (T_dereg in tenths): TV_Inactive,
// TD_Inactive, Trand_TC, T_dereg, TNP_Timer, TP_Timer, T_Pending, T_AnswerCall, T_Nosig, TV_Item,
// TD_Item.
constexpr int tier3_timer_ranges[Tier3Section::timer_count][2] = {
    {0, 20}, {0, 20}, {2, 60}, {2, 20}, {2, 60}, {4, 60}, {2, 60}, {2, 60}, {1, 15}, {10, 60}, {1, 60}};
// Entries of the timer lists: T_EMERG_TIMER, T_PACKET_TIMER, T_MS-MS_TIMER and T_MS-LINE_TIMER
// (1-based positions), T_DENREG (0-based).
constexpr int emergency_timer_entries = 2342;
constexpr int packet_timer_entries = 31;
constexpr int ms_timer_entries = 4095;
constexpr int denreg_timer_entries = 1001;

class Draw {
public:
    explicit Draw(quint32 seed) : rng_(seed) {}

    bool chance(int percent) { return int(rng_.bounded(100)) < percent; }
    int in(int lo, int hi) { return lo + int(rng_.bounded(quint32(hi - lo + 1))); }

    // lo..hi, a third of the time at one of its four edges.
    int edge(int lo, int hi)
    {
        if (hi - lo > 2 && chance(33)) {
            const int edges[] = {lo, lo + 1, hi - 1, hi};
            return edges[in(0, 3)];
        }
        return in(lo, hi);
    }

    // A field the radio uses in lo..hi and stores in `bits` bits: now and then any stored value.
    quint32 field(int lo, int hi, int bits)
    {
        if (chance(12))
            return rng_.generate() & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1));
        return quint32(edge(lo, hi));
    }

    quint8 byte(int lo, int hi) { return quint8(field(lo, hi, 8)); }
    quint16 word(int lo, int hi) { return quint16(field(lo, hi, 16)); }

    // A 1-based reference to one of `rows` rows, 0 for none, or (rarely) a row that is not there.
    quint8 one_based(int rows) { return chance(10) ? byte(0, 255) : quint8(chance(15) ? 0 : (rows ? in(1, rows) : 0)); }
    // A 0-based reference, 255 for none, or (rarely) a row that is not there.
    quint8 zero_based(int rows) { return chance(10) ? byte(0, 255) : quint8(chance(15) || !rows ? 255 : in(0, rows - 1)); }

    // A list count: empty, full, or anything in between; now and then beyond the capacity.
    qint32 count(int capacity) { return chance(4) ? qint32(capacity + in(1, 3)) : qint32(edge(0, capacity)); }

    // Up to `max_length` characters of Latin, Cyrillic, digits and punctuation; at times empty, at
    // times at the limit, with spaces around.
    QString text(int max_length)
    {
        static const QString letters = QStringLiteral("ABCXYZabcxyz0189 -_.#АБВЭЮЯабвэюяЁё№");
        const int length = edge(0, max_length);
        QString out;
        for (int i = 0; i < length; ++i)
            out += letters.at(in(0, letters.size() - 1));
        return out;
    }

private:
    QRandomGenerator rng_;
};

inline quint16 typed_ref(Draw& d, int kind, int rows)
{
    return quint16((kind << 8) | (d.chance(10) ? d.in(0, 255) : (rows ? d.in(0, rows - 1) : 0)));
}

// Six bytes hour, minute, second, day, month, year - 2000: mostly a real date-time of any year
// the byte holds, the last day of a month included; often the first or the last one the block
// holds (2000-01-01 00:00:00, 2255-12-31 23:59:59); sometimes not set (zeros), sometimes damaged.
inline std::array<quint8, 6> date_time_bytes(Draw& d)
{
    using Bytes = std::array<quint8, 6>;
    if (d.chance(20))
        return {};
    if (d.chance(8))
        return {{d.byte(0, 255), d.byte(0, 255), d.byte(0, 255), d.byte(0, 255), d.byte(0, 255), d.byte(0, 255)}};
    if (d.chance(15))
        return d.chance(50) ? Bytes{{0, 0, 0, 1, 1, 0}} : Bytes{{23, 59, 59, 31, 12, 255}};
    const int hour = d.edge(0, 23);
    const int minute = d.edge(0, 59);
    const int second = d.edge(0, 59);
    const int year = d.edge(0, 255);
    const int month = d.edge(1, 12);
    const int day = d.edge(1, QDate(2000 + year, month, 1).daysInMonth());
    return {{quint8(hour), quint8(minute), quint8(second), quint8(day), quint8(month), quint8(year)}};
}

// Hours, minutes, seconds, days as a radio writes them: 1 s to 99 days 23:59:59, often exactly
// at or next to either end. (Other bytes are brought into that form by the interval input when it
// shows them, on purpose.)
inline std::array<quint8, 4> interval_bytes(Draw& d)
{
    using Bytes = std::array<quint8, 4>;
    if (d.chance(40)) {
        static const Bytes ends[] = {{{0, 0, 1, 0}}, {{0, 0, 2, 0}}, {{23, 59, 58, 99}}, {{23, 59, 59, 99}}};
        return ends[d.in(0, 3)];
    }
    Bytes v{{quint8(d.edge(0, 23)), quint8(d.edge(0, 59)), quint8(d.edge(0, 59)), quint8(d.edge(0, 99))}};
    if (v == Bytes{})
        v[2] = 1;
    return v;
}

// `length` decimal digits, leading zeros included.
inline QString digits(Draw& d, int length)
{
    QString out;
    for (int i = 0; i < length; ++i)
        out += QChar('0' + d.in(0, 9));
    return out;
}

inline ConfigImage random_configuration(quint32 seed)
{
    Draw d(seed);
    ConfigImage im;
    // The band first: the channels' frequencies are positions in its list.
    const quint8 band = quint8(d.in(0, 1));
    const int band_size = band ? BandFrequencies::uhf_size : BandFrequencies::vhf_size;

    // Lists first: the references of the other blocks point into them.
    ContactsSection& ct = im.contacts;
    ct.count = d.count(ct.capacity);
    for (ContactRecord& c : ct.records)
        c = {d.text(16), d.byte(0, 2), d.field(0, 0xFFFFFF, 24), 0};
    const int contacts = ct.used();

    ExtendetContactsSection& e = im.extendet_contacts;
    e.count = d.count(e.capacity);
    for (ExtendetContactRecord& c : e.records) {
        c.name = d.text(16);
        c.type = quint8(d.in(0, 5)); // the block holds no other type
        if (c.type == 4) {
            c.address = QStringLiteral("%1.%2.%3.%4").arg(d.edge(0, 255)).arg(d.edge(0, 255)).arg(d.edge(0, 255)).arg(d.edge(0, 255));
        } else if (c.type == 5) {
            QStringList groups;
            for (int k = 0; k < 8; ++k)
                groups << QString::number(d.edge(0, 0xFFFF), 16).toUpper();
            c.address = groups.join(QLatin1Char(':'));
        } else {
            c.address = digits(d, d.edge(1, ExtendetContactRecord::max_digits));
        }
    }
    const int extendet = e.used();

    AnalogSignalSection& s = im.analog_signals;
    s.count = d.count(s.capacity);
    for (AnalogSignalRecord& r : s.records) {
        r.type = d.chance(50) ? quint8(d.in(0, 3)) : AnalogSignalRecord::manual_type;
        if (r.type != AnalogSignalRecord::manual_type) {
            r.duration_index = quint8(d.edge(0, 3));
            r.element_count = 1;
            r.elements[0] = {AnalogSignalSection::fixed_tone_frequency(r.type), r.duration_index};
        } else {
            r.element_count = d.edge(1, r.element_capacity);
            for (ToneElementRecord& t : r.elements)
                t = {quint16(d.edge(0, 3900)),
                     d.chance(10) ? AnalogSignalRecord::open_duration : quint16(d.field(100, 20000, 16))};
        }
    }
    const int signal_rows = s.used();

    ReceivGroupsSection& rg = im.receive_groups;
    rg.count = d.count(rg.capacity);
    for (ReceiveGroupRecord& r : rg.records) {
        r.member_count = d.edge(0, r.member_capacity);
        for (quint8& m : r.members)
            m = quint8(contacts ? d.in(0, contacts - 1) : 0);
    }
    const int groups = rg.used();

    TextMessagesSection& m = im.text_messages;
    m.count = d.count(m.capacity);
    for (QString& t : m.texts)
        t = d.text(TextMessagesSection::max_length);

    FastClickActionSection& f = im.fast_click_actions;
    f.count = d.count(f.capacity);
    for (FastClickActionRecord& a : f.records) {
        a.type = d.byte(0, 2);
        a.subscriber_kind = quint8(d.in(0, 1));
        a.subscriber = d.zero_based(a.subscriber_kind ? extendet : contacts);
        a.message = d.zero_based(m.used());
    }
    const int actions = f.used();

    DigitalChannelSection& dc = im.digital_channels;
    dc.count = d.count(dc.capacity);
    for (DigitalChannelRecord& c : dc.records) {
        c.name = d.text(16);
        c.mode = d.byte(0, 3);
        c.slot = d.byte(0, 1);
        c.colour_code = d.byte(0, 15);
        c.rx_frequency = d.word(1, band_size);
        c.tx_frequency = d.chance(30) ? c.rx_frequency : d.word(1, band_size);
        c.rssi = d.byte(0, 255);
        c.receive_group = d.zero_based(groups);
        c.subscriber_kind = quint8(d.in(0, 1));
        c.subscriber = d.zero_based(c.subscriber_kind ? extendet : contacts);
        c.gps = d.byte(0, 1);
        c.send_info = d.byte(0, 2);
        c.send_info_period = d.byte(1, 10);
    }

    AnalogChannelSection& ac = im.analog_channels;
    ac.count = d.count(ac.capacity);
    for (AnalogChannelRecord& c : ac.records) {
        c.name = d.text(16);
        c.rx_frequency = d.word(1, band_size);
        c.tx_frequency = d.word(1, band_size);
        c.signal_a = d.one_based(signal_rows);
        c.signal_b = d.one_based(signal_rows);
        c.step_12_5 = d.byte(0, 1);
        c.voice_correction = d.byte(0, 1);
        c.rx_criterion = d.byte(0, 2);
        c.rx_tpl = d.word(0, 1880);
        c.rx_dcs = d.word(0, 511);
        c.rx_dcs_inverted = d.byte(0, 1);
        c.tx_subtone = d.byte(0, 2);
        c.tx_tpl = d.word(0, 1880);
        c.tx_dcs = d.word(0, 511);
        c.tx_dcs_inverted = d.byte(0, 1);
    }

    ScanChannelSection& sg = im.scan_groups;
    sg.count = d.count(sg.capacity);
    for (ScanGroupRecord& r : sg.records) {
        r.type = quint8(d.in(0, 1));
        r.member_count = d.edge(0, r.member_capacity);
        const int rows = r.type ? dc.used() : ac.used();
        for (quint8& member : r.members)
            member = quint8(rows ? d.in(0, rows - 1) : 0);
    }

    PositionSection& p = im.positions;
    p.count = d.count(p.capacity);
    for (PositionRecord& r : p.records) {
        r.type = d.byte(1, 3);
        r.scan_group_type = r.type == 3 ? quint8(d.in(0, 1)) : 0;
        r.index = d.one_based(r.type == 1 ? ac.used() : r.type == 2 ? dc.used() : sg.used());
    }

    // The single records.
    HardwareInfoSection& h = im.hardware_info;
    h.device_code = d.word(0x0374, 0x0374);
    h.month = d.byte(1, 12);
    h.year = d.byte(0, 99);
    h.serial_number = d.text(12).leftJustified(12, QLatin1Char(' '));
    h.model_name = d.text(32).leftJustified(32, QLatin1Char(' '));
    h.power_coefficients = {{d.byte(0, 255), d.byte(0, 255), d.byte(0, 255)}};
    h.spare = d.byte(0, 255);
    h.band = band;

    GeneralParametrSection& g = im.general;
    g.dmr_id = d.field(1, 0xFFFFFF, 24);
    // Radio keys: fixed actions and call signal_rows; headset: signal_rows; digital: signal_rows, contacts,
    // extended contacts and one-touch actions.
    for (int k = 0; k < g.button_count; ++k) {
        const int kind = k < 16 ? d.in(0, 3) : (d.chance(50) ? d.in(0, 1) : d.in(4, 6));
        const int rows = kind == 0 ? 8 : kind <= 3 ? signal_rows : kind == 4 ? contacts : kind == 5 ? extendet : actions;
        g.button_codes[size_t(k)] = d.chance(10) ? 0 : typed_ref(d, kind, rows);
    }
    // Tenths of a second: the editor shows one decimal, as the radio's own tool does.
    g.long_press_time = quint8(10 * d.edge(10, 25));
    g.mic_gain_1 = d.byte(0, 20);
    g.mic_gain_2 = d.byte(0, 20);
    g.squelch_threshold = d.byte(0, 255);
    g.recorder_state = d.byte(0, 1);
    g.dmr_attenuator = d.byte(0, 1);

    SoundEventSection& se = im.sound_events;
    for (SoundEventRecord& r : se.entries)
        r = {d.byte(0, 1), quint8(d.chance(70) ? 1 : 0)};

    Tier3Section& t = im.tier3;
    t.network_size = d.byte(0, 3);
    // The number's and DMRLA's ranges follow the size the model ends with (an unknown one is 0).
    const int size = t.network_size <= 3 ? t.network_size : 0;
    t.network_number = quint16(d.field(0, Tier3Row::max_network_number(size), 16));
    t.dmrla = d.byte(0, Tier3Row::max_dmrla(size));
    t.category = d.byte(0, 1);
    t.incoming_group = d.zero_based(groups);
    for (quint16& code : t.button_codes) {
        const int kind = d.in(4, 6);
        code = d.chance(10) ? 0 : typed_ref(d, kind, kind == 4 ? contacts : kind == 5 ? extendet : actions);
    }
    for (size_t i = 0; i < t.timers.size(); ++i)
        t.timers[i] = d.byte(tier3_timer_ranges[i][0], tier3_timer_ranges[i][1]);
    // Now and then 0, no entry chosen, which the model keeps.
    t.emergency_timer = d.chance(5) ? 0 : d.word(1, emergency_timer_entries);
    t.packet_timer = d.chance(5) ? 0 : d.byte(1, packet_timer_entries);
    t.ms_ms_timer = d.chance(5) ? 0 : d.word(1, ms_timer_entries);
    t.ms_line_timer = d.chance(5) ? 0 : d.word(1, ms_timer_entries);
    t.denreg_timer = d.word(0, denreg_timer_entries - 1);
    t.text_coding = d.byte(0, 1);

    im.client_coefficient_power.power_coefficients = {{d.byte(0, 255), d.byte(0, 255), d.byte(0, 255)}};

    ConfigNetSection& n = im.config_net;
    n.subnet = d.byte(1, 126);
    n.id = d.field(1, 0xFFFFFF, 24);
    n.gps_port = d.byte(95, 127);
    n.first_registration_wait = d.field(10, 120, 8);
    n.registration_attempts = d.field(5, 500, 16);
    n.answer_wait = d.field(10, 300, 16);
    n.send_trigger = d.byte(0, 4);
    n.distance = d.field(100, 30000, 16);
    n.start_time = date_time_bytes(d);
    n.end_time = date_time_bytes(d);
    n.send_interval = interval_bytes(d);
    n.max_send_interval = interval_bytes(d);
    return im;
}

} // namespace random_configuration
