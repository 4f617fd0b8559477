// Checking the user's port selection before an exchange (the listing lives in serial/).
#pragma once

#include <QString>
#include <optional>

#include "core/common/dialogs.h"

namespace kavrel::link {

inline const QString NO_PORT_TITLE = QStringLiteral("ERROR");
inline const QString NO_PORT_MESSAGE = QStringLiteral("COMポートが選択されていません。");

// The trimmed selection, or nothing after the error dialog when no port is selected.
std::optional<QString> validate_port(const QString& selected, Dialogs& dialogs);

}  // namespace kavrel::link
