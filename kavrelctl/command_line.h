// kavrelctl's command line: the command, its FILE and options, or a usage error.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "kavrelctl/language.h"

namespace kavrel::ctl {

enum class CommandKind { Help, Version, Ports, Show, Backup, Diff, Restore, TestMail };

struct Command {
    CommandKind kind = CommandKind::Help;
    QString file;                      // backup, diff, restore
    std::optional<QString> port;       // --port
    std::optional<Language> language;  // --lang
    bool json = false;                 // show, diff
    bool raw = false;                  // show: the wire values as the unit sent them
    bool with_secrets = false;         // show, backup
    bool dry_run = false;              // restore
    bool yes = false;                  // restore, test-mail
    bool trace = false;                // every command that talks to the unit
};

// A command line that cannot be run: the message as an English source text with %1, %2...
// and what fills them, so that the message can be translated before it is filled.
struct UsageError {
    QString source;
    QStringList arguments;

    // The message in the language `translate` renders (the source itself without one).
    template <typename Translate>
    QString message(const Translate& translate) const {
        QString text = translate(source);
        for (const QString& argument : arguments) {
            text = text.arg(argument);
        }
        return text;
    }
};

// Parses the arguments after the program name. Options may come before or after the command;
// "--opt=value" and "--opt value" both work; "--" ends the options. --help and --version win
// over everything else that parses.
std::variant<Command, UsageError> parse_command_line(const QStringList& arguments);

// The usage text shown by --help (English source text).
QString usage_text();

}  // namespace kavrel::ctl
