#include "widgets/elided_combo.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

const char elides_property[] = "zq_combo_elides";
constexpr int least_characters = 16;

// The application's style, but a combo's current text that does not fit its field is drawn
// shortened with "…" instead of clipped.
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
        shown.currentText = combo->fontMetrics.elidedText(combo->currentText, Qt::ElideRight, std::max(width, 0));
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

}  // namespace

void let_combo_elide(QComboBox* combo)
{
    if (!combo || combo_elides(combo))
        return;
    combo->setProperty(elides_property, true);
    // Its width where the page has room follows its items as they change.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setStyle(eliding_style());
    combo->setToolTip(combo->currentText());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setToolTip);
}

bool combo_elides(const QComboBox* combo)
{
    return combo && combo->property(elides_property).toBool();
}

int elided_combo_least_text(const QComboBox* combo)
{
    return combo ? least_characters * combo->fontMetrics().averageCharWidth() : 0;
}
