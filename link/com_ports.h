#pragma once
// Serial ports by number, as the configurator lists and remembers them.
//
// On Linux the numbers 1..256 map to device names:
//   1..64     /dev/ttyUSB0 .. /dev/ttyUSB63   (USB serial adapters)
//   65..128   /dev/ttyACM0 .. /dev/ttyACM63   (USB modems, CDC-ACM)
//   129..192  /dev/ttyS0 .. /dev/ttyS63       (on-board UARTs)
//   193..256  the other serial devices the system lists, in name order
// A port is listed when its device exists, even when it is busy or refused; ttyS nodes without
// a UART behind them are not.

#include <QString>
#include <QStringList>

#include <vector>

struct ComPortEntry {
    int number = -1;  // -1: none
    QString name;     // device name
};

constexpr int first_com_port = 1;
constexpr int last_com_port = 256;

std::vector<ComPortEntry> list_com_ports();
// The device name of `number` even when it is absent; empty when the number maps to nothing.
ComPortEntry make_com_port_entry(int number);

// The same over a device folder and the serial devices the system reports (full names), so the
// number layer can be checked without real hardware.
std::vector<ComPortEntry> list_com_ports_in(const QString& device_dir, const QStringList& system_ports);
ComPortEntry make_com_port_entry_in(int number, const QString& device_dir, const QStringList& system_ports);
