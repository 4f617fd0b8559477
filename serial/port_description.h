// The one-line description of a port that its list item shows as tooltip and to screen readers.
#pragma once

#include <QString>

#include "serial/port_record.h"

namespace kavrel::serial {

// What a port the system tells nothing about is described as (English source text).
inline const QString PORT_WITHOUT_DETAILS = QStringLiteral("No details from the system");

// Description, manufacturer, serial number and VID:PID (four upper-case hex digits each), the
// known ones joined with " — ", for example "USB JTAG/serial debug unit — Espressif — 303A:1001";
// PORT_WITHOUT_DETAILS when none is known.
QString describe_port(const PortRecord& port);

}  // namespace kavrel::serial
