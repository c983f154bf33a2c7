/*
 * Draws an analog face whose hands follow shown_time, which Inc_Time advances on each timer tick
 * by the wall-clock time since last_tick. Painting works in a 200-unit dial scaled to the widget's
 * shorter side. Each hand is drawn rotated about the centre, followed by its ring of ticks.
 */
#include "widgets/q_analog_clock.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QTimer>

#include <algorithm>

namespace {

// In dial units: the dial is 200 units across, the origin at its centre, y pointing down.
const QPoint hour_hand[3] = {QPoint(7, 8), QPoint(-7, 8), QPoint(0, -40)};
const QPoint minute_hand[3] = {QPoint(7, 8), QPoint(-7, 8), QPoint(0, -70)};
const QPoint second_hand[3] = {QPoint(3, 4), QPoint(-3, 4), QPoint(0, -100)};

const QColor hour_color(127, 0, 127, 255);
const QColor minute_color(0, 127, 127, 191);
const QColor second_color(127, 127, 127, 255);

constexpr int tick_interval_ms = 1000;

} // namespace

QAnalogClock::QAnalogClock(QWidget* parent)
    : QWidget(parent), shown_time(QDateTime::currentDateTime()), last_tick(shown_time)
{
    timer = new QTimer(this);
    // Advance first, then repaint with the new time.
    connect(timer, SIGNAL(timeout()), this, SLOT(Inc_Time()));
    connect(timer, SIGNAL(timeout()), this, SLOT(update()));
    timer->start(tick_interval_ms);
    // The dial size in pixels, so the scale factor starts at 1.
    resize(200, 200);
}

void QAnalogClock::Inc_Time()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Elapsed wall-clock time, not the nominal interval: a tick that fires 1300 ms after the last
    // one advances the face by 1.3 s.
    const qint64 elapsed_ms = last_tick.msecsTo(now);
    last_tick = now;
    shown_time = shown_time.addMSecs(elapsed_ms);
    emit Inc_TimeEvent();
}

void QAnalogClock::paintEvent(QPaintEvent*)
{
    const int side = std::min(width(), height());
    const QTime time = shown_time.time();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);
    // A 300 by 200 widget gives side 200 and scale 1, with the dial centred and 50 pixels spare on
    // each side.
    painter.scale(side / 200.0, side / 200.0);

    // Far larger than the widget: the face is white to every edge and the outline stays outside.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.drawEllipse(QRect(QPoint(5 - side, 5 - side), QPoint(side - 1, side - 1)));

    painter.setPen(Qt::NoPen);
    painter.setBrush(hour_color);
    painter.save();
    // 30 degrees per hour plus the minute fraction: 3:30 gives 105 degrees, and hours 12-23 add
    // 360 and point the same way.
    painter.rotate(30.0 * (time.hour() + time.minute() / 60.0));
    painter.drawConvexPolygon(hour_hand, 3);
    painter.restore();

    painter.setPen(hour_color);
    for (int i = 0; i < 12; ++i) {
        painter.drawLine(88, 0, 96, 0);
        painter.rotate(30.0);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(minute_color);
    painter.save();
    painter.rotate(6.0 * (time.minute() + time.second() / 60.0));
    painter.drawConvexPolygon(minute_hand, 3);
    painter.restore();

    // Hour positions already have their longer tick.
    painter.setPen(minute_color);
    for (int j = 1; j < 60; ++j) {
        painter.rotate(6.0);
        if (j % 5 != 0)
            painter.drawLine(92, 0, 96, 0);
    }
    // The 60th step: 59 turns plus this one make 360 degrees, so the second-tick ring starts at 12
    // o'clock like the others.
    painter.rotate(6.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(second_color);
    painter.save();
    painter.rotate(6.0 * time.second());
    painter.drawConvexPolygon(second_hand, 3);
    painter.restore();

    painter.setPen(second_color);
    for (int i = 0; i < 60; ++i) {
        painter.drawLine(92, 0, 96, 0);
        painter.rotate(6.0);
    }
}
