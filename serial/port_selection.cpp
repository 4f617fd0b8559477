// Which port a freshly filled list selects.
#include "serial/port_selection.h"

namespace kavrel::serial {

QString select_port(const QStringList& ordered_names, const QString& preferred) {
    if (!preferred.isEmpty() && ordered_names.contains(preferred)) {
        return preferred;
    }
    return ordered_names.isEmpty() ? QString() : ordered_names.first();
}

}  // namespace kavrel::serial
