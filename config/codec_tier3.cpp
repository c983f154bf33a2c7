// Blocks 10 (Tier III parameters), 11 (extended contacts), 12 (text messages) and
// 13 (one-touch actions); all exist in version 0 only.

#include "config/byte_io.h"
#include "config/codec_common.h"
#include "config/config_image.h"

#include <QStringList>

// ---- block 10, version 0, 3 + 59 * count bytes; only the first record is used ----
// offset size field
//   0     2   version
//   2     1   record count (written as 1)
//   3     1   network_size
//   4     2   network_number
//   6     1   dmrla
//   7     1   category
//   8     1   incoming_group
//   9    32   button_codes 0..15
//  41    11   timers 0..10
//  52     2   emergency_timer
//  54     1   packet_timer
//  55     2   ms_ms_timer
//  57     2   ms_line_timer
//  59     2   denreg_timer
//  61     1   text_coding (any byte above 1 reads 1)
namespace {
constexpr int tier3_record_length = 59;
}

BlockCodecError Tier3Section::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_records(version, max_version, data, tier3_record_length, CountByte::required);
        e != BlockCodecError::Ok)
        return e;
    if (list_count_byte(data) == 0) {
        *this = Tier3Section();
        return BlockCodecError::Ok;
    }
    ByteReader r(data, 3);
    network_size = r.u8();
    network_number = r.u16();
    dmrla = r.u8();
    category = r.u8();
    incoming_group = r.u8();
    for (quint16& code : button_codes)
        code = r.u16();
    for (quint8& t : timers)
        t = r.u8();
    emergency_timer = r.u16();
    packet_timer = r.u8();
    ms_ms_timer = r.u16();
    ms_line_timer = r.u16();
    denreg_timer = r.u16();
    const quint8 coding = r.u8();
    text_coding = coding > 1 ? 1 : coding;
    return BlockCodecError::Ok;
}

BlockCodecError Tier3Section::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    ByteWriter w(out);
    w.version(version);
    w.u8(1);
    w.u8(network_size);
    w.u16(network_number);
    w.u8(dmrla);
    w.u8(category);
    w.u8(incoming_group);
    for (quint16 code : button_codes)
        w.u16(code);
    for (quint8 t : timers)
        w.u8(t);
    w.u16(emergency_timer);
    w.u8(packet_timer);
    w.u16(ms_ms_timer);
    w.u16(ms_line_timer);
    w.u16(denreg_timer);
    w.u8(text_coding);
    return BlockCodecError::Ok;
}

// ---- block 11, version 0 ----
// block: 0 version (2), 2 count (at most 100), 3 records of variable length; trailing bytes ignored
// record offset size field
//   0     16   name
//  16      1   wire type: 0 PABX, 1 PSTN, 2 LINE, 3 DISPAT (digits), 4 IP (IPv4 and IPv6)
//  17      1   address length L: digits (at most 44), or 4 (IPv4) / 16 (IPv6)
//  18      .   digits packed two per byte, first in the high nibble: L / 2 rounded up bytes;
//              IPv4: four octets; IPv6: eight groups, high byte first
namespace {
constexpr int extendet_header_length = 18;
constexpr quint8 wire_ip_type = 4;
constexpr quint8 ip4_type = 4;
constexpr quint8 ip6_type = 5;
constexpr int ip4_length = 4;
constexpr int ip6_length = 16;

// Address bytes of a record, or -1 when its header is not acceptable.
int extendet_address_bytes(quint8 wire_type, int length)
{
    if (wire_type < wire_ip_type)
        return length <= ExtendetContactRecord::max_digits ? (length + 1) / 2 : -1;
    if (wire_type == wire_ip_type && (length == ip4_length || length == ip6_length))
        return length;
    return -1;
}
} // namespace

BlockCodecError ExtendetContactsSection::decode_block(quint16 version, const QByteArray& data)
{
    const BlockCodecError check = check_variable_records(version, max_version, data, capacity, [](ByteReader& r) {
        if (!r.can_read(extendet_header_length))
            return false;
        r.skip(16);
        const quint8 wire_type = r.u8();
        const int bytes = extendet_address_bytes(wire_type, r.u8());
        if (bytes < 0 || !r.can_read(bytes))
            return false;
        r.skip(bytes);
        return true;
    });
    if (check != BlockCodecError::Ok)
        return check;

    records.fill(ExtendetContactRecord());
    count = list_count_byte(data);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        ExtendetContactRecord& c = records[size_t(i)];
        c.name = read_name16(r).remove(QChar(0)).trimmed();
        const quint8 wire_type = r.u8();
        const int length = r.u8();
        if (wire_type == wire_ip_type && length == ip4_length) {
            c.type = ip4_type;
            QStringList octets;
            for (int k = 0; k < 4; ++k)
                octets << QString::number(r.u8());
            c.address = octets.join('.');
        } else if (wire_type == wire_ip_type) {
            c.type = ip6_type;
            QString address;
            for (int k = 0; k < 8; ++k) {
                const quint16 hi = r.u8();
                const quint16 group = quint16(hi << 8 | r.u8());
                if (k > 0)
                    address += ':';
                address += QString::number(group, 16);
            }
            c.address = address;
        } else {
            c.type = wire_type;
            QString digits;
            const QByteArray packed = r.bytes((length + 1) / 2);
            for (int k = 0; k < length; ++k) {
                const quint8 b = quint8(packed[k / 2]);
                digits += QChar(0x30 + (k % 2 == 0 ? b >> 4 : b & 0x0F));
            }
            c.address = digits;
        }
    }
    return BlockCodecError::Ok;
}

BlockCodecError ExtendetContactsSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const ExtendetContactRecord& c = records[size_t(i)];
        write_name16(w, c.name);
        w.u8(c.type == ip6_type ? wire_ip_type : c.type);
        if (c.type == ip4_type) {
            w.u8(ip4_length);
            const QStringList parts = c.address.split('.');
            for (int k = 0; k < 4; ++k)
                w.u8(k < parts.size() ? quint32(QString(parts[k]).remove(' ').toInt()) : 0);
        } else if (c.type == ip6_type) {
            w.u8(ip6_length);
            const QStringList groups = c.address.split(':');
            for (int k = 0; k < 8; ++k) {
                const quint32 g = k < groups.size() ? QString(groups[k]).remove(' ').toUInt(nullptr, 16) : 0;
                w.u8(g >> 8);
                w.u8(g);
            }
        } else {
            QByteArray digits = c.address.toLatin1();
            digits.replace(' ', QByteArray());
            if (digits.isEmpty())
                digits = "0";
            // More digits than the radio takes would make a block that no reader accepts.
            digits.truncate(ExtendetContactRecord::max_digits);
            w.u8(quint32(digits.size()));
            if (digits.size() % 2 != 0)
                digits.append('0');
            for (int k = 0; k < digits.size(); k += 2) {
                auto nibble = [](char ch) { return ch >= '0' && ch <= '9' ? quint32(ch - '0') : 0u; };
                w.u8(nibble(digits[k]) << 4 | nibble(digits[k + 1]));
            }
        }
    }
    return BlockCodecError::Ok;
}

// ---- block 12, version 0 ----
// block: 0 version (2), 2 count (at most 16), 3 texts {length n u16 (at most 500), n UTF-16 units LE}
BlockCodecError TextMessagesSection::decode_block(quint16 version, const QByteArray& data)
{
    const BlockCodecError check = check_variable_records(version, max_version, data, capacity, [](ByteReader& r) {
        if (!r.can_read(2))
            return false;
        const int length = r.u16();
        if (length > max_length || !r.can_read(2 * length))
            return false;
        r.skip(2 * length);
        return true;
    });
    if (check != BlockCodecError::Ok)
        return check;

    texts.fill(QString());
    count = list_count_byte(data);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        const int length = r.u16();
        QString text;
        text.reserve(length);
        for (int k = 0; k < length; ++k)
            text.append(QChar(r.u16()));
        texts[size_t(i)] = text;
    }
    return BlockCodecError::Ok;
}

BlockCodecError TextMessagesSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        // Longer texts would make the block unreadable; the models keep texts within the limit.
        const QString text = texts[size_t(i)].left(max_length);
        w.u16(quint32(text.size()));
        for (QChar ch : text)
            w.u16(ch.unicode());
    }
    return BlockCodecError::Ok;
}

// ---- block 13, version 0, 3 + 4 * count bytes ----
// block: 0 version (2), 2 count (1), 3 records {type, subscriber_kind, subscriber, message}
namespace {
constexpr int action_record_length = 4;
}

BlockCodecError FastClickActionSection::decode_block(quint16 version, const QByteArray& data)
{
    if (BlockCodecError e = check_fixed_records(version, max_version, data, action_record_length);
        e != BlockCodecError::Ok)
        return e;
    records.fill(FastClickActionRecord());
    count = qMin(list_count_byte(data), capacity);
    ByteReader r(data, 3);
    for (int i = 0; i < count; ++i) {
        FastClickActionRecord& a = records[size_t(i)];
        a.type = r.u8();
        a.subscriber_kind = r.u8();
        a.subscriber = r.u8();
        a.message = r.u8();
    }
    return BlockCodecError::Ok;
}

BlockCodecError FastClickActionSection::encode_block(quint16 version, QByteArray& out) const
{
    if (version > max_version)
        return BlockCodecError::UnknownVersion;
    const int n = used();
    ByteWriter w(out);
    w.version(version);
    w.u8(quint32(n));
    for (int i = 0; i < n; ++i) {
        const FastClickActionRecord& a = records[size_t(i)];
        w.u8(a.type);
        w.u8(a.subscriber_kind);
        w.u8(a.subscriber);
        w.u8(a.message);
    }
    return BlockCodecError::Ok;
}
