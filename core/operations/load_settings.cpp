// LOAD: reads every setting the device holds into the form, then records it in settings.ini.
#include "core/operations/load_settings.h"

#include "core/common/failures.h"
#include "core/link/ports.h"
#include "core/link/protocol.h"
#include "core/link/reply_lines.h"
#include "core/link/reply_wait.h"
#include "core/link/trace.h"
#include "core/operations/form_updates.h"
#include "core/records/control_values.h"
#include "core/records/general_load.h"
#include "core/records/radio_replies.h"
#include "core/records/radio_values.h"

namespace kavrel::operations {

namespace {

const QStringList LOAD_FAILURE_WORDS = {link::REPLY_ERR, link::REPLY_UNKNOWN};
// The warnings for a group the reply lacks are the firmware messages of the group's own reader.
const QString RADIO_MISSING_WARNING = records::RADIO_UNSUPPORTED_MESSAGE;
const QString CONTROL_MISSING_WARNING = records::MESSAGE_CONTROL_FIRMWARE;

// The radio and control values of a reply, applied only once the whole reply has come.
struct CollectedGroups {
    records::RadioValues radio;
    records::ControlValues control;
    QStringList cut_keys;  // general keys whose values did not fit their entries
};

const QString KEY_LIST_SEPARATOR = QStringLiteral(", ");

// Collects a CONTROL_ or RADIO_ key; puts a general key into the form at once. The form is read
// afresh for each key, so whatever the user edits elsewhere meanwhile is kept.
void route_setting(const records::SettingLine& setting, CollectedGroups& groups,
                   SettingsForm& form) {
    if (setting.key.startsWith(records::CONTROL_KEY_PREFIX)) {
        groups.control.insert(setting.key, setting.value);
        return;
    }
    if (setting.key.startsWith(RADIO_KEY_PREFIX)) {
        groups.radio.insert(setting.key, setting.value);
        return;
    }
    records::GeneralForm general = form.general();
    if (!records::apply_received_general(general, setting.key, setting.value)) {
        return;
    }
    form.set_general(general);
    groups.cut_keys.removeAll(setting.key);
    if (general.cut_keys.contains(setting.key)) {
        groups.cut_keys.append(setting.key);
    }
}

// Routes the reply of LOAD into the form and the collected groups.
CollectedGroups read_load_reply(ExchangeContext& context, DeviceConnection& connection,
                                link::ExchangeTrace& trace, SettingsForm& form,
                                const SettingObserver& observe, const QString& port) {
    CollectedGroups groups;
    StageReport progress{ExchangeStage::ReadingSettings, port};
    context.host.exchange_stage(progress);
    read_load_settings(
        context, connection, trace,
        [&](const records::SettingLine& setting) {
            if (observe) {
                observe(setting);
            }
            route_setting(setting, groups, form);
        },
        [&] {
            ++progress.lines;
            context.host.exchange_stage(progress);
        });
    return groups;
}

void finish_load(ExchangeContext& context, SettingsForm& form, const CollectedGroups& groups) {
    if (groups.radio.isEmpty()) {
        context.dialogs.warning(KAVREL_TITLE, RADIO_MISSING_WARNING);
    } else {
        apply_radio_to_form(form, groups.radio);
    }
    if (groups.control.isEmpty()) {
        context.dialogs.warning(KAVREL_TITLE, CONTROL_MISSING_WARNING);
    } else {
        apply_control_to_form(form, groups.control);
    }
    if (!groups.cut_keys.isEmpty()) {
        context.dialogs.warning(KAVREL_TITLE, render(form, VALUES_CUT_WARNING) + u'\n' +
                                                  groups.cut_keys.join(KEY_LIST_SEPARATOR));
    }
    form.update_dhcp_state();
    form.write_settings_ini();
    context.dialogs.information(KAVREL_TITLE, SETTINGS_LOADED_MESSAGE);
}

}  // namespace

void read_load_settings(ExchangeContext& context, DeviceConnection& connection,
                        link::ExchangeTrace& trace, const SettingObserver& each,
                        const std::function<void()>& line_received) {
    link::send_line(connection, LOAD_COMMAND);
    link::ReplyReader reader(connection, context.clock, context.pump, link::LOAD_TIMEOUT_SECONDS);
    bool setting_seen = false;
    while (const std::optional<QString> line = reader.next()) {
        trace.received(*line, reader);
        if (line_received) {
            line_received();
        }
        if (*line == LOAD_END_WORD) {
            if (setting_seen) {
                return;
            }
            continue;
        }
        if (LOAD_FAILURE_WORDS.contains(*line)) {
            throw DeviceError(
                QString(LOAD_RETURNED_MESSAGE).replace(QStringLiteral("{line}"), *line));
        }
        const std::optional<records::SettingLine> setting = records::split_setting_line(*line);
        if (!setting) {
            continue;
        }
        setting_seen = true;
        // A password the device reports is hidden from every later line too.
        if (link::SECRET_KEYS.contains(setting->key)) {
            trace.masker().add_secret(setting->value);
        }
        each(*setting);
    }
    throw TimeoutError(LOAD_TIMEOUT_MESSAGE);
}

ExchangeOutcome load_settings(ExchangeContext& context, SettingsForm& form) {
    return load_settings_observed(context, form, {});
}

ExchangeOutcome load_settings_observed(ExchangeContext& context, SettingsForm& form,
                                       const SettingObserver& observe) {
    const std::optional<QString> port =
        link::validate_port(context.host.selected_port(), context.dialogs);
    if (!port || !context.host.exchange_approved(Exchange::Load)) {
        return ExchangeOutcome::NotStarted;
    }
    return run_exchange(context, Exchange::Load, *port,
                        [&](DeviceConnection& connection, link::ExchangeTrace& trace) {
                            finish_load(
                                context, form,
                                read_load_reply(context, connection, trace, form, observe, *port));
                        });
}

}  // namespace kavrel::operations
