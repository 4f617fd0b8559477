// Laying a backup's values over a form group by group, and taking a form's values as setting lines.
#include "core/backup/form_overlay.h"

#include "core/backup/backup_texts.h"
#include "core/common/failures.h"
#include "core/records/control_values.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"

namespace kavrel::backup {
namespace {

using records::rendered;

// Runs `check`; a failure is raised again with the key in front unless its text names it.
template <typename Check>
void check_key(const QString& key, const records::Translate& translate, Check check) {
    try {
        check();
    } catch (const std::exception& failure) {
        // Rendered before the search, since the translated text is what gets thrown. For key K,
        // "is empty" becomes "K: is empty", while a message already containing K stays as it is.
        const QString message = rendered(translate, failure_text(failure));
        throw ValueError(message.contains(key) ? message : TEXT_KEY_VALUE.arg(key, message));
    }
}

void overlay_general(FormState& form, const QList<records::SettingLine>& lines,
                     const records::Translate& translate, GeneralRules rules) {
    for (const records::SettingLine& line : lines) {
        check_key(line.key, translate, [&] {
            // The value goes into the form before it is checked; a failure leaves only overlay's
            // local copy half changed. A key that is not applied is passed over without an error
            // under either rule.
            if (!records::apply_received_general(form.general, line.key, line.value) ||
                rules == GeneralRules::Skip) {
                return;
            }
            // Called for the failure it may raise; the result is not used.
            records::encode_value(line.value);
            records::validate_field(form.general, line.key);
        });
    }
}

void overlay_radio(FormState& form, const QString& version,
                   const QList<records::SettingLine>& lines, const records::Translate& translate) {
    // Starts from the form's own values, so that a file with only some radio keys is still checked
    // as a full set.
    records::RadioValues values = records::radio_values_from_profiles(form.radio, version);
    for (const records::SettingLine& line : lines) {
        if (!records::RADIO_VALUE_KEYS.contains(line.key)) {
            continue;
        }
        // Each line is tried on a copy together with the values accepted so far, so a failure can
        // be pinned to the key just inserted.
        records::RadioValues candidate = values;
        candidate.insert(line.key, line.value);
        check_key(line.key, translate, [&] { records::validate_radio_values(candidate); });
        // The file's version has been checked by now, but its candidate is dropped, so later keys
        // are still judged by the base's version.
        if (line.key != records::RADIO_CONFIG_VERSION) {
            values = candidate;
        }
    }
    form.radio = records::apply_received_radio(form.radio, values);
}

void overlay_control(FormState& form, const QList<records::SettingLine>& lines,
                     const records::Translate& translate) {
    // Reads the general form too, so general values laid over it earlier carry into the control
    // values unless a control line replaces them.
    records::ControlValues values = records::control_values_from_form(form.control, form.general);
    for (const records::SettingLine& line : lines) {
        if (!records::CONTROL_WIRE_KEYS.contains(line.key)) {
            continue;
        }
        records::ControlValues candidate = values;
        candidate.insert(line.key, line.value);
        check_key(line.key, translate, [&] { records::validate_control_values(candidate); });
        values = candidate;
    }
    // Writes to both forms, and only once every line has passed.
    records::apply_received_control(values, form.control, form.general);
}

// The values that `keys` name, in that order.
QList<records::SettingLine> lines_of(const QMap<QString, QString>& values,
                                     const QStringList& keys) {
    QList<records::SettingLine> lines;
    for (const QString& key : keys) {
        // A key without a value gives no line, while an empty value still gives one.
        if (values.contains(key)) {
            lines.append({key, values.value(key)});
        }
    }
    return lines;
}

}  // namespace

OverlayBase standalone_base() {
    return {FormState{}, records::RADIO_VERSION_4, true};
}

FormState overlay(const OverlayBase& base, const SettingGroups& file,
                  const records::Translate& translate, GeneralRules rules) {
    // Works on a copy, so the base is unchanged when a value is refused.
    FormState form = base.form;
    overlay_general(form, file.general, translate, rules);
    // Without a radio version the file's radio lines are neither applied nor checked.
    if (!base.radio_version.isEmpty()) {
        overlay_radio(form, base.radio_version, file.radio, translate);
    }
    if (base.control_present) {
        // Must follow overlay_general: where both groups carry a setting, the control group's
        // value is the one that stays.
        overlay_control(form, file.control, translate);
    }
    return form;
}

SettingGroups form_settings(const OverlayBase& form) {
    // A group the unit does not have stays an empty list.
    SettingGroups settings;
    settings.general = lines_of(records::save_values(form.form.general), records::SAVE_FIELD_ORDER);
    if (!form.radio_version.isEmpty()) {
        settings.radio =
            lines_of(records::radio_values_from_profiles(form.form.radio, form.radio_version),
                     records::RADIO_VALUE_KEYS);
    }
    if (form.control_present) {
        settings.control =
            lines_of(records::control_values_from_form(form.form.control, form.form.general),
                     records::CONTROL_WIRE_KEYS);
    }
    return settings;
}

QByteArray format_form_backup(const OverlayBase& form, BackupHeader header) {
    // The passwords are still in these settings; format_backup drops them unless the header asks
    // for them.
    const SettingGroups settings = form_settings(form);
    header.radio_version = form.radio_version;
    header.radio_present = !form.radio_version.isEmpty();
    header.control_present = form.control_present;
    return format_backup(header, settings);
}

}  // namespace kavrel::backup
