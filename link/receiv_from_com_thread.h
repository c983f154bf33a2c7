#pragma once
// Receive side of the serial link. The port's read handler (GUI thread) appends bytes here;
// this thread cuts them into frames and hands each to the sink its owner gave it.

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>

#include "link/link_frames.h"

class ReceivFromCOMThread : public QThread {
    Q_OBJECT
public:
    // Called on this thread with each raw frame (escapes and end delimiter included).
    using FrameSink = std::function<void(const QByteArray& raw)>;

    explicit ReceivFromCOMThread(FrameSink sink);
    ~ReceivFromCOMThread() override;

    // GUI thread: queue received bytes and wake the thread.
    void push_data(const QByteArray& bytes);
    // GUI thread: end the thread, wait for it and forget every byte not yet parsed.
    // Afterwards the thread can be started again.
    void stop_receiving();

protected:
    void run() override;

private:
    const FrameSink sink;
    QMutex data_lock;            // guards pending, has_data, stop
    QWaitCondition data_ready;
    bool has_data = false;
    bool stop = false;
    QByteArray pending;
    // Owned by the running thread (and by stop_receiving once it has ended):
    // frame, in_frame and last_byte of the frame being collected.
    FrameCollector collector;
};
