#include "link/gps_state.h"

void GpsState::reset() {}

void GpsState::parse_nmea(const QByteArray& payload)
{
    Q_UNUSED(payload);
}
