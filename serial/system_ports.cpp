// The live system's serial ports.
#include "serial/system_ports.h"

#include <QDir>
#include <QSerialPortInfo>

namespace kavrel::serial {
namespace {

// On Windows the bare name ("COM3") is what a user knows; elsewhere the device path, which a
// bare name ("ttyUSB0") would not match in stored selections or KAVREL_EXTRA_PORTS.
QString device_name(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

}  // namespace

QStringList parse_extra_ports(const QString& value) {
    QStringList names;
    for (const QString& entry : value.split(QDir::listSeparator())) {
        const QString name = entry.trimmed();
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

QList<PortRecord> enumerated_ports() {
    QList<PortRecord> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortRecord port{.name = device_name(info),
                        .description = info.description(),
                        .manufacturer = info.manufacturer(),
                        .serial_number = info.serialNumber()};
        if (info.hasVendorIdentifier()) {
            port.vendor_id = info.vendorIdentifier();
        }
        if (info.hasProductIdentifier()) {
            port.product_id = info.productIdentifier();
        }
        ports.append(port);
    }
    return ports;
}

QStringList extra_port_names() {
    return parse_extra_ports(qEnvironmentVariable(EXTRA_PORTS_VARIABLE));
}

QList<PortRecord> list_ports(PortOrderFor program) {
    return order_ports(enumerated_ports(), extra_port_names(), program);
}

}  // namespace kavrel::serial
