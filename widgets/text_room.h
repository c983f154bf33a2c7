#pragma once
// Sizes that a form gives its widgets are defaults, not caps: a widget is never narrower (nor lower)
// than its text in its own font needs. A label needs its text, a push button its text with the
// style's margins and frame, a check box or radio button its size hint, a spin box or date-time edit
// its minimum size hint, a combo box its longest item (an eliding combo, elided_combo.h, at least its
// least text), and a box, a stack or any other widget with a layout what its contents need. Where a
// page then gets wider than the window, its scroll area scrolls.

class QWidget;

// The limits that `widget` has now (its minimum and maximum width and height) stay where its text
// fits; where it does not, they grow to what the text needs, now and again whenever its font, text,
// items (a combo box), range (a spin box), contents (a box), limits or visibility change, also while
// it is shown. Only the kinds above are kept; a second call for the same widget changes nothing.
void keep_text_room(QWidget* widget);

// keep_text_room for `form` and every widget below it that is a combo box, or of the kinds above and
// limited in size by its form. Views and text areas, which scroll their contents themselves, keep
// their sizes, and so do windows (a combo box's list). A form that gives its widgets sizes calls it
// once it is built; the window calls it for its pages. Widgets added below `form` later are kept by
// the same rule once they are polished, before they are shown.
void keep_texts_whole(QWidget* form);
