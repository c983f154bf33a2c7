#include "widgets/log_view.h"

#include <QAbstractTextDocumentLayout>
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

// The paragraphs that fill the view at the end are laid out, so that the bar's end is where their
// last line shows.
void lay_out_the_end(QPlainTextEdit& view)
{
    QAbstractTextDocumentLayout* layout = view.document()->documentLayout();
    qreal filled = 0;
    for (QTextBlock block = view.document()->lastBlock(); block.isValid() && filled < view.viewport()->height();
         block = block.previous())
        filled += layout->blockBoundingRect(block).height();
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

}  // namespace

void refill_log_view(QPlainTextEdit& view, const QStringList& lines)
{
    watch_the_reader(view);
    QTextDocument* document = view.document();
    // Refilled for as long as the monitoring runs: no history of edits to grow with it.
    document->setUndoRedoEnabled(false);
    const QStringList old = paragraphs_of(*document);
    const QStringList now = paragraphs_of(lines);
    if (old == now)
        return;
    // An emptied view has no place to keep: it starts again at its end.
    if (document->isEmpty())
        view.setProperty(follows_end, true);

    // The place: the paragraph at the top and the line of it shown there (the bar counts lines).
    QScrollBar* down = view.verticalScrollBar();
    QScrollBar* across = view.horizontalScrollBar();
    const int top = down->value();
    const QTextBlock top_block = document->findBlockByLineNumber(top);
    const int top_paragraph = top_block.blockNumber();
    const int top_line = top - top_block.firstLineNumber();
    const int left = across->value();

    const int dropped = dropped_at_top(old, now);
    int dropped_chars = 0;
    if (dropped == old.size()) {
        view.setPlainText(lines.join(QLatin1Char('\n')));
    } else {
        const QTextCursor own = view.textCursor();
        const int anchor = own.anchor();
        const int position = own.position();

        QTextCursor edit(document);
        edit.beginEditBlock();
        if (dropped > 0) {
            dropped_chars = document->findBlockByNumber(dropped).position();
            edit.setPosition(0);
            edit.setPosition(dropped_chars, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        const int kept_end = document->characterCount() - 1;
        const int kept = old.size() - dropped;
        if (kept < now.size()) {
            edit.movePosition(QTextCursor::End);
            edit.insertText(QLatin1Char('\n') + now.mid(kept).join(QLatin1Char('\n')));
        }
        edit.endEditBlock();

        // The selection stays on its text. Put back by hand: a cursor at the end would be taken
        // along by the lines added there.
        const auto moved = [dropped_chars, kept_end](int at) { return qBound(0, at - dropped_chars, kept_end); };
        QTextCursor restored(document);
        restored.setPosition(moved(anchor));
        restored.setPosition(moved(position), QTextCursor::KeepAnchor);
        view.setTextCursor(restored);
    }

    // Last: setting the text or the cursor scrolls.
    if (view.property(follows_end).toBool()) {
        // A bar that comes or goes with the range of the lines laid out is shown or hidden by a
        // call the view has posted to itself, and the lines re-wrap to the new width: that is done
        // now, and the end laid out again.
        lay_out_the_end(view);
        QCoreApplication::sendPostedEvents(&view);
        lay_out_the_end(view);
        down->setValue(down->maximum());
    }
    else if (dropped == old.size())
        down->setValue(top);  // nothing read is left: the same line number
    else if (top_paragraph < dropped)
        down->setValue(0);  // what was read has gone: the oldest left shows
    else
        down->setValue(document->findBlockByNumber(top_paragraph - dropped).firstLineNumber() + top_line);
    across->setValue(left);
}
