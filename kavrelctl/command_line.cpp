// kavrelctl's command line, parsed by hand so that every mistake ends with status 2 and a message.
#include "kavrelctl/command_line.h"

#include <QMap>

#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// Turns the argument list into a Command or the first UsageError met, in two passes. scan splits
// the arguments into known options and plain words without looking at the command, because an
// option may stand before it. parse_command_line then applies the options, takes the command from
// the first word, and only after that checks the options and the number of words against it.
// OPTIONS serves both passes, while usage_text repeats its rules by hand, so a new option needs
// its table row, a case in apply and a place in the usage text.
const QString OPTION_PREFIX = QStringLiteral("--");
// Same text as OPTION_PREFIX, but compared with the whole argument rather than its start.
const QString END_OF_OPTIONS = QStringLiteral("--");

// Help and Version have no word here, as they are reached only through their options; a plain
// "help" is an unknown command.
const QMap<QString, CommandKind> COMMANDS = {
    {QStringLiteral("ports"), CommandKind::Ports},
    {QStringLiteral("show"), CommandKind::Show},
    {QStringLiteral("backup"), CommandKind::Backup},
    {QStringLiteral("diff"), CommandKind::Diff},
    {QStringLiteral("restore"), CommandKind::Restore},
    {QStringLiteral("test-mail"), CommandKind::TestMail},
};

enum class Option { Help, Version, Lang, Trace, Port, Json, Raw, WithSecrets, DryRun, Yes };

// scan reads an option by takes_value; parse_command_line accepts or refuses it by commands once
// the command is known.
struct OptionRule {
    Option option;
    bool takes_value;
    QList<CommandKind> commands;  // empty: every command (a global option)
};

const QMap<QString, OptionRule> OPTIONS = {
    {QStringLiteral("--help"), {Option::Help, false, {}}},
    {QStringLiteral("--version"), {Option::Version, false, {}}},
    {QStringLiteral("--lang"), {Option::Lang, true, {}}},
    {QStringLiteral("--trace"), {Option::Trace, false, {}}},
    {QStringLiteral("--port"),
     {Option::Port,
      true,
      {CommandKind::Show, CommandKind::Backup, CommandKind::Diff, CommandKind::Restore,
       CommandKind::TestMail}}},
    {QStringLiteral("--json"), {Option::Json, false, {CommandKind::Show, CommandKind::Diff}}},
    {QStringLiteral("--raw"), {Option::Raw, false, {CommandKind::Show}}},
    {QStringLiteral("--with-secrets"),
     {Option::WithSecrets, false, {CommandKind::Show, CommandKind::Backup}}},
    {QStringLiteral("--dry-run"), {Option::DryRun, false, {CommandKind::Restore}}},
    {QStringLiteral("--yes"), {Option::Yes, false, {CommandKind::Restore, CommandKind::TestMail}}},
};

bool takes_file(CommandKind kind) {
    return kind == CommandKind::Backup || kind == CommandKind::Diff || kind == CommandKind::Restore;
}

// An option as it was found. The name is kept without any "=value" so that it can be looked up in
// OPTIONS again; the value stays empty for an option that takes none.
struct Given {
    Option option;
    QString name;
    QString value;
};

// What the arguments hold before they are checked against the command.
struct Scan {
    QList<Given> options;
    QStringList words;
};

// Keeps options and words in the order given and stops at the first error. An argument with a
// single dash, such as "-h", does not start with the prefix and so counts as a word.
std::variant<Scan, UsageError> scan(const QStringList& arguments) {
    Scan result;
    bool options_ended = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options_ended || !argument.startsWith(OPTION_PREFIX)) {
            result.words.append(argument);
            continue;
        }
        // Reached only while options are still open, so a second "--" is kept as a word.
        if (argument == END_OF_OPTIONS) {
            options_ended = true;
            continue;
        }
        // Only the first "=" splits: "--port=a=b" gives the name "--port" and the value "a=b".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const auto rule = OPTIONS.constFind(name);
        if (rule == OPTIONS.cend()) {
            // The first filler tells who does not know the option: the program here, the command
            // in the later check.
            return UsageError{TEXT_UNKNOWN_OPTION, {PROGRAM_NAME, argument}};
        }
        Given given{rule->option, name, {}};
        if (rule->takes_value) {
            if (equals >= 0) {
                given.value = argument.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, so "--port --json" gives a
                // port named "--json". Advancing i keeps the loop from reading it a second time.
                given.value = arguments[++i];
            } else {
                return UsageError{TEXT_MISSING_VALUE, {name}};
            }
            // A port name of blanks names no port, whatever the shell passed on.
            if (given.value.isEmpty() ||
                (rule->option == Option::Port && given.value.trimmed().isEmpty())) {
                return UsageError{TEXT_MISSING_VALUE, {name}};
            }
        } else if (equals >= 0) {
            // A switch with a value attached, such as "--json=1", is refused whole instead of
            // dropping the "1".
            return UsageError{TEXT_UNKNOWN_OPTION, {PROGRAM_NAME, argument}};
        }
        result.options.append(given);
    }
    return result;
}

// Called in command-line order, so the last of several --port or --lang values wins.
void apply(Command& command, const Given& given) {
    switch (given.option) {
        // These two replace the command itself, which parse_command_line does after all options
        // are applied.
        case Option::Help:
        case Option::Version:
            return;
        case Option::Lang:
            command.language = language_of_code(given.value);
            return;
        case Option::Trace:
            command.trace = true;
            return;
        case Option::Port:
            command.port = given.value;
            return;
        case Option::Json:
            command.json = true;
            return;
        case Option::Raw:
            command.raw = true;
            return;
        case Option::WithSecrets:
            command.with_secrets = true;
            return;
        case Option::DryRun:
            command.dry_run = true;
            return;
        case Option::Yes:
            command.yes = true;
            return;
    }
}

bool given(const Scan& scanned, Option option) {
    for (const Given& g : scanned.options) {
        if (g.option == option) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::variant<Command, UsageError> parse_command_line(const QStringList& arguments) {
    const auto scanned_or_error = scan(arguments);
    if (const auto* error = std::get_if<UsageError>(&scanned_or_error)) {
        return *error;
    }
    const Scan& scanned = std::get<Scan>(scanned_or_error);
    Command command;
    for (const Given& g : scanned.options) {
        // Checked before --help is looked at, so an unknown language is an error even beside it.
        if (g.option == Option::Lang && !language_of_code(g.value)) {
            return UsageError{TEXT_BAD_LANGUAGE, {g.value}};
        }
        apply(command, g);
    }
    // Returning here skips the command checks, so "--help --json" shows the help although no
    // command is named. With both --help and --version, help wins.
    if (given(scanned, Option::Help)) {
        command.kind = CommandKind::Help;
        return command;
    }
    if (given(scanned, Option::Version)) {
        command.kind = CommandKind::Version;
        return command;
    }
    if (scanned.words.isEmpty()) {
        return UsageError{TEXT_NO_COMMAND, {}};
    }
    const auto kind = COMMANDS.constFind(scanned.words.first());
    if (kind == COMMANDS.cend()) {
        return UsageError{TEXT_UNKNOWN_COMMAND, {scanned.words.first()}};
    }
    command.kind = *kind;
    for (const Given& g : scanned.options) {
        // The reference to a member of the returned temporary keeps the whole temporary alive
        // until the end of the loop body.
        const QList<CommandKind>& allowed = OPTIONS.value(g.name).commands;
        if (!allowed.isEmpty() && !allowed.contains(command.kind)) {
            return UsageError{TEXT_UNKNOWN_OPTION, {scanned.words.first(), g.name}};
        }
    }
    // Index of the first word nobody has claimed: 1 after the command, 2 after its FILE. "ports x"
    // thus reports "x", and "diff a b" reports "b".
    qsizetype next = 1;
    if (takes_file(command.kind)) {
        // An empty FILE, as from a quoted empty shell argument, counts as missing.
        if (scanned.words.size() < 2 || scanned.words[1].isEmpty()) {
            return UsageError{TEXT_MISSING_FILE, {scanned.words.first()}};
        }
        command.file = scanned.words[1];
        next = 2;
    }
    if (scanned.words.size() > next) {
        return UsageError{TEXT_EXTRA_ARGUMENT, {scanned.words[next]}};
    }
    return command;
}

QString usage_text() {
    return QStringLiteral(
        "Usage:\n"
        "  kavrelctl ports\n"
        "  kavrelctl show    [--port P] [--json] [--raw] [--with-secrets]\n"
        "  kavrelctl backup  FILE [--port P] [--with-secrets]\n"
        "  kavrelctl diff    FILE [--port P] [--json]\n"
        "  kavrelctl restore FILE [--port P] [--dry-run] [--yes]\n"
        "  kavrelctl test-mail    [--port P] [--yes]\n"
        "  kavrelctl --help | --version\n"
        "Global options: --lang en|ja (default from LANG), --trace (the exchange trace on "
        "standard error).\n"
        "The port: --port, else KAVREL_PORT, else the one attached Kavrel unit.\n"
        "Exit status: 0 success (diff: no difference), 1 differences found, 2 usage or port "
        "choice,\n"
        "3 invalid file or values (nothing sent), 4 unit or link failure, 5 SAVE partly done.\n");
}

}  // namespace kavrel::ctl
