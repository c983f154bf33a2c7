#pragma once
// Call-signal records as the call-signal model and editor tests write them into a section.

#include <QVector>

#include "config/config_image.h"

namespace as_fixture {

// A fixed signal: one tone at the type's frequency; a duration index of 4 or more is open-ended.
inline AnalogSignalRecord fixed_record(quint8 type, quint8 duration_index)
{
    AnalogSignalRecord r;
    r.type = type;
    r.duration_index = duration_index;
    r.element_count = 1;
    r.elements[0] = {AnalogSignalSection::fixed_tone_frequency(type),
                     quint16(duration_index < 4 ? duration_index : AnalogSignalRecord::open_duration)};
    return r;
}

// A manual signal of the tones given.
inline AnalogSignalRecord manual_record(const QVector<ToneElementRecord>& tones)
{
    AnalogSignalRecord r;
    r.type = AnalogSignalRecord::manual_type;
    r.element_count = tones.size();
    for (int j = 0; j < tones.size(); ++j)
        r.elements[size_t(j)] = tones[j];
    return r;
}

} // namespace as_fixture
