// Which port a freshly filled list selects.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "serial/port_record.h"

namespace kavrel::serial {

// `preferred` (the saved port at start-up, the current selection on a refresh) when the list
// has it, else the first listed port, else an empty name.
QString select_port(const QStringList& ordered_names, const QString& preferred);

// Tells whether a listed port may be the device's link.
using DevicePortFilter = std::function<bool(const PortRecord&)>;

// For the device's own port: `preferred` when listed, else the first listed port
// `may_be_device` accepts (every port when it is empty), else an empty name, so that an on-board
// UART is never chosen unasked.
QString select_device_port(const QList<PortRecord>& ordered, const QString& preferred,
                           const DevicePortFilter& may_be_device);

}  // namespace kavrel::serial
