#pragma once
// Where the window gets its serial ports from: the system's ports by default. Tests put their own
// ports in place (a simulated radio's pseudo-terminal among them) for the start-up choice and the
// chooser alike, without touching the environment.

#include <functional>
#include <vector>

#include "link/com_ports.h"

struct ComPortSource {
    std::function<std::vector<ComPortEntry>()> list;  // list_com_ports
    std::function<ComPortEntry(int)> make;            // make_com_port_entry
};

// The source every caller of the window uses.
const ComPortSource& com_port_source();

// Puts `source` in place while it lives and restores the previous one afterwards.
class ScopedComPortSource {
public:
    explicit ScopedComPortSource(ComPortSource source);
    ~ScopedComPortSource();
    ScopedComPortSource(const ScopedComPortSource&) = delete;
    ScopedComPortSource& operator=(const ScopedComPortSource&) = delete;

private:
    ComPortSource previous;
};
