#pragma once
// A button function: the kind in the high byte, the 0-based row in the low byte; 0 is "Откл.".

#include <QtGlobal>

enum class ReferenceKind : quint8 {
    FixedAction = 0,
    CallSignal = 1,
    CallSignalA = 2,
    CallSignalB = 3,
    Contact = 4,
    ExtendetContact = 5,
    FastClickAction = 6,
};

using TypedReference = quint16;

constexpr ReferenceKind reference_kind(TypedReference ref) { return ReferenceKind(ref >> 8); }
constexpr quint8 reference_row(TypedReference ref) { return quint8(ref & 0xFF); }
constexpr TypedReference make_reference(ReferenceKind kind, quint8 row)
{
    return TypedReference(quint16(kind) << 8 | row);
}

// Row bytes of references that point nowhere.
constexpr quint8 no_row = 255;
