#pragma once
// The contact list the contact model and editor tests start from: one contact of each type.

#include "config/config_image.h"

namespace ct_fixture {

inline ContactsSection sample_section()
{
    ContactsSection s;
    s.count = 3;
    s.records[0] = {QStringLiteral("Диспетчер"), 0, 1001, 0};
    s.records[1] = {QStringLiteral("Иванов"), 1, 2002, 0};
    s.records[2] = {QStringLiteral("Все"), 2, 16777215, 0};
    return s;
}

} // namespace ct_fixture
