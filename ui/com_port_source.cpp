/*
 * A single function-local static ComPortSource, first filled with list_com_ports and
 * make_com_port_entry; ScopedComPortSource swaps in its own while it lives.
 */
#include "ui/com_port_source.h"

#include <utility>

namespace {

ComPortSource& current_source()
{
    static ComPortSource source{list_com_ports, make_com_port_entry};
    return source;
}

}  // namespace

const ComPortSource& com_port_source()
{
    return current_source();
}

// The destructor moves this saved copy back, so nested scopes must end innermost first.
ScopedComPortSource::ScopedComPortSource(ComPortSource source) : previous(current_source())
{
    current_source() = std::move(source);
}

ScopedComPortSource::~ScopedComPortSource()
{
    current_source() = std::move(previous);
}
