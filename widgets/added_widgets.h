#pragma once
// The form rules (the text rule, the wheel guard) are applied to a form once it is built; a box that
// a form gets afterwards (a row added, a page set into a scroll area) must not slip past them.

class QWidget;

// From now on, `rule` is applied to every widget that is added below `form` (a new child widget
// when it is first polished, before it is shown, or one moved in from elsewhere), and the added
// widget is followed in turn. Item views, the boxes themselves and other windows (a combo box's
// list) are not followed. A rule is added once per widget, however often this is called.
void follow_added_widgets(QWidget* form, void (*rule)(QWidget*));
