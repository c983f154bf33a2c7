#include "widgets/log_view.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Whether the view follows its end: a property of the view, true from its first refill on and
// set by the reader's own moves of the view (its bar, the wheel, the keys). Not read off the bar:
// the view counts a paragraph as one line until it lays it out for showing, and re-wraps its lines
// as its bar comes or goes, keeping its top line, so a view put at its end may be off it later.
const char follows_end[] = "zq_log_follows_end";

void watch_the_reader(QPlainTextEdit& view)
{
    if (view.property(follows_end).isValid())
        return;
    view.setProperty(follows_end, true);
    QPlainTextEdit* watched = &view;
    QScrollBar* down = view.verticalScrollBar();
    // Emitted for the reader's moves only, with the bar's new position already in place.
    QObject::connect(down, &QAbstractSlider::actionTriggered, watched,
                     [watched, down] { watched->setProperty(follows_end, down->sliderPosition() >= down->maximum()); });
}

// The paragraphs (blocks) that a document holds for these lines: it breaks at each of these, so a
// line with a break of its own is two.
QStringList paragraphs_of(const QStringList& lines)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\r\\n\\x{2029}]"));
    return lines.join(QLatin1Char('\n')).split(breaks);
}

QStringList paragraphs_of(const QTextDocument& document)
{
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        out << block.text();
    return out;
}

// How many old paragraphs the new ones leave out at the top: the least k for which old[k..] is
// where the new ones start. old.size() when they do not go on from any old paragraph.
int dropped_at_top(const QStringList& old, const QStringList& now)
{
    for (int k = 0; k < old.size(); ++k) {
        const int kept = old.size() - k;
        if (kept > now.size() || old[k] != now[0])
            continue;
        int same = 1;
        while (same < kept && old[k + same] == now[same])
            ++same;
        if (same == kept)
            return k;
    }
    return old.size();
}

// Where the reader is: the paragraph (block) at the top and the line of it shown there (the bar
// counts lines), how far across, and the selection.
struct ReaderPlace {
    bool follows_end = true;
    int top = 0;  // the bar's value
    int top_paragraph = 0;
    int top_line = 0;
    int left = 0;
    int anchor = 0;
    int position = 0;
};

ReaderPlace take_place(const QPlainTextEdit& view)
{
    ReaderPlace place;
    // An emptied view has no place to keep: it starts again at its end.
    place.follows_end = view.document()->isEmpty() || view.property(follows_end).toBool();
    place.top = view.verticalScrollBar()->value();
    const QTextBlock top_block = view.document()->findBlockByLineNumber(place.top);
    place.top_paragraph = top_block.blockNumber();
    place.top_line = place.top - top_block.firstLineNumber();
    place.left = view.horizontalScrollBar()->value();
    place.anchor = view.textCursor().anchor();
    place.position = view.textCursor().position();
    return place;
}

// What the edit did to the old text: how many of its paragraphs, and characters, left the top;
// `replaced` when nothing of it was kept.
struct TextEdit {
    bool replaced = false;
    int dropped = 0;
    int dropped_chars = 0;
};

// Makes the text `now`: the paragraphs dropped at the top removed and the new ones appended where
// `now` goes on from the old text, else the text set anew.
TextEdit edit_text(QPlainTextEdit& view, const QStringList& old, const QStringList& now)
{
    TextEdit edit;
    edit.dropped = dropped_at_top(old, now);
    if (edit.dropped == old.size()) {
        edit.replaced = true;
        view.setPlainText(now.join(QLatin1Char('\n')));
        return edit;
    }
    QTextDocument* document = view.document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (edit.dropped > 0) {
        edit.dropped_chars = document->findBlockByNumber(edit.dropped).position();
        cursor.setPosition(0);
        cursor.setPosition(edit.dropped_chars, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    const int kept = old.size() - edit.dropped;
    if (kept < now.size()) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1Char('\n') + now.mid(kept).join(QLatin1Char('\n')));
    }
    cursor.endEditBlock();
    return edit;
}

void put_back(QPlainTextEdit& view, const ReaderPlace& place, const TextEdit& edit)
{
    view.setProperty(follows_end, place.follows_end);
    QTextDocument* document = view.document();
    if (!edit.replaced) {
        // The selection stays on its text. Put back by hand: a cursor at the end would be taken
        // along by the lines added there; one in the text dropped goes to the start.
        const auto moved = [&edit](int at) { return qMax(0, at - edit.dropped_chars); };
        QTextCursor restored(document);
        restored.setPosition(moved(place.anchor));
        restored.setPosition(moved(place.position), QTextCursor::KeepAnchor);
        view.setTextCursor(restored);
    }

    // Last: setting the text or the cursor scrolls.
    QScrollBar* down = view.verticalScrollBar();
    if (place.follows_end) {
        // A bar that comes or goes with the new lines is shown or hidden by a call the view has
        // posted to itself, and the lines re-wrap to the new width: that is done first.
        QCoreApplication::sendPostedEvents(&view);
        down->setValue(down->maximum());
    } else if (edit.replaced) {
        down->setValue(place.top);  // nothing read is left: the same line number
    } else if (place.top_paragraph < edit.dropped) {
        down->setValue(0);  // what was read has gone: the oldest left shows
    } else {
        down->setValue(document->findBlockByNumber(place.top_paragraph - edit.dropped).firstLineNumber() +
                       place.top_line);
    }
    view.horizontalScrollBar()->setValue(place.left);
}

}  // namespace

void refill_log_view(QPlainTextEdit& view, const QStringList& lines)
{
    watch_the_reader(view);
    // Refilled for as long as the monitoring runs: no history of edits to grow with it.
    view.document()->setUndoRedoEnabled(false);
    const QStringList old = paragraphs_of(*view.document());
    const QStringList now = paragraphs_of(lines);
    if (old == now)
        return;
    const ReaderPlace place = take_place(view);
    const TextEdit edit = edit_text(view, old, now);
    put_back(view, place, edit);
}
