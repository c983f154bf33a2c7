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
// The scroll area resizes it; the size only matters until the first layout.
QWidget* scroll_widget(int width, int height);
