#pragma once
// Analog clock face that shows a time of its own (the radio's) and keeps it running: every second
// it advances by the wall-clock time that really passed, so a late tick loses nothing.

#include <QDateTime>
#include <QWidget>

class QTimer;

class QAnalogClock : public QWidget {
    Q_OBJECT
public:
    explicit QAnalogClock(QWidget* parent = nullptr);

    // The time on the face; the clock page sets it together with last_tick.
    QDateTime shown_time;
    // Wall-clock time of the previous advance.
    QDateTime last_tick;

signals:
    // After every advance, so that the page can show the same time as text.
    void Inc_TimeEvent();

public slots:
    void Inc_Time();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* timer = nullptr;
};
