// kavrelctl as a whole, without the process around it: arguments and environment in, results and
// messages on the console, the exit status out.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "kavrelctl/console.h"
#include "kavrelctl/exit_status.h"
#include "kavrelctl/port_choice.h"
#include "kavrelctl/session.h"

namespace kavrel::ctl {

// What kavrelctl reads from the environment.
struct Environment {
    QString lang;  // LANG: a value beginning with "ja" selects Japanese
    QString port;  // KAVREL_PORT
};

using PortLister = std::function<QList<PortCandidate>()>;

// The version from the build (the project's version).
QString program_version();

// Runs the command line `arguments` (without the program name). `open_port` stands in for
// opening the serial port (for measuring without the settle wait); empty opens it.
int run_kavrelctl(const QStringList& arguments, const Environment& environment, Console& console,
                  const PortLister& list_ports, const Interrupts& interrupts,
                  const operations::ConnectionOpener& open_port = {});

}  // namespace kavrel::ctl
