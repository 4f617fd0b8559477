// Which serial port kavrelctl talks to: the one the user named, else the single Kavrel unit.
#include "kavrelctl/port_choice.h"

#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

const QString FIELD_SEPARATOR = QStringLiteral("\t");
const QString PART_SEPARATOR = QStringLiteral(" — ");

}  // namespace

std::variant<QString, PortChoiceError> choose_port(const std::optional<QString>& option,
                                                   const QString& environment_port,
                                                   const QList<PortCandidate>& candidates) {
    // A named port is trimmed but not looked up among the candidates, so a port the system does
    // not list can still be used.
    if (option) {
        return option->trimmed();
    }
    // A variable holding only blanks counts as unset, and the search goes on.
    if (!environment_port.trimmed().isEmpty()) {
        return environment_port.trimmed();
    }
    QStringList units;
    for (const PortCandidate& candidate : candidates) {
        if (candidate.kavrel_unit) {
            units.append(candidate.name);
        }
    }
    if (units.size() == 1) {
        return units.first();
    }
    return PortChoiceError{units.isEmpty() ? TEXT_NO_UNIT : TEXT_SEVERAL_UNITS, candidates};
}

QString port_line(const PortCandidate& candidate, const QString& unit_mark) {
    QStringList parts;
    if (candidate.kavrel_unit) {
        parts.append(unit_mark);
    }
    if (!candidate.description.isEmpty()) {
        parts.append(candidate.description);
    }
    // The tab follows the name even when no parts come after it, so a script can take the first
    // tab-separated field as the name for every port.
    return candidate.name + FIELD_SEPARATOR + parts.join(PART_SEPARATOR);
}

}  // namespace kavrel::ctl
