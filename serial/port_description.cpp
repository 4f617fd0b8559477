// The one-line description of a port.
#include "serial/port_description.h"

#include <QStringList>

namespace kavrel::serial {
namespace {

// Builds the line from whichever details are known, in a fixed order, so that a blank or missing
// field leaves no stray separator behind.
QString hex4(quint16 value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString describe_port(const PortRecord& port) {
    QStringList parts;
    for (const QString& text : {port.description, port.manufacturer, port.serial_number}) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            parts.append(trimmed);
        }
    }
    if (port.vendor_id) {
        // The product id only ever follows a vendor id: 0x303A with 0x1001 gives 303A:1001, and
        // 0x303A alone gives 303A.
        parts.append(port.product_id ? hex4(*port.vendor_id) + u':' + hex4(*port.product_id)
                                     : hex4(*port.vendor_id));
    }
    return parts.isEmpty() ? PORT_WITHOUT_DETAILS : parts.join(QStringLiteral(" — "));
}

}  // namespace kavrel::serial
