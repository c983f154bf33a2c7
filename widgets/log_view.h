#pragma once
// A log view that is refilled while the user reads it: each refill gives the whole log again, its
// oldest lines dropped as new ones come. Setting the text anew would take the view back to the top
// and drop any selection; this keeps the reader's place.

#include <QStringList>

class QPlainTextEdit;

// Makes `lines` (joined by line breaks) the text of `view`. A view at its end (as it starts, and
// once the reader takes it back there) stays at the end, so the newest line shows; one the reader
// scrolled elsewhere keeps the lines in view as far as the text still holds them; a selection
// stays on its text. Where the new lines go on from some old line (the
// log dropped its oldest and added new ones) only the difference is edited; else the text is
// replaced whole, the view kept at the same line.
void refill_log_view(QPlainTextEdit& view, const QStringList& lines);
