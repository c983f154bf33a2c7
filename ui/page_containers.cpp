#include "ui/page_containers.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class Layout>
Layout* zero_layout(QWidget* widget)
{
    auto* layout = new Layout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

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
    auto* area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

QWidget* scroll_widget(int width, int height)
{
    auto* widget = new QWidget;
    widget->setGeometry(0, 0, width, height);
    return widget;
}
