/*
 * Tests IPCtrl, a framed field of four QLineEdit octets separated by three dot labels. The tests
 * drive it with real key clicks in a shown window that has a second line edit to take focus away.
 * press() sends each key to whichever widget has focus and then flushes queued events, so it
 * follows the focus moves the control makes between keys. The tests check the octet validator, how
 * digits, separators, Backspace and arrow keys move between octets, signalTextChanged, the filling
 * of empty octets when focus leaves, and normalize_ip_string, both directly and through set_text.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QValidator>
#include <QtTest>

#include "widgets/ip_ctrl.h"

namespace {

QList<QLineEdit*> octets_of(IPCtrl& ip)
{
    // Only direct children count; the tests index the result as the octets from left to right.
    return ip.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Counts focus-out events that reach the whole field.
class FocusOutCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++count;
        // Returning false lets the event go on to IPCtrl itself.
        return false;
    }
};

} // namespace

class IPCtrlTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    IPCtrl* ip = nullptr;
    QLineEdit* elsewhere = nullptr;

    int focused_octet()
    {
        // Gives -1 when focus is not on one of the octets.
        return octets_of(*ip).indexOf(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    }

    QString raw_octets()
    {
        // Joining the raw texts with '|' makes empty octets visible, unlike text(), which shows
        // them as 0.
        QStringList parts;
        for (QLineEdit* e : octets_of(*ip))
            parts << e->text();
        return parts.join('|');
    }

    // '<' Left, '>' Right, '~' Backspace; anything else is typed as it is. Each key goes to the
    // widget that has the focus at that moment, and the queued octet check runs before the next.
    void press(const QString& keys)
    {
        for (QChar ch : keys) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            if (ch == '<')
                QTest::keyClick(target, Qt::Key_Left);
            else if (ch == '>')
                QTest::keyClick(target, Qt::Key_Right);
            else if (ch == '~')
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClick(target, ch.toLatin1());
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init()
    {
        window = new QWidget;
        window->resize(300, 100);
        ip = new IPCtrl(window);
        ip->setGeometry(10, 10, 200, 30);
        elsewhere = new QLineEdit(window);
        elsewhere->setGeometry(10, 50, 200, 30);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ip->setFocus();
        // Focus given to the field passes to the first octet, so this waits for it there.
        QTRY_COMPARE(focused_octet(), 0);
    }
    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void is_four_octets_with_dots()
    {
        QCOMPARE(octets_of(*ip).size(), 4);
        const QList<QLabel*> dots = ip->findChildren<QLabel*>();
        QCOMPARE(dots.size(), 3);
        for (QLabel* dot : dots)
            QCOMPARE(dot->text(), QString("."));
        QCOMPARE(ip->frameShape(), QFrame::StyledPanel);
        QCOMPARE(ip->text(), QString("0.0.0.0"));
    }

    void octet_accepts_only_0_to_255_without_leading_zeros()
    {
        const QValidator* v = octets_of(*ip)[0]->validator();
        QVERIFY(v);
        const QStringList acceptable = {"0", "7", "10", "99", "100", "199", "249", "255"};
        const QStringList refused = {"00", "01", "256", "300", "1000", "-1", "1a", " 1"};
        for (QString s : acceptable) {
            int pos = 0;
            QVERIFY2(v->validate(s, pos) == QValidator::Acceptable, qPrintable(s));
        }
        for (QString s : refused) {
            int pos = 0;
            QVERIFY2(v->validate(s, pos) == QValidator::Invalid, qPrintable(s));
        }
        QString empty;
        int pos = 0;
        // Empty text must not be Invalid, so an octet can be cleared while typing.
        QVERIFY(v->validate(empty, pos) != QValidator::Invalid);
    }

    void typing_moves_across_octets_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("octets");
        QTest::addColumn<int>("focus");
        // The columns are: keys pressed, the resulting text(), the raw octet texts, and the index
        // of the octet that has focus.
        QTest::newRow("three digits move on") << "192" << "192.0.0.0" << "192|||" << 1;
        // No digit may follow a lone 0, so it counts as a complete octet.
        QTest::newRow("a lone 0 moves on") << "0" << "0.0.0.0" << "0|||" << 1;
        QTest::newRow("second 0 is refused") << "00" << "0.0.0.0" << "0|0||" << 2;
        QTest::newRow("dotted address with zeros") << "10.0.0.1" << "10.0.0.1" << "10|0|0|1" << 3;
        QTest::newRow("dot after an automatic move is not a second move")
            << "192.168.1.10" << "192.168.1.10" << "192|168|1|10" << 3;
        QTest::newRow("comma and space separate too") << "1,2 3.4" << "1.2.3.4" << "1|2|3|4" << 3;
        // Each separator moves on, and the skipped octet becomes 0 when it loses focus.
        QTest::newRow("two separators skip an octet") << "1..5" << "1.0.5.0" << "1|0|5|" << 2;
        // A third digit that would give 300 is refused, so the focus stays in the first octet.
        QTest::newRow("no value above 255") << "300" << "30.0.0.0" << "30|||" << 0;
        QTest::newRow("dot in the last octet stays there") << "1.2.3.4.5" << "1.2.3.45"
                                                           << "1|2|3|45" << 3;
        QTest::newRow("backspace in empty first octet does nothing")
            << "12~~~" << "0.0.0.0" << "|||" << 0;
        QTest::newRow("backspace crosses back and keeps deleting")
            << "12.3~~~4" << "14.0.0.0" << "14|0||" << 0;
        QTest::newRow("left at the start goes back to the end of the previous")
            << "1.2<<5" << "15.2.0.0" << "15|2||" << 0;
        QTest::newRow("right at the end goes on, an empty octet left becomes 0")
            << "1>>7" << "1.0.7.0" << "1|0|7|" << 2;
        QTest::newRow("right inside the text stays") << "12<>" << "12.0.0.0" << "12|||" << 0;
    }
    void typing_moves_across_octets()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, octets);
        QFETCH(int, focus);
        press(keys);
        QCOMPARE(ip->text(), text);
        QCOMPARE(raw_octets(), octets);
        QCOMPARE(focused_octet(), focus);
    }

    void moving_on_selects_the_next_octet()
    {
        ip->set_text("1.168.0.0");
        octets_of(*ip)[0]->selectAll();
        press("19");
        QCOMPARE(focused_octet(), 0);
        press("2");
        QCOMPARE(focused_octet(), 1);
        // After an automatic move the next octet's text is selected, so "5" replaces 168.
        QCOMPARE(octets_of(*ip)[1]->selectedText(), QString("168"));
        press("5");
        QCOMPARE(ip->text(), QString("192.5.0.0"));
    }

    // A Shift press on its own must not count as a key between the automatic move and the comma,
    // so the comma still does not move on a second time.
    void shift_before_a_separator_keeps_the_automatic_move()
    {
        press("192");
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
        QTest::keyClick(QApplication::focusWidget(), ',', Qt::ShiftModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
        QCoreApplication::processEvents();
        QCOMPARE(focused_octet(), 1);
    }

    void key_reports_its_octet()
    {
        // Each key emits the signal once, carrying the octet edit that changed.
        QSignalSpy spy(ip, &IPCtrl::signalTextChanged);
        press("7");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<QLineEdit*>(), octets_of(*ip)[0]);
    }

    void leaving_the_field_fills_empty_octets_and_tells_the_field()
    {
        FocusOutCounter counter;
        ip->installEventFilter(&counter);
        press("5.");
        elsewhere->setFocus();
        QTRY_VERIFY(counter.count >= 1);
        // Only the octet that had focus is filled with 0 when focus leaves; later empty octets
        // stay empty, while text() still shows them as 0.
        QCOMPARE(raw_octets(), QString("5|0||"));
        QVERIFY(!ip->text().contains(".."));
    }

    void parses_dotted_text_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full address") << "10.0.0.1" << "10.0.0.1";
        QTest::newRow("three parts") << "192.168.1" << "192.168.1.0";
        QTest::newRow("spaces inside parts") << " 1 0. 2 .3 . 4" << "10.2.3.4";
        // Parts that do not parse as numbers give 0.
        QTest::newRow("letters give 0") << "a.1b.c.7" << "0.0.0.7";
        QTest::newRow("empty text") << "" << "0.0.0.0";
        QTest::newRow("empty parts") << "1..3" << "1.0.3.0";
        QTest::newRow("extra parts ignored") << "1.2.3.4.5" << "1.2.3.4";
        QTest::newRow("leading zeros dropped") << "010.001.0.00" << "10.1.0.0";
        // Values keep their low 8 bits: 256 gives 0, 300 gives 44 and -1 gives 255.
        QTest::newRow("kept to 8 bits") << "256.300.-1.7" << "0.44.255.7";
        QTest::newRow("huge number") << "99999999999.1.1.1" << "0.1.1.1";
    }
    void parses_dotted_text()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(IPCtrl::normalize_ip_string(input), expected);
        ip->set_text(input);
        QCOMPARE(ip->text(), expected);
        // After set_text every octet must pass its own validator.
        for (QLineEdit* e : octets_of(*ip))
            QVERIFY(e->hasAcceptableInput());
    }
};

QTEST_MAIN(IPCtrlTest)
#include "tst_ip_ctrl.moc"
