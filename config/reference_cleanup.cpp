// Keeps the sections consistent around the block codec: after decoding, names are cleaned and
// references to missing rows cleared; before encoding, rows the radio cannot take are dropped and
// every reference behind a dropped row moves down with it.

#include "config/block_versions.h"
#include "config/config_image.h"
#include "config/name_cleanup.h"
#include "config/typed_reference.h"

#include <vector>

namespace {

// Type 0 marks a group contact; only contacts of this type may be members of a receive group.
constexpr quint8 group_contact = 0;
// Subscriber kinds of a digital channel or one-touch action: 0 picks a row of contacts, 1 a row of
// extended contacts, and any larger kind is invalid.
constexpr quint8 subscriber_contact = 0;
constexpr quint8 subscriber_extendet = 1;
// Action type that needs a text message; prepare_fast_click_actions_for_encode marks such an
// action invalid while its message is no_row.
constexpr quint8 text_message_action = 2;
constexpr quint8 max_action_type = 2;
constexpr quint8 max_extendet_type = 5;
// Microphone gains are kept inverted against this ceiling (model value = 20 minus wire value), so
// decoding and encoding undo each other for values 0..20.
constexpr int max_gain = 20;
constexpr quint32 signal_time_budget_ms = 60000;
constexpr int contacts_block = 6;

// Position types in model form and wire form.
constexpr quint8 position_analog = 1;
constexpr quint8 position_digital = 2;
constexpr quint8 position_scan_group = 3;
// Wire types pack a kind and a digital bit: 2 and 3 are kind 1 with bit 0 or 1, and 4 or 5 are
// kind 2, so (type >> 1) & 0x1F gives the kind and type & 1 the bit.
constexpr quint8 wire_analog_channel = 2;
constexpr quint8 wire_digital_channel = 3;
constexpr quint8 wire_scan_group = 4;

// Keeps the elements for which keep(index) holds, in order, and returns their number.
// `new_rows` (when given) receives the new row of every old row, or -1 for a dropped one.
template <typename T, size_t N, typename Keep>
int compact(std::array<T, N>& items, int count, Keep keep, std::vector<int>* new_rows = nullptr)
{
    // Example: count 4 with keep false only for index 1 copies item 2 to 1 and item 3 to 2, resets
    // item 3 to T(), fills new_rows with {0, -1, 1, 2} and returns 3. Slots from count up to N are
    // not touched.
    if (new_rows)
        new_rows->assign(size_t(count), -1);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (!keep(i))
            continue;
        if (new_rows)
            (*new_rows)[size_t(i)] = kept;
        // Kept rows only move towards the front, so each source row is read before anything
        // overwrites it.
        if (kept != i)
            items[size_t(kept)] = items[size_t(i)];
        ++kept;
    }
    for (int i = kept; i < count; ++i)
        items[size_t(i)] = T();
    return kept;
}

// A row byte after rows were dropped: rows that remain take their new number.
void follow_row(quint8& row, const std::vector<int>& new_rows)
{
    // With new_rows {0, -1, 1}, row 2 becomes 1; a dropped row (-1) or a byte at or past the old
    // count keeps its value.
    if (row < new_rows.size() && new_rows[row] >= 0)
        row = quint8(new_rows[row]);
}

void follow_reference(quint16& code, ReferenceKind kind, const std::vector<int>& new_rows)
{
    // Code 0 and references of other kinds pass unchanged; a matching reference gets its row
    // renumbered and its kind written back.
    if (code == 0 || reference_kind(code) != kind)
        return;
    quint8 row = reference_row(code);
    follow_row(row, new_rows);
    code = make_reference(kind, row);
}

// A called subscriber {kind, row} of a digital channel or one-touch action after decoding: a missing
// contact becomes none; a missing extended contact or an unknown kind becomes "no contact".
void fix_decoded_subscriber(quint8& kind, quint8& row, int contact_count, int extendet_count)
{
    // With 5 contacts and 2 extended contacts: {0, 7} becomes {0, no_row}; {1, 3} and {2, 0}
    // become {0, no_row}; {1, no_row} stays as it is.
    if (kind == subscriber_contact) {
        if (row != no_row && row >= contact_count)
            row = no_row;
    } else if (kind > subscriber_extendet || (row != no_row && row >= extendet_count)) {
        kind = subscriber_contact;
        row = no_row;
    }
}

} // namespace

// ---------------------------------------------------------------- after decoding

void ConfigImage::fix_decoded_blocks()
{
    // Order matters: receive groups, signals and scan groups are repaired before the channels,
    // positions and tier 3 settings that check their counts. Button codes are cleared before
    // fix_decoded_analog_channels reads them to decide which call-signal references to check.
    fix_decoded_contacts();
    fix_decoded_receive_groups();
    fix_decoded_signals_and_buttons();
    fix_decoded_extendet_contacts();
    fix_decoded_digital_channels();
    fix_decoded_analog_channels();
    fix_decoded_scan_groups();
    fix_decoded_positions();
    fix_decoded_tier3();
    fix_decoded_text_messages();
    fix_decoded_fast_click_actions();
    fix_decoded_gains();
}

void ConfigImage::fix_decoded_contacts()
{
    const int n = contacts.used();
    for (int i = 0; i < n; ++i)
        clean_name(contacts.records[size_t(i)].name);
}

void ConfigImage::fix_decoded_receive_groups()
{
    const int contact_count = contacts.used();
    const int n = receive_groups.used();
    for (int i = 0; i < n; ++i) {
        ReceiveGroupRecord& g = receive_groups.records[size_t(i)];
        // Members are row bytes into contacts; a member outside the used contacts or of a
        // non-group type is dropped and the rest close up in order.
        const int m = bounded_count(g.member_count, ReceiveGroupRecord::member_capacity);
        g.member_count = compact(g.members, m, [&](int k) {
            const quint8 row = g.members[size_t(k)];
            return row < contact_count && contacts.records[row].type == group_contact;
        });
    }
}

void ConfigImage::fix_decoded_signals_and_buttons()
{
    const int signal_count = analog_signals.used();
    for (int i = 0; i < signal_count; ++i) {
        AnalogSignalRecord& s = analog_signals.records[size_t(i)];
        // Only manual signals whose element count lies in 1..element_capacity are clipped; all
        // others pass unchanged.
        if (s.type != AnalogSignalRecord::manual_type || s.element_count < 1 ||
            s.element_count > AnalogSignalRecord::element_capacity)
            continue;
        // A signal sounds for at most a minute; an open element takes the rest of it.
        quint32 t = 0;
        // t sums the time kept so far. Example: 20000, 30000, 20000 and 5000 ms become 20000,
        // 30000, 10000 and {0, 0}; an open element sets t to the budget, so each later element
        // becomes {0, 0}.
        for (int k = 0; k < s.element_count; ++k) {
            ToneElementRecord& e = s.elements[size_t(k)];
            if (t >= signal_time_budget_ms) {
                e = {0, 0};
            } else if (e.duration == AnalogSignalRecord::open_duration) {
                t = signal_time_budget_ms;
            } else if (t + e.duration > signal_time_budget_ms) {
                e.duration = quint16(signal_time_budget_ms - t);
                t = signal_time_budget_ms;
            } else {
                t += e.duration;
            }
        }
    }

    // Analog F1 short and long press are fixed in the radio and travel in no block.
    general.button_codes[0] = 4;
    general.button_codes[4] = 0x700;

    const int contact_count = contacts.used();
    // Signal rows are 0-based here; a row past the used signals or a signal without elements
    // counts as missing.
    auto signal_missing = [&](quint8 row) {
        return row >= signal_count || analog_signals.records[row].element_count <= 0;
    };
    for (int k = 0; k < GeneralParametrSection::button_count; ++k) {
        quint16& code = general.button_codes[size_t(k)];
        const ReferenceKind kind = reference_kind(code);
        const quint8 row = reference_row(code);
        // Buttons 0..15 may hold all three call-signal kinds; later buttons are checked only for
        // plain call signals and contacts, and a contact row of no_row also clears the code.
        if (k < 16) {
            if ((kind == ReferenceKind::CallSignal || kind == ReferenceKind::CallSignalA ||
                 kind == ReferenceKind::CallSignalB) &&
                signal_missing(row))
                code = 0;
        } else if (kind == ReferenceKind::CallSignal) {
            if (signal_missing(row))
                code = 0;
        } else if (kind == ReferenceKind::Contact) {
            if (row == no_row || row >= contact_count)
                code = 0;
        }
    }
}

void ConfigImage::fix_decoded_extendet_contacts()
{
    const int n = extendet_contacts.used();
    for (int i = 0; i < n; ++i) {
        ExtendetContactRecord& c = extendet_contacts.records[size_t(i)];
        clean_name(c.name);
        // An extended contact type above 5 is unknown and is reset to 0.
        if (c.type > max_extendet_type)
            c.type = 0;
    }
}

void ConfigImage::fix_decoded_digital_channels()
{
    const int contact_count = contacts.used();
    const int extendet_count = extendet_contacts.used();
    const int group_count = receive_groups.used();
    const int n = digital_channels.used();
    for (int i = 0; i < n; ++i) {
        DigitalChannelRecord& c = digital_channels.records[size_t(i)];
        clean_name(c.name);
        fix_decoded_subscriber(c.subscriber_kind, c.subscriber, contact_count, extendet_count);
        // A group outside the table or left without members by fix_decoded_receive_groups makes
        // the channel's group none.
        if (c.receive_group != no_row &&
            (c.receive_group >= group_count || receive_groups.records[c.receive_group].member_count <= 0))
            c.receive_group = no_row;
    }
}

void ConfigImage::fix_decoded_analog_channels()
{
    // Call signal A and B references are checked when some analog button uses that variant.
    bool check_a = false;
    bool check_b = false;
    // The same first 16 button codes that fix_decoded_signals_and_buttons checked for the
    // call-signal kinds.
    for (int k = 0; k < 16; ++k) {
        const ReferenceKind kind = reference_kind(general.button_codes[size_t(k)]);
        check_a = check_a || kind == ReferenceKind::CallSignalA;
        check_b = check_b || kind == ReferenceKind::CallSignalB;
    }
    const int signal_count = analog_signals.used();
    // Channel signals are 1-based with 0 for none: with 3 used signals, value 3 reads records[2]
    // and value 4 is cleared.
    auto check = [&](quint8& signal) {
        if (signal != 0 && (signal > signal_count || analog_signals.records[signal - 1].element_count <= 0))
            signal = 0;
    };
    const int n = analog_channels.used();
    for (int i = 0; i < n; ++i) {
        AnalogChannelRecord& c = analog_channels.records[size_t(i)];
        clean_name(c.name);
        if (check_a)
            check(c.signal_a);
        if (check_b)
            check(c.signal_b);
    }
}

void ConfigImage::fix_decoded_scan_groups()
{
    const int analog_count = analog_channels.used();
    const int digital_count = digital_channels.used();
    const int n = scan_groups.used();
    for (int i = 0; i < n; ++i) {
        ScanGroupRecord& g = scan_groups.records[size_t(i)];
        // Scan group type 1 holds digital channels, any other type analog ones; members are row
        // bytes into that table.
        const int channel_count = g.type == 1 ? digital_count : analog_count;
        const int m = bounded_count(g.member_count, ScanGroupRecord::member_capacity);
        g.member_count = compact(g.members, m, [&](int k) { return g.members[size_t(k)] < channel_count; });
    }
}

void ConfigImage::fix_decoded_positions()
{
    const int analog_count = analog_channels.used();
    const int digital_count = digital_channels.used();
    const int scan_count = scan_groups.used();
    const int n = positions.used();
    for (int i = 0; i < n; ++i) {
        PositionRecord& p = positions.records[size_t(i)];
        // Kind 1 names a channel in the table the digital bit picks; a larger kind names a scan
        // group, kept only if it has members and its type equals the bit. Kept positions get the
        // model type and a 1-based index, e.g. wire type 3 with row 4 becomes position_digital
        // with index 5.
        const int kind = (p.type >> 1) & 0x1F;
        const int digital = p.type & 1;
        const quint8 row = p.index;
        quint8 type = 0;
        if (kind == 1 && digital == 1 && row < digital_count)
            type = position_digital;
        else if (kind == 1 && digital == 0 && row < analog_count)
            type = position_analog;
        else if (kind > 1 && row < scan_count && scan_groups.records[row].member_count > 0 &&
                 scan_groups.records[row].type == digital)
            type = position_scan_group;
        // A position whose target is missing is dropped below.
        p.type = type;
        if (type != 0)
            p.index = quint8(row + 1);
    }
    positions.count = compact(positions.records, n, [&](int i) { return positions.records[size_t(i)].type != 0; });
}

void ConfigImage::fix_decoded_tier3()
{
    const int group_count = receive_groups.used();
    if (tier3.incoming_group != no_row &&
        (tier3.incoming_group >= group_count || receive_groups.records[tier3.incoming_group].member_count <= 0))
        tier3.incoming_group = no_row;
    const int contact_count = contacts.used();
    const int extendet_count = extendet_contacts.used();
    const int action_count = fast_click_actions.used();
    for (quint16& code : tier3.button_codes) {
        const quint8 row = reference_row(code);
        // A limit of -1 leaves the code unchecked, so code 0, fixed actions and call signals pass;
        // for the three row kinds, no_row or a row past the table clears the code.
        int limit = -1;
        switch (reference_kind(code)) {
        case ReferenceKind::Contact: limit = contact_count; break;
        case ReferenceKind::ExtendetContact: limit = extendet_count; break;
        case ReferenceKind::FastClickAction: limit = action_count; break;
        default: break;
        }
        if (limit >= 0 && (row == no_row || row >= limit))
            code = 0;
    }
}

void ConfigImage::fix_decoded_text_messages()
{
    // An overlong text is emptied, not shortened.
    for (QString& text : text_messages.texts)
        if (text.size() > TextMessagesSection::max_length)
            text.clear();
}

void ConfigImage::fix_decoded_fast_click_actions()
{
    const int contact_count = contacts.used();
    const int extendet_count = extendet_contacts.used();
    const int text_count = text_messages.used();
    const int n = fast_click_actions.used();
    for (int i = 0; i < n; ++i) {
        FastClickActionRecord& a = fast_click_actions.records[size_t(i)];
        // Action types above 2 are unknown and reset to 0; the subscriber and message row are then
        // checked as for a channel.
        if (a.type > max_action_type)
            a.type = 0;
        fix_decoded_subscriber(a.subscriber_kind, a.subscriber, contact_count, extendet_count);
        if (a.message != no_row && a.message >= text_count)
            a.message = no_row;
    }
}

void ConfigImage::fix_decoded_gains()
{
    // Example: stored gain 5 becomes 15, 20 becomes 0, and any value above 20 becomes 0.
    for (quint8* gain : {&general.mic_gain_1, &general.mic_gain_2})
        *gain = *gain > max_gain ? 0 : quint8(max_gain - *gain);
}

// ---------------------------------------------------------------- before encoding

void ConfigImage::prepare_blocks_for_encode(const ListVersionBlocks& versions)
{
    // All validity flags and cleared references are set while rows still have their old numbers;
    // only then do the three drop steps remove rows and renumber what points behind them. Contact
    // flags come before every step that tests them, and group and action flags before tier 3 and
    // the channels.
    prepare_gains_for_encode();
    prepare_contacts_for_encode(versions.entry(contacts_block).used_version);
    prepare_receive_groups_for_encode();
    prepare_fast_click_actions_for_encode();
    prepare_general_buttons_for_encode();
    prepare_tier3_for_encode();
    prepare_digital_channels_for_encode();
    prepare_positions_for_encode();
    drop_invalid_contacts();
    drop_empty_receive_groups();
    drop_invalid_fast_click_actions();
}

void ConfigImage::prepare_gains_for_encode()
{
    // Reverses fix_decoded_gains: model gain 15 goes out as 5.
    for (quint8* gain : {&general.mic_gain_1, &general.mic_gain_2})
        *gain = quint8(max_gain - *gain);
}

void ConfigImage::prepare_contacts_for_encode(quint16 contacts_version)
{
    // Contacts blocks of version 0 know no broadcast contacts.
    const quint8 max_type = contacts_version == 0 ? 1 : 2;
    const int n = contacts.used();
    for (int i = 0; i < n; ++i)
        contacts.records[size_t(i)].valid = contacts.records[size_t(i)].type <= max_type ? 1 : 0;
}

namespace {

bool valid_contact(const ContactsSection& contacts, quint8 row)
{
    // A row counts only if it lies inside the used contacts and still carries the valid flag from
    // prepare_contacts_for_encode.
    return row < contacts.used() && contacts.records[row].valid;
}

} // namespace

void ConfigImage::prepare_receive_groups_for_encode()
{
    const int n = receive_groups.used();
    for (int i = 0; i < n; ++i) {
        ReceiveGroupRecord& g = receive_groups.records[size_t(i)];
        const int m = bounded_count(g.member_count, ReceiveGroupRecord::member_capacity);
        // Unlike the decode step, members must also be valid contacts; not_empty records whether
        // any member is left, and drop_empty_receive_groups removes groups where it is 0.
        g.member_count = compact(g.members, m, [&](int k) {
            const quint8 row = g.members[size_t(k)];
            return valid_contact(contacts, row) && contacts.records[row].type == group_contact;
        });
        g.not_empty = g.member_count > 0 ? 1 : 0;
    }
}

void ConfigImage::prepare_fast_click_actions_for_encode()
{
    const int n = fast_click_actions.used();
    for (int i = 0; i < n; ++i) {
        FastClickActionRecord& a = fast_click_actions.records[size_t(i)];
        // An unknown type, an unknown subscriber kind or a no_row subscriber makes the action
        // invalid at once; otherwise a text-message action needs a message row and a contact
        // subscriber must be a valid contact.
        if (a.type > max_action_type || a.subscriber == no_row || a.subscriber_kind > subscriber_extendet) {
            a.valid = 0;
            continue;
        }
        bool valid = !(a.type == text_message_action && a.message == no_row);
        if (a.subscriber_kind == subscriber_contact)
            valid = valid && valid_contact(contacts, a.subscriber);
        a.valid = valid ? 1 : 0;
    }
}

void ConfigImage::prepare_general_buttons_for_encode()
{
    // Only buttons from 16 on are checked; their references to contacts that will be dropped
    // become 0.
    for (int k = 16; k < GeneralParametrSection::button_count; ++k) {
        quint16& code = general.button_codes[size_t(k)];
        if (reference_kind(code) == ReferenceKind::Contact && !valid_contact(contacts, reference_row(code)))
            code = 0;
    }
}

namespace {

bool receive_group_kept(const ReceivGroupsSection& groups, quint8 row)
{
    // A group is kept only while it lies in the table, has members and carries the not_empty flag
    // from prepare_receive_groups_for_encode.
    return row < groups.used() &&
           groups.records[row].member_count > 0 && groups.records[row].not_empty;
}

} // namespace

void ConfigImage::prepare_tier3_for_encode()
{
    if (tier3.incoming_group != no_row && !receive_group_kept(receive_groups, tier3.incoming_group))
        tier3.incoming_group = no_row;
    const int action_count = fast_click_actions.used();
    for (quint16& code : tier3.button_codes) {
        const quint8 row = reference_row(code);
        const ReferenceKind kind = reference_kind(code);
        // Contact references to invalid contacts, and action references outside the table or to
        // invalid actions, become 0 before the drop steps renumber the rest.
        if (kind == ReferenceKind::Contact && !valid_contact(contacts, row))
            code = 0;
        else if (kind == ReferenceKind::FastClickAction &&
                 (row >= action_count || !fast_click_actions.records[row].valid))
            code = 0;
    }
}

void ConfigImage::prepare_digital_channels_for_encode()
{
    const int n = digital_channels.used();
    for (int i = 0; i < n; ++i) {
        DigitalChannelRecord& c = digital_channels.records[size_t(i)];
        if (c.receive_group != no_row && !receive_group_kept(receive_groups, c.receive_group))
            c.receive_group = no_row;
        // A contact subscriber that will be dropped becomes no_row; extended-contact subscribers
        // are left alone.
        if (c.subscriber_kind == subscriber_contact && c.subscriber != no_row &&
            !valid_contact(contacts, c.subscriber))
            c.subscriber = no_row;
    }
}

void ConfigImage::prepare_positions_for_encode()
{
    const int n = positions.used();
    for (int i = 0; i < n; ++i) {
        PositionRecord& p = positions.records[size_t(i)];
        // Index 0 is "Откл.": such a position has no target and would not read back.
        quint8 wire = 0;
        // Example: position_scan_group with scan_group_type 1 and index 3 goes out as wire type 5
        // with row 2; index 0 or an unknown type gives type 0, and the compaction below removes
        // it.
        if (p.index != 0) {
            if (p.type == position_analog)
                wire = wire_analog_channel;
            else if (p.type == position_digital)
                wire = wire_digital_channel;
            else if (p.type == position_scan_group)
                wire = quint8(wire_scan_group + (p.scan_group_type & 1));
        }
        p.type = wire;
        if (wire != 0)
            p.index = quint8(p.index - 1);
    }
    positions.count = compact(positions.records, n, [&](int i) { return positions.records[size_t(i)].type != 0; });
}

void ConfigImage::drop_invalid_contacts()
{
    // Removes invalid contacts and moves down every contact row behind them: group members,
    // contact subscribers of channels and actions, and contact references of buttons from 16 on
    // and of tier 3. Actions whose contact was dropped were flagged invalid and go in
    // drop_invalid_fast_click_actions.
    std::vector<int> new_rows;
    const int n = contacts.used();
    contacts.count = compact(contacts.records, n, [&](int i) { return contacts.records[size_t(i)].valid != 0; },
                             &new_rows);

    const int groups = receive_groups.used();
    for (int i = 0; i < groups; ++i) {
        ReceiveGroupRecord& g = receive_groups.records[size_t(i)];
        const int m = bounded_count(g.member_count, ReceiveGroupRecord::member_capacity);
        for (int k = 0; k < m; ++k)
            follow_row(g.members[size_t(k)], new_rows);
    }
    const int channels = digital_channels.used();
    for (int i = 0; i < channels; ++i) {
        DigitalChannelRecord& c = digital_channels.records[size_t(i)];
        if (c.subscriber_kind == subscriber_contact)
            follow_row(c.subscriber, new_rows);
    }
    const int actions = fast_click_actions.used();
    for (int i = 0; i < actions; ++i) {
        FastClickActionRecord& a = fast_click_actions.records[size_t(i)];
        if (a.subscriber_kind == subscriber_contact)
            follow_row(a.subscriber, new_rows);
    }
    for (int k = 16; k < GeneralParametrSection::button_count; ++k)
        follow_reference(general.button_codes[size_t(k)], ReferenceKind::Contact, new_rows);
    for (quint16& code : tier3.button_codes)
        follow_reference(code, ReferenceKind::Contact, new_rows);
}

void ConfigImage::drop_empty_receive_groups()
{
    // Only groups with not_empty set survive; channel groups and the tier 3 incoming group are
    // renumbered, and references to dropped groups were already set to no_row by the prepare
    // steps.
    std::vector<int> new_rows;
    const int n = receive_groups.used();
    receive_groups.count = compact(receive_groups.records, n,
                                   [&](int i) { return receive_groups.records[size_t(i)].not_empty != 0; },
                                   &new_rows);
    const int channels = digital_channels.used();
    for (int i = 0; i < channels; ++i)
        follow_row(digital_channels.records[size_t(i)].receive_group, new_rows);
    follow_row(tier3.incoming_group, new_rows);
}

void ConfigImage::drop_invalid_fast_click_actions()
{
    // Runs last and renumbers only tier 3 action references; prepare_tier3_for_encode already
    // cleared the ones that pointed to invalid actions.
    std::vector<int> new_rows;
    const int n = fast_click_actions.used();
    fast_click_actions.count = compact(fast_click_actions.records, n,
                                       [&](int i) { return fast_click_actions.records[size_t(i)].valid != 0; },
                                       &new_rows);
    for (quint16& code : tier3.button_codes)
        follow_reference(code, ReferenceKind::FastClickAction, new_rows);
}
