// The radio clock box of the parameter page, against the simulated radio on a real pseudo-terminal
// through the window's own protocol object, with the PC in UTC+3: reading and showing the radio's
// BCD clock, the five-second poll, setting the clock from the PC, the read with a progress dialog
// and the pulled cable.

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <time.h>

#include "page_fixture.h"
#include "ui/clock_monitoring.h"
#include "ui/parametr_pages.h"
#include "widgets/q_analog_clock.h"

namespace {

// Each int becomes one char, so values above 0x7F such as 0xA5 still land as that single byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The radio's answer for a missing clock: time bytes 0, day byte 2, month and year bytes 0. The
// "no clock" row expects this to stop polling with a warning. With month 1 instead (the row "day 2
// of a real month is a clock"), it reads as 2 January 2000. A month 0 with other bytes ("month 0:
// no such date") only leaves the display alone and keeps polling.
const QByteArray no_clock = bytes({0x00, 0x00, 0x00, 0x02, 0x00, 0x00});

// Far from any date the radio gives: what the box shows when a read leaves it alone.
const QDateTime marker(QDate(2010, 3, 4), QTime(10, 20, 30));

// Uses the date_time_edit's display format, so the text of an expected time can be compared with
// what the edit shows.
QString shown(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
}

// The face may tick between the read and the check.
bool near(const QDateTime& a, const QDateTime& b)
{
    // Two seconds of slack on either side. An invalid time on either side never counts as near, so
    // a read that produced no date cannot pass by accident.
    return a.isValid() && b.isValid() && qAbs(a.secsTo(b)) <= 2;
}

}  // namespace

// Each test gets its own window and simulated radio from init() and loses them in cleanup(), so a
// closed port or a changed interval in one test never reaches the next.
class ClockPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RadioWindow> rw;

    // Every check goes through the parameter page's own clock box, the one the window's polling
    // also uses.
    _ClockMonitoring& clock() { return *rw->ui().parametr_page->clock; }

    // Puts the face and the edit on the marker date, so a read that changes nothing still shows
    // it. Only the two-second slack of near() separates it from the face ticking on by itself.
    void put_marker()
    {
        clock().analog_clock->shown_time = marker;
        clock().analog_clock->last_tick = QDateTime::currentDateTime();
        clock().date_time_edit->setDateTime(marker);
    }

    // Polling means both the ticked box and a running timer; either alone does not count.
    bool polling() { return clock().poll_check->isChecked() && clock().poll_timer.isActive(); }

private slots:
    void init()
    {
        rw = std::make_unique<RadioWindow>();
        // On a failed start the fixture's failure text becomes the test's message.
        QVERIFY2(rw->start(), qPrintable(rw->failure()));
    }

    void cleanup() { rw.reset(); }

    void box_as_built()
    {
        _ClockMonitoring& c = clock();
        QCOMPARE(c.clock_box->title(), QStringLiteral("Регулировка времени"));
        QCOMPARE(c.poll_check->text(), QStringLiteral("Опрос устройства"));
        QVERIFY(!c.poll_check->isChecked());
        QVERIFY(c.poll_check->isEnabled());  // the port is open
        QCOMPARE(c.sync_button->text(), QStringLiteral("Синхронизировать с ПК"));
        QVERIFY(!c.sync_button->isEnabled());
        QVERIFY(!c.date_time_edit->isEnabled());
        QVERIFY(c.date_time_edit->calendarPopup());
        QCOMPARE(c.date_time_edit->displayFormat(), QStringLiteral("dd.MM.yyyy H:mm:ss"));
        // The analog face sits inside the clock box, and the clock box inside the page's general
        // box.
        QVERIFY(c.clock_box->isAncestorOf(c.analog_clock));
        QVERIFY(rw->ui().parametr_page->general_box->isAncestorOf(c.clock_box));
        // Before the first read the PC's time, running on by itself.
        // (The window took a while to build: the face catches up at its next tick.)
        QTRY_VERIFY(near(c.analog_clock->shown_time, QDateTime::currentDateTime()));
        QTRY_VERIFY(near(c.date_time_edit->dateTime(), QDateTime::currentDateTime()));
        const QDateTime before = c.analog_clock->shown_time;
        // The face's one-second tick, however late a loaded machine runs it.
        QTRY_VERIFY_WITH_TIMEOUT(c.date_time_edit->dateTime() > before, 15000);
        // The window's polling operations see this box.
        QCOMPARE(rw->ui().clock_poll_check.data(), c.poll_check);
    }

    // Digits above 9 in either nibble read as 0, and int_to_bcd(0) gives 0x00. So 0x1A, 0xA5 and
    // 0xFF all come back as 0x00.
    void bcd_conversions_data()
    {
        QTest::addColumn<int>("bcd");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("back");  // int_to_bcd(value)
        QTest::newRow("0") << 0x00 << 0 << 0x00;
        QTest::newRow("45") << 0x45 << 45 << 0x45;
        QTest::newRow("99") << 0x99 << 99 << 0x99;
        QTest::newRow("low nibble A") << 0x1A << 0 << 0x00;
        QTest::newRow("high nibble A") << 0xA5 << 0 << 0x00;
        QTest::newRow("FF") << 0xFF << 0 << 0x00;
    }

    void bcd_conversions()
    {
        QFETCH(int, bcd);
        QFETCH(int, value);
        QFETCH(int, back);
        QCOMPARE(int(_ClockMonitoring::bcd_to_int(quint8(bcd))), value);
        QCOMPARE(int(_ClockMonitoring::int_to_bcd(quint8(value))), back);
    }

    // Values past 99: 100 comes out as 0xA0, while 101 and 255 give 0.
    void int_to_bcd_edges()
    {
        QCOMPARE(int(_ClockMonitoring::int_to_bcd(100)), 0xA0);
        QCOMPARE(int(_ClockMonitoring::int_to_bcd(101)), 0);
        QCOMPARE(int(_ClockMonitoring::int_to_bcd(255)), 0);
    }

    void poll_shows_the_radio_clock_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QDateTime>("local");  // invalid: the display stays as it was
        QTest::addColumn<bool>("polls_on");
        QTest::addColumn<QStringList>("messages");

        // Bytes are hour, minute, second, day, month, two-digit year, all BCD in UTC. 12:34:56 UTC
        // on 15.08.2025 shows as 15:34:56 in the UTC+3 zone set in main.
        QTest::newRow("12:34:56 15.08.25 UTC") << bytes({0x12, 0x34, 0x56, 0x15, 0x08, 0x25})
                                              << QDateTime(QDate(2025, 8, 15), QTime(15, 34, 56)) << true
                                              << QStringList();
        // 23:59:30 UTC on 31.12.2099 plus three hours crosses into the next year; this row expects
        // the display on 01.01.2001 02:59:30.
        QTest::newRow("end of 2099 wraps to 2001") << bytes({0x23, 0x59, 0x30, 0x31, 0x12, 0x99})
                                                   << QDateTime(QDate(2001, 1, 1), QTime(2, 59, 30)) << true
                                                   << QStringList();
        QTest::newRow("start of 2000") << bytes({0x00, 0x00, 0x00, 0x01, 0x01, 0x00})
                                       << QDateTime(QDate(2000, 1, 1), QTime(3, 0, 0)) << true << QStringList();
        QTest::newRow("day 2 of a real month is a clock") << bytes({0x00, 0x00, 0x00, 0x02, 0x01, 0x00})
                                                          << QDateTime(QDate(2000, 1, 2), QTime(3, 0, 0)) << true
                                                          << QStringList();
        // Hour byte 0x1A reads as 0, so 00:15 UTC shows as 03:15 local on 10.05.2024.
        QTest::newRow("bad hour nibble reads 0") << bytes({0x1A, 0x15, 0x00, 0x10, 0x05, 0x24})
                                                 << QDateTime(QDate(2024, 5, 10), QTime(3, 15, 0)) << true
                                                 << QStringList();
        // Year byte 0xA5 reads as 0, giving 2000. 10:00 UTC shows as 13:00.
        QTest::newRow("bad year nibble reads 2000") << bytes({0x10, 0x00, 0x00, 0x15, 0x06, 0xA5})
                                                    << QDateTime(QDate(2000, 6, 15), QTime(13, 0, 0)) << true
                                                    << QStringList();
        // Bytes that make no valid date or time leave the marker in place, and polling stays on
        // without any message.
        QTest::newRow("month 0: no such date") << bytes({0x10, 0x00, 0x00, 0x15, 0x00, 0x25}) << QDateTime() << true
                                               << QStringList();
        QTest::newRow("31 April: no such date") << bytes({0x10, 0x00, 0x00, 0x31, 0x04, 0x25}) << QDateTime()
                                                << true << QStringList();
        QTest::newRow("hour 25: no such time") << bytes({0x25, 0x00, 0x00, 0x01, 0x01, 0x25}) << QDateTime() << true
                                               << QStringList();
        QTest::newRow("no clock") << no_clock << QDateTime() << false << QStringList{"Отсутствуют часы"};
    }

    void poll_shows_the_radio_clock()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QDateTime, local);
        QFETCH(bool, polls_on);
        QFETCH(QStringList, messages);
        rw->radio.set_clock(answer);
        put_marker();

        // One click ticks the box, which reads at once and then keeps polling; the test looks only
        // at that first read.
        QTest::mouseClick(clock().poll_check, Qt::LeftButton);  // a single read
        QCOMPARE(rw->frames_of(LinkCommand::read_date_time), 1);
        // An invalid expected time means the marker must still be shown.
        const QDateTime expected = local.isValid() ? local : marker;
        QVERIFY2(near(clock().analog_clock->shown_time, expected), qPrintable(shown(clock().analog_clock->shown_time)));
        QVERIFY2(near(clock().date_time_edit->dateTime(), expected), qPrintable(clock().date_time_edit->text()));
        // The first 14 characters cover the date and the hour (for example "15.08.2025 15:"), so a
        // tick between read and check cannot break the comparison.
        if (local.isValid())
            QCOMPARE(clock().date_time_edit->text().left(14), shown(local).left(14));
        QCOMPARE(polling(), polls_on);
        QCOMPARE(clock().poll_check->isChecked(), polls_on);
        // The sync button and the edit are enabled exactly when polling is on.
        QCOMPARE(clock().sync_button->isEnabled(), polls_on);
        QCOMPARE(clock().date_time_edit->isEnabled(), polls_on);
        if (polls_on)
            QCOMPARE(clock().poll_timer.interval(), 5000);
        // An empty list means the poll showed no message at all.
        QCOMPARE(rw->capture.texts(), messages);
        for (const ShownMessage& m : rw->capture.messages) {
            QCOMPARE(m.title, QStringLiteral("Опрос времени"));
            QCOMPARE(m.kind, MessageKind::Warning);
            QCOMPARE(m.parent, static_cast<QWidget*>(rw->window.get()));
        }
    }

    void polling_repeats_until_unticked()
    {
        rw->radio.set_clock(bytes({0x12, 0x00, 0x00, 0x01, 0x02, 0x24}));
        // Set before the click, so the timer that the click starts runs every 60 ms and the test
        // need not wait five seconds per poll.
        clock().poll_interval_ms = 60;
        QTest::mouseClick(clock().poll_check, Qt::LeftButton);
        // Four reads show the timer repeating, not just the click's first read.
        QTRY_VERIFY(rw->frames_of(LinkCommand::read_date_time) >= 4);
        // The radio's clock moves on: the next poll shows it.
        rw->radio.set_clock(bytes({0x08, 0x30, 0x00, 0x05, 0x07, 0x26}));
        // 08:30 UTC on 05.07.2026 is 11:30 in UTC+3.
        QTRY_VERIFY(near(clock().date_time_edit->dateTime(), QDateTime(QDate(2026, 7, 5), QTime(11, 30, 0))));

        QTest::mouseClick(clock().poll_check, Qt::LeftButton);
        QVERIFY(!clock().poll_check->isChecked());
        QVERIFY(!clock().poll_timer.isActive());
        QVERIFY(!clock().sync_button->isEnabled());
        QVERIFY(!clock().date_time_edit->isEnabled());
        // Taken before counting, so no read still on the line can raise the count afterwards.
        QVERIFY(rw->heard_all_sent());
        const int reads = rw->frames_of(LinkCommand::read_date_time);
        QTest::qWait(200);  // three polls of 60 ms
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(rw->frames_of(LinkCommand::read_date_time), reads);
        QVERIFY(rw->capture.messages.isEmpty());
    }

    void poll_failure_stops_with_a_warning()
    {
        // An empty answer list leaves the radio silent to date-time reads.
        rw->radio.set_answers(link_command_byte(LinkCommand::read_date_time), {});
        put_marker();
        QTest::mouseClick(clock().poll_check, Qt::LeftButton);
        QVERIFY(rw->heard_all_sent());
        // The silent radio is asked three times before the poll gives up.
        QCOMPARE(rw->frames_of(LinkCommand::read_date_time), 3);  // the attempts
        QVERIFY(!clock().poll_check->isChecked());
        QVERIFY(!clock().poll_timer.isActive());
        QCOMPARE(rw->capture.texts(), QStringList{"Ошибка чтения даты и времени устройства"});
        QCOMPARE(rw->capture.titles(), QStringList{"Опрос времени"});
        QCOMPARE(rw->capture.messages.first().parent, static_cast<QWidget*>(rw->window.get()));
        // A failed read leaves the display on the marker.
        QVERIFY(near(clock().analog_clock->shown_time, marker));
    }

    void ticking_with_the_port_closed_unticks_at_once()
    {
        // Closing the port disables the poll check box.
        rw->window->EnDisCOMPort(false);
        QVERIFY(!clock().poll_check->isEnabled());
        // The box is disabled for the user; its toggle from code meets the closed port.
        clock().poll_check->setChecked(true);
        QVERIFY(!clock().poll_check->isChecked());
        QCOMPARE(rw->frames_of(LinkCommand::read_date_time), 0);
        QVERIFY(rw->capture.messages.isEmpty());
    }

    void sync_sends_the_pc_time_once_per_click()
    {
        // Polling must be on first, since the sync button is enabled only while polling.
        rw->radio.set_clock(bytes({0x12, 0x00, 0x00, 0x01, 0x02, 0x24}));
        QTest::mouseClick(clock().poll_check, Qt::LeftButton);
        QVERIFY(clock().sync_button->isEnabled());
        // A 300 ms wait after each sync. A second click inside it must send nothing.
        clock().sync_wait_ms = 300;
        put_marker();

        // The second click comes while the first one still waits.
        QTimer::singleShot(100, clock().sync_button,
                           [this] { QTest::mouseClick(clock().sync_button, Qt::LeftButton); });
        QElapsedTimer waited;
        waited.start();
        QTest::mouseClick(clock().sync_button, Qt::LeftButton);
        // The first click returns only after the whole 300 ms wait.
        QVERIFY(waited.elapsed() >= 300);
        // The second click came and went inside the wait.
        QVERIFY(rw->heard_all_sent());
        QCOMPARE(rw->frames_of(LinkCommand::date_time), 1);

        const QByteArray sent = rw->radio.requests_for(link_command_byte(LinkCommand::date_time)).first().arguments;
        QCOMPARE(sent.size(), 6);
        // The simulated radio keeps the six bytes it was sent as its new clock.
        QCOMPARE(sent, rw->radio.clock());
        // Decodes the bytes in the order hour, minute, second, day, month, year+2000, taken as
        // UTC. They must match the PC's UTC time within two seconds.
        const QDateTime radio_utc(QDate(2000 + _ClockMonitoring::bcd_to_int(quint8(sent[5])),
                                        _ClockMonitoring::bcd_to_int(quint8(sent[4])),
                                        _ClockMonitoring::bcd_to_int(quint8(sent[3]))),
                                  QTime(_ClockMonitoring::bcd_to_int(quint8(sent[0])),
                                        _ClockMonitoring::bcd_to_int(quint8(sent[1])),
                                        _ClockMonitoring::bcd_to_int(quint8(sent[2]))),
                                  Qt::UTC);
        QVERIFY2(near(radio_utc, QDateTime::currentDateTimeUtc()), qPrintable(radio_utc.toString()));
        // The box shows the PC's time at once.
        QVERIFY(near(clock().analog_clock->shown_time, QDateTime::currentDateTime()));
        QVERIFY(near(clock().date_time_edit->dateTime(), QDateTime::currentDateTime()));

        // Once the wait is over, a click sends again.
        QTest::mouseClick(clock().sync_button, Qt::LeftButton);
        QTRY_COMPARE(rw->frames_of(LinkCommand::date_time), 2);
    }

    void sync_does_nothing_with_the_port_closed()
    {
        rw->window->EnDisCOMPort(false);
        clock().sync_wait_ms = 0;
        // Called directly because the disabled button cannot be clicked; a zero wait leaves
        // nothing to delay a send.
        clock().on_pushButton_synchr_and_write_clicked();
        // No marker can follow on a closed port: well past the line's delivery instead.
        QTest::qWait(150);
        QCOMPARE(rw->frames_of(LinkCommand::date_time), 0);
    }

    void clock_bytes_in_utc_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("15.08.2025 15:34:56") << QDateTime(QDate(2025, 8, 15), QTime(15, 34, 56))
                                             << bytes({0x12, 0x34, 0x56, 0x15, 0x08, 0x25});
        // 01:00 local on 1 January 2026 is 22:00 UTC on 31 December 2025, so every date byte
        // crosses back.
        QTest::newRow("new year's night crosses back") << QDateTime(QDate(2026, 1, 1), QTime(1, 0, 0))
                                                       << bytes({0x22, 0x00, 0x00, 0x31, 0x12, 0x25});
        // Year 2100 gives 100 for the year byte, which int_to_bcd turns into 0xA0. 12:00 local is
        // 09:00 UTC.
        QTest::newRow("2100: year byte A0") << QDateTime(QDate(2100, 6, 1), QTime(12, 0, 0))
                                           << bytes({0x09, 0x00, 0x00, 0x01, 0x06, 0xA0});
        QTest::newRow("2101: year byte 0") << QDateTime(QDate(2101, 6, 1), QTime(12, 0, 0))
                                          << bytes({0x09, 0x00, 0x00, 0x01, 0x06, 0x00});
        // 02:00 local on 1 January 2000 is 23:00 UTC on 31 December 1999. The year byte comes out
        // 0.
        QTest::newRow("1999 in UTC: year byte 0") << QDateTime(QDate(2000, 1, 1), QTime(2, 0, 0))
                                                 << bytes({0x23, 0x00, 0x00, 0x31, 0x12, 0x00});
    }

    void clock_bytes_in_utc()
    {
        QFETCH(QDateTime, local);
        QFETCH(QByteArray, expected);
        // Compared as spaced hex so a mismatch prints readable bytes.
        QCOMPARE(_ClockMonitoring::clock_bytes_of(local).toHex(' '), expected.toHex(' '));
    }

    void read_with_a_progress_dialog_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("messages");
        // A missing clock or an unanswered read still returns true, so a configuration read goes
        // on. A cancel or a closed port returns false.
        QTest::newRow("clock read") << "clock" << true << true << QStringList();
        QTest::newRow("no clock: silent, read goes on") << "no clock" << true << false << QStringList();
        QTest::newRow("no answer: warned, read goes on")
            << "silent" << true << false << QStringList{"Ошибка чтения даты и времени устройства"};
        QTest::newRow("cancelled while waiting") << "cancel" << false << false << QStringList();
        QTest::newRow("port closed") << "closed" << false << false << QStringList();
    }

    void read_with_a_progress_dialog()
    {
        QFETCH(QString, radio);
        QFETCH(bool, result);
        QFETCH(bool, shown);
        QFETCH(QStringList, messages);
        rw->radio.set_clock(radio == "no clock" ? no_clock : bytes({0x12, 0x34, 0x56, 0x15, 0x08, 0x25}));
        if (radio == "silent" || radio == "cancel")
            rw->radio.set_answers(link_command_byte(LinkCommand::read_date_time), {});
        if (radio == "closed")
            rw->window->EnDisCOMPort(false);
        put_marker();
        // The dialog is the parent of any message the read shows.
        QProgressDialog progress(rw->window.get());
        if (radio == "cancel")
            QTimer::singleShot(10, &progress, SLOT(cancel()));

        // The read uses the same bytes as the polling test, so a shown clock means 15:34:56 local.
        QCOMPARE(clock().read_radio_clock(&progress), result);
        QVERIFY(near(clock().analog_clock->shown_time,
                     shown ? QDateTime(QDate(2025, 8, 15), QTime(15, 34, 56)) : marker));
        // The configuration read's clock neither polls nor enables the box's controls.
        QVERIFY(!clock().poll_check->isChecked());
        QVERIFY(!clock().poll_timer.isActive());
        QVERIFY(!clock().sync_button->isEnabled());
        QCOMPARE(rw->capture.texts(), messages);
        for (const ShownMessage& m : rw->capture.messages) {
            QCOMPARE(m.title, QStringLiteral("Чтение конфигурации"));
            // Messages from this read carry a different title from the poll's and sit on the
            // progress dialog, not the main window.
            QCOMPARE(m.parent, static_cast<QWidget*>(&progress));
        }
        if (radio == "cancel")
            QVERIFY(rw->frames_of(LinkCommand::read_date_time) < 3);
    }

    void pulled_cable_while_polling()
    {
        rw->radio.set_clock(bytes({0x12, 0x00, 0x00, 0x01, 0x02, 0x24}));
        clock().poll_interval_ms = 50;
        QTest::mouseClick(clock().poll_check, Qt::LeftButton);
        QTRY_VERIFY(rw->frames_of(LinkCommand::read_date_time) >= 2);

        // The radio's end hangs up, so the next poll meets a dead line.
        rw->radio.hang_up();
        QTRY_VERIFY(!rw->protocol().port_open());
        // The pulled cable closes the port and raises one COM port error.
        QTRY_COMPARE(rw->capture.texts(), QStringList{"Ошибка при работе COM порта"});
        // Three polls of 50 ms later still the one box.
        QTest::qWait(150);
        // No later poll adds a second error, because the timer has stopped.
        QCOMPARE(rw->capture.texts(), QStringList{"Ошибка при работе COM порта"});
        QVERIFY(!clock().poll_check->isChecked());
        QVERIFY(!clock().poll_check->isEnabled());
        QVERIFY(!clock().poll_timer.isActive());
        QVERIFY(!clock().sync_button->isEnabled());
    }
};

int main(int argc, char* argv[])
{
    // The PC's zone for the whole run (POSIX writes UTC+3 as UTC-3).
    qputenv("TZ", "UTC-3");
    tzset();
    QApplication app(argc, argv);
    // A fixed 96 DPI keeps widget sizes the same on any display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ClockPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clock_page.moc"
