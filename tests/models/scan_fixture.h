/*
 * Builds configuration-image sections from short text, and turns models and sections back into the
 * same kind of text. This lets a test state both its input and its expectation as string lists.
 * The section builders fill records from index 0 and set count to the list length. The readers
 * walk only the model's rows or the section's used records.
 */
#pragma once
// What the scan-group and position tests share: channel sections by name, scan groups written as
// "a 3 7 9" (kind a or d, then the channels in order; "a" alone is an empty analog group) and read
// back the same way, and positions written as "1:3" (type, index).

#include <QString>
#include <QStringList>

#include "config/config_image.h"
#include "models/position_model.h"
#include "models/scan_channel_model.h"

inline AnalogChannelSection analog_channels_named(const QStringList& names)
{
    AnalogChannelSection s;
    // The names must fit in the section's records; count is taken from the list length as it is
    // given.
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i)
        s.records[size_t(i)].name = names[i];
    return s;
}

inline DigitalChannelSection digital_channels_named(const QStringList& names)
{
    DigitalChannelSection s;
    s.count = names.size();
    for (int i = 0; i < names.size(); ++i)
        s.records[size_t(i)].name = names[i];
    return s;
}

// "A0".."A<n-1>" or "D0".."D<n-1>".
inline QStringList channel_names(const QString& prefix, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << prefix + QString::number(i);
    return out;
}

inline ScanChannelSection scan_section(const QStringList& groups)
{
    ScanChannelSection s;
    s.count = groups.size();
    for (int i = 0; i < groups.size(); ++i) {
        // SkipEmptyParts ignores extra spaces. For "a" alone only the kind word is left, so
        // member_count becomes 0.
        QStringList parts = groups[i].split(' ', Qt::SkipEmptyParts);
        ScanGroupRecord& record = s.records[size_t(i)];
        // Any first word other than "d" gives kind 0, the analog kind; this includes an unknown
        // word.
        record.type = parts.value(0) == "d" ? 1 : 0;
        // The kind word is dropped, so the remaining parts are the members in their written order.
        parts.removeFirst();
        record.member_count = parts.size();
        // toInt gives 0 for a part that is not a number, and the quint8 cast keeps only the low 8
        // bits.
        for (int k = 0; k < parts.size(); ++k)
            record.members[size_t(k)] = quint8(parts[k].toInt());
    }
    return s;
}

inline QString group_text(quint8 type, const QStringList& channels)
{
    // Kinds 1 and 0 print as "d" and "a", and any other kind prints as its number. For example,
    // kind 2 with channels 4 and 5 gives "2 4 5", so an unexpected kind still shows in a failed
    // comparison.
    return (QStringList{type == 1 ? "d" : (type == 0 ? "a" : QString::number(type))} + channels).join(' ');
}

inline QStringList groups_of(const _ScanChannelModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList channels;
        for (const quint8 c : model.row_at(r)->channels)
            channels << QString::number(c);
        out << group_text(model.row_at(r)->type, channels);
    }
    return out;
}

inline QStringList groups_of(const ScanChannelSection& s)
{
    QStringList out;
    for (int i = 0; i < s.used(); ++i) {
        const ScanGroupRecord& record = s.records[size_t(i)];
        QStringList channels;
        // The stored member count is passed through bounded_count with the record's
        // member_capacity before members are indexed.
        for (int k = 0; k < bounded_count(record.member_count, ScanGroupRecord::member_capacity); ++k)
            channels << QString::number(record.members[size_t(k)]);
        out << group_text(record.type, channels);
    }
    return out;
}

inline PositionSection position_section(const QStringList& positions)
{
    PositionSection s;
    s.count = positions.size();
    for (int i = 0; i < positions.size(); ++i) {
        // section(':', 0, 0) takes the text before the first colon, and (1, 1) the text after it.
        // "1:3" gives type 1 and index 3; a missing part converts to 0.
        s.records[size_t(i)].type = quint8(positions[i].section(':', 0, 0).toInt());
        s.records[size_t(i)].index = quint8(positions[i].section(':', 1, 1).toInt());
    }
    return s;
}

inline QStringList positions_of(const _PositionModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << QString("%1:%2").arg(model.row_at(r)->type).arg(model.row_at(r)->index);
    return out;
}

inline QStringList positions_of(const PositionSection& s)
{
    QStringList out;
    for (int i = 0; i < s.used(); ++i)
        out << QString("%1:%2").arg(s.records[size_t(i)].type).arg(s.records[size_t(i)].index);
    return out;
}
