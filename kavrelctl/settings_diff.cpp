// Laying a backup's values over the unit's, checking them, and comparing both in wire form.
#include "kavrelctl/settings_diff.h"

#include "core/common/failures.h"
#include "core/records/control_values.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"
#include "kavrelctl/backup_file.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

struct WireValue {
    QString group;
    QString key;
    QString value;
};

QString rendered(const records::Translate& translate, const QString& source) {
    return translate ? translate(source) : source;
}

// Runs `check`; a failure is raised again with the key in front unless its text names it.
template <typename Check>
void check_key(const QString& key, const records::Translate& translate, Check check) {
    try {
        check();
    } catch (const std::exception& failure) {
        const QString message = rendered(translate, failure_text(failure));
        throw ValueError(message.contains(key) ? message : TEXT_KEY_VALUE.arg(key, message));
    }
}

void overlay_general(FormState& form, const QList<records::SettingLine>& lines,
                     const records::Translate& translate, GeneralRules rules) {
    for (const records::SettingLine& line : lines) {
        check_key(line.key, translate, [&] {
            if (!records::apply_received_general(form.general, line.key, line.value) ||
                rules == GeneralRules::Skip) {
                return;
            }
            records::encode_value(line.value);
            records::validate_field(form.general, line.key);
        });
    }
}

void overlay_radio(FormState& form, const QString& version,
                   const QList<records::SettingLine>& lines, const records::Translate& translate) {
    records::RadioValues values = records::radio_values_from_profiles(form.radio, version);
    for (const records::SettingLine& line : lines) {
        if (!records::RADIO_VALUE_KEYS.contains(line.key)) {
            continue;
        }
        records::RadioValues candidate = values;
        candidate.insert(line.key, line.value);
        check_key(line.key, translate, [&] { records::validate_radio_values(candidate); });
        if (line.key != records::RADIO_CONFIG_VERSION) {
            values = candidate;
        }
    }
    form.radio = records::apply_received_radio(form.radio, values);
}

void overlay_control(FormState& form, const QList<records::SettingLine>& lines,
                     const records::Translate& translate) {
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
    records::apply_received_control(values, form.control, form.general);
}

// The fields of a save line after its command word, each under its key.
void add_line_fields(QList<WireValue>& wire, const QString& group, const QString& line,
                     const QStringList& keys) {
    const QStringList fields = line.split(QLatin1Char('|')).mid(1);
    for (qsizetype i = 0; i < fields.size() && i < keys.size(); ++i) {
        wire.append({group, keys[i], fields[i]});
    }
}

QList<WireValue> wire_values(const FormState& form, const OverlayBase& base) {
    QList<WireValue> wire;
    const QMap<QString, QString> general = records::save_values(form.general);
    for (const QString& key : records::SAVE_FIELD_ORDER) {
        wire.append({SECTION_GENERAL, key, general.value(key)});
    }
    if (!base.radio_version.isEmpty()) {
        add_line_fields(wire, SECTION_RADIO,
                        records::radio_command_from_values(
                            records::radio_values_from_profiles(form.radio, base.radio_version)),
                        records::RADIO_VALUE_KEYS.mid(1));
    }
    if (base.control_present) {
        add_line_fields(wire, SECTION_CONTROL,
                        records::control_command_from_values(
                            records::control_values_from_form(form.control, form.general)),
                        records::CONTROL_WIRE_KEYS.mid(1));
    }
    return wire;
}

}  // namespace

OverlayBase standalone_base() {
    return {FormState{}, records::RADIO_VERSION_4, true};
}

OverlayBase device_base(const DeviceSnapshot& snapshot) {
    return {snapshot.form, snapshot.radio_version, !snapshot.sent.control.isEmpty()};
}

FormState overlay(const OverlayBase& base, const SettingGroups& file,
                  const records::Translate& translate, GeneralRules rules) {
    FormState form = base.form;
    overlay_general(form, file.general, translate, rules);
    if (!base.radio_version.isEmpty()) {
        overlay_radio(form, base.radio_version, file.radio, translate);
    }
    if (base.control_present) {
        overlay_control(form, file.control, translate);
    }
    return form;
}

void check_as_save_would(const FormState& form, const QString& radio_version) {
    records::build_save_command(form.general);
    records::build_radio_save_command(form.radio, records::RADIO_VERSION_4);
    records::build_radio_save_command(form.radio, radio_version);
    records::build_control_save_command(form.control, form.general);
}

QList<Difference> differences(const OverlayBase& base, const FormState& merged) {
    const QList<WireValue> device = wire_values(base.form, base);
    const QList<WireValue> file = wire_values(merged, base);
    QList<Difference> found;
    for (qsizetype i = 0; i < device.size() && i < file.size(); ++i) {
        if (device[i].value != file[i].value) {
            found.append({device[i].group, device[i].key, device[i].value, file[i].value,
                          is_secret_key(device[i].key)});
        }
    }
    return found;
}

}  // namespace kavrel::ctl
