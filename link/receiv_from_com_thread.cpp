#include "link/receiv_from_com_thread.h"

#include <utility>

ReceivFromCOMThread::ReceivFromCOMThread(FrameSink sink) : sink(std::move(sink)) {}

ReceivFromCOMThread::~ReceivFromCOMThread()
{
    stop_receiving();
}

void ReceivFromCOMThread::push_data(const QByteArray& bytes)
{
    QMutexLocker lock(&data_lock);
    pending.append(bytes);
    has_data = true;
    data_ready.wakeOne();
}

void ReceivFromCOMThread::stop_receiving()
{
    {
        QMutexLocker lock(&data_lock);
        stop = true;
        has_data = false;
        data_ready.wakeOne();
    }
    wait();
    QMutexLocker lock(&data_lock);
    // The thread clears the flag on its way out; when it was not running, nobody else would,
    // and the next start would end at once.
    stop = false;
    has_data = false;
    pending.clear();
    collector.clear();
}

void ReceivFromCOMThread::run()
{
    QByteArray local;
    for (;;) {
        {
            QMutexLocker lock(&data_lock);
            // The stop flag is checked before waiting too: a stop requested while the thread
            // was parsing must not be slept through.
            while (!has_data && !stop)
                data_ready.wait(&data_lock);
            if (stop) {
                stop = false;
                return;
            }
            local.swap(pending);
            pending.clear();
            has_data = false;
        }
        if (local.isEmpty())
            continue;
        collector.feed(local, sink);
        local.clear();
    }
}
