#pragma once
// The configuration-network section the model and editor tests start from: every field away from
// its default.

#include "config/config_image.h"

namespace cn_fixture {

inline ConfigNetSection sample_section()
{
    ConfigNetSection s;
    s.subnet = 10;
    s.id = 0x123456;
    s.gps_port = 100;
    s.first_registration_wait = 25; // index 3
    s.registration_attempts = 105;  // index 20
    s.answer_wait = 70;             // index 6
    s.send_trigger = 3;
    s.distance = 550;
    s.start_time = {14, 30, 0, 5, 3, 24};
    s.end_time = {8, 0, 15, 1, 6, 25};
    s.send_interval = {0, 5, 0, 0};
    s.max_send_interval = {2, 0, 30, 1};
    return s;
}

} // namespace cn_fixture
