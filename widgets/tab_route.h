#pragma once
// The order Tab goes through a form. Qt's default is the order in which the widgets were made, which
// on a page built in pieces (a list page makes its editor box before the editor fills it) is not the
// order a user reads. These helpers give the reading order of a form's layouts and chain a route.

#include <QList>

#include <functional>

class QAbstractItemView;
class QStackedWidget;
class QWidget;

// The widgets below `root` that Tab stops at (hidden and disabled ones included: Qt skips them
// while they are), in reading order: the order of root's layouts, a tab widget's bar before its
// pages, a stack's pages in turn, a scroll area's widget. A grid is read in bands of rows from the
// top, a row from the left; a band that a cell spans over several rows in parts from the left, cut
// only beside such a cell, each read as a grid: a column of boxes comes before the box beside it,
// check boxes and their fields beside it pair by pair. A box layout goes in its direction, a nested
// layout or widget in its place. Children outside every layout follow their parent's laid-out ones
// in the order they were made. A widget that takes focus itself is a stop, and its own children are
// walked only when it lays them out.
QList<QWidget*> tab_stops_in_reading_order(QWidget* root);

// Tab goes from each stop to the next; what followed the last stop before still follows it. The
// stops must stand in their window for good: Qt takes a route through a form built apart from the
// window as it stands, and moving the form into the window then breaks the route where the form's
// own chain began.
void set_tab_route(const QList<QWidget*>& stops);

// The route of `stops()`, taken and set when `anchor` is first shown: by then the page it stands on
// is in its window, and widgets its form gets after it was built are in the route too.
void set_tab_route_when_shown(QWidget* anchor, std::function<QList<QWidget*>()> stops);

// The route of a list with its editor, set when the list is first shown: the list, the editor's
// stops in reading order (its Apply last, where its form ends), then the list's own buttons. A
// reading route through the form the list stands in keeps it.
void set_list_route(QAbstractItemView* list, QWidget* editor, const QList<QWidget*>& list_buttons);

// Tab goes through `form` in reading order, from when it is first shown; a list with its own route
// takes that route where the list stands.
void set_reading_route(QWidget* form);

// Tab goes through each page of `pages` in reading order (set_reading_route, each page from when
// it is first shown).
void keep_tab_route_in_reading_order(QStackedWidget* pages);

// Tab stops below `root` are controls that show their focus. What only scrolls a form (a scroll
// area) or only shows a picture (a graphics view) is no stop at all; a read-only text that shows no
// cursor and no frame (a frameless read-only line edit, a read-only text edit or plain text) takes
// the focus by a click only, so it can still be selected and copied. Widgets added below `root`
// later follow the rule too. A widget that takes the focus from the keyboard shows its cursor (a
// list its current row, a text its cursor) and, inside a scroll area, is scrolled whole into view
// (its start, where it is larger than the view), wherever the focus came from, together with the
// label left of it in its row where both fit, else with as much of the label's end as fits beside
// it.
void keep_tab_route_natural(QWidget* root);
