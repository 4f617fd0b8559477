// kavrelctl's commands over the configurator's exchanges.
#include "kavrelctl/app.h"

#include <QDateTime>
#include <variant>

#include "core/backup/backup_file.h"
#include "core/common/failures.h"
#include "core/i18n/translator.h"
#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "core/operations/test_mail.h"
#include "core/records/radio_values.h"
#include "kavrelctl/command_line.h"
#include "kavrelctl/device_state.h"
#include "kavrelctl/report.h"
#include "kavrelctl/settings_diff.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

using operations::ExchangeOutcome;

const QString LINE_END = QStringLiteral("\n");
const QString JAPANESE_LANG_PREFIX = QStringLiteral("ja");

QString display_language(const Command& command, const Environment& environment) {
    if (command.language) {
        return *command.language == LANGUAGE_JAPANESE_CODE ? i18n::JAPANESE : i18n::ENGLISH;
    }
    return environment.lang.startsWith(JAPANESE_LANG_PREFIX) ? i18n::JAPANESE : i18n::ENGLISH;
}

// Everything one run needs: the console, the language and, once a port is chosen, the session.
class Run {
  public:
    Run(const Command& command, const Environment& environment, Console& console,
        const PortLister& list_ports, const Interrupts& interrupts,
        const operations::ConnectionOpener& open_port)
        : command_(command),
          environment_(environment),
          console_(console),
          list_ports_(list_ports),
          interrupts_(interrupts),
          open_port_(open_port),
          language_(display_language(command, environment)),
          translate_([language = language_](const QString& source) {
              return i18n::translate(source, language);
          }) {}

    int execute() {
        switch (command_.kind) {
            case CommandKind::Help:
                console_.out(usage_text());
                return EXIT_SUCCESS_STATUS;
            case CommandKind::Version:
                console_.out(PROGRAM_NAME + QLatin1Char(' ') + program_version() + LINE_END);
                return EXIT_SUCCESS_STATUS;
            case CommandKind::Ports:
                return ports();
            default:
                break;
        }
        try {
            return with_unit();
        } catch (const Failure& failure) {
            // Checks of files and values: nothing was sent.
            say(failure.message());
            return EXIT_INVALID;
        }
    }

  private:
    int with_unit() {
        const bool needs_answer = (command_.kind == CommandKind::Restore && !command_.dry_run) ||
                                  command_.kind == CommandKind::TestMail;
        if (needs_answer && !command_.yes && !console_.can_ask()) {
            say(render(TEXT_NEEDS_YES));
            return EXIT_USAGE;
        }
        SettingGroups file;
        if (command_.kind == CommandKind::Diff || command_.kind == CommandKind::Restore) {
            file = backup::read_backup_file(command_.file, translate_);
            overlay(standalone_base(), file, translate_, general_rules());
        }
        const auto chosen = choose_port(command_.port, environment_.port, list_ports_());
        if (const auto* error = std::get_if<PortChoiceError>(&chosen)) {
            return port_choice_failed(*error);
        }
        session_ = std::make_unique<Session>(console_, language_, std::get<QString>(chosen),
                                             command_.yes, command_.trace, interrupts_, open_port_);
        switch (command_.kind) {
            case CommandKind::Show:
                return show();
            case CommandKind::Backup:
                return backup();
            case CommandKind::Diff:
                return diff(file);
            case CommandKind::Restore:
                return restore(file);
            default:
                return test_mail();
        }
    }

    QString render(const QString& source) const { return translate_(source); }

    // Restore sends what it lays over the unit, so SAVE's rules hold for the file's values;
    // a comparison takes the file as it is.
    GeneralRules general_rules() const {
        return command_.kind == CommandKind::Restore ? GeneralRules::Check : GeneralRules::Skip;
    }
    void say(const QString& rendered_text) { console_.err(rendered_text + LINE_END); }

    int ports() {
        for (const PortCandidate& candidate : list_ports_()) {
            console_.out(port_line(candidate, render(TEXT_KAVREL_UNIT)) + LINE_END);
        }
        return EXIT_SUCCESS_STATUS;
    }

    int port_choice_failed(const PortChoiceError& error) {
        QString text = render(error.message) + LINE_END + render(TEXT_CANDIDATES) + LINE_END;
        for (const PortCandidate& candidate : error.candidates) {
            text +=
                QStringLiteral("  ") + port_line(candidate, render(TEXT_KAVREL_UNIT)) + LINE_END;
        }
        if (error.candidates.isEmpty()) {
            text += QStringLiteral("  ") + render(TEXT_NO_CANDIDATES) + LINE_END;
        }
        console_.err(text);
        return EXIT_USAGE;
    }

    int failed(ExchangeOutcome outcome) {
        if (session_->interrupted()) {
            return EXIT_INTERRUPTED;
        }
        return outcome == ExchangeOutcome::PartlySaved ? EXIT_PARTLY_SAVED : EXIT_DEVICE;
    }

    // LOAD into a fresh form, keeping the lines as sent; nothing on failure.
    std::optional<DeviceSnapshot> load(int& status) {
        DeviceForm form(FormState{}, language_);
        DeviceSnapshot snapshot;
        const ExchangeOutcome outcome = operations::load_settings_observed(
            session_->context(), form,
            [&snapshot](const records::SettingLine& line) { snapshot.sent.add(line); });
        if (outcome != ExchangeOutcome::Succeeded) {
            status = failed(outcome);
            return std::nullopt;
        }
        snapshot.form = form.state;
        if (!snapshot.sent.radio.isEmpty()) {
            snapshot.radio_version =
                value_of(snapshot.sent.radio, records::RADIO_CONFIG_VERSION).value_or(QString());
        }
        return snapshot;
    }

    int show() {
        int status = EXIT_SUCCESS_STATUS;
        const std::optional<DeviceSnapshot> snapshot = load(status);
        if (!snapshot) {
            return status;
        }
        console_.out(command_.json ? settings_json(snapshot->sent)
                                   : settings_text(snapshot->sent, translate_));
        return EXIT_SUCCESS_STATUS;
    }

    int backup() {
        int status = EXIT_SUCCESS_STATUS;
        const std::optional<DeviceSnapshot> snapshot = load(status);
        if (!snapshot) {
            return status;
        }
        backup::BackupHeader header;
        header.written_at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        header.program = PROGRAM_NAME + QLatin1Char(' ') + program_version();
        header.radio_version = snapshot->radio_version;
        header.radio_present = !snapshot->sent.radio.isEmpty();
        header.control_present = !snapshot->sent.control.isEmpty();
        header.with_secrets = command_.with_secrets;
        backup::write_backup_file(command_.file, backup::format_backup(header, snapshot->sent),
                                  translate_);
        say(render(TEXT_BACKUP_WRITTEN).arg(command_.file));
        return EXIT_SUCCESS_STATUS;
    }

    void print_differences(const QList<Difference>& found) {
        if (command_.json) {
            console_.out(differences_json(found));
        } else if (!found.isEmpty()) {
            console_.out(differences_text(found, translate_));
        }
    }

    int diff(const SettingGroups& file) {
        int status = EXIT_SUCCESS_STATUS;
        const std::optional<DeviceSnapshot> snapshot = load(status);
        if (!snapshot) {
            return status;
        }
        const OverlayBase base = device_base(*snapshot);
        const QList<Difference> found =
            differences(base, overlay(base, file, translate_, general_rules()));
        print_differences(found);
        if (found.isEmpty()) {
            say(render(TEXT_NO_DIFFERENCES));
            return EXIT_SUCCESS_STATUS;
        }
        return EXIT_DIFFERENCES;
    }

    int restore(const SettingGroups& file) {
        int status = EXIT_SUCCESS_STATUS;
        const std::optional<DeviceSnapshot> snapshot = load(status);
        if (!snapshot) {
            return status;
        }
        if (snapshot->sent.radio.isEmpty() || snapshot->sent.control.isEmpty()) {
            say(render(TEXT_NEEDS_RADIO_AND_CONTROL));
            return EXIT_DEVICE;
        }
        const OverlayBase base = device_base(*snapshot);
        const FormState merged = overlay(base, file, translate_);
        try {
            check_as_save_would(merged, base.radio_version);
        } catch (const Failure& failure) {
            say(render(failure.message()));
            return EXIT_INVALID;
        }
        const QList<Difference> found = differences(base, merged);
        print_differences(found);
        if (found.isEmpty()) {
            say(render(TEXT_NOTHING_TO_WRITE));
            return EXIT_SUCCESS_STATUS;
        }
        if (command_.dry_run) {
            say(render(TEXT_DRY_RUN));
            return EXIT_SUCCESS_STATUS;
        }
        if (!session_->context().dialogs.ask_yes_no(PROGRAM_NAME, TEXT_CONFIRM_RESTORE)) {
            say(render(TEXT_DECLINED));
            return EXIT_USAGE;
        }
        DeviceForm form(merged, language_);
        const ExchangeOutcome outcome = operations::save_settings(session_->context(), form);
        if (outcome == ExchangeOutcome::NotStarted) {
            return EXIT_INVALID;
        }
        return outcome == ExchangeOutcome::Succeeded ? EXIT_SUCCESS_STATUS : failed(outcome);
    }

    int test_mail() {
        const ExchangeOutcome outcome = operations::test_mail(session_->context());
        if (outcome == ExchangeOutcome::NotStarted) {
            return EXIT_USAGE;
        }
        return outcome == ExchangeOutcome::Succeeded ? EXIT_SUCCESS_STATUS : failed(outcome);
    }

    const Command& command_;
    const Environment& environment_;
    Console& console_;
    const PortLister& list_ports_;
    const Interrupts& interrupts_;
    const operations::ConnectionOpener& open_port_;
    QString language_;
    records::Translate translate_;
    std::unique_ptr<Session> session_;
};

}  // namespace

QString program_version() {
    return QStringLiteral(KAVRELCTL_VERSION);
}

int run_kavrelctl(const QStringList& arguments, const Environment& environment, Console& console,
                  const PortLister& list_ports, const Interrupts& interrupts,
                  const operations::ConnectionOpener& open_port) {
    const auto parsed = parse_command_line(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // A usable --lang is honoured even when something else failed to parse.
        Command hint;
        const qsizetype lang = arguments.indexOf(QStringLiteral("--lang"));
        if (arguments.contains(QStringLiteral("--lang=ja")) ||
            (lang >= 0 && arguments.value(lang + 1) == LANGUAGE_JAPANESE_CODE)) {
            hint.language = LANGUAGE_JAPANESE_CODE;
        } else if (arguments.contains(QStringLiteral("--lang=en")) ||
                   (lang >= 0 && arguments.value(lang + 1) == LANGUAGE_ENGLISH_CODE)) {
            hint.language = LANGUAGE_ENGLISH_CODE;
        }
        const QString language = display_language(hint, environment);
        const auto translate = [&language](const QString& source) {
            return i18n::translate(source, language);
        };
        console.err(error->message(translate) + LINE_END +
                    i18n::translate(TEXT_SEE_HELP, language) + LINE_END);
        return EXIT_USAGE;
    }
    return Run(std::get<Command>(parsed), environment, console, list_ports, interrupts, open_port)
        .execute();
}

}  // namespace kavrel::ctl
