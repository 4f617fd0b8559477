// kavrelctl as a whole, without the process around it: arguments and environment in, results and
// messages on the console, the exit status out.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "kavrelctl/console.h"
#include "kavrelctl/port_choice.h"
#include "kavrelctl/session.h"

namespace kavrel::ctl {

// Exit statuses a script can test.
inline constexpr int EXIT_SUCCESS_STATUS = 0;  // for diff: no difference
inline constexpr int EXIT_DIFFERENCES = 1;     // diff only
inline constexpr int EXIT_USAGE = 2;           // usage, port choice, no confirmation
inline constexpr int EXIT_INVALID = 3;         // invalid file or values; nothing was sent
inline constexpr int EXIT_DEVICE = 4;  // unit or link failure: time-out, refusal, port error
inline constexpr int EXIT_PARTLY_SAVED =
    5;  // general settings stored, radio or control not confirmed
inline constexpr int EXIT_INTERRUPTED = 130;  // Ctrl-C: the port was closed, no file was touched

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
