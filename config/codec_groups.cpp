// Blocks 6 (contacts), 7 (receive groups), 8 (scan groups) and 9 (call and tone signals).
// Blocks 7 to 9 hold records of variable length: their decoders walk the whole block first.

#include "config/byte_io.h"
#include "config/codec_common.h"
#include "config/config_image.h"

// ---- block 6, versions 0 and 1, 3 + 20 * count bytes ----
// block: 0 version (2), 2 count (1), 3 records
// record offset size field
//   0     16   name
//  16      1   type: v0 0 group / 1 individual; v1 also 2 broadcast
//  17      3   dmr_id
namespace {
constexpr int contact_record_length = 20;
}

BlockCodecError ContactsSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_records(version, max_version, data, contact_record_length);
        e != BlockCodecError::Ok)
        return e;
    records.fill(ContactRecord());
    count = qMin(list_count_byte(data), capacity);
    const quint8 max_type = version == 0 ? 1 : 2;
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        ContactRecord& c = records[size_t(i)];
        c.name = read_name16(r).remove(QChar(0)).trimmed();
        const quint8 type = r.u8();
        c.type = type <= max_type ? type : 0;
        c.dmr_id = r.u24();
    }
    return BlockCodecError::Ok;
}

BlockCodecError ContactsSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const ContactRecord& c = records[size_t(i)];
        write_name16(w, c.name);
        // Version 0 knows no broadcast contacts.
        w.u8(version == 0 && c.type >= 2 ? 0 : c.type);
        w.u24(c.dmr_id);
    }
    return BlockCodecError::Ok;
}

// ---- block 7, version 0 ----
// offset size field
//   0     2   version
//   2     1   count (at most 100)
//   3     .   count groups {member count m (at most 64), m contact rows}; trailing bytes ignored
BlockCodecError ReceivGroupsSection::decode_block(quint16 version, const QByteArray& data)
{
    const BlockCodecError check = check_variable_records(version, max_version, data, capacity, [](ByteReader& r) {
        if (!r.can_read(1))
            return false;
        const int m = r.u8();
        if (m > ReceiveGroupRecord::member_capacity || !r.can_read(m))
            return false;
        r.skip(m);
        return true;
    });
    if (check != BlockCodecError::Ok)
        return check;
    records.fill(ReceiveGroupRecord());
    count = list_count_byte(data);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        ReceiveGroupRecord& g = records[size_t(i)];
        g.member_count = r.u8();
        for (int k = 0; k < g.member_count; ++k)
            g.members[size_t(k)] = r.u8();
    }
    return BlockCodecError::Ok;
}

BlockCodecError ReceivGroupsSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const ReceiveGroupRecord& g = records[size_t(i)];
        const int m = bounded_count(g.member_count, ReceiveGroupRecord::member_capacity);
        w.u8(quint32(m));
        for (int k = 0; k < m; ++k)
            w.u8(g.members[size_t(k)]);
    }
    return BlockCodecError::Ok;
}

// ---- block 8, version 0 ----
// offset size field
//   0     2   version
//   2     1   count (at most 64)
//   3     .   count groups {type 0 analog / 1 digital, member count m (at most 32), m channel rows}
// A group whose type byte is 2 or more decodes as an empty analog group.
BlockCodecError ScanChannelSection::decode_block(quint16 version, const QByteArray& data)
{
    const BlockCodecError check = check_variable_records(version, max_version, data, capacity, [](ByteReader& r) {
        if (!r.can_read(2))
            return false;
        r.skip(1);
        const int m = r.u8();
        if (m > ScanGroupRecord::member_capacity || !r.can_read(m))
            return false;
        r.skip(m);
        return true;
    });
    if (check != BlockCodecError::Ok)
        return check;
    records.fill(ScanGroupRecord());
    count = list_count_byte(data);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        const quint8 type = r.u8();
        const int m = r.u8();
        if (type > 1) {
            r.skip(m);
            continue;
        }
        ScanGroupRecord& g = records[size_t(i)];
        g.type = type;
        g.member_count = m;
        for (int k = 0; k < m; ++k)
            g.members[size_t(k)] = r.u8();
    }
    return BlockCodecError::Ok;
}

BlockCodecError ScanChannelSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const ScanGroupRecord& g = records[size_t(i)];
        const int m = bounded_count(g.member_count, ScanGroupRecord::member_capacity);
        w.u8(g.type);
        w.u8(quint32(m));
        for (int k = 0; k < m; ++k)
            w.u8(g.members[size_t(k)]);
    }
    return BlockCodecError::Ok;
}

// ---- block 9, version 0 ----
// offset size field
//   0     2   version
//   2     1   count (at most 16)
//   3     .   count signals {type, element count e (at most 16), e * {frequency u16, duration u16}}
// Fixed tones (type 0..3) carry one element: frequency not read, duration word = duration index 0..3
// (anything else: no valid duration). Types of 4 or more are manual signals with their elements.
namespace {
constexpr int tone_element_length = 4;
constexpr quint16 max_tone_frequency = 3900;
constexpr quint16 min_tone_duration = 100;
constexpr quint16 max_tone_duration = 20000;
constexpr quint8 no_valid_duration_index = 4;

quint16 clamp_duration(quint16 d)
{
    if (d == AnalogSignalRecord::open_duration)
        return d;
    if (d > max_tone_duration)
        return max_tone_duration;
    if (d < min_tone_duration)
        return min_tone_duration;
    return quint16(d - d % 10);
}
} // namespace

BlockCodecError AnalogSignalSection::decode_block(quint16 version, const QByteArray& data)
{
    const BlockCodecError check = check_variable_records(version, max_version, data, capacity, [](ByteReader& r) {
        if (!r.can_read(2))
            return false;
        r.skip(1);
        const int e = r.u8();
        if (e > AnalogSignalRecord::element_capacity || !r.can_read(e * tone_element_length))
            return false;
        r.skip(e * tone_element_length);
        return true;
    });
    if (check != BlockCodecError::Ok)
        return check;
    records.fill(AnalogSignalRecord());
    count = list_count_byte(data);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        AnalogSignalRecord& s = records[size_t(i)];
        const quint8 type = r.u8();
        const int e = r.u8();
        const int next = r.pos() + e * tone_element_length;
        if (type < 4) {
            s.type = type;
            s.element_count = 1;
            s.elements[0].frequency = fixed_tone_frequency(type);
            // A fixed tone without an element has no duration word of its own.
            quint16 d = AnalogSignalRecord::open_duration;
            if (e > 0) {
                r.skip(2);
                d = r.u16();
            }
            if (d <= 3) {
                s.duration_index = quint8(d);
                s.elements[0].duration = d;
            } else {
                s.duration_index = no_valid_duration_index;
                s.elements[0].duration = AnalogSignalRecord::open_duration;
            }
        } else {
            s.type = AnalogSignalRecord::manual_type;
            s.element_count = e;
            for (int k = 0; k < e; ++k) {
                const quint16 f = r.u16();
                const quint16 d = r.u16();
                s.elements[size_t(k)].frequency = qMin(f, max_tone_frequency);
                s.elements[size_t(k)].duration = clamp_duration(d);
            }
        }
        r.seek(next);
    }
    return BlockCodecError::Ok;
}

BlockCodecError AnalogSignalSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const AnalogSignalRecord& s = records[size_t(i)];
        const int e = bounded_count(s.element_count, AnalogSignalRecord::element_capacity);
        w.u8(s.type);
        w.u8(quint32(e));
        for (int k = 0; k < e; ++k) {
            w.u16(s.elements[size_t(k)].frequency);
            w.u16(s.elements[size_t(k)].duration);
        }
    }
    return BlockCodecError::Ok;
}
