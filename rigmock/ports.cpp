// The serial ports Rigmock offers.
#include "rigmock/ports.h"

#include <QDir>
#include <QSerialPortInfo>
#include <QtGlobal>

namespace rigmock {

// Builds the port list by appending the extra names to the system's own. Names are compared
// exactly, case included, against the growing list, so "COM5" given twice in `extra` is added
// once.
QStringList merge_port_names(const QStringList& enumerated, const QString& extra) {
    QStringList names = enumerated;
    const QStringList entries = extra.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (!names.contains(entry)) {
            names.append(entry);
        }
    }
    return names;
}

QStringList available_port_names() {
    QStringList enumerated;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        enumerated.append(info.portName());
    }
    // An unset variable reads as an empty string, which leaves the system's list unchanged.
    return merge_port_names(enumerated, qEnvironmentVariable(EXTRA_PORTS_VARIABLE));
}

}  // namespace rigmock
