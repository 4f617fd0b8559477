// The live system's serial ports: QSerialPortInfo's list and the KAVREL_EXTRA_PORTS entries.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "serial/port_order.h"
#include "serial/port_record.h"

namespace kavrel::serial {

// Names extra ports (pseudo-terminals, virtual pairs) that the platform does not enumerate.
inline constexpr char EXTRA_PORTS_VARIABLE[] = "KAVREL_EXTRA_PORTS";

// The entries of a KAVREL_EXTRA_PORTS value, split at the platform's path-list separator
// (":" on Unix, ";" on Windows), trimmed, without empty ones.
QStringList parse_extra_ports(const QString& value);

// The ports the system enumerates now, in its order.
QList<PortRecord> enumerated_ports();

// The entries of KAVREL_EXTRA_PORTS now.
QStringList extra_port_names();

// The ports present now with those named in KAVREL_EXTRA_PORTS, in the order for `program`.
QList<PortRecord> list_ports(PortOrderFor program);

}  // namespace kavrel::serial
