// The live system's serial ports as kavrelctl's candidates.
#include <QSerialPortInfo>

#include "configurator/link/ports.h"
#include "kavrelctl/port_choice.h"

namespace kavrel::ctl {
namespace {

constexpr quint16 KAVREL_USB_VENDOR_ID = 0x303A;
constexpr int HEX_DIGITS = 4;
const QString PART_SEPARATOR = QStringLiteral(" — ");

QString hex(quint16 id) {
    return QStringLiteral("%1").arg(id, HEX_DIGITS, 16, QLatin1Char('0')).toUpper();
}

QString describe(const QSerialPortInfo& info) {
    QStringList parts;
    for (const QString& part : {info.description(), info.manufacturer(), info.serialNumber()}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        parts.append(hex(info.vendorIdentifier()) + QLatin1Char(':') +
                     hex(info.productIdentifier()));
    }
    return parts.join(PART_SEPARATOR);
}

QString device_name(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

}  // namespace

QList<PortCandidate> system_port_candidates() {
    QList<PortCandidate> units;
    QList<PortCandidate> others;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const bool unit =
            info.hasVendorIdentifier() && info.vendorIdentifier() == KAVREL_USB_VENDOR_ID;
        (unit ? units : others).append({device_name(info), describe(info), unit});
    }
    QStringList names;
    for (const PortCandidate& c : units + others) {
        names.append(c.name);
    }
    QList<PortCandidate> ordered = units + others;
    const QStringList merged =
        link::merge_ports(names, qEnvironmentVariable(link::EXTRA_PORTS_VARIABLE));
    for (qsizetype i = names.size(); i < merged.size(); ++i) {
        ordered.append({merged[i], {}, false});
    }
    return ordered;
}

}  // namespace kavrel::ctl
