#pragma once
// Turning the wheel over the boxes of a form as a user scrolling past them does: what a box shows,
// which box has the focus, and a sweep of two notches each way over one box that tells what went
// wrong. Shared by the tests of the window's pages and of the editors used on their own.

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QList>
#include <QPair>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include "widgets/wheel_delivery.h"

namespace wheel_sweep {

inline bool holds_a_value(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The combo box or spin box that has the focus, if one has it (or its line edit has).
inline QWidget* focused_box()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && !holds_a_value(focus))
        focus = focus->parentWidget();
    return focus && holds_a_value(focus) ? focus : nullptr;
}

// What the box shows; a combo box its index as well, two items may read the same.
inline QString value_of(const QWidget* box)
{
    // The clock's field shows the face's time and moves on by itself every second; it is disabled,
    // so the wheel cannot reach it, and only the page's scrolling is asked of it.
    if (box->objectName() == QLatin1String("dateTimeEdit") && !box->isEnabled())
        return QStringLiteral("(the clock)");
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->currentText());
    return static_cast<const QAbstractSpinBox*>(box)->text();
}

inline QString name_of(const QWidget* w)
{
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("%1 in %2").arg(QLatin1String(w->metaObject()->className()), p->objectName());
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// Every combo box and spin box below `form`, shown or not, with what it shows.
inline QList<QPair<QWidget*, QString>> values_on(QWidget* form)
{
    QList<QPair<QWidget*, QString>> out;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (holds_a_value(w))
            out << qMakePair(w, value_of(w));
    return out;
}

// A line for every box whose value differs between two readings of values_on() of one form.
inline QStringList changed_values(const QList<QPair<QWidget*, QString>>& before,
                                  const QList<QPair<QWidget*, QString>>& after)
{
    QStringList changed;
    for (int i = 0; i < before.size() && i < after.size(); ++i)
        if (after[i].second != before[i].second)
            changed << QStringLiteral("%1 changed: %2 -> %3").arg(name_of(before[i].first), before[i].second, after[i].second);
    return changed;
}

// The nearest scroll area around `w` that can scroll up and down: the one a turn that `w` lets go
// of scrolls.
inline QAbstractScrollArea* scrolling_area(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            if (area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum())
                return area;
    return nullptr;
}

// `w` in view in every scroll area around it; the point of `window` over it. `trouble` tells when
// another widget is there.
inline QPoint bring_under_pointer(QWidget* window, QWidget* w, QString& trouble)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
    const QPoint at = wheel_delivery::centre_of(w, window);
    QWidget* under = wheel_delivery::widget_at(window, at);
    if (under != w && !w->isAncestorOf(under))
        trouble = QStringLiteral("%1: not under the pointer (%2 is)").arg(name_of(w), name_of(under));
    return at;
}

// Two notches each way over `w`, the pointer brought back over it for each: its value stays
// after every notch (a step down and one up would cancel out), no box takes the focus, and the
// area that should scroll moves wherever it is not at its end. What went wrong, if anything;
// `page_turns` counts the notches that had to scroll.
inline QStringList sweep(QWidget* window, QWidget* w, int& page_turns)
{
    QStringList trouble;
    QAbstractScrollArea* area = scrolling_area(w);
    const QString value = value_of(w);
    for (const int notches : {-1, -1, 1, 1}) {
        QString lost;
        const QPoint at = bring_under_pointer(window, w, lost);
        if (!lost.isEmpty())
            return {lost};
        QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
        const int scrolled = bar ? bar->value() : 0;
        const bool can_scroll = bar && (notches < 0 ? scrolled < bar->maximum() : scrolled > bar->minimum());
        wheel_delivery::turn_wheel(window, at, notches);
        page_turns += can_scroll;
        if (const QWidget* focus = focused_box())
            return trouble << QStringLiteral("%1: the wheel gave %2 the focus").arg(name_of(w), name_of(focus));
        const QString way = QLatin1String(notches < 0 ? "down" : "up");
        if (value_of(w) != value)
            return trouble << QStringLiteral("%1 stepped %2: %3 -> %4").arg(name_of(w), way, value, value_of(w));
        if (can_scroll && bar->value() == scrolled)
            trouble << QStringLiteral("%1: the page did not scroll %2 from %3").arg(name_of(w), way).arg(scrolled);
    }
    return trouble;
}

}  // namespace wheel_sweep
