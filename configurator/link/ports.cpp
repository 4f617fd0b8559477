// The PC's serial ports: listing them, and checking the user's selection before an exchange.
#include "configurator/link/ports.h"

#include <QDir>
#include <QSerialPortInfo>

namespace kavrel::link {

QStringList merge_ports(const QStringList& enumerated, const QString& extra) {
    QStringList ports;
    const auto add = [&ports](const QString& name) {
        if (!name.isEmpty() && !ports.contains(name)) {
            ports.append(name);
        }
    };
    for (const QString& name : enumerated) {
        add(name);
    }
    for (const QString& name : extra.split(QDir::listSeparator())) {
        add(name.trimmed());
    }
    return ports;
}

namespace {

// The name a user knows the port by and settings.ini stores: "COM3" on Windows, the device
// path ("/dev/ttyUSB0") elsewhere, where the bare name would not match stored selections.
QString device_name(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

}  // namespace

QStringList get_ports() {
    QStringList enumerated;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        enumerated.append(device_name(info));
    }
    return merge_ports(enumerated, qEnvironmentVariable(EXTRA_PORTS_VARIABLE));
}

std::optional<QString> validate_port(const QString& selected, Dialogs& dialogs) {
    const QString port = selected.trimmed();
    if (port.isEmpty()) {
        dialogs.error(NO_PORT_TITLE, NO_PORT_MESSAGE);
        return std::nullopt;
    }
    return port;
}

}  // namespace kavrel::link
