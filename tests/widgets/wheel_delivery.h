#pragma once
// Mouse wheel notches delivered as the window system delivers them: to the deepest widget under the
// pointer, marked spontaneous, through QApplication::notify. Only such a turn gives focus by the
// wheel and goes on to the parents while no widget accepts it; QTest's and sendEvent's do neither.

#include <QApplication>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

namespace wheel_delivery {

constexpr int notch = 120;

// The widget that the pointer at `at` (in `window`'s coordinates) is over: the deepest child there.
inline QWidget* widget_at(QWidget* window, const QPoint& at)
{
    QWidget* target = window->childAt(at);
    return target ? target : window;
}

// `notches` notches of the wheel at `at`, one event each: positive turns away from the user (a page
// goes up, a spin box steps up), negative towards. Returns whether the last one was accepted.
inline bool turn_wheel(QWidget* window, const QPoint& at, int notches)
{
    bool accepted = false;
    const int step = notches < 0 ? -notch : notch;
    for (int n = 0; n < std::abs(notches); ++n) {
        // Each notch finds its own widget: the one before may have scrolled the page under the pointer.
        QWidget* target = widget_at(window, at);
        QWheelEvent event(QPointF(target->mapFrom(window, at)), QPointF(window->mapToGlobal(at)), QPoint(),
                          QPoint(0, step), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
        accepted = event.isAccepted();
    }
    return accepted;
}

// Where the pointer stands over `w`: its centre in `window`'s coordinates.
inline QPoint centre_of(const QWidget* w, const QWidget* window)
{
    return w->mapTo(window, w->rect().center());
}

}  // namespace wheel_delivery
