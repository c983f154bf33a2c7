#pragma once
// What the tests of the keyboard's way through a form share: whether a widget shows the focus it
// has, Tab and Shift+Tab pressed as a keyboard sends them, and Tab pressed until the focus reaches a
// widget.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace focus_keys {

// A widget shows that it has the focus: it paints differently with it than without. It has the
// focus again afterwards, given back for no keyboard reason: a Tab here would do again what the
// keyboard's way in did (select a view's row, a line edit's text) and hide whether that way did it.
inline bool shows_focus(QWidget* w)
{
    const QImage focused = w->grab().toImage();
    w->clearFocus();
    const QImage unfocused = w->grab().toImage();
    w->setFocus(Qt::OtherFocusReason);
    return focused != unfocused;
}

// Tab (Shift+Tab when `backwards`) pressed on `w` as X11 delivers it: Shift+Tab comes as Backtab
// with Shift held, not as Tab with Shift, and a filter that knows only Tab lets it pass.
inline void press_tab(QWidget* w, bool backwards = false)
{
    if (backwards)
        QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(w, Qt::Key_Tab);
}

// Tab (Shift+Tab when `backwards`) from the focus widget until `target` has the focus, at most
// `most` presses; false when it never gets it.
inline bool tab_to(QWidget* target, bool backwards = false, int most = 20)
{
    for (int i = 0; i < most && QApplication::focusWidget() != target; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from)
            return false;
        press_tab(from, backwards);
    }
    return QApplication::focusWidget() == target;
}

}  // namespace focus_keys
