// The PC's serial ports: listing them, and checking the user's selection before an exchange.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "configurator/common/dialogs.h"

namespace kavrel::link {

// Names extra ports (pseudo-terminals, virtual pairs) that the platform does not enumerate.
inline constexpr char EXTRA_PORTS_VARIABLE[] = "KAVREL_EXTRA_PORTS";

inline const QString NO_PORT_TITLE = QStringLiteral("ERROR");
inline const QString NO_PORT_MESSAGE = QStringLiteral("COMポートが選択されていません。");

// `enumerated` in order, then the entries of `extra` (separated by the platform's path-list
// separator), leaving out empty entries and names already listed.
QStringList merge_ports(const QStringList& enumerated, const QString& extra);

// The device names of the enumerated ports, then those named in KAVREL_EXTRA_PORTS.
QStringList get_ports();

// The trimmed selection, or nothing after the error dialog when no port is selected.
std::optional<QString> validate_port(const QString& selected, Dialogs& dialogs);

}  // namespace kavrel::link
