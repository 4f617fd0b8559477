// The serial ports Rigmock offers: what the system lists, then the ones named in
// KAVREL_EXTRA_PORTS.
#pragma once

#include <QString>
#include <QStringList>

namespace rigmock {

inline constexpr char EXTRA_PORTS_VARIABLE[] = "KAVREL_EXTRA_PORTS";

// The enumerated names in their order, then every non-empty entry of `extra` (separated by the
// platform's path-list separator) not already listed.
QStringList merge_port_names(const QStringList& enumerated, const QString& extra);

// The ports present now, as the port chooser lists them.
QStringList available_port_names();

}  // namespace rigmock
