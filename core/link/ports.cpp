// Checking the user's port selection before an exchange.
#include "core/link/ports.h"

namespace kavrel::link {

std::optional<QString> validate_port(const QString& selected, Dialogs& dialogs) {
    const QString port = selected.trimmed();
    if (port.isEmpty()) {
        dialogs.error(NO_PORT_TITLE, NO_PORT_MESSAGE);
        return std::nullopt;
    }
    return port;
}

}  // namespace kavrel::link
