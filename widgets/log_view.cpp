#include "widgets/log_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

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

// The view counts a paragraph as one line until it has laid it out, and only lays out what it
// paints: the paragraphs that fill the view at the end are laid out now, so that the bar's end is
// where their last line shows.
void lay_out_the_end(QPlainTextEdit& view)
{
    QAbstractTextDocumentLayout* layout = view.document()->documentLayout();
    qreal filled = 0;
    for (QTextBlock block = view.document()->lastBlock(); block.isValid() && filled < view.viewport()->height();
         block = block.previous())
        filled += layout->blockBoundingRect(block).height();
}

}  // namespace

void refill_log_view(QPlainTextEdit& view, const QStringList& lines)
{
    QTextDocument* document = view.document();
    // Refilled for as long as the monitoring runs: no history of edits to grow with it.
    document->setUndoRedoEnabled(false);
    const QStringList old = paragraphs_of(*document);
    const QStringList now = paragraphs_of(lines);
    if (old == now)
        return;

    // The vertical bar counts the view's lines (a long paragraph wraps onto several, once it has
    // been laid out): the place is kept as the paragraph at the top and the line of it shown there.
    QScrollBar* down = view.verticalScrollBar();
    QScrollBar* across = view.horizontalScrollBar();
    const bool at_end = down->value() >= down->maximum();
    const int top = down->value();
    const QTextBlock top_block = document->findBlockByLineNumber(top);
    const int top_paragraph = top_block.blockNumber();
    const int top_line = top - top_block.firstLineNumber();
    const int left = across->value();

    const int dropped = dropped_at_top(old, now);
    if (dropped == old.size()) {
        view.setPlainText(lines.join(QLatin1Char('\n')));
        down->setValue(at_end ? down->maximum() : top);
        across->setValue(left);
        return;
    }

    const QTextCursor own = view.textCursor();
    const int anchor = own.anchor();
    const int position = own.position();

    QTextCursor edit(document);
    edit.beginEditBlock();
    int dropped_chars = 0;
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

    // The selection stays on its text. Put back by hand: a cursor at the end would be taken along
    // by the lines added there.
    const auto moved = [dropped_chars, kept_end](int at) { return qBound(0, at - dropped_chars, kept_end); };
    QTextCursor restored(document);
    restored.setPosition(moved(anchor));
    restored.setPosition(moved(position), QTextCursor::KeepAnchor);
    view.setTextCursor(restored);

    // Last: putting the cursor back scrolls to it.
    if (at_end) {
        lay_out_the_end(view);
        down->setValue(down->maximum());
    } else if (top_paragraph < dropped) {
        down->setValue(0);  // what was read has gone: the oldest left shows
    } else {
        down->setValue(document->findBlockByNumber(top_paragraph - dropped).firstLineNumber() + top_line);
    }
    across->setValue(left);
}
