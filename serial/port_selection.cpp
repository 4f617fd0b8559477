// Which port a freshly filled list selects.
#include "serial/port_selection.h"

namespace kavrel::serial {

// Chooses a name with the preferred port ahead of all others; select_device_port narrows only the
// fallback, then hands it to select_port.
QString select_port(const QStringList& ordered_names, const QString& preferred) {
    if (!preferred.isEmpty() && ordered_names.contains(preferred)) {
        return preferred;
    }
    return ordered_names.isEmpty() ? QString() : ordered_names.first();
}

QString select_device_port(const QList<PortRecord>& ordered, const QString& preferred,
                           const DevicePortFilter& may_be_device) {
    QStringList candidates;
    for (const PortRecord& port : ordered) {
        // Compared before the filter is asked, so a listed preferred port wins even when the
        // filter would reject it.
        if (port.name == preferred && !preferred.isEmpty()) {
            return preferred;
        }
        if (!may_be_device || may_be_device(port)) {
            candidates.append(port.name);
        }
    }
    return select_port(candidates, {});
}

}  // namespace kavrel::serial
