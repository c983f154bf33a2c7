#pragma once
// A combo box whose items can be longer than the room its page has (the button functions name
// contacts of up to 16 letters). It is as wide as its longest item where the page has the room,
// also after its items change either way (the names of another configuration opened);
// where it has not, the combo may narrow down to the room of a short item (elided_combo_least_text):
// it then shows its current text shortened with "…" in the middle, never cut without a mark, so that
// the end of the text (a contact's name or number) stays in view. It holds the whole text in its
// tool tip and still opens its list wide enough for every item. The text rule (text_room.h) keeps
// such a combo at least that wide and sets its size hint from its items.

class QComboBox;

void let_combo_elide(QComboBox* combo);
bool combo_elides(const QComboBox* combo);

// The least width of text an eliding combo keeps in its own font: sixteen average characters.
int elided_combo_least_text(const QComboBox* combo);

// The text width an eliding combo's size hint holds: the width of its longest item, as the text
// rule measures it. Nothing for a combo that does not elide.
void set_elided_combo_text_width(QComboBox* combo, int text_width);
