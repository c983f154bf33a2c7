#pragma once
// The containers the page makers put around a page's contents: a layout without spacing or
// margins, a frameless scroll area and the widget it scrolls.

class QGridLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

QGridLayout* zero_grid(QWidget* widget);
QVBoxLayout* zero_column(QWidget* widget);
// Resizes the widget it is given.
QScrollArea* frameless_scroll_area(QWidget* page);
// The same, for a scroll area inside a page's own: it asks its layout for the whole height of its
// widget, so that the page's scroll bar alone scrolls to what it holds.
QScrollArea* full_height_scroll_area(QWidget* parent);
// The scroll area resizes it; the size only matters until the first layout.
QWidget* scroll_widget(int width, int height);
