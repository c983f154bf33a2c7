#pragma once
// GPS/GLONASS state filled from the NMEA sentences that the radio forwards (command 21).

#include <QByteArray>

class GpsState {
public:
    void reset();
    // One link payload: one or more NMEA sentences. Called under the protocol's answer lock.
    void parse_nmea(const QByteArray& payload);
};
