#pragma once
// Waiting until the shown widgets have stopped moving: posted layout requests and short timers
// (the window's section bar is placed 10 ms after a page change) have run and no widget of a shown
// window has changed its place, size or visibility for a while. What a check of a layout or a grab
// for review waits for, in place of a fixed few milliseconds that a loaded machine outruns.

#include <QApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <utility>
#include <vector>

namespace settled_layout {

struct Place {
    const QWidget* widget = nullptr;
    QRect geometry;
    bool visible = false;
    bool operator==(const Place& o) const { return widget == o.widget && geometry == o.geometry && visible == o.visible; }
};

inline std::vector<Place> places()
{
    std::vector<Place> out;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        out.push_back({top, top->geometry(), true});
        for (const QWidget* w : top->findChildren<QWidget*>())
            out.push_back({w, w->geometry(), w->isVisible()});
    }
    return out;
}

// True once nothing has moved for `quiet_ms` (well past the 10 ms timers of the window) and over
// `steady_passes` passes in a row, each of which delivered the events posted until its end (layout
// requests and what they post in turn); false when widgets still move after `timeout_ms`. Events
// are processed after the quiet time has passed, so a timer that was due within it has run before
// this returns. A single slow pass cannot end the wait with a posted change still queued.
inline bool settle(int quiet_ms = 50, int timeout_ms = 5000, int steady_passes = 3)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    std::vector<Place> last = places();
    int unchanged = 0;
    while (total.elapsed() < timeout_ms) {
        const qint64 quiet_before = quiet.elapsed();
        QApplication::processEvents();
        // What the pass itself posted waits for the next processEvents: deliver it now.
        QApplication::sendPostedEvents();
        std::vector<Place> now = places();
        if (now != last) {
            last = std::move(now);
            quiet.restart();
            unchanged = 0;
        } else if (++unchanged >= steady_passes && quiet_before >= quiet_ms) {
            return true;
        }
        QTest::qSleep(5);
    }
    return false;
}

}  // namespace settled_layout
