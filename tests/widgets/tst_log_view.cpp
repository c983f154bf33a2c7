// A log view refilled with the whole log: whatever the old text and the new lines, the text is
// the new lines exactly, edited in place or set anew, and the line read at the top stays there
// while the text still holds it.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "widgets/log_view.h"

namespace {

QStringList numbered(int from, int to, const QString& text = QStringLiteral("line %1"))
{
    QStringList out;
    for (int n = from; n < to; ++n)
        out << text.arg(n);
    return out;
}

}  // namespace

class LogViewTest : public QObject {
    Q_OBJECT

private slots:
    void text_is_the_new_lines_data()
    {
        QTest::addColumn<QStringList>("old");
        QTest::addColumn<QStringList>("now");
        QTest::newRow("into an empty view") << QStringList() << numbered(0, 5);
        QTest::newRow("the same again") << numbered(0, 5) << numbered(0, 5);
        QTest::newRow("lines added") << numbered(0, 5) << numbered(0, 8);
        QTest::newRow("oldest dropped, new added") << numbered(0, 5) << numbered(3, 9);
        QTest::newRow("oldest dropped only") << numbered(0, 5) << numbered(2, 5);
        QTest::newRow("nothing in common") << numbered(0, 5) << numbered(10, 12);
        QTest::newRow("emptied") << numbered(0, 5) << QStringList();
        QTest::newRow("the same line over and over")
            << QStringList{"a", "a", "a"} << QStringList{"a", "a", "a", "a"};
        QTest::newRow("a repeated line, the log shifted")
            << QStringList{"a", "b", "a", "b"} << QStringList{"a", "b", "a", "b", "c"};
        QTest::newRow("the first line alike, the rest not") << QStringList{"a", "b", "c"} << QStringList{"a", "x", "y"};
        QTest::newRow("lines with breaks of their own")
            << QStringList{"one\rtwo", "three"} << QStringList{"three", "four\r\nfive", "six"};
        QTest::newRow("an empty line among them") << QStringList{"a", "", "b"} << QStringList{"", "b", "", "c"};
    }

    void text_is_the_new_lines()
    {
        QFETCH(QStringList, old);
        QFETCH(QStringList, now);
        QPlainTextEdit view;
        view.setReadOnly(true);
        refill_log_view(view, old);
        QPlainTextEdit fresh;
        fresh.setPlainText(now.join(QLatin1Char('\n')));
        refill_log_view(view, now);
        QCOMPARE(view.toPlainText(), fresh.toPlainText());
        QCOMPARE(view.document()->blockCount(), fresh.document()->blockCount());
        // Refilled for good: no edit to undo piles up.
        QVERIFY(!view.document()->isUndoAvailable());
    }

    // A log that grows from nothing, a few long lines a time, until it drops its oldest, with the
    // view painted between refills as the window paints it: the view stays at its end.
    void a_growing_log_stays_at_its_end()
    {
        QPlainTextEdit view;
        view.setReadOnly(true);
        view.resize(240, 250);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString text = QStringLiteral("GPTXT,01,01,02,sentence %1 of the log, 5545.1234,N,03737.6543,E,145.4,M");
        QScrollBar* bar = view.verticalScrollBar();
        for (int refill = 1; refill <= 40; ++refill) {
            const int end = 4 * refill;
            refill_log_view(view, numbered(qMax(0, end - 100), end, text));
            QCoreApplication::processEvents();
            view.viewport()->repaint();
            const QString where = QStringLiteral("refill %1: at %2 of %3").arg(refill).arg(bar->value()).arg(bar->maximum());
            QVERIFY2(bar->value() == bar->maximum(), qPrintable(where));
            QVERIFY2(view.cursorForPosition(QPoint(1, view.viewport()->height() - 2)).block().text() == text.arg(end - 1),
                     qPrintable(where));
        }
    }

    // Scrolled away from its end by the reader (Page Up), the view keeps the line at its top while
    // the log drops older lines, and shows the oldest left once that line has gone. Scrolled back
    // to the end (End), it follows the end again.
    void the_line_read_stays_at_the_top_data()
    {
        QTest::addColumn<int>("dropped");  // per refill, as many added
        QTest::addColumn<int>("refills");
        QTest::addColumn<bool>("kept");  // else the oldest left shows
        QTest::newRow("a few dropped") << 3 << 4 << true;
        QTest::newRow("the line read dropped") << 40 << 1 << false;
    }

    void the_line_read_stays_at_the_top()
    {
        QFETCH(int, dropped);
        QFETCH(int, refills);
        QFETCH(bool, kept);
        QPlainTextEdit view;
        view.setReadOnly(true);
        view.resize(300, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        refill_log_view(view, numbered(0, 100));
        const auto top_line = [&view] { return view.cursorForPosition(QPoint(1, 1)).block(); };
        QCOMPARE(view.cursorForPosition(QPoint(1, view.viewport()->height() - 2)).block().text(), QStringLiteral("line 99"));
        view.setFocus();
        while (top_line().blockNumber() > 30)
            QTest::keyClick(&view, Qt::Key_PageUp);
        const QString read = top_line().text();
        int first = 0;
        for (int i = 1; i <= refills; ++i) {
            first += dropped;
            refill_log_view(view, numbered(first, 100 + first));
            view.viewport()->repaint();
        }
        QCOMPARE(top_line().text(), kept ? read : QStringLiteral("line %1").arg(first));

        QTest::keyClick(&view, Qt::Key_End);
        refill_log_view(view, numbered(first + 1, 101 + first));
        view.viewport()->repaint();
        QCOMPARE(view.cursorForPosition(QPoint(1, view.viewport()->height() - 2)).block().text(),
                 QStringLiteral("line %1").arg(100 + first));
    }
};

QTEST_MAIN(LogViewTest)
#include "tst_log_view.moc"
