#pragma once
// What a widget's text needs in its own font, measured here on its own rather than through the rule
// that keeps forms whole (widgets/text_room), which these measures check.

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "widgets/elided_combo.h"

namespace text_need {

// A combo box: its longest item with its frame and arrow; a combo that elides, its least text
// where its items are longer.
inline int combo_width(const QComboBox* combo)
{
    const QFontMetrics fm = combo->fontMetrics();
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i)
        longest = std::max(longest, fm.horizontalAdvance(combo->itemText(i)));
    if (combo_elides(combo))
        longest = std::min(longest, elided_combo_least_text(combo));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(longest, fm.height()), combo).width();
}

// Whether a combo's field is too narrow for its current text, which it then shows shortened.
inline bool combo_shortens(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const int field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    return combo->fontMetrics().horizontalAdvance(combo->currentText()) > field - 2;
}

// A push button: its text and icon with the style's margins; not the wider shape some styles give
// every button.
inline int push_button_width(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    int width = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return width + style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
}

}  // namespace text_need
