/*
 * Shrinks a font step by step until its texts and line count fit a fixed box.
 */
#include "ui/fit_font.h"

#include <QFontMetrics>

namespace {

constexpr qreal smallest_point_size = 6.0;
constexpr qreal point_step = 0.5;

bool fits(const QFont& font, const QStringList& texts, int width, int height, int line_count)
{
    const QFontMetrics metrics(font);
    // Height first: with 15 px line spacing and 3 lines, the height must be at least 45.
    if (metrics.lineSpacing() * line_count > height)
        return false;
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > width)
            return false;
    return true;
}

}  // namespace

QFont font_fitting(const QFont& font, const QStringList& texts, int width, int height, int line_count)
{
    QFont fitted = font;
    // A font given in pixels keeps its size.
    if (fitted.pointSizeF() <= 0)
        return fitted;
    // The loop stops at 6 pt even when the texts still do not fit: from 7 pt it tries 6.5, then
    // 6.0, and it never goes to 5.5.
    while (!fits(fitted, texts, width, height, line_count) && fitted.pointSizeF() - point_step >= smallest_point_size)
        fitted.setPointSizeF(fitted.pointSizeF() - point_step);
    return fitted;
}
