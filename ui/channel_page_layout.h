#pragma once
// The layout the analog and digital channel pages share: the button row above the table, the
// editor's box right of it, as wide as the screen scale asks.

class QAbstractItemView;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;

void lay_out_channel_page(QGridLayout* page_grid, QHBoxLayout* button_row, QAbstractItemView* view,
                          QGroupBox* editor_box);
