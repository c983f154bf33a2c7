#pragma once
// Everything a protocol object has written so far has reached the simulated radio: the line keeps
// its order, so once a marker frame sent now is in, so is all that went before it. What a check
// that nothing (more) was sent waits for, so that a frame still on its way cannot slip past it.

#include <QByteArray>
#include <QTest>

#include "link/zq374_com_protocol.h"
#include "support/simulated_radio.h"

namespace radio_barrier {

constexpr quint8 marker_command = 0x60;  // no command of the radio's: it answers nothing

// False when the port is closed or the marker did not come in time.
inline bool heard_all_sent(ZQ374_COM_Protocol& protocol, const SimulatedRadio& radio, int timeout_ms = 5000)
{
    if (!protocol.port_open())
        return false;
    const int before = radio.request_count(marker_command);
    protocol.send_frame(QByteArray(1, char(marker_command)));
    return QTest::qWaitFor([&] { return radio.request_count(marker_command) > before; }, timeout_ms);
}

// The requests the radio received, the markers left out.
inline int requests_heard(const SimulatedRadio& radio)
{
    return radio.request_total() - radio.request_count(marker_command);
}

}  // namespace radio_barrier
