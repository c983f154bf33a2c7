#pragma once
// The keyboard and header rules every item view of the window follows, set where the view is made.

class QAbstractItemView;

// Tab and Shift+Tab leave the view for the next and previous control, so the editor beside it and
// its buttons can be reached from the keyboard; the arrow keys still move between rows, and an open
// cell editor still commits and moves on to the next cell on Tab. The column header keeps the
// current column's title in its regular font: bold, it would not fit the stored column width. A view
// that holds no rows still shows that it has the focus (show_focus_when_empty).
void set_up_view_keys(QAbstractItemView* view);

// A view whose selected row a button beside it takes ("<< Добавить", ">> Удалить"): when it gets
// the focus from the keyboard with no row selected, its current row (the first row, where Qt has
// none) is selected, so the row that looks chosen is the one the button takes. A click selects as
// it always does.
void select_current_row_on_keyboard_focus(QAbstractItemView* view);

// A view that holds no rows still shows that it has the focus: a focus frame inside its edge, where
// a row would carry it.
void show_focus_when_empty(QAbstractItemView* view);
