// kavrelctl ports, and the candidates listed when no port could be chosen.
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// Prints port candidates through port_line in two settings: as the plain result on standard
// output, or indented under an error message on the error stream.
const QString LINE_END = QStringLiteral("\n");
const QString CANDIDATE_INDENT = QStringLiteral("  ");

}  // namespace

// An empty list prints nothing and is still a success.
int run_ports(const Invocation& run, const QList<PortCandidate>& candidates) {
    for (const PortCandidate& candidate : candidates) {
        run.console.out(port_line(candidate, run.render(TEXT_KAVREL_UNIT)) + LINE_END);
    }
    return EXIT_SUCCESS_STATUS;
}

// The whole report is joined first and written with one err call; an empty candidate list gets a
// line saying so under the heading.
int report_port_choice(const Invocation& run, const PortChoiceError& error) {
    QString text = run.render(error.message) + LINE_END + run.render(TEXT_CANDIDATES) + LINE_END;
    for (const PortCandidate& candidate : error.candidates) {
        text += CANDIDATE_INDENT + port_line(candidate, run.render(TEXT_KAVREL_UNIT)) + LINE_END;
    }
    if (error.candidates.isEmpty()) {
        text += CANDIDATE_INDENT + run.render(TEXT_NO_CANDIDATES) + LINE_END;
    }
    run.console.err(text);
    return EXIT_USAGE;
}

}  // namespace kavrel::ctl
