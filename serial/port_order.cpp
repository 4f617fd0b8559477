// The one order of every port list.
#include "serial/port_order.h"

#include <QHash>
#include <QSet>
#include <array>

namespace kavrel::serial {
namespace {

// Merges the system's ports and the user's extra names into one list and emits it group by group.
// order_ports first collects the candidates by name, then walks the groups in the sequence
// group_order gives for the program, taking the candidates that group_of assigns to each. Since
// group_of gives a record exactly one group, no port is listed twice or lost.
enum class Group { KavrelUsb, OtherUsb, Extra, Other };

Group group_of(const PortRecord& port, const QSet<QString>& extra) {
    // An empty optional never equals a value, so ports without a vendor id fall through. USB
    // identity is tested before the name, so a USB port that is also an extra name stays in its
    // USB group.
    if (port.vendor_id == KAVREL_USB_VENDOR_ID) {
        return Group::KavrelUsb;
    }
    if (port.vendor_id) {
        return Group::OtherUsb;
    }
    return extra.contains(port.name) ? Group::Extra : Group::Other;
}

std::array<Group, 4> group_order(PortOrderFor program) {
    if (program == PortOrderFor::Configurator) {
        return {Group::KavrelUsb, Group::OtherUsb, Group::Extra, Group::Other};
    }
    return {Group::OtherUsb, Group::Extra, Group::KavrelUsb, Group::Other};
}

}  // namespace

QList<PortRecord> order_ports(const QList<PortRecord>& system_ports,
                              const QStringList& extra_port_names, PortOrderFor program) {
    // Every name once, with the first record the system gave for it; an extra name the system
    // does not list gets a record holding only its name.
    QList<PortRecord> candidates;
    // Holds indexes, not pointers, because candidates may reallocate while it grows.
    QHash<QString, qsizetype> position_of;
    const auto add = [&](const PortRecord& port) {
        if (!port.name.isEmpty() && !position_of.contains(port.name)) {
            position_of.insert(port.name, candidates.size());
            candidates.append(port);
        }
    };
    // System ports go in first, so a record with details is never displaced by a bare extra name.
    for (const PortRecord& port : system_ports) {
        add(port);
    }
    for (const QString& name : extra_port_names) {
        add(PortRecord{.name = name});
    }

    const QSet<QString> extra(extra_port_names.begin(), extra_port_names.end());
    QList<PortRecord> ordered;
    // Take COM1 without ids, COM3 with 303A and COM5 with another vendor, plus the extra names
    // COM9 and COM1. The configurator gets COM3, COM5, COM9, COM1; Rigmock gets COM5, COM9, COM1,
    // COM3.
    for (const Group group : group_order(program)) {
        if (group != Group::Extra) {
            for (const PortRecord& port : candidates) {
                if (group_of(port, extra) == group) {
                    ordered.append(port);
                }
            }
            continue;
        }
        // The extra group follows the names' own order, not the system's.
        QSet<QString> placed;
        for (const QString& name : extra_port_names) {
            const auto found = position_of.constFind(name);
            // The user's names may be empty or repeated: an empty one never entered position_of,
            // and a repeat is caught by placed.
            if (found == position_of.cend() || placed.contains(name)) {
                continue;
            }
            const PortRecord& port = candidates[*found];
            if (group_of(port, extra) == Group::Extra) {
                placed.insert(name);
                ordered.append(port);
            }
        }
    }
    return ordered;
}

bool may_be_device_port(const PortRecord& port, const QStringList& extra_port_names) {
    return port.vendor_id.has_value() || extra_port_names.contains(port.name);
}

QList<PortRecord> records_named(const QStringList& names) {
    QList<PortRecord> ports;
    ports.reserve(names.size());
    for (const QString& name : names) {
        ports.append(PortRecord{.name = name});
    }
    return ports;
}

QStringList port_names(const QList<PortRecord>& ports) {
    QStringList names;
    names.reserve(ports.size());
    for (const PortRecord& port : ports) {
        names.append(port.name);
    }
    return names;
}

}  // namespace kavrel::serial
