/*
 * Maps COM port numbers to serial device paths. Numbers in three fixed blocks of 64 name ttyUSB,
 * ttyACM and ttyS nodes under a device directory. Numbers from 193 up to last_com_port index the
 * sorted list of other ports the system reports. list_com_ports_in walks every number and keeps
 * what exists; make_com_port_entry_in resolves one number without checking existence. The
 * argument-free forms supply /dev and the ports from QSerialPortInfo.
 */
#include "link/com_ports.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>
#include <array>

namespace {

struct DeviceGroup {
    const char* prefix;
    int first_number;
    bool needs_system_report;  // ttyS nodes exist for every possible UART
};

constexpr int group_size = 64;
constexpr std::array<DeviceGroup, 3> fixed_groups{{
    {"ttyUSB", 1, false},
    {"ttyACM", 65, false},
    {"ttyS", 129, true},
}};
// The first number after the three blocks: 129 + 64.
constexpr int first_other_number = 193;

const DeviceGroup* group_of(int number)
{
    for (const DeviceGroup& g : fixed_groups)
        if (number >= g.first_number && number < g.first_number + group_size)
            return &g;
    return nullptr;
}

QString fixed_device_name(const DeviceGroup& g, int number, const QString& device_dir)
{
    // The suffix is the offset inside the block: 70 lies in ttyACM (65 to 128) and gives ttyACM5.
    return device_dir + QLatin1Char('/') + QLatin1String(g.prefix) + QString::number(number - g.first_number);
}

bool is_fixed_device(const QString& name, const QString& device_dir)
{
    // Compares against each of the 192 fixed names, so a name counts as fixed only under this
    // exact directory.
    for (const DeviceGroup& g : fixed_groups)
        for (int i = 0; i < group_size; ++i)
            if (name == fixed_device_name(g, g.first_number + i, device_dir))
                return true;
    return false;
}

// Duplicates dropped and sorted, so a port's number depends on the whole reported list and can
// shift when another port appears.
QStringList other_devices(const QString& device_dir, const QStringList& system_ports)
{
    QStringList others;
    for (const QString& name : system_ports)
        if (!is_fixed_device(name, device_dir) && !others.contains(name))
            others.append(name);
    std::sort(others.begin(), others.end());
    return others;
}

QString device_name(int number, const QString& device_dir, const QStringList& others)
{
    if (const DeviceGroup* g = group_of(number))
        return fixed_device_name(*g, number, device_dir);
    const int index = number - first_other_number;
    // Example: with others [a, b], 193 gives a, 194 gives b, and 195 gives an empty name, which
    // callers skip.
    if (number <= last_com_port && index >= 0 && index < others.size())
        return others.at(index);
    return QString();
}

QStringList system_serial_ports()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.systemLocation());
    return names;
}

const QString& system_device_dir()
{
    static const QString dir(QStringLiteral("/dev"));
    return dir;
}

}  // namespace

std::vector<ComPortEntry> list_com_ports_in(const QString& device_dir, const QStringList& system_ports)
{
    const QStringList others = other_devices(device_dir, system_ports);
    std::vector<ComPortEntry> ports;
    for (int n = first_com_port; n <= last_com_port; ++n) {
        const QString name = device_name(n, device_dir, others);
        if (name.isEmpty())
            continue;
        const DeviceGroup* g = group_of(n);
        if (g) {
            // Fixed names must exist on disk, and ttyS names must also be among the system's
            // ports; other ports skip both checks.
            if (!QFileInfo::exists(name))
                continue;
            if (g->needs_system_report && !system_ports.contains(name))
                continue;
        }
        ports.push_back({n, name});
    }
    return ports;
}

ComPortEntry make_com_port_entry_in(int number, const QString& device_dir, const QStringList& system_ports)
{
    return {number, device_name(number, device_dir, other_devices(device_dir, system_ports))};
}

std::vector<ComPortEntry> list_com_ports()
{
    return list_com_ports_in(system_device_dir(), system_serial_ports());
}

ComPortEntry make_com_port_entry(int number)
{
    // Only the numbers above the fixed groups depend on what the system reports.
    if (group_of(number) || number < first_other_number || number > last_com_port)
        return make_com_port_entry_in(number, system_device_dir(), QStringList());
    return make_com_port_entry_in(number, system_device_dir(), system_serial_ports());
}
