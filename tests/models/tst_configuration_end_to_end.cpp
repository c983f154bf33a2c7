// A whole configuration through the real link: read from a simulated radio, decoded, loaded into
// the sixteen linked models, edited there, saved, encoded and written into a second radio, then
// read back. Hostile configurations from a radio load into sound models, and what is written back
// reads back the same; a refused one leaves the models as they were.

#include <QtTest>

#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "config/image_compare.h"
#include "configuration_fixture.h"
#include "link/configurator_transfer.h"
#include "link/zq374_com_protocol.h"
#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/configuration_models.h"
#include "models/contacts_model.h"
#include "models/digital_channel_model.h"
#include "models/fast_click_action_model.h"
#include "models/general_parametr_model.h"
#include "models/position_model.h"
#include "support/answer_waits.h"
#include "support/port_checks.h"
#include "support/simulated_radio.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_tester.h"

using namespace configuration_fixture;

namespace {

// A radio on its own pseudo-terminal, its block store filled, and the protocol object on its line.
struct LinkedRadio {
    // Stores each given block at its own index, so blocks[0] becomes block 0. It then opens a
    // protocol object on the radio's pseudo-terminal. The constructor does not check that the port
    // opened; the tests do that with QVERIFY_PORT_OPEN where they need it.
    explicit LinkedRadio(const BlockDataList& blocks)
    {
        radio.set_structure(SimulatedRadio::standard_structure(true));
        for (int n = 0; n < blocks.size(); ++n)
            radio.set_block(n, blocks[n]);
        protocol = QSharedPointer<ZQ374_COM_Protocol>::create();
        protocol->open_port(radio.device_name());
    }
    // Declared before protocol, so the radio is built first and destroyed last, after the protocol
    // that talks to it has gone.
    SimulatedRadio radio;
    QSharedPointer<ZQ374_COM_Protocol> protocol;
};

// Elements beyond a list's count mean nothing; cleared so that sections compare by what is used.
void clear_unused(ConfigImage& im)
{
    // Resets every record from used() up to capacity to a default-constructed record. For example,
    // contacts with 3 used out of 100 get rows 3 to 99 reset.
    auto clear = [](auto& s) {
        using Record = typename std::decay_t<decltype(s.records)>::value_type;
        for (int i = s.used(); i < s.capacity; ++i)
            s.records[size_t(i)] = Record();
    };
    clear(im.positions);
    clear(im.digital_channels);
    clear(im.analog_channels);
    clear(im.contacts);
    clear(im.receive_groups);
    clear(im.scan_groups);
    clear(im.analog_signals);
    clear(im.extendet_contacts);
    clear(im.fast_click_actions);
    // Text messages keep strings rather than records, so the unused slots are emptied instead.
    for (int i = im.text_messages.used(); i < im.text_messages.capacity; ++i)
        im.text_messages.texts[size_t(i)].clear();
    // Inside every group, including unused ones, members past member_count are zeroed. The clamp
    // keeps the start inside the array: a count of 70 with capacity 64 zeroes nothing, and a
    // negative count zeroes all.
    for (ReceiveGroupRecord& g : im.receive_groups.records)
        std::fill(g.members.begin() + std::clamp(g.member_count, 0, g.member_capacity), g.members.end(), 0);
    for (ScanGroupRecord& g : im.scan_groups.records)
        std::fill(g.members.begin() + std::clamp(g.member_count, 0, g.member_capacity), g.members.end(), 0);
    // Tone elements past element_count are reset in the same way, with the count clamped to
    // 0..element_capacity.
    for (AnalogSignalRecord& s : im.analog_signals.records)
        std::fill(s.elements.begin() + std::clamp(s.element_count, 0, s.element_capacity), s.elements.end(),
                  ToneElementRecord());
}

// Removes n records starting at first by moving the records from first + n up to count down over
// them, then lowers count by n. Slots past the new count keep stale copies; clear_unused resets
// them later. Example: count 100, first 40, n 20 moves records 60..99 to 40..79 and leaves count
// 80. The code requires first + n <= count.
template <class Array>
void erase_records(Array& records, qint32& count, int first, int n)
{
    std::move(records.begin() + first + n, records.begin() + count, records.begin() + first);
    count -= n;
}

// ---- the edits the end-to-end test makes, as they should reach the blocks ----

constexpr int renamed_contact = 72; // a group contact that channels call
// Always read through QString::fromUtf8, so the literal must stay UTF-8 encoded.
const char* const new_name = "Диспетчерская";
constexpr int removed_signal = 4;   // 0-based; channels refer to it as 5
// Together with removed_contacts, this drops contact rows 40..59. Renamed contact 72 lies past
// that range and ends at row 52.
constexpr int first_removed_contact = 40;
constexpr int removed_contacts = 20;

// A contact row after the removal: -1 when it was removed.
int moved_contact(int row)
{
    // Examples: 30 stays 30, 45 gives -1, and 72 gives 72 - 20 = 52.
    if (row < first_removed_contact)
        return row;
    return row < first_removed_contact + removed_contacts ? -1 : row - removed_contacts;
}

// A reference of `kind` in a button code, moved after the removals, or cleared.
quint16 moved_code(quint16 code, bool digital)
{
    // The high byte is the reference kind and the low byte the row. Kinds 1 to 3 compare their row
    // 0-based against removed_signal. Example: 0x0104 becomes 0, 0x0207 becomes 0x0206, and 0x0303
    // is kept. Subtracting 1 from the whole code touches only the low byte, because such rows are
    // at least 5.
    const int kind = code >> 8, row = code & 0xFF;
    if (kind >= 1 && kind <= 3) {
        if (row == removed_signal)
            return 0;
        return row > removed_signal ? quint16(code - 1) : code;
    }
    // Kind 4 is a contact row, moved only for digital buttons and rebuilt with ref. A removed
    // contact clears the code to 0. Every other kind, and kind 4 on a non-digital button, passes
    // through unchanged.
    if (kind == 4 && digital) {
        const int to = moved_contact(row);
        return to < 0 ? quint16(0) : ref(4, to);
    }
    return code;
}

// Takes a copy of the image read from the first radio and applies the test's edits in the same
// order the models make them. The rename comes first because renamed_contact is a row number from
// before the removal. Erasing contacts first would rename the contact that was at row 92.
ConfigImage expected_after_edits(ConfigImage e)
{
    e.contacts.records[renamed_contact].name = QString::fromUtf8(new_name);

    erase_records(e.analog_signals.records, e.analog_signals.count, removed_signal, 1);
    // Channels name signals 1-based, with 0 meaning none. With signal 5 removed, 5 becomes 0, 6
    // becomes 5 and 3 stays. All records are touched, unused ones included; clear_unused resets
    // those afterwards.
    for (AnalogChannelRecord& c : e.analog_channels.records)
        for (quint8* s : {&c.signal_a, &c.signal_b})
            *s = *s == removed_signal + 1 ? 0 : (*s > removed_signal + 1 ? quint8(*s - 1) : *s);
    // Buttons at index 16 and above are treated as digital, so only their kind-4 contact codes are
    // moved.
    for (int k = 0; k < GeneralParametrSection::button_count; ++k)
        e.general.button_codes[size_t(k)] = moved_code(e.general.button_codes[size_t(k)], k >= 16);

    erase_records(e.contacts.records, e.contacts.count, first_removed_contact, removed_contacts);
    // Compacts each used group's members in order, dropping removed contacts and renumbering the
    // rest. Example: members {10, 45, 72} become {10, 52} with member_count 2. The stale tail is
    // zeroed later by clear_unused.
    for (int g = 0; g < e.receive_groups.used(); ++g) {
        ReceiveGroupRecord& r = e.receive_groups.records[size_t(g)];
        int kept = 0;
        for (int k = 0; k < r.member_count; ++k)
            if (moved_contact(r.members[size_t(k)]) >= 0)
                r.members[size_t(kept++)] = quint8(moved_contact(r.members[size_t(k)]));
        r.member_count = kept;
    }
    // Kind 0 names a contact, and 255 means none. A channel calling a removed contact falls back
    // to 255.
    for (int i = 0; i < e.digital_channels.used(); ++i) {
        DigitalChannelRecord& c = e.digital_channels.records[size_t(i)];
        if (c.subscriber_kind == 0 && c.subscriber != 255)
            c.subscriber = moved_contact(c.subscriber) < 0 ? quint8(255) : quint8(moved_contact(c.subscriber));
    }
    for (int i = 0; i < e.fast_click_actions.used(); ++i) {
        FastClickActionRecord& a = e.fast_click_actions.records[size_t(i)];
        // Unlike the channels, -1 is not checked here; quint8(-1) is 255, which is the same "none"
        // value.
        if (a.subscriber_kind == 0 && a.subscriber != 255)
            a.subscriber = quint8(moved_contact(a.subscriber));
    }
    // Tier-3 codes move every kind-4 reference, with no digital distinction. A removed contact
    // clears the code to 0.
    for (quint16& code : e.tier3.button_codes)
        if (code >> 8 == 4) {
            const int to = moved_contact(code & 0xFF);
            code = to < 0 ? quint16(0) : ref(4, to);
        }

    e.general.dmr_id = 0; // written as a clone
    // The read-back image is cleared the same way before comparison, so only used rows are
    // compared.
    clear_unused(e);
    return e;
}

// ---- hostile configurations ----

QString random_name(QRandomGenerator& rng)
{
    // The pool includes NUL, a control character and a tab next to Cyrillic, Latin letters, digits
    // and punctuation. One draw in four instead returns one of three fixed names, and one of those
    // is empty.
    static const QString pool = QStringLiteral("АБВЖЯабвжяЁё ZQz09.-\u0000\u0001\t");
    static const QString reserved[] = {QStringLiteral("Откл."), QStringLiteral("Канал"), QString()};
    if (rng.bounded(4) == 0)
        return reserved[rng.bounded(3)];
    QString s;
    // Lengths run from 0 to 16 characters, each drawn from the pool.
    for (int n = int(rng.bounded(17)); n > 0; --n)
        s += pool[int(rng.bounded(pool.size()))];
    return s;
}

// Both helpers cover their type's full range: 0..255 and 0..65535.
quint8 u8(QRandomGenerator& rng) { return quint8(rng.bounded(256)); }
quint16 u16(QRandomGenerator& rng) { return quint16(rng.bounded(65536)); }

// Every list at capacity, every field at any value its type holds, references anywhere.
ConfigImage random_image(quint32 seed)
{
    // Seeded, so each seed builds the same image on every run and the data rows stay reproducible.
    QRandomGenerator rng(seed);
    ConfigImage im;
    HardwareInfoSection& h = im.hardware_info;
    h.device_code = u16(rng);
    h.month = u8(rng);
    h.year = u8(rng);
    // leftJustified with truncation gives exactly 12 characters, padding short names with spaces
    // and cutting long ones; the model name is made exactly 32 in the same way.
    h.serial_number = random_name(rng).leftJustified(12, QLatin1Char(' '), true);
    h.model_name = (random_name(rng) + random_name(rng)).leftJustified(32, QLatin1Char(' '), true);
    h.power_coefficients = {{u8(rng), u8(rng), u8(rng)}};
    h.spare = u8(rng);
    // Band is only ever 0 or 1.
    h.band = quint8(rng.bounded(2));

    GeneralParametrSection& g = im.general;
    g.dmr_id = rng.generate();
    for (quint16& c : g.button_codes)
        c = quint16(rng.bounded(8) << 8 | u8(rng));
    g.long_press_time = u8(rng);
    g.mic_gain_1 = u8(rng);
    g.mic_gain_2 = u8(rng);
    g.squelch_threshold = u8(rng);
    g.reserved_74 = u8(rng);
    g.recorder_state = u8(rng);
    g.dmr_attenuator = u8(rng);

    for (SoundEventRecord& e : im.sound_events.entries)
        e = {u8(rng), quint8(rng.bounded(2))};

    im.positions.count = im.positions.capacity;
    for (PositionRecord& p : im.positions.records)
        p = {u8(rng), u8(rng), 0}; // wire form: the block carries them as they are

    im.digital_channels.count = im.digital_channels.capacity;
    for (DigitalChannelRecord& c : im.digital_channels.records)
        c = {random_name(rng), u8(rng), u8(rng), u8(rng), u16(rng), u16(rng), u8(rng), u8(rng), u8(rng), u8(rng),
             u8(rng), u8(rng), u8(rng)};

    im.analog_channels.count = im.analog_channels.capacity;
    for (AnalogChannelRecord& c : im.analog_channels.records)
        c = {random_name(rng), u16(rng), u16(rng), u8(rng), u8(rng), u8(rng), u8(rng), u8(rng), u16(rng), u16(rng),
             u8(rng), u8(rng), u16(rng), u16(rng), u8(rng)};

    im.contacts.count = im.contacts.capacity;
    for (ContactRecord& c : im.contacts.records)
        c = {random_name(rng), u8(rng), rng.generate(), 0};

    im.receive_groups.count = im.receive_groups.capacity;
    for (ReceiveGroupRecord& r : im.receive_groups.records) {
        // Draws 0..64 members. The refusal rows use 65, which is refused; scan groups (0..32) and
        // signal elements (0..16) are drawn likewise up to one below their refused rows.
        r.member_count = int(rng.bounded(65));
        for (quint8& m : r.members)
            m = u8(rng);
    }

    im.scan_groups.count = im.scan_groups.capacity;
    for (ScanGroupRecord& r : im.scan_groups.records) {
        r.type = u8(rng);
        r.member_count = int(rng.bounded(33));
        for (quint8& m : r.members)
            m = u8(rng);
    }

    im.analog_signals.count = im.analog_signals.capacity;
    for (AnalogSignalRecord& s : im.analog_signals.records) {
        // Half the signals get type 255 and the rest any byte.
        s.type = rng.bounded(2) ? quint8(255) : u8(rng);
        s.duration_index = u8(rng);
        s.element_count = int(rng.bounded(17));
        for (ToneElementRecord& e : s.elements)
            e = {u16(rng), rng.bounded(4) ? u16(rng) : quint16(0xFFFF)};
    }

    Tier3Section& t = im.tier3;
    t.network_size = u8(rng);
    t.network_number = u16(rng);
    t.dmrla = u8(rng);
    t.category = u8(rng);
    t.incoming_group = u8(rng);
    for (quint16& c : t.button_codes)
        c = quint16(rng.bounded(8) << 8 | u8(rng));
    for (quint8& x : t.timers)
        x = u8(rng);
    t.emergency_timer = u16(rng);
    t.packet_timer = u8(rng);
    t.ms_ms_timer = u16(rng);
    t.ms_line_timer = u16(rng);
    t.denreg_timer = u16(rng);
    t.text_coding = u8(rng);

    // Records stay default-constructed here. hostile_blocks replaces block 11 only when asked to,
    // so the seeded rows carry random bytes there.
    im.extendet_contacts.count = im.extendet_contacts.capacity; // block 11 is built by hand below

    im.text_messages.count = im.text_messages.capacity;
    // Code units include NUL, newline, 0xFFFF and unpaired surrogate halves, in texts of 0 to 500
    // units.
    static const ushort units[] = {0x0000, 0x0020, 0x0041, 0x0416, 0xD800, 0xDFFF, 0xFFFF, 0x000A};
    for (QString& text : im.text_messages.texts) {
        text.clear();
        for (int n = int(rng.bounded(501)); n > 0; --n)
            text += QChar(units[rng.bounded(8)]);
    }

    im.fast_click_actions.count = im.fast_click_actions.capacity;
    for (FastClickActionRecord& a : im.fast_click_actions.records)
        a = {u8(rng), u8(rng), u8(rng), u8(rng), 0};

    im.client_coefficient_power.power_coefficients = {{u8(rng), u8(rng), u8(rng)}};

    ConfigNetSection& n = im.config_net;
    n.subnet = u8(rng);
    n.id = rng.generate();
    n.gps_port = u8(rng);
    n.first_registration_wait = rng.generate();
    n.registration_attempts = rng.generate();
    n.answer_wait = rng.generate();
    n.send_trigger = u8(rng);
    n.distance = rng.generate();
    for (quint8& x : n.start_time)
        x = u8(rng);
    for (quint8& x : n.end_time)
        x = u8(rng);
    for (quint8& x : n.send_interval)
        x = u8(rng);
    for (quint8& x : n.max_send_interval)
        x = u8(rng);
    return im;
}

// Block 11 with any name bytes, any wire type the block can hold and digit nibbles above 9.
QByteArray random_extendet_block(QRandomGenerator& rng)
{
    // The block starts with two zero bytes and a count byte of 100, the same head the refusal rows
    // build. Each record is 16 name bytes, a type 0..4 and a length. Types below 4 carry (length +
    // 1) / 2 bytes of digit nibbles, so length 7 takes 4 bytes; type 4 carries 4 or 16 raw bytes.
    QByteArray b("\x00\x00", 2);
    b.append(char(100));
    for (int i = 0; i < 100; ++i) {
        for (int k = 0; k < 16; ++k)
            b.append(char(u8(rng)));
        const quint8 type = quint8(rng.bounded(5));
        const int length = type < 4 ? int(rng.bounded(45)) : (rng.bounded(2) ? 4 : 16);
        b.append(char(type)).append(char(length));
        for (int k = 0; k < (type < 4 ? (length + 1) / 2 : length); ++k)
            b.append(char(u8(rng)));
    }
    return b;
}

// The count byte at `at` raised to 255 and the records it then announces appended at random.
QByteArray overfull(QByteArray block, int at, int record_length, QRandomGenerator& rng)
{
    // Appends (255 - had) * record_length random bytes after the existing ones, so the records end
    // the block. Example: a count of 100 with 2-byte records gains 310 bytes.
    const int had = quint8(block[at]);
    block[at] = char(255);
    for (int i = 0; i < (255 - had) * record_length; ++i)
        block.append(char(u8(rng)));
    return block;
}

// The blocks of a hostile configuration, encoded as they stand (no clean-up moves anything).
BlockDataList hostile_blocks(const ConfigImage& im, bool random_extendet, bool overfull_lists, quint32 seed)
{
    // Uses a generator of its own, seeded from seed + 1, so a data row always builds the same
    // bytes.
    QRandomGenerator rng(seed + 1);
    BlockDataList blocks(ConfigImage::block_count);
    // Every section is encoded at the program's own version of its block.
    for (int n = 0; n < ConfigImage::block_count; ++n)
        im.encode_section(n, ListVersionBlocks::program_version(n), blocks[n]);
    if (random_extendet)
        blocks[11] = random_extendet_block(rng);
    if (overfull_lists) {
        // Block 2 has its count at offset 2 and block 3 at offset 3, both with 2-byte records.
        blocks[2] = overfull(blocks[2], 2, 2, rng);
        blocks[3] = overfull(blocks[3], 3, 2, rng);
        for (int n : {4, 5, 6, 13}) {
            // The record length is derived from the block: everything after the 3-byte head,
            // divided by the count. For example, 3 + 100 * 12 bytes with count 100 gives 12. This
            // needs a nonzero count byte.
            const int count = quint8(blocks[n][2]);
            blocks[n] = overfull(blocks[n], 2, (blocks[n].size() - 3) / count, rng);
        }
        // Block 10 uses a fixed record length of 59.
        blocks[10] = overfull(blocks[10], 2, 59, rng);
    }
    return blocks;
}

// References into rows that do not exist, in a configuration of short lists.
ConfigImage dangling_image()
{
    // Lists are cut short, then every record, used or not, gets references past them. Examples are
    // subscriber 200, receive group 99, signals 16 and 200, and members 99 and 250. Buttons point
    // at row 200 or 250.
    ConfigImage im = full_configuration();
    im.contacts.count = 3;
    im.extendet_contacts.count = 2;
    im.receive_groups.count = 2;
    im.scan_groups.count = 2;
    im.analog_signals.count = 2;
    im.text_messages.count = 1;
    im.fast_click_actions.count = 2;
    im.analog_channels.count = 3;
    im.digital_channels.count = 4;
    for (DigitalChannelRecord& c : im.digital_channels.records) {
        c.subscriber_kind = 1;
        c.subscriber = 200;
        c.receive_group = 99;
    }
    for (AnalogChannelRecord& c : im.analog_channels.records) {
        c.signal_a = 16;
        c.signal_b = 200;
    }
    for (ReceiveGroupRecord& g : im.receive_groups.records) {
        g.member_count = 64;
        g.members.fill(99);
    }
    for (ScanGroupRecord& g : im.scan_groups.records)
        g.members.fill(250);
    for (FastClickActionRecord& a : im.fast_click_actions.records)
        a = {2, 0, 200, 99, 0};
    for (int k = 0; k < GeneralParametrSection::button_count; ++k)
        im.general.button_codes[size_t(k)] = ref(1 + k % 4, 200);
    for (int k = 0; k < Tier3Section::button_count; ++k)
        im.tier3.button_codes[size_t(k)] = ref(4 + k % 3, 250);
    im.tier3.incoming_group = 99;
    // Wire form: analog channel 50, digital channel 60, analog and digital scan groups 40.
    for (int i = 0; i < im.positions.capacity; ++i)
        im.positions.records[size_t(i)] = {quint8(2 + i % 4), quint8(40 + i % 30), 0};
    return im;
}

} // namespace

// Needed so BlockDataList can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(BlockDataList)

class ConfigurationEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // The complaint hook spans the whole test case; each cleanup verifies it saw nothing.
    void initTestCase() { ModelComplaints::install(); }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void init();
    void cleanup();

    void edits_reach_a_clone_and_read_back();
    void hostile_configurations_load_and_write_back_data();
    void hostile_configurations_load_and_write_back();
    void refused_configuration_leaves_the_models_data();
    void refused_configuration_leaves_the_models();

private:
    // The read road: the radio's blocks, decoded into a fresh image, loaded only on success.
    bool read_configuration(LinkedRadio& from, const ConfigurationModelSet& into, QString& error,
                            ConfigImage* decoded = nullptr);
    // The write and clone roads: the target's structure, then the models encoded and written.
    EncodedBlockList write_configuration(LinkedRadio& to, const ConfigurationModelSet& from, bool clone);
    std::unique_ptr<ConfigurationModelSet> watched_models();

    // All four are rebuilt by init before each test function and dropped by cleanup after it. The
    // model sets are built with owner as their constructor argument.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<MessageCapture> capture;
    std::unique_ptr<QProgressDialog> progress;
    std::unique_ptr<ConfiguratorTransfer> transfer;
};

// Fresh objects for each test keep one test's transfer state and captured messages from reaching
// the next.
void ConfigurationEndToEndTest::init()
{
    owner = std::make_unique<QWidget>();
    capture = std::make_unique<MessageCapture>();
    progress = std::make_unique<QProgressDialog>();
    progress->setRange(0, 100);
    transfer = std::make_unique<ConfiguratorTransfer>();
    // Every radio here answers: however late a loaded machine brings its answers, they are waited for.
    transfer->set_timings(answer_waits::patient_timings());
}

// The transfer and progress dialog are destroyed while the capture still exists. Any message-box
// text captured during the test then fails it, showing all texts joined by newlines.
void ConfigurationEndToEndTest::cleanup()
{
    transfer.reset();
    progress.reset();
    QVERIFY2(capture->texts().isEmpty(), qPrintable(capture->texts().join('\n')));
    capture.reset();
    owner.reset();
    VERIFY_NO_MODEL_COMPLAINTS();
}

// Reads all blocks, decodes them into a new image, and only then loads the models. A failed decode
// returns before load_into_models, so the models keep their old contents; the refusal test relies
// on this. A failed read reports "not read". The image is copied out only after loading succeeds.
bool ConfigurationEndToEndTest::read_configuration(LinkedRadio& from, const ConfigurationModelSet& into,
                                                   QString& error, ConfigImage* decoded)
{
    BlockDataList blocks;
    // Starts from the default versions; read_all may update them, and decode_blocks uses what it
    // leaves.
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    if (!transfer->read_all(from.protocol, progress.get(), blocks, versions)) {
        error = QStringLiteral("not read");
        return false;
    }
    ConfigImage image;
    if (!image.decode_blocks(into.block_model_list(), blocks, error, versions))
        return false;
    image.load_into_models(into.block_model_list());
    if (decoded)
        *decoded = image;
    return true;
}

// Reads the target's structure first, so encoding uses the versions the target reports. Any
// failure returns an empty list, which the callers' size check of 16 catches. The clone flag
// chooses both the encoding mode and the title passed to write_all.
EncodedBlockList ConfigurationEndToEndTest::write_configuration(LinkedRadio& to, const ConfigurationModelSet& from,
                                                                bool clone)
{
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    EncodedBlockList out;
    if (!transfer->read_structure(to.protocol, progress.get(), versions))
        return out;
    ConfigImage image;
    QString error;
    if (!image.encode_blocks(from.block_model_list(), out, error, versions, clone)) {
        qWarning("%s", qPrintable(error));
        return EncodedBlockList();
    }
    if (!transfer->write_all(to.protocol, progress.get(), out, versions,
                             clone ? QStringLiteral("Клонирование данных") : QStringLiteral("Запись данных")))
        return EncodedBlockList();
    return out;
}

// Models under the tester from their construction on. The call-signal tree is left out: it hangs
// a manual signal's tones under every column of the signal, which the tester refuses.
std::unique_ptr<ConfigurationModelSet> ConfigurationEndToEndTest::watched_models()
{
    // Every block model except the call-signal model is attached right after construction, so
    // complaints raised while loading are seen too.
    auto set = std::make_unique<ConfigurationModelSet>(owner.get());
    for (MyBaseAbstractModel* m : set->block_model_list())
        if (m != set->models().analog_signals)
            ModelComplaints::attach(m);
    return set;
}

void ConfigurationEndToEndTest::edits_reach_a_clone_and_read_back()
{
    // Radio a holds the full configuration. Radio b starts from a default image given only its own
    // serial number, band and power coefficients.
    const BlockDataList source = radio_blocks(full_configuration());
    LinkedRadio a(source);
    QVERIFY_PORT_OPEN(*a.protocol);
    ConfigImage own = ConfigImage();
    own.hardware_info.serial_number = QStringLiteral("ЗК-000999999");
    own.hardware_info.band = 1;
    own.client_coefficient_power.power_coefficients = {{40, 50, 60}};
    const BlockDataList clone_own = radio_blocks(own);
    LinkedRadio b(clone_own);
    QVERIFY_PORT_OPEN(*b.protocol);

    auto models = watched_models();
    const ConfigurationModels& m = models->models();
    QString error;
    ConfigImage read;
    QVERIFY2(read_configuration(a, *models, error, &read), qPrintable(error));
    // The full configuration's power coefficients are expected to register as changed once
    // decoded.
    QVERIFY(read.power_coefficients_changed());
    QCOMPARE(m.contacts->rowCount(), 100);

    // The edits, as the pages make them.
    const QModelIndex name = m.contacts->index(renamed_contact, 0);
    QVERIFY(m.contacts->validate_value(name, QString::fromUtf8(new_name), Qt::EditRole));
    QVERIFY(m.contacts->setData(name, QString::fromUtf8(new_name), Qt::EditRole));
    QVERIFY(m.analog_signals->remove_row(m.analog_signals->index(removed_signal, 0)));
    QVERIFY(m.contacts->erase_rows(first_removed_contact, removed_contacts));
    // The renamed contact is shown wherever it is called.
    const QString label = m.contacts->index(moved_contact(renamed_contact), 0).data(list_label_role).toString();
    QVERIFY(label.contains(QString::fromUtf8(new_name)));
    // Column 8 of channel rows 72 and 172 shows the same label, so the edit reached the channels
    // that call that contact.
    QCOMPARE(m.digital_channels->index(renamed_contact, 8).data().toString(), label);
    QCOMPARE(m.digital_channels->index(100 + renamed_contact, 8).data().toString(), label);

    const EncodedBlockList written = write_configuration(b, *models, true);
    QCOMPARE(written.size(), 16);
    for (int n = 0; n < 16; ++n) {
        // A clone keeps the target's blocks 0 and 14 as they were. Every other block on radio b
        // must match what was encoded.
        const QByteArray expected = n == 0 || n == 14 ? clone_own[n] : written[n].data;
        QVERIFY2(b.radio.block(n) == expected, qPrintable(QStringLiteral("block %1").arg(n)));
    }

    // Read back into models of their own: every reference followed the edits.
    auto again = watched_models();
    ConfigImage back;
    QVERIFY2(read_configuration(b, *again, error, &back), qPrintable(error));
    // Built from the image read off radio a. Block 0 is checked through its serial number, and
    // block 14 is left out.
    ConfigImage expected = expected_after_edits(read);
    clear_unused(back);
    for (int n = 1; n < 16; ++n)
        if (n != 14)
            QVERIFY2(same_section(back, expected, n), qPrintable(QStringLiteral("section %1").arg(n)));
    QCOMPARE(back.hardware_info.serial_number, QStringLiteral("ЗК-000999999"));

    // And the models show the same cells, but for the clone's own identity and DMR ID.
    const BlockModelList first = models->block_model_list(), second = again->block_model_list();
    // Models 0, 1 and 14 are skipped here. The general model is compared cell by cell from column
    // 1 on.
    for (int n = 2; n < 16; ++n)
        if (n != 14)
            QVERIFY2(picture_of(first[size_t(n)]) == picture_of(second[size_t(n)]),
                     qPrintable(QStringLiteral("model %1").arg(n)));
    for (int c = 1; c < m.general->columnCount(); ++c)
        QCOMPARE(again->models().general->index(0, c).data(), m.general->index(0, c).data());
}

void ConfigurationEndToEndTest::hostile_configurations_load_and_write_back_data()
{
    // The overfull column tells the test function to check that row counts were capped.
    QTest::addColumn<BlockDataList>("blocks");
    QTest::addColumn<bool>("overfull");
    QTest::newRow("dangling references everywhere") << hostile_blocks(dangling_image(), false, false, 0) << false;
    for (quint32 seed : {1u, 2u, 3u})
        QTest::addRow("any value in every field, seed %u", seed)
            << hostile_blocks(random_image(seed), true, false, seed) << false;
    QTest::newRow("every count above its capacity") << hostile_blocks(full_configuration(), false, true, 7) << true;
    QTest::newRow("all of it at once") << hostile_blocks(random_image(9), true, true, 9) << true;
}

// The same checks run on every hostile row: the load raises no complaints, written blocks read
// back into fresh models, and re-encoding those models gives the same bytes again.
void ConfigurationEndToEndTest::hostile_configurations_load_and_write_back()
{
    QFETCH(BlockDataList, blocks);
    QFETCH(bool, overfull);
    LinkedRadio a(blocks);
    QVERIFY_PORT_OPEN(*a.protocol);
    // The target radio is of the same band: its own identity block stays.
    ConfigImage target;
    // Radio b takes the hostile block 0 decoded, with only its serial changed, so both radios
    // share a band.
    QCOMPARE(target.decode_section(0, blocks[0]), BlockCodecError::Ok);
    target.hardware_info.serial_number = QStringLiteral("ЗК-000999999");
    LinkedRadio b(radio_blocks(target));
    QVERIFY_PORT_OPEN(*b.protocol);

    auto models = watched_models();
    QString error;
    QVERIFY2(read_configuration(a, *models, error), qPrintable(error));
    // take() returns the complaints gathered so far, which must be none after loading hostile
    // data.
    const QStringList complaints = ModelComplaints::take();
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
    if (overfull) {
        // The lists of fixed-size records are cut at their capacity.
        const ConfigurationModels& m = models->models();
        QCOMPARE(m.digital_channels->rowCount(), 200);
        QCOMPARE(m.analog_channels->rowCount(), 200);
        QCOMPARE(m.contacts->rowCount(), 100);
        QCOMPARE(m.fast_click_actions->rowCount(), 16);
        // Positions are only bounded here, not fixed at a count.
        QVERIFY(m.positions->rowCount() <= 99);
    }

    const EncodedBlockList written = write_configuration(b, *models, false);
    QCOMPARE(written.size(), 16);

    auto again = watched_models();
    QVERIFY2(read_configuration(b, *again, error), qPrintable(error));
    ListVersionBlocks versions = ListVersionBlocks::with_defaults();
    ConfigImage image;
    EncodedBlockList rewritten;
    // Re-encoded at default versions, not cloned. Blocks 1..15 except 14 must equal the first
    // write, so one round trip settles the encoding.
    QVERIFY(image.encode_blocks(again->block_model_list(), rewritten, error, versions, false));
    for (int n = 1; n < 16; ++n)
        if (n != 14)
            QVERIFY2(rewritten[n].data == written[n].data, qPrintable(QStringLiteral("block %1").arg(n)));
}

void ConfigurationEndToEndTest::refused_configuration_leaves_the_models_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("code");
    // Builds a block from two zero bytes, a count byte and count copies of one record.
    auto rows = [](int count, const QByteArray& record) {
        QByteArray b("\x00\x00", 2);
        b.append(char(count));
        for (int i = 0; i < count; ++i)
            b += record;
        return b;
    };
    // The row names this block version 1 and expects decode code 3; the other rows expect code 4.
    QByteArray positions_v1 = radio_blocks(full_configuration())[3];
    positions_v1[0] = 1;
    QTest::newRow("positions at version 1") << 3 << positions_v1 << 3;
    QTest::newRow("101 receive groups") << 7 << rows(101, QByteArray("\x01\x00", 2)) << 4;
    // A record whose member count byte is 65, followed by 65 zero members.
    QTest::newRow("a receive group of 65 members") << 7 << rows(1, QByteArray(1, char(65)) + QByteArray(65, 0)) << 4;
    QTest::newRow("65 scan groups") << 8 << rows(65, QByteArray("\x00\x01\x00", 3)) << 4;
    // 0x21 is 33, the channel count.
    QTest::newRow("a scan group of 33 channels") << 8 << rows(1, QByteArray("\x01\x21", 2) + QByteArray(33, 0)) << 4;
    QTest::newRow("17 call signals") << 9 << rows(17, QByteArray("\xff\x00", 2)) << 4;
    // 0x11 is 17 tones, and 68 bytes is 17 four-byte tones.
    QTest::newRow("a signal of 17 tones") << 9 << rows(1, QByteArray("\xff\x11", 2) + QByteArray(68, 1)) << 4;
    // 16 name bytes, type 0, length 1, and the (1 + 1) / 2 = 1 payload byte.
    QTest::newRow("101 extended contacts") << 11 << rows(101, QByteArray(16, 'a') + QByteArray("\x00\x01\x10", 3)) << 4;
    QTest::newRow("17 text messages") << 12 << rows(17, QByteArray("\x01\x00\x41\x00", 4)) << 4;
    // 0x01F5 little-endian is 501, followed by 1002 bytes, which make 501 two-byte units.
    QTest::newRow("a text of 501 units") << 12 << rows(1, QByteArray("\xf5\x01", 2) + QByteArray(1002, 'a')) << 4;
}

// Loads a good configuration, records a picture of every model, then reads a radio where one block
// is replaced. The read must fail with the exact message for that block and code. Every picture
// must match, and no model may have begun a reset.
void ConfigurationEndToEndTest::refused_configuration_leaves_the_models()
{
    QFETCH(int, block);
    QFETCH(QByteArray, data);
    QFETCH(int, code);
    auto models = watched_models();
    LinkedRadio a(radio_blocks(full_configuration()));
    QString error;
    QVERIFY2(read_configuration(a, *models, error), qPrintable(error));
    QStringList before;
    for (MyBaseAbstractModel* m : models->block_model_list())
        before << picture_of(m);

    BlockDataList hostile = radio_blocks(full_configuration());
    hostile[block] = data;
    LinkedRadio h(hostile);
    // The spies are attached after the good load, so only resets from the refused read are
    // counted.
    std::vector<std::unique_ptr<QSignalSpy>> resets;
    for (MyBaseAbstractModel* m : models->block_model_list())
        resets.push_back(std::make_unique<QSignalSpy>(m, SIGNAL(modelAboutToBeReset())));
    QVERIFY(!read_configuration(h, *models, error));
    // The message carries the block number first and the code second.
    QCOMPARE(error, QStringLiteral("Ошибка декодирования блока №%1. Код ошибки №%2.").arg(block).arg(code));

    QStringList after;
    for (MyBaseAbstractModel* m : models->block_model_list())
        after << picture_of(m);
    QCOMPARE(after, before);
    for (const auto& spy : resets)
        QCOMPARE(spy->count(), 0);
}

// Creates the application object and runs each private test slot in turn, each between init and
// cleanup.
QTEST_MAIN(ConfigurationEndToEndTest)
#include "tst_configuration_end_to_end.moc"
