// The signal level monitoring box of the parameter page, against the simulated radio on a real
// pseudo-terminal through the window's own protocol object: the chart, the one-second poll that
// shows the previous tick's answers, the log file, the silent radio, leaving the page, the pulled
// cable.

#include <QCheckBox>
#include <QDateTime>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

#include "editors/editor_driving.h"
#include "page_fixture.h"
#include "ui/monitoring_parametr.h"
#include "ui/parametr_pages.h"
#include "editors/current_general_parametr.h"

namespace {

const QString start_text = QStringLiteral("Вкл. Мониторинг");
const QString stop_text = QStringLiteral("Откл. Мониторинг");

QList<QByteArray> log_lines(const QByteArray& file)
{
    QList<QByteArray> lines;
    int from = 0;
    while (from < file.size()) {
        const int end = file.indexOf("\r\n", from);
        if (end < 0) {
            lines.append(file.mid(from));  // no CR LF: a broken line the checks catch
            break;
        }
        lines.append(file.mid(from, end + 2 - from));
        from = end + 2;
    }
    return lines;
}

}  // namespace

class MonitoringPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RadioWindow> rw;

    _MonitoringParametr& mon() { return *rw->ui().parametr_page->monitoring; }
    _ParametrVariableMonitoring& squelch() { return *mon().monitored_values.at(0); }
    _ParametrVariableMonitoring& rssi() { return *mon().monitored_values.at(1); }

    void start()
    {
        QCOMPARE(mon().start_button->text(), start_text);
        QTest::mouseClick(mon().start_button, Qt::LeftButton);
        QCOMPARE(mon().start_button->text(), stop_text);
    }

    void stop()
    {
        QTest::mouseClick(mon().start_button, Qt::LeftButton);
        QCOMPARE(mon().start_button->text(), start_text);
    }

    void verify_stopped()
    {
        QCOMPARE(mon().start_button->text(), start_text);
        QVERIFY(!mon().poll_timer.isActive());
        QVERIFY(mon().log_check->isEnabled());
        QCOMPARE(squelch().value_field->text(), QStringLiteral("0"));
        QCOMPARE(rssi().value_field->text(), QStringLiteral("0"));
    }

    int ticks() { return rw->frames_of(LinkCommand::status); }

    bool levels_in() { return !rw->protocol().squelch_pending() && !rw->protocol().rssi_pending(); }
    bool rssi_in() { return !rw->protocol().rssi_pending(); }

    // A tick of the test's own once `answers_in` holds: the answers to the previous tick's
    // requests are in, so that no answer late on a loaded machine reads as 0 or counts as
    // silence. The page's own timer is kept far off meanwhile (far_off).
    bool tick_once(bool (MonitoringPageTest::*answers_in)())
    {
        if (!QTest::qWaitFor([&] { return (this->*answers_in)(); }, 10000))
            return false;
        mon().Monitoring_Timer_Event();
        return true;
    }
    static constexpr int far_off = 60000;

private slots:
    void init()
    {
        rw = std::make_unique<RadioWindow>();
        QVERIFY2(rw->start(), qPrintable(rw->failure()));
        rw->show_page(1);
    }

    void cleanup() { rw.reset(); }

    void box_as_built()
    {
        _MonitoringParametr& m = mon();
        QCOMPARE(m.monitoring_box->title(), QStringLiteral("Мониторинг:"));
        QCOMPARE(m.monitoring_box->minimumSize(), QSize(604, 423));
        QCOMPARE(squelch().check->text(), QStringLiteral("ПШ:"));
        QCOMPARE(rssi().check->text(), QStringLiteral("RSSI:"));
        QCOMPARE(squelch().colour, QColor(128, 128, 0));
        QCOMPARE(rssi().colour, QColor(255, 0, 255));
        QCOMPARE(rssi().value_field->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 255));
        QCOMPARE(rssi().value_field->palette().color(QPalette::Disabled, QPalette::Text), QColor(120, 120, 120));
        QVERIFY(rssi().value_field->isReadOnly());
        QCOMPARE(rssi().value_field->maxLength(), 3);
        QCOMPARE(squelch().value_field->text(), QStringLiteral("0"));
        QVERIFY(m.threshold_check->isChecked());
        QCOMPARE(m.threshold_check->text(), QStringLiteral("Порог ПШ:"));
        QVERIFY(!m.log_check->isChecked());
        QCOMPARE(m.log_check->text(), QStringLiteral("Запись логов:"));
        QCOMPARE(m.start_button->text(), start_text);
        QCOMPARE(rw->ui().monitoring_button.data(), m.start_button);

        QStringList y_texts;
        for (QLabel* label : m.y_scale_labels)
            y_texts << label->text();
        QCOMPARE(y_texts, (QStringList{"100%", "75%", "50%", "25%", "0%"}));
        QCOMPARE(m.x_scale_labels.size(), 11);
        for (int i = 0; i <= 10; ++i) {
            QCOMPARE(m.x_scale_labels[i]->text(), QString::number(i));
            // "0" is aligned as the others are.
            QCOMPARE(m.x_scale_labels[i]->alignment(), m.x_scale_labels[10]->alignment());
        }
        QVERIFY(m.x_scale_labels[0]->alignment() & Qt::AlignLeft);

        QCOMPARE(m.graph_view->minimumSize(), QSize(382, 257));
        QCOMPARE(m.graph_view->maximumSize(), QSize(382, 257));
        QCOMPARE(m.graph_view->scene(), m.graph_scene);
        for (auto* value : {&squelch(), &rssi()}) {
            QCOMPARE(value->segments.size(), 95);
            for (int k = 0; k < 95; ++k)
                QCOMPARE(value->segments[k]->line(), QLineF(4 * k, 255, 4 * k + 4, 255));
            QCOMPARE(value->segments[0]->pen().color(), value->colour);
        }
        // The line stands at the squelch threshold the general parameters hold.
        QSpinBox* threshold = rw->ui().general_parametr_editor->spnPSh;
        QVERIFY(threshold);
        const int y = 255 - threshold->value();
        QCOMPARE(m.threshold_line->line(), QLineF(0, y, 380, y));
        QVERIFY(m.threshold_line->isVisible());
        // Three horizontal and nine vertical dotted grid lines.
        int grid = 0;
        for (QGraphicsItem* item : m.graph_scene->items())
            if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item))
                grid += line->pen().style() == Qt::DotLine;
        QCOMPARE(grid, 12);
        QVERIFY(m.graph_scene->itemsBoundingRect().width() <= 382);
    }

    void monitoring_draws_and_logs_the_previous_answers_data()
    {
        QTest::addColumn<int>("squelch_level");
        QTest::addColumn<int>("rssi_level");
        QTest::newRow("34 and 101") << 34 << 101;
        QTest::newRow("0 at the bottom, 255 at the top") << 0 << 255;
        QTest::newRow("255 at the top, 0 at the bottom") << 255 << 0;
    }

    void monitoring_draws_and_logs_the_previous_answers()
    {
        QFETCH(int, squelch_level);
        QFETCH(int, rssi_level);
        // The link holds the answers to an earlier request: the first tick shows those.
        rw->radio.set_squelch_level(7);
        rw->radio.set_rssi_level(9);
        rw->protocol().request_status();
        QTRY_VERIFY(!rw->protocol().squelch_pending() && !rw->protocol().rssi_pending());
        rw->radio.set_squelch_level(quint8(squelch_level));
        rw->radio.set_rssi_level(quint8(rssi_level));
        const int ticks_before = ticks();

        mon().poll_interval_ms = far_off;
        click_check(mon().log_check);
        QVERIFY(mon().log_check->isChecked());
        start();
        // A tick at once: it shows what the link held and asks anew (the answers come in only
        // once events are processed).
        QCOMPARE(squelch().value_field->text(), QStringLiteral("7"));
        QCOMPARE(rssi().value_field->text(), QStringLiteral("9"));
        QVERIFY(rw->protocol().status_pending());
        QVERIFY(!mon().log_check->isEnabled());
        const int tick_count = 6;
        QDateTime last_tick;
        for (int i = 1; i < tick_count; ++i) {
            last_tick = QDateTime::currentDateTime();
            QVERIFY(tick_once(&MonitoringPageTest::levels_in));
        }
        const QDateTime after_ticks = QDateTime::currentDateTime();
        QCOMPARE(rssi().value_field->text(), QString::number(rssi_level));
        QCOMPARE(squelch().value_field->text(), QString::number(squelch_level));
        stop();
        verify_stopped();
        // One line a tick, one request a tick.
        const QList<QByteArray> lines = log_lines(rw->work.read(QStringLiteral("log.txt")));
        QCOMPARE(lines.size(), tick_count);
        QTRY_COMPARE(ticks() - ticks_before, tick_count);

        // The newest readings at the right end; the older ones shifted left.
        for (auto p : {std::make_pair(&squelch(), squelch_level), std::make_pair(&rssi(), rssi_level)}) {
            const QList<QGraphicsLineItem*>& s = p.first->segments;
            const double y = 255 - p.second;
            QCOMPARE(s[94]->line(), QLineF(376, y, 380, y));
            QCOMPARE(s[93]->line(), QLineF(372, y, 376, y));
            const int first = 95 - tick_count;  // the first tick's reading (7 or 9) ends here
            QCOMPARE(s[first]->line(), QLineF(4 * first, 255, 4 * first + 4, 255 - (p.first == &squelch() ? 7 : 9)));
            QCOMPARE(s[first - 1]->line(), QLineF(4 * (first - 1), 255, 4 * first, 255));
        }

        const QRegularExpression format(QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} (\\d+) (\\d+)\r\n$"));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = format.match(QString::fromLatin1(lines[i]));
            QVERIFY2(match.hasMatch(), lines[i].constData());
            const QStringList expected = i == 0 ? QStringList{"7", "9"}
                                                : QStringList{QString::number(squelch_level), QString::number(rssi_level)};
            QCOMPARE((QStringList{match.captured(1), match.captured(2)}), expected);
        }
        // The last line has the PC's time of its tick.
        const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(lines.last().left(23)),
                                                      QStringLiteral("yyyy.MM.dd hh:mm:ss:zzz"));
        QVERIFY2(stamp >= last_tick && stamp <= after_ticks, lines.last().constData());
        QVERIFY(rw->capture.messages.isEmpty());
    }

    void logging_off_writes_nothing()
    {
        mon().poll_interval_ms = far_off;
        start();
        QVERIFY(tick_once(&MonitoringPageTest::levels_in));
        QVERIFY(tick_once(&MonitoringPageTest::levels_in));
        QTRY_COMPARE(ticks(), 3);
        stop();
        QVERIFY(!rw->work.exists(QStringLiteral("log.txt")));
    }

    void silent_radio_warns_about_five_seconds_after_the_start()
    {
        for (LinkCommand c : {LinkCommand::status, LinkCommand::squelch, LinkCommand::rssi})
            rw->radio.set_answers(link_command_byte(c), {});
        click_check(mon().log_check);
        QElapsedTimer since_start;
        since_start.start();
        start();  // the real one-second poll
        QTRY_VERIFY_WITH_TIMEOUT(!rw->capture.messages.isEmpty(), 20000);
        const qint64 elapsed = since_start.elapsed();
        // Five one-second polls, each of which a coarse timer may end up to 5 % early, and a
        // loaded machine a second late.
        QVERIFY2(elapsed >= 5 * 950 && elapsed < 5 * 2000, qPrintable(QString::number(elapsed)));
        QCOMPARE(rw->capture.texts(), QStringList{"Устройство не отвечает"});
        QCOMPARE(rw->capture.titles(), QStringList{"Ожидание ответа"});
        QCOMPARE(rw->capture.messages.first().kind, MessageKind::Warning);
        QCOMPARE(rw->capture.messages.first().parent, static_cast<QWidget*>(rw->window.get()));
        verify_stopped();
        // The first tick and the four after it drew and logged what the link held.
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(ticks(), 5);
        QCOMPARE(log_lines(rw->work.read(QStringLiteral("log.txt"))).size(), 5);
        // Three times the one-second poll: no tick and no second warning.
        QTest::qWait(3000);
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(ticks(), 5);
        QCOMPARE(rw->capture.messages.size(), 1);
    }

    void partial_answers_keep_it_going()
    {
        // Only the RSSI request is answered.
        rw->radio.set_answers(link_command_byte(LinkCommand::status), {});
        rw->radio.set_answers(link_command_byte(LinkCommand::squelch), {});
        rw->radio.set_rssi_level(77);
        mon().poll_interval_ms = far_off;
        start();
        // Twice the ticks that a radio silent on all three requests gets.
        for (int i = 0; i < 10; ++i)
            QVERIFY(tick_once(&MonitoringPageTest::rssi_in));
        QCOMPARE(mon().start_button->text(), stop_text);
        // A tick shows the answer that came in before it.
        QCOMPARE(rssi().value_field->text(), QStringLiteral("77"));
        QCOMPARE(squelch().value_field->text(), QStringLiteral("0"));  // its reset value
        QVERIFY(rw->capture.messages.isEmpty());
        stop();
    }

    void leaving_the_page_stops_it_at_the_next_tick()
    {
        mon().poll_interval_ms = far_off;
        start();
        // This tick leaves the page's own timer running, to the tick that finds the page gone.
        mon().poll_interval_ms = 100;
        QVERIFY(tick_once(&MonitoringPageTest::levels_in));
        rw->show_page(2);
        QTRY_COMPARE(mon().start_button->text(), start_text);
        verify_stopped();
        QVERIFY(rw->heard_all_sent());
        const int count = ticks();
        QTest::qWait(300);  // three polls of 100 ms
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(ticks(), count);
        QVERIFY(rw->capture.messages.isEmpty());
    }

    void start_with_the_port_closed_does_nothing()
    {
        rw->window->EnDisCOMPort(false);
        QVERIFY(!mon().start_button->isEnabled());
        mon().on_pushButton_clicked();
        QCOMPARE(mon().start_button->text(), start_text);
        QVERIFY(!mon().poll_timer.isActive());
        QVERIFY(mon().log_check->isEnabled());
    }

    void hidden_values_keep_being_read()
    {
        rw->radio.set_rssi_level(50);
        mon().poll_interval_ms = far_off;
        click_check(rssi().check);
        QVERIFY(!rssi().value_field->isVisible());
        for (QGraphicsLineItem* s : rssi().segments)
            QVERIFY(!s->isVisible());
        QVERIFY(squelch().segments.first()->isVisible());
        click_check(mon().threshold_check);
        QVERIFY(!mon().threshold_line->isVisible());

        start();
        QVERIFY(tick_once(&MonitoringPageTest::levels_in));
        QCOMPARE(rssi().value_field->text(), QStringLiteral("50"));
        QCOMPARE(rssi().segments[94]->line().y2(), 205.0);
        stop();
        click_check(rssi().check);
        QVERIFY(rssi().value_field->isVisible());
        QVERIFY(rssi().segments.first()->isVisible());
        click_check(mon().threshold_check);
        QVERIFY(mon().threshold_line->isVisible());
    }

    void pulled_cable_while_monitoring()
    {
        mon().poll_interval_ms = far_off;
        start();
        QVERIFY(tick_once(&MonitoringPageTest::levels_in));
        QTRY_COMPARE(ticks(), 2);
        rw->radio.hang_up();
        QTRY_VERIFY(!rw->protocol().port_open());
        QTRY_COMPARE(rw->capture.texts(), QStringList{"Ошибка при работе COM порта"});
        // Well past the port's own handling of the error, still the one box.
        QTest::qWait(150);
        QCOMPARE(rw->capture.texts(), QStringList{"Ошибка при работе COM порта"});
        verify_stopped();
        QVERIFY(!mon().start_button->isEnabled());
    }
};

QTEST_MAIN(MonitoringPageTest)

#include "tst_monitoring_page.moc"
