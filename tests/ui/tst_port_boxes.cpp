// The boxes that the port's signals and the polls' timers show, shown for real and left up as long
// as a user takes to read them. A box runs an event loop of its own, in which whatever still uses
// the port (the wait of a read, a poll's timer, the port's own notifier) can fail again: a radio
// pulled, or one that stops answering, must bring one box however long it stays up. A pulled radio
// leaves the port closed and the window showing it closed. A radio that stops answering and is
// pulled as the wait for its answer runs out is met by the request asked again: a port still open
// under the box for that failed write has its notifier armed, and it reports the dead line again.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "models/configuration_fixture.h"
#include "support/port_checks.h"
#include "ui/clock_monitoring.h"
#include "ui/gps_parametr.h"
#include "ui/monitoring_parametr.h"
#include "ui/parametr_pages.h"
#include "ui/transfer_window.h"

using namespace transfer_window;

namespace {

constexpr int reading_ms = 800;  // how long a user leaves a box up
// Past this many boxes the test ends the flood itself (closes the port), so a fault fails the test
// instead of nesting boxes until the stack runs out.
constexpr int flood = 6;
// Polls far more often than a box stays up: a poll that still ran under a box would fail again.
constexpr int quick_poll_ms = 100;
// Requests of a transfer's chunk kind before the radio goes: well under way, far from its end.
constexpr int mid_transfer = 30;

const int cmd_read_chunk = link_command_byte(LinkCommand::read_chunk);
const int cmd_write_chunk = link_command_byte(LinkCommand::write_chunk);
const int cmd_status = link_command_byte(LinkCommand::status);
const int cmd_clock = link_command_byte(LinkCommand::read_date_time);

// Every message box that shows is counted; the one on top is closed with its OK button once it has
// been up for reading_ms.
class BoxReader : public QObject {
public:
    explicit BoxReader(std::function<void()> on_flood) : on_flood_(std::move(on_flood))
    {
        clock_.start();
        qApp->installEventFilter(this);
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { close_the_read_box(); });
        poll_.start();
    }
    ~BoxReader() override { qApp->removeEventFilter(this); }

    QStringList texts;  // of every box shown, in order
    int up() const { return up_since_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show && !up_since_.contains(box)) {
            up_since_.insert(box, clock_.elapsed());
            texts << box->windowTitle() + QLatin1Char('|') + box->text();
            if (texts.size() > flood && on_flood_)
                on_flood_();
        } else if (box && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
            up_since_.remove(box);
        }
        return false;
    }

private:
    void close_the_read_box()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !up_since_.contains(box) || clock_.elapsed() - up_since_.value(box) < reading_ms)
            return;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    }

    std::function<void()> on_flood_;
    QElapsedTimer clock_;
    QTimer poll_;
    QHash<QMessageBox*, qint64> up_since_;
};

enum class Use { read, write, clone, monitoring, gps, clock, nothing };

// When the radio goes.
enum class Pull {
    // While the window uses the port: at a request of the transfer, which then waits for its
    // answer, or at any moment of a poll. Mostly the port's own notifier reports it.
    while_in_use,
    // The radio stops answering and is pulled as the wait for the answer runs out (on the
    // transfer's own time-out): the next attempt writes to the dead port and reports it, with the
    // port's notifier still armed.
    as_it_asks_again,
};

const QString pulled_box = QStringLiteral("Ошибка COM порта|Ошибка при работе COM порта");

}  // namespace

Q_DECLARE_METATYPE(Use)
Q_DECLARE_METATYPE(Pull)

class PortBoxesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TransferWindow> w;

    MyUi_MainWindow& ui() { return w->ui(); }

    // What the window shows of a closed port, and nothing of it running.
    void verify_closed()
    {
        QVERIFY(!w->protocol().port_open());
        QVERIFY(!ui().button_port_toggle->isChecked());
        QVERIFY(!ui().action_port_toggle->isChecked());
        for (QWidget* b : {static_cast<QWidget*>(ui().button_read), static_cast<QWidget*>(ui().button_write),
                           static_cast<QWidget*>(ui().button_clone), static_cast<QWidget*>(ui().monitoring_button.data()),
                           static_cast<QWidget*>(ui().clock_poll_check.data()),
                           static_cast<QWidget*>(ui().gps_monitoring_button.data())})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!ui().clock_poll_check->isChecked());
        QVERIFY(!ui().is_polling_active());
        QVERIFY(!w->window->transfer_busy);
        QVERIFY(!w->window->progress_dialog);
    }

    // Signal monitoring on its page, and the clock's poll, each polling quickly.
    void start_monitoring()
    {
        QTest::mouseClick(ui().section_buttons.at(1), Qt::LeftButton);  // it runs on its page
        ui().parametr_page->monitoring->poll_interval_ms = quick_poll_ms;
        QTest::mouseClick(ui().monitoring_button, Qt::LeftButton);
    }
    void start_clock_polling()
    {
        ui().parametr_page->clock->poll_interval_ms = quick_poll_ms;
        QTest::mouseClick(ui().clock_poll_check, Qt::LeftButton);
    }

private slots:
    void init()
    {
        w = std::make_unique<TransferWindow>();
        QVERIFY2(w->start(), qPrintable(w->failure()));
        QVERIFY(w->show());
        put_configuration(w->radio, configuration_fixture::full_configuration());
        w->toggle_port();
        QVERIFY_PORT_OPEN(w->protocol());
    }

    void cleanup() { w.reset(); }

    void one_box_for_one_pulled_radio_data()
    {
        QTest::addColumn<Use>("use");
        QTest::addColumn<Pull>("pull");
        QTest::addColumn<int>("boxes");
        QTest::newRow("mid-read, pulled while it waits") << Use::read << Pull::while_in_use << 1;
        QTest::newRow("mid-read, pulled as it asks again") << Use::read << Pull::as_it_asks_again << 1;
        QTest::newRow("mid-write, pulled while it waits") << Use::write << Pull::while_in_use << 1;
        QTest::newRow("mid-write, pulled as it asks again") << Use::write << Pull::as_it_asks_again << 1;
        QTest::newRow("mid-clone, pulled while it waits") << Use::clone << Pull::while_in_use << 1;
        QTest::newRow("mid-clone, pulled as it asks again") << Use::clone << Pull::as_it_asks_again << 1;
        QTest::newRow("signal monitoring") << Use::monitoring << Pull::while_in_use << 1;
        QTest::newRow("GPS monitoring") << Use::gps << Pull::while_in_use << 1;
        QTest::newRow("clock polled, pulled while it polls") << Use::clock << Pull::while_in_use << 1;
        QTest::newRow("clock polled, pulled as it asks again") << Use::clock << Pull::as_it_asks_again << 1;
        QTest::newRow("nothing uses the port") << Use::nothing << Pull::while_in_use << 0;
    }

    void one_box_for_one_pulled_radio()
    {
        QFETCH(Use, use);
        QFETCH(Pull, pull);
        QFETCH(int, boxes);
        if (use == Use::write || use == Use::clone) {
            // A configuration of the radio's band to write: read first, its box captured.
            w->read();
            QCOMPARE(box_lines(w->capture).size(), 1);
            w->capture.clear();
        }
        // A slow radio: its bytes take their time on the line.
        w->radio.set_paced(true);
        const int key = use == Use::read ? cmd_read_chunk : use == Use::clock ? cmd_clock : cmd_write_chunk;
        if ((use == Use::read || use == Use::write || use == Use::clone) && pull == Pull::while_in_use)
            w->radio.hang_up_at(key, mid_transfer);

        RealMessageBoxes real;
        BoxReader reader([this] { w->protocol().close_port_if_open(true); });
        // Pulled on the wait's own time-out: the next attempt writes before the port's notifier is
        // looked at again.
        bool silent = false;
        QObject puller;
        QObject::connect(&w->window->transfer.timer, &QTimer::timeout, &puller, [&] {
            if (silent && !w->radio.hung_up())
                w->radio.hang_up();
        });
        const auto fall_silent = [&] {
            w->radio.set_answers(key, {});
            silent = true;
        };
        const int asked_before = w->radio.request_count(key);
        const auto mid_way = [&](QProgressDialog*) {
            if (pull == Pull::as_it_asks_again && !silent &&
                w->radio.request_count(key) - asked_before >= mid_transfer)
                fall_silent();
        };
        switch (use) {
        case Use::read: w->run(ui().button_read, mid_way); break;
        case Use::write: w->run(ui().button_write, mid_way); break;
        case Use::clone: w->run(ui().button_clone, mid_way); break;
        case Use::monitoring:
            start_monitoring();
            QTRY_VERIFY(w->radio.request_count(cmd_status) >= 2);
            w->radio.hang_up();
            break;
        case Use::gps:
            QTest::mouseClick(ui().section_buttons.at(12), Qt::LeftButton);
            ui().gps_page->poll_unit_ms = quick_poll_ms;
            QTest::mouseClick(ui().gps_monitoring_button, Qt::LeftButton);
            QTRY_VERIFY(w->radio.gps_stream_on());
            w->radio.hang_up();
            break;
        case Use::clock:
            start_clock_polling();
            QTRY_VERIFY(w->radio.request_count(cmd_clock) >= 2);
            if (pull == Pull::as_it_asks_again) {
                fall_silent();
                QTRY_VERIFY(w->radio.hung_up());
            } else {
                w->radio.hang_up();
            }
            break;
        case Use::nothing:
            w->radio.hang_up();
            break;
        }
        QVERIFY(w->radio.hung_up());
        QTRY_VERIFY_WITH_TIMEOUT(!w->protocol().port_open() && reader.texts.size() >= boxes && reader.up() == 0,
                                 10000);
        // Well past a box's reading time and many polls: nothing more shows.
        QTest::qWait(3 * reading_ms);
        QCOMPARE(reader.texts, boxes ? QStringList{pulled_box} : QStringList());
        QVERIFY(w->capture.messages.isEmpty());
        verify_closed();
    }

    void one_box_for_a_radio_that_stops_answering_data()
    {
        QTest::addColumn<Use>("use");
        QTest::addColumn<bool>("silent");  // else the radio answers that it has no clock
        QTest::addColumn<QString>("box");
        QTest::newRow("signal monitoring") << Use::monitoring << true
                                           << QStringLiteral("Ожидание ответа|Устройство не отвечает");
        QTest::newRow("clock polled, no clock") << Use::clock << false
                                                << QStringLiteral("Опрос времени|Отсутствуют часы");
        QTest::newRow("clock polled, silent")
            << Use::clock << true << QStringLiteral("Опрос времени|Ошибка чтения даты и времени устройства");
    }

    // The poll that shows the box has stopped before it shows: its timer does not tick under it.
    void one_box_for_a_radio_that_stops_answering()
    {
        QFETCH(Use, use);
        QFETCH(bool, silent);
        QFETCH(QString, box);
        RealMessageBoxes real;
        BoxReader reader([this] { w->protocol().close_port_if_open(true); });
        if (use == Use::monitoring) {
            for (LinkCommand c : {LinkCommand::status, LinkCommand::squelch, LinkCommand::rssi})
                w->radio.set_answers(link_command_byte(c), {});
            start_monitoring();
        } else {
            if (!silent)
                w->radio.set_clock(QByteArray("\x00\x00\x00\x02\x00\x00", 6));
            else
                w->radio.set_answers(cmd_clock, {});
            start_clock_polling();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!reader.texts.isEmpty() && reader.up() == 0, 20000);
        QTest::qWait(3 * reading_ms);
        QCOMPARE(reader.texts, QStringList{box});
        QVERIFY(!ui().is_polling_active());
        QVERIFY_PORT_OPEN(w->protocol());
    }
};

QTEST_MAIN(PortBoxesTest)
#include "tst_port_boxes.moc"
