// Kavrel_Configurator's command line: --help and --version answered before any window exists,
// Qt's own switches left to Qt, anything else refused.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kavrel {

inline const QString HELP_SWITCH = QStringLiteral("--help");
inline const QString HELP_SHORT_SWITCH = QStringLiteral("-h");
inline const QString VERSION_SWITCH = QStringLiteral("--version");
inline constexpr int EXIT_USAGE = 2;

// Source texts; %1 is the program's version, or the refused argument.
inline const QString CONFIGURATOR_USAGE = QStringLiteral(
    "Usage: Kavrel_Configurator [Qt options]\n"
    "Loads, edits and saves the settings of a Kavrel unit over its USB serial port.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Qt's own options (such as -platform, -style, -reverse) are passed to Qt.\n");
inline const QString CONFIGURATOR_VERSION_LINE = QStringLiteral("Kavrel_Configurator %1\n");
inline const QString CONFIGURATOR_UNKNOWN_ARGUMENT =
    QStringLiteral("Kavrel_Configurator: unknown option %1 (see --help)\n");

// What the command line asks for when it ends the program at once.
struct CommandLineExit {
    int status = 0;
    QString to_stdout;
    QString to_stderr;
};

// Reads the arguments (without the program's name). Nothing: start the window, Qt taking its own
// switches. `display_language` renders the texts; `version` is the program's version.
std::optional<CommandLineExit> read_configurator_command_line(const QStringList& arguments,
                                                              const QString& display_language,
                                                              const QString& version);

}  // namespace kavrel
