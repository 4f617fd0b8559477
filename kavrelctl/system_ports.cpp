// The live system's serial ports as kavrelctl's candidates, in the configurator's order.
#include "serial/system_ports.h"
#include "kavrelctl/port_choice.h"
#include "serial/port_description.h"

namespace kavrel::ctl {

QList<PortCandidate> system_port_candidates() {
    QList<PortCandidate> candidates;
    for (const serial::PortRecord& port : serial::list_ports(serial::PortOrderFor::Configurator)) {
        candidates.append({port.name, serial::describe_port(port),
                           port.vendor_id == serial::KAVREL_USB_VENDOR_ID});
    }
    return candidates;
}

}  // namespace kavrel::ctl
