#pragma once
// How long the link waits for the simulated radio in a test. A test that is not about a time-out
// gives the link patient waits, so that an answer late on a loaded machine is never taken for
// silence and asked for again or given up on. Where the radio leaves a request of the transfer
// unanswered (it knows: SimulatedRadio::set_unanswered_hook), the wait for that request is cut
// short instead, as its time-out would end it: a silent radio still costs milliseconds, and every
// attempt is made and counted as with the radio's own waits.

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <initializer_list>

#include "link/configurator_transfer.h"
#include "link/zq374_com_protocol.h"
#include "support/simulated_radio.h"

namespace answer_waits {

constexpr int patient_ms = 5000;  // far past any answer on a loaded machine
constexpr int cut_ms = 20;        // what the wait for an answer that will not come is cut to

inline TransferTimings patient_timings()
{
    TransferTimings t;
    t.busy_wait_ms_per_request = 2;  // it only spins: the answers are waited for after it
    t.command_answer_ms = patient_ms;
    t.chunk_answer_ms = patient_ms;
    return t;
}

// Ends the answer wait `transfer` is in within cut_ms, as its time-out would (posted: it runs in
// the wait's own event processing). Safe from any thread; the transfer must outlive the call.
inline void cut_running_wait(ConfiguratorTransfer& transfer)
{
    QTimer* timer = &transfer.timer;
    QMetaObject::invokeMethod(
        timer,
        [timer] {
            if (timer->isActive())
                timer->start(cut_ms);
        },
        Qt::QueuedConnection);
}

// The requests whose answers the transfer waits for.
inline bool transfer_waits_for(const SimulatedRadio::Request& request)
{
    if (request.key == SimulatedRadio::identity_request)
        return true;
    for (LinkCommand c : {LinkCommand::version, LinkCommand::read_date_time, LinkCommand::read_chunk,
                          LinkCommand::write_chunk})
        if (request.key == link_command_byte(c))
            return true;
    return false;
}

// From now on the wait for each request of `transfer` that `radio` leaves unanswered is cut short.
// Undo it (stop_cutting) before the transfer goes: the radio's thread posts to its timer.
inline void cut_waits_when_unanswered(SimulatedRadio& radio, ConfiguratorTransfer& transfer)
{
    radio.set_unanswered_hook([&transfer](const SimulatedRadio::Request& request) {
        if (transfer_waits_for(request))
            cut_running_wait(transfer);
    });
}

inline void stop_cutting(SimulatedRadio& radio)
{
    radio.set_unanswered_hook({});
}

// Patient waits for `transfer` on `protocol`, cut short where one of `radios` leaves a request
// unanswered or the port fails (the closed port answers nothing). Each radio needs stop_cutting
// before the transfer goes.
inline void wait_patiently(ConfiguratorTransfer& transfer, ZQ374_COM_Protocol& protocol,
                           std::initializer_list<SimulatedRadio*> radios)
{
    transfer.set_timings(patient_timings());
    for (SimulatedRadio* radio : radios)
        cut_waits_when_unanswered(*radio, transfer);
    ConfiguratorTransfer* t = &transfer;
    QObject::connect(&protocol, &ZQ374_COM_Protocol::CloseComPort, &transfer.timer, [t] { cut_running_wait(*t); });
}

}  // namespace answer_waits
