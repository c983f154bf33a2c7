#pragma once
// A page is scrolled with the mouse wheel, and Qt lets a combo box or spin box under the pointer take
// the turn as an edit even without the focus: the value changes unseen on the way down the page and
// goes into the saved configuration. Only a box the user has put the focus in steps with the wheel.

class QWidget;

// For `form` and every combo box and spin box below it (spin box, double spin box, date-time edit):
// while the box does not have the keyboard focus, the wheel passes it by to the page it sits on, and
// the wheel gives it no focus; a click or Tab still does. A focused box steps as Qt has it. Boxes
// added below `form` later are guarded as well. A second call for the same box changes nothing.
void keep_wheel_from_values(QWidget* form);
