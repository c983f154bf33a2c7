#pragma once
// The keyboard and header rules every item view of the window follows, set where the view is made.

class QAbstractItemView;

// Tab and Shift+Tab leave the view for the next and previous control, so the editor beside it and
// its buttons can be reached from the keyboard; the arrow keys still move between rows, and an open
// cell editor still commits and moves on to the next cell on Tab. The column header keeps the
// current column's title in its regular font: bold, it would not fit the stored column width.
void set_up_view_keys(QAbstractItemView* view);
