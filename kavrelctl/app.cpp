// kavrelctl as a whole: the command line parsed, the language chosen, the file checked and the
// port chosen before the command runs.
#include "kavrelctl/app.h"

#include <QFileInfo>
#include <variant>

#include "core/backup/backup_file.h"
#include "core/common/failures.h"
#include "kavrelctl/command_line.h"
#include "kavrelctl/commands/commands.h"
#include "kavrelctl/file_checks.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

const QString LINE_END = QStringLiteral("\n");
const QString LANG_OPTION = QStringLiteral("--lang");

// A usable --lang, looked for by hand when the command line as a whole did not parse.
std::optional<Language> language_hint(const QStringList& arguments) {
    const qsizetype lang = arguments.indexOf(LANG_OPTION);
    for (const QString& code : {LANGUAGE_JAPANESE_CODE, LANGUAGE_ENGLISH_CODE}) {
        if (arguments.contains(LANG_OPTION + QLatin1Char('=') + code) ||
            (lang >= 0 && arguments.value(lang + 1) == code)) {
            return language_of_code(code);
        }
    }
    return std::nullopt;
}

int usage_failed(const UsageError& error, const QStringList& arguments,
                 const Environment& environment, Console& console) {
    // A usable --lang is honoured even when something else failed to parse.
    const records::Translate translate =
        translator_for(display_language(language_hint(arguments), environment.lang));
    console.err(error.message(translate) + LINE_END + translate(TEXT_SEE_HELP) + LINE_END);
    return EXIT_USAGE;
}

// A bare port name that names something in the current folder means that, not the system's
// device of that name.
QString local_port(const QString& name) {
    const QFileInfo here(name);
    if (!name.contains(QLatin1Char('/')) && (here.exists() || here.isSymLink())) {
        return here.absoluteFilePath();
    }
    return name;
}

bool reads_backup(CommandKind kind) {
    return kind == CommandKind::Diff || kind == CommandKind::Restore;
}

// What the commands that talk to the unit need besides the invocation.
struct UnitAccess {
    const Environment& environment;
    const PortLister& list_ports;
    const Interrupts& interrupts;
    const operations::ConnectionOpener& open_port;
};

// Checks what can be checked without the unit (the answer a question will need, the backup file
// on its own), chooses the port, opens the session and runs the command.
int with_unit(Invocation& run, const UnitAccess& access) {
    const Command& command = run.command;
    const bool needs_answer = (command.kind == CommandKind::Restore && !command.dry_run) ||
                              command.kind == CommandKind::TestMail;
    if (needs_answer && !command.yes && !run.console.can_ask()) {
        run.say(run.render(TEXT_NEEDS_YES));
        return EXIT_USAGE;
    }
    SettingGroups file;
    if (command.kind == CommandKind::Backup && command.file != STANDARD_OUTPUT_NAME) {
        check_backup_target(command.file, run.translate);
    }
    if (reads_backup(command.kind)) {
        check_backup_source(command.file, run.translate);
        file = backup::read_backup_file(command.file, run.translate);
        // Restore sends what it lays over the unit, so SAVE's rules hold for the file's values;
        // a comparison takes the file as it is.
        overlay(standalone_base(), file, run.translate,
                command.kind == CommandKind::Restore ? GeneralRules::Check : GeneralRules::Skip);
        if (command.kind == CommandKind::Restore) {
            check_alert_pair(file, command.file, run.translate);
        }
        if (const std::optional<QString> warning =
                readable_secrets_warning(file, command.file, run.translate)) {
            run.say(*warning);
        }
    }
    const auto chosen = choose_port(command.port, access.environment.port, access.list_ports());
    if (const auto* error = std::get_if<PortChoiceError>(&chosen)) {
        return report_port_choice(run, *error);
    }
    run.session =
        std::make_unique<Session>(run.console, run.language, local_port(std::get<QString>(chosen)),
                                  command.yes, command.trace, access.interrupts, access.open_port);
    switch (command.kind) {
        case CommandKind::Show:
            return run_show(run);
        case CommandKind::Backup:
            return run_backup(run);
        case CommandKind::Diff:
            return run_diff(run, file);
        case CommandKind::Restore:
            return run_restore(run, file);
        default:
            return run_test_mail(run);
    }
}

int execute(Invocation& run, const UnitAccess& access) {
    switch (run.command.kind) {
        case CommandKind::Help:
            run.console.out(usage_text());
            return EXIT_SUCCESS_STATUS;
        case CommandKind::Version:
            run.console.out(PROGRAM_NAME + QLatin1Char(' ') + program_version() + LINE_END);
            return EXIT_SUCCESS_STATUS;
        case CommandKind::Ports:
            return run_ports(run, access.list_ports());
        default:
            break;
    }
    try {
        return with_unit(run, access);
    } catch (const Failure& failure) {
        // Checks of files and values: nothing was sent.
        run.say(failure.message());
        return EXIT_INVALID;
    }
}

}  // namespace

QString program_version() {
    return QStringLiteral(KAVRELCTL_VERSION);
}

int run_kavrelctl(const QStringList& arguments, const Environment& environment, Console& console,
                  const PortLister& list_ports, const Interrupts& interrupts,
                  const operations::ConnectionOpener& open_port) {
    const auto parsed = parse_command_line(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return usage_failed(*error, arguments, environment, console);
    }
    const Command& command = std::get<Command>(parsed);
    const Language language = display_language(command.language, environment.lang);
    Invocation run{command, console, language, translator_for(language), nullptr};
    return execute(run, {environment, list_ports, interrupts, open_port});
}

}  // namespace kavrel::ctl
