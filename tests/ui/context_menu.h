#pragma once
// Opening a context menu as a right click does and reading or choosing its entries: what the page
// tests with context menus share.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

struct MenuShown {
    bool shown = false;
    QStringList entries;
};

// Sends `target` the context-menu event of a right click at `pos`, records the popup's entries and
// clicks `choose` in it (or closes it).
inline MenuShown open_menu(QWidget* target, const QPoint& pos, const QString& choose = QString())
{
    MenuShown result;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        result.shown = true;
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
            result.entries << a->text();
            if (a->text() == choose)
                pick = a;
        }
        if (pick)
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(pick).center());
        else
            menu->close();
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    poll.stop();
    return result;
}
