// SAVE: writes the form to the device as one transaction, confirms the radio and control
// settings by reading them back, then records the confirmed state in settings.ini.
#include "core/operations/save_settings.h"

#include <functional>

#include "core/common/failures.h"
#include "core/link/ports.h"
#include "core/link/protocol.h"
#include "core/link/reply_wait.h"
#include "core/link/trace.h"
#include "core/operations/form_updates.h"
#include "core/operations/load_settings.h"
#include "core/records/control_replies.h"
#include "core/records/control_values.h"
#include "core/records/general_load.h"
#include "core/records/general_save.h"
#include "core/records/radio_replies.h"
#include "core/records/radio_values.h"

namespace kavrel::operations {

namespace {

const QChar LINE_FEED = u'\n';

// How SAVE confirms the general settings: by the unit's "OK" alone, or also by reading them back.
enum class GeneralConfirmation { Answer, ReadBack };
const QStringList SAVE_REFUSAL_WORDS = {link::REPLY_ERR, link::REPLY_UNKNOWN, link::REPLY_FAIL};
const QString KEY_LIST_SEPARATOR = QStringLiteral(", ");

// The general keys whose values in a LOAD reply differ from the SAVEALL line sent; a key the
// reply lacks differs too. Of a key given twice, or under its aliases, the last one counts.
QStringList general_differences(const QString& command, const QList<records::SettingLine>& reply) {
    const QStringList sent = command.split(records::SAVE_SEPARATOR).mid(1);
    QStringList differing;
    for (qsizetype i = 0; i < records::SAVE_FIELD_ORDER.size(); ++i) {
        const QString& key = records::SAVE_FIELD_ORDER[i];
        std::optional<QString> stored;
        for (const records::SettingLine& line : reply) {
            if (records::KEY_ALIASES.value(line.key, line.key) == key) {
                stored = line.value;
            }
        }
        if (!stored || *stored != records::decode_value(sent.value(i))) {
            differing.append(key);
        }
    }
    return differing;
}

// The commands built from the form before the busy state; the radio command waits for the
// device's format version.
struct LocalCommands {
    QString general;
    QString control;
};

// Commits the Radio page's shown choices to the active profile, then builds the radio command.
QString radio_command_for(SettingsForm& form, const QString& version) {
    form.store_radio_profile();
    return records::build_radio_save_command(form.radio(), version);
}

// A field that shows only part of the device's value would write that part back, changing the
// device behind the user's back; it is refused until the user has typed in it.
void refuse_cut_fields(const SettingsForm& form, const records::GeneralForm& general) {
    if (general.cut_keys.isEmpty()) {
        return;
    }
    QString message = render(form, CUT_FIELD_REFUSED);
    for (const QString& key : general.cut_keys) {
        message +=
            LINE_FEED + render(form, records::entry_label(key)) + QStringLiteral(" (") + key + u')';
    }
    throw ValueError(message, general.cut_keys.front());
}

// The checks that need no device, in their order. The radio command for the widest format is
// built only to validate the profiles. Both commands come from one reading of the general form,
// since the alert switch and lead time travel in each.
LocalCommands build_local_commands(SettingsForm& form) {
    const records::GeneralForm general = form.general();
    LocalCommands commands;
    refuse_cut_fields(form, general);
    commands.general = records::build_save_command(general);
    radio_command_for(form, records::RADIO_VERSION_4);
    commands.control = records::build_control_save_command(form.control(), general);
    return commands;
}

class SaveTransaction {
  public:
    SaveTransaction(ExchangeContext& context, SettingsForm& form, DeviceConnection& connection,
                    link::ExchangeTrace& trace, QString port, GeneralConfirmation confirmation)
        : context_(context),
          form_(form),
          connection_(connection),
          trace_(trace),
          port_(std::move(port)),
          confirmation_(confirmation) {}

    void run(const LocalCommands& commands) {
        report(ExchangeStage::CheckingRadioSupport);
        link::send_line(connection_, records::RADIO_LOAD_COMMAND);
        const records::RadioValues device_radio =
            records::read_radio_response(connection_, context_.clock, context_.pump);
        const QString radio_command =
            radio_command_for(form_, device_radio.value(records::RADIO_CONFIG_VERSION));
        // Only shows that the firmware knows the control settings; the values are not used.
        report(ExchangeStage::CheckingControlSupport);
        link::send_line(connection_, records::CONTROL_LOAD_COMMAND);
        records::read_control_response(connection_, context_.clock, context_.pump);

        context_.host.save_stage_starting(SaveStage::General);
        save_general(commands.general);
        confirm_stage(RADIO_STAGE_FAILED, SaveStage::Radio, [&] { save_radio(radio_command); });
        confirm_stage(CONTROL_STAGE_FAILED, SaveStage::Control,
                      [&] { save_control(commands.control); });
        if (confirmation_ == GeneralConfirmation::ReadBack) {
            confirm_stage(GENERAL_READBACK_FAILED, SaveStage::GeneralReadBack,
                          [&] { read_back_general(commands.general); });
        }
        form_.write_settings_ini();
        context_.dialogs.information(KAVREL_TITLE, SAVE_SUCCESS_MESSAGE);
    }

  private:
    void report(ExchangeStage stage) { context_.host.exchange_stage({stage, port_}); }

    void save_general(const QString& command) {
        report(ExchangeStage::SavingGeneral);
        link::send_line(connection_, command);
        link::WaitResult result;
        try {
            result = link::wait_for_result(connection_, context_.clock, context_.pump, trace_,
                                           link::SAVE_TIMEOUT_SECONDS);
        } catch (const std::exception& failure) {
            throw_stopped(failure);
            throw;
        }
        if (result.success) {
            return;
        }
        // The last line comes masked (a device that echoes the command would show both
        // passwords); its control characters are made visible here.
        const DeviceError failure(
            QString(SAVE_FAILED_MESSAGE)
                .replace(QStringLiteral("{result}"), link::show_controls(result.line)));
        if (!SAVE_REFUSAL_WORDS.contains(result.line)) {
            throw_stopped(failure);
        }
        throw failure;
    }

    // A stop before the SAVEALL answer: with the general settings read back, the unit may hold
    // the line, and the failure says so.
    void throw_stopped(const std::exception& failure) const {
        if (confirmation_ == GeneralConfirmation::ReadBack) {
            throw PartialSaveError(render(form_, GENERAL_STAGE_STOPPED) + LINE_FEED +
                                   render_failure(form_, failure_text(failure)));
        }
    }

    void read_back_general(const QString& command) {
        QList<records::SettingLine> reply;
        read_load_settings(context_, connection_, trace_,
                           [&reply](const records::SettingLine& line) { reply.append(line); });
        const QStringList differing = general_differences(command, reply);
        if (!differing.isEmpty()) {
            throw ValueError(render(form_, GENERAL_READBACK_MISMATCH) + u' ' +
                             differing.join(KEY_LIST_SEPARATOR));
        }
    }

    void save_radio(const QString& command) {
        report(ExchangeStage::SavingRadio);
        link::send_line(connection_, command);
        records::wait_radio_save_result(connection_, context_.clock, context_.pump,
                                        form_.translator(), &trace_.masker());
        report(ExchangeStage::CheckingRadio);
        link::send_line(connection_, records::RADIO_LOAD_COMMAND);
        const records::RadioValues stored =
            records::read_radio_response(connection_, context_.clock, context_.pump);
        if (records::radio_command_from_values(stored) != command) {
            throw ValueError(RADIO_READBACK_MISMATCH);
        }
        apply_radio_to_form(form_, stored);
    }

    void save_control(const QString& command) {
        report(ExchangeStage::SavingControl);
        link::send_line(connection_, command);
        records::wait_control_save_result(connection_, context_.clock, context_.pump,
                                          &trace_.masker());
        report(ExchangeStage::CheckingControl);
        link::send_line(connection_, records::CONTROL_LOAD_COMMAND);
        const records::ControlValues stored =
            records::read_control_response(connection_, context_.clock, context_.pump);
        if (records::control_command_from_values(stored) != command) {
            throw ValueError(CONTROL_READBACK_MISMATCH);
        }
        apply_control_to_form(form_, stored);
    }

    // Once the general settings are stored, a failure must say so: it is shown under the
    // stage's first line, both in the display language.
    void confirm_stage(const QString& first_line, SaveStage stage_name,
                       const std::function<void()>& stage) {
        try {
            context_.host.save_stage_starting(stage_name);
            stage();
        } catch (const std::exception& failure) {
            throw PartialSaveError(render(form_, first_line) + LINE_FEED +
                                   render_failure(form_, failure_text(failure)));
        }
    }

    ExchangeContext& context_;
    SettingsForm& form_;
    DeviceConnection& connection_;
    link::ExchangeTrace& trace_;
    QString port_;
    GeneralConfirmation confirmation_;
};

ExchangeOutcome save_with(ExchangeContext& context, SettingsForm& form,
                          GeneralConfirmation confirmation) {
    const std::optional<QString> port =
        link::validate_port(context.host.selected_port(), context.dialogs);
    if (!port) {
        return ExchangeOutcome::NotStarted;
    }
    LocalCommands commands;
    try {
        commands = build_local_commands(form);
    } catch (const std::exception& failure) {
        context.dialogs.error(EXCHANGE_ERROR_TITLE, failure_text(failure));
        const QString field = refused_field(failure);
        if (!field.isEmpty()) {
            context.host.field_refused(field);
        }
        return ExchangeOutcome::NotStarted;
    }
    if (!context.host.exchange_approved(Exchange::Save)) {
        return ExchangeOutcome::NotStarted;
    }
    return run_exchange(
        context, Exchange::Save, *port,
        [&](DeviceConnection& connection, link::ExchangeTrace& trace) {
            SaveTransaction(context, form, connection, trace, *port, confirmation).run(commands);
        });
}

}  // namespace

ExchangeOutcome save_settings(ExchangeContext& context, SettingsForm& form) {
    return save_with(context, form, GeneralConfirmation::Answer);
}

ExchangeOutcome save_settings_with_general_read_back(ExchangeContext& context, SettingsForm& form) {
    return save_with(context, form, GeneralConfirmation::ReadBack);
}

}  // namespace kavrel::operations
