#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

#include "widgets/q_analog_clock.h"

namespace {

const QColor hour_colour(127, 0, 127);
const QColor second_colour(127, 127, 127);
// The minute hand is translucent (alpha 191) over the white face.
const QColor minute_colour(64, 159, 159);
const QColor white(255, 255, 255);

QImage render(QAnalogClock& clock, const QTime& time)
{
    clock.shown_time = QDateTime(QDate(2024, 5, 17), time);
    QImage image(clock.size(), QImage::Format_ARGB32);
    image.fill(Qt::black); // anything the face fails to cover stays black
    clock.render(&image);
    return image;
}

// Pixel at `units` dial units from the centre, `degrees` clockwise from twelve o'clock.
QColor polar_pixel(const QImage& image, double degrees, double units)
{
    const double scale = std::min(image.width(), image.height()) / 200.0;
    const double radians = degrees * M_PI / 180.0;
    const double x = image.width() / 2 + units * scale * std::sin(radians);
    const double y = image.height() / 2 - units * scale * std::cos(radians);
    return image.pixelColor(int(std::floor(x)), int(std::floor(y)));
}

bool near(const QColor& a, const QColor& b)
{
    const int tolerance = 12;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QByteArray describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()).toLatin1();
}

#define QCOMPARE_COLOUR(actual, expected)                                                         \
    QVERIFY2(near(actual, expected), describe(actual) + " expected " + describe(expected))

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class AnalogClockTest : public QObject {
    Q_OBJECT
private slots:
    void starts_at_now_200_by_200_with_a_running_one_second_timer()
    {
        const QDateTime before = QDateTime::currentDateTime();
        QAnalogClock clock;
        QCOMPARE(clock.size(), QSize(200, 200));
        QVERIFY(clock.shown_time >= before && clock.shown_time <= QDateTime::currentDateTime());
        QCOMPARE(clock.last_tick, clock.shown_time);
        auto* timer = clock.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);
    }

    // Each hand is sampled along its own direction, inside its length and just beyond it.
    void hands_point_at_the_shown_time_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hour_angle");
        QTest::addColumn<double>("minute_angle");
        QTest::addColumn<double>("second_angle");
        QTest::addColumn<double>("empty_angle");
        QTest::newRow("15:30:00") << QTime(15, 30, 0) << 105.0 << 180.0 << 0.0 << 270.0;
        QTest::newRow("03:40:20") << QTime(3, 40, 20) << 110.0 << 242.0 << 120.0 << 330.0;
        QTest::newRow("21:10:50") << QTime(21, 10, 50) << 275.0 << 65.0 << 300.0 << 180.0;
        QTest::newRow("00:00:30") << QTime(0, 0, 30) << 0.5 << 3.0 << 180.0 << 90.0;
    }
    void hands_point_at_the_shown_time()
    {
        QFETCH(QTime, time);
        QFETCH(double, hour_angle);
        QFETCH(double, minute_angle);
        QFETCH(double, second_angle);
        QFETCH(double, empty_angle);
        QAnalogClock clock;
        const QImage image = render(clock, time);
        QCOMPARE(image.size(), QSize(200, 200));

        QCOMPARE_COLOUR(polar_pixel(image, second_angle, 30), second_colour);
        QCOMPARE_COLOUR(polar_pixel(image, second_angle, 60), second_colour);
        QCOMPARE_COLOUR(polar_pixel(image, empty_angle, 30), white);
        QCOMPARE_COLOUR(polar_pixel(image, empty_angle, 60), white);
        if (std::abs(hour_angle - minute_angle) < 20)
            return; // the translucent minute hand lies over the hour hand
        QCOMPARE_COLOUR(polar_pixel(image, hour_angle, 20), hour_colour);
        QCOMPARE_COLOUR(polar_pixel(image, hour_angle, 50), white);
        QCOMPARE_COLOUR(polar_pixel(image, minute_angle, 40), minute_colour);
        QCOMPARE_COLOUR(polar_pixel(image, minute_angle, 78), white);
    }

    // The dial is far larger than the widget, so the face is white to every corner.
    void face_fills_the_widget_and_scales_with_the_smaller_side_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("200 x 200") << QSize(200, 200);
        QTest::newRow("300 x 200, scale 1") << QSize(300, 200);
        QTest::newRow("200 x 300, scale 1") << QSize(200, 300);
        QTest::newRow("400 x 400, scale 2") << QSize(400, 400);
    }
    void face_fills_the_widget_and_scales_with_the_smaller_side()
    {
        QFETCH(QSize, size);
        QAnalogClock clock;
        clock.resize(size);
        const QImage image = render(clock, QTime(15, 30, 0));
        QCOMPARE(image.size(), size);
        const QPoint corners[] = {{1, 1}, {size.width() - 2, 1}, {1, size.height() - 2},
                                  {size.width() - 2, size.height() - 2}};
        for (const QPoint& corner : corners)
            QCOMPARE_COLOUR(image.pixelColor(corner), white);
        // polar_pixel scales by the smaller side: the hands must land where it looks.
        QCOMPARE_COLOUR(polar_pixel(image, 105, 30), hour_colour);
        QCOMPARE_COLOUR(polar_pixel(image, 105, 45), white);
        QCOMPARE_COLOUR(polar_pixel(image, 180, 50), minute_colour);
        QCOMPARE_COLOUR(polar_pixel(image, 180, 75), white);
        QCOMPARE_COLOUR(polar_pixel(image, 0, 30), second_colour);
    }

    // Ticks: the outer half of every tick is the second colour, the inner part of an hour tick
    // keeps the hour colour; between ticks the rim is white.
    void ticks_ring_the_rim()
    {
        QAnalogClock clock;
        clock.resize(400, 400); // 2 px per unit, so a 1-unit line covers whole pixels
        const QImage image = render(clock, QTime(15, 30, 0));
        auto greyish = [](const QColor& c) {
            return c.red() < 230 && std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16;
        };
        auto purplish = [](const QColor& c) {
            return c.red() - c.green() > 40 && std::abs(c.red() - c.blue()) < 16;
        };
        // 60 ticks at 6 degrees, counted from three o'clock; sample the tick's own line.
        for (int tick = 0; tick < 60; ++tick) {
            const double angle = 90.0 + 6.0 * tick;
            const QColor outer = polar_pixel(image, angle, 94.5);
            QVERIFY2(greyish(outer), describe(outer) + " outer tick " + QByteArray::number(tick));
            const QColor inner = polar_pixel(image, angle, 90.5);
            if (tick % 5 == 0) {
                QVERIFY2(purplish(inner), describe(inner) + " hour tick " + QByteArray::number(tick));
            } else {
                QCOMPARE_COLOUR(inner, white);
            }
            const QColor between = polar_pixel(image, angle + 3.0, 94.5);
            QCOMPARE_COLOUR(between, white);
        }
    }

    void late_tick_advances_by_the_whole_delay_data()
    {
        QTest::addColumn<qint64>("delay_ms");
        QTest::newRow("on time") << qint64(1000);
        QTest::newRow("5 s late") << qint64(5000);
        QTest::newRow("36 h (sleeping PC)") << qint64(36) * 3600 * 1000;
        QTest::newRow("30 days, beyond 32-bit ms") << qint64(30) * 86400 * 1000;
    }
    void late_tick_advances_by_the_whole_delay()
    {
        QFETCH(qint64, delay_ms);
        QAnalogClock clock;
        const QDateTime radio_time(QDate(2023, 1, 31), QTime(23, 59, 58));
        clock.shown_time = radio_time;
        const QDateTime before = QDateTime::currentDateTime();
        clock.last_tick = before.addMSecs(-delay_ms);
        QSignalSpy spy(&clock, SIGNAL(Inc_TimeEvent()));
        clock.Inc_Time();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(spy.count(), 1);
        // By the delay and the time the tick itself took, however slow the machine.
        const qint64 advanced = radio_time.msecsTo(clock.shown_time);
        QVERIFY2(advanced >= delay_ms && advanced <= delay_ms + before.msecsTo(after), QByteArray::number(advanced));
        QVERIFY(clock.last_tick >= before && clock.last_tick <= after);
    }

    // The page's handler sees the advanced time; the face is repainted after the signal.
    void timer_tick_emits_once_then_repaints()
    {
        QAnalogClock clock;
        PaintCounter counter;
        clock.installEventFilter(&counter);
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        const QDateTime start(QDate(2020, 2, 29), QTime(12, 0, 0));
        clock.shown_time = start;
        clock.last_tick = QDateTime::currentDateTime();

        int paints_at_signal = -1;
        QDateTime time_at_signal;
        connect(&clock, &QAnalogClock::Inc_TimeEvent, this, [&] {
            paints_at_signal = counter.paints;
            time_at_signal = clock.shown_time;
        });
        QSignalSpy spy(&clock, SIGNAL(Inc_TimeEvent()));
        // The one-second tick, however late a loaded machine runs it.
        QVERIFY(spy.wait(15000));
        QCOMPARE(spy.count(), 1);
        QVERIFY(time_at_signal > start);
        QTRY_VERIFY_WITH_TIMEOUT(counter.paints > paints_at_signal, 15000);
    }
};

QTEST_MAIN(AnalogClockTest)
#include "tst_analog_clock.moc"
