// Which serial port kavrelctl talks to: the one the user named, else the single Kavrel unit.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace kavrel::ctl {

// Names the port when --port is not given.
inline constexpr char PORT_VARIABLE[] = "KAVREL_PORT";

struct PortCandidate {
    QString name;
    QString description;       // what the system knows of the port; may be empty
    bool kavrel_unit = false;  // the USB vendor of the ESP32-S3's own port (0x303A)
};

// No port could be chosen: the message (an English source text) and the ports to choose from.
struct PortChoiceError {
    QString message;
    QList<PortCandidate> candidates;
};

// --port, else KAVREL_PORT (when not empty), else the one Kavrel unit among `candidates`. A port
// that is not a Kavrel unit is never chosen unless the user named it; with no Kavrel unit or
// several, the error lists every candidate.
std::variant<QString, PortChoiceError> choose_port(const std::optional<QString>& option,
                                                   const QString& environment_port,
                                                   const QList<PortCandidate>& candidates);

// One line of `kavrelctl ports`, and of the candidates listed after a failed choice.
// `unit_mark` is the rendered mark of a Kavrel unit.
QString port_line(const PortCandidate& candidate, const QString& unit_mark);

// The system's ports and those named in KAVREL_EXTRA_PORTS, in the configurator's order.
QList<PortCandidate> system_port_candidates();

}  // namespace kavrel::ctl
