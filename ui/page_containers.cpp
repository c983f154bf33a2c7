/*
 * Builds the containers that the page makers wrap around a page's contents: layouts with no
 * spacing and no margins, frameless scroll areas that resize their widget, and the widget such an
 * area starts with. Two templates do the work, and the public functions only pick the class. The
 * full-height variant makes its layout reserve the scrolled widget's whole minimum height. It asks
 * for a new geometry whenever that widget's layout changes.
 */
#include "ui/page_containers.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class Layout>
Layout* zero_layout(QWidget* widget)
{
    // The layout is given the widget, so it becomes that widget's layout.
    auto* layout = new Layout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// `Area` must be QScrollArea or a class derived from it, because the result is returned as a
// QScrollArea.
template <class Area>
QScrollArea* frameless(QWidget* parent)
{
    auto* area = new Area(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

class FullHeightScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    // Height is the larger of the inner widget's hint and its set minimum, plus both frame edges
    // and the top and bottom viewport margins. For example, 400 with a frame of 1 and no margins
    // gives 402. The result is never below the base hint, and it is unchanged while no widget is
    // set.
    QSize minimumSizeHint() const override
    {
        QSize least = QScrollArea::minimumSizeHint();
        if (const QWidget* inner = widget()) {
            const int frame = 2 * frameWidth();
            const QMargins margins = viewportMargins();
            const int height = inner->minimumSizeHint().expandedTo(inner->minimumSize()).height() + frame +
                               margins.top() + margins.bottom();
            least.setHeight(qMax(least.height(), height));
        }
        return least;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget's own layout changed (a font, a child shown): the room it needs may differ.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        // Passing the event on keeps the base class's own handling of the widget's events.
        return QScrollArea::eventFilter(watched, event);
    }
};

}  // namespace

QGridLayout* zero_grid(QWidget* widget)
{
    return zero_layout<QGridLayout>(widget);
}

QVBoxLayout* zero_column(QWidget* widget)
{
    return zero_layout<QVBoxLayout>(widget);
}

QScrollArea* frameless_scroll_area(QWidget* page)
{
    return frameless<QScrollArea>(page);
}

QScrollArea* full_height_scroll_area(QWidget* parent)
{
    return frameless<FullHeightScrollArea>(parent);
}

// Created without a parent.
QWidget* scroll_widget(int width, int height)
{
    auto* widget = new QWidget;
    widget->setGeometry(0, 0, width, height);
    return widget;
}
