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

    // Scrolled away from its end, the view keeps the line at its top while the log drops older
    // lines, and shows the oldest left once that line has gone.
    void the_line_read_stays_at_the_top_data()
    {
        QTest::addColumn<int>("dropped");  // per refill, as many added
        QTest::addColumn<int>("refills");
        QTest::addColumn<QString>("top");  // the line at the top after them
        QTest::newRow("a few dropped") << 3 << 4 << "line 30";
        QTest::newRow("the line read dropped") << 20 << 2 << "line 40";
    }

    void the_line_read_stays_at_the_top()
    {
        QFETCH(int, dropped);
        QFETCH(int, refills);
        QFETCH(QString, top);
        QPlainTextEdit view;
        view.setReadOnly(true);
        view.resize(300, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        refill_log_view(view, numbered(0, 100));
        QScrollBar* bar = view.verticalScrollBar();
        bar->setValue(view.document()->findBlockByNumber(30).firstLineNumber());
        QCOMPARE(view.cursorForPosition(QPoint(1, 1)).block().text(), QStringLiteral("line 30"));
        for (int i = 1; i <= refills; ++i)
            refill_log_view(view, numbered(i * dropped, 100 + i * dropped));
        view.viewport()->repaint();
        QCOMPARE(view.cursorForPosition(QPoint(1, 1)).block().text(), top);
    }
};

QTEST_MAIN(LogViewTest)
#include "tst_log_view.moc"
