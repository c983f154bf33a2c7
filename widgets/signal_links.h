#pragma once
// How one object follows the signals of another (a model the rows of another model, an editor its
// model, a member list its group model): the same signal/slot pairs are moved from the object
// followed so far to the next one. Connections use SIGNAL()/SLOT() signature strings.

#include <QObject>
#include <QPointer>
#include <QVector>

#include <utility>

// The followed object's signals and the follower's slots they go to.
using SignalSlots = QVector<std::pair<const char*, const char*>>;

// Disconnects each signal of `previous` from its slot of `follower`, then connects each signal of
// `next` to it; a null side is skipped. The two may be the same object (its links are made again).
inline void move_signal_links(QObject* follower, QObject* previous, QObject* next, const SignalSlots& links)
{
    if (previous)
        for (const auto& link : links)
            QObject::disconnect(previous, link.first, follower, link.second);
    if (next)
        for (const auto& link : links)
            QObject::connect(next, link.first, follower, link.second);
}

// Follows `next` instead of the object held in `followed`: nothing when it is the one followed
// already; otherwise the links move to it and `followed` holds it. An object that is not a T counts
// as none. True when the followed object changed.
template <class T>
bool follow_signals(QObject* follower, QPointer<T>& followed, QObject* next, const SignalSlots& links)
{
    T* object = qobject_cast<T*>(next);
    if (object == followed)
        return false;
    move_signal_links(follower, followed, object, links);
    followed = object;
    return true;
}
