#pragma once
// Fixed-size widgets laid out for narrow Windows fonts: with wider fonts their texts would be cut.

#include <QFont>
#include <QStringList>

// `font`, made smaller in half points (not below 6 pt) until every text fits in `width` pixels and
// `line_count` lines of it fit in `height` pixels; `font` itself when it fits already.
QFont font_fitting(const QFont& font, const QStringList& texts, int width, int height, int line_count);
