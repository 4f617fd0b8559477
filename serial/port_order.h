// The one order of every port list: the likeliest port first, the on-board UARTs last.
#pragma once

#include <QList>
#include <QStringList>

#include "serial/port_record.h"

namespace kavrel::serial {

// The USB vendor id of the ESP32-S3's native USB port, the Kavrel device's settings link.
inline constexpr quint16 KAVREL_USB_VENDOR_ID = 0x303A;

// Which program the list is for: the device's own USB port leads the configurator's list, while
// Rigmock, whose port is a radio's CAT line, puts it after the ports named by the user.
enum class PortOrderFor { Configurator, Rigmock };

// The system's ports and the extra port names in this order:
//   1. ports with the Kavrel vendor id (configurator only),
//   2. other USB ports (those with a vendor id),
//   3. the extra port names, in their order (a system port of that name keeps its record),
//   4. every other port; for Rigmock the Kavrel vendor's ports come before these.
// Within a group the system's order is kept. No name is listed twice: a port stays in the first
// group it belongs to. Records and extra names without a name are left out.
QList<PortRecord> order_ports(const QList<PortRecord>& system_ports,
                              const QStringList& extra_port_names, PortOrderFor program);

// True for a port of the first three groups: one with a USB identity, or one named in
// `extra_port_names`. The others (on-board UARTs and the like) are never the Kavrel unit's link.
bool may_be_device_port(const PortRecord& port, const QStringList& extra_port_names);

// Records that hold only these names: ports the system tells nothing about.
QList<PortRecord> records_named(const QStringList& names);

// The names of `ports`, in their order.
QStringList port_names(const QList<PortRecord>& ports);

}  // namespace kavrel::serial
