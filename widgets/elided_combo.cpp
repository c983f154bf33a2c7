#include "widgets/elided_combo.h"

#include "widgets/text_room.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

const char elides_property[] = "zq_combo_elides";
constexpr int least_characters = 16;

// The application's style, but a combo's current text that does not fit its field is drawn
// shortened with "…" in the middle instead of clipped: its end (a contact's name or number) is
// what tells one button's function from the next.
class ElidingComboStyle : public QProxyStyle {
public:
    ElidingComboStyle() : QProxyStyle(QApplication::style()->objectName()) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || !combo || combo->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The label is drawn 1 px in from each side of the field, after the icon and its gap.
        int width = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget).width() - 2;
        if (!combo->currentIcon.isNull())
            width -= combo->iconSize.width() + 4;
        QStyleOptionComboBox shown(*combo);
        shown.currentText = combo->fontMetrics.elidedText(combo->currentText, Qt::ElideMiddle, std::max(width, 0));
        QProxyStyle::drawControl(element, &shown, painter, widget);
    }
};

QStyle* eliding_style()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new ElidingComboStyle;
        style->setParent(qApp);
    }
    return style;
}

// The tool tip is the current text when it is shown, also after an index set with signals blocked.
class ToolTipFollower : public QObject {
public:
    explicit ToolTipFollower(QComboBox* combo) : QObject(combo), combo_(combo) { combo->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == combo_ && event->type() == QEvent::ToolTip)
            combo_->setToolTip(combo_->currentText());
        return false;
    }

private:
    QComboBox* combo_;
};

}  // namespace

void let_combo_elide(QComboBox* combo)
{
    if (!combo || combo_elides(combo))
        return;
    combo->setProperty(elides_property, true);
    // Qt's AdjustToContents measures every item again on each change of the list (thousands of
    // contact functions, refilled with every configuration). The size hint follows a length in
    // characters instead, which the text rule sets from the items it measures once.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    set_elided_combo_text_width(combo, elided_combo_least_text(combo));
    combo->setStyle(eliding_style());
    combo->setToolTip(combo->currentText());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setToolTip);
    new ToolTipFollower(combo);
    keep_text_room(combo);
}

bool combo_elides(const QComboBox* combo)
{
    return combo && combo->property(elides_property).toBool();
}

int elided_combo_least_text(const QComboBox* combo)
{
    return combo ? least_characters * combo->fontMetrics().averageCharWidth() : 0;
}

void set_elided_combo_text_width(QComboBox* combo, int text_width)
{
    if (!combo_elides(combo))
        return;
    // Qt counts the length in widths of 'X', rounded up here so that the longest item fits, and
    // adds the room of an icon to it.
    const int x = std::max(combo->fontMetrics().horizontalAdvance(QLatin1Char('X')), 1);
    const int text = std::max(text_width - (combo->iconSize().width() + 4), 1);
    combo->setMinimumContentsLength((text + x - 1) / x);
}
