// Checking a backup's values laid over the unit's, and comparing both in wire form.
#include "kavrelctl/settings_diff.h"

#include "core/backup/backup_file.h"
#include "core/common/failures.h"
#include "core/records/control_values.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"
#include "kavrelctl/texts.h"

namespace kavrel::ctl {
namespace {

// Brings two sets of settings into the wire form SAVE uses and compares them value by value.
// wire_values() flattens the general, radio and control groups into one list of WireValue, and
// differences() pairs two such lists by position, which works because both are built from the same
// base. check_as_save_would() runs the save builders for their checks alone, and
// check_alert_pair() looks at a backup's own values before any merging. No state is kept between
// calls, and failed checks leave as exceptions.
struct WireValue {
    QString group;
    QString key;
    QString value;
};

// The fields of a save line after its command word, each under its key.
void add_line_fields(QList<WireValue>& wire, const QString& group, const QString& line,
                     const QStringList& keys) {
    // Splitting keeps empty fields, so the fields stay lined up with their keys: "W|a||c" gives
    // "a", "" and "c", with the command word W dropped by mid(1).
    const QStringList fields = line.split(QLatin1Char('|')).mid(1);
    // Stops at the shorter of the two lists, so surplus fields or keys are left out and never read
    // past the end.
    for (qsizetype i = 0; i < fields.size() && i < keys.size(); ++i) {
        wire.append({group, keys[i], fields[i]});
    }
}

// The values of `lines` by key.
QMap<QString, QString> value_map(const QList<records::SettingLine>& lines) {
    // If a key occurs more than once, its last line wins, as QMap::insert overwrites.
    QMap<QString, QString> values;
    for (const records::SettingLine& line : lines) {
        values.insert(line.key, line.value);
    }
    return values;
}

// The settings SAVE would send for `form`; where `sent` holds a key or a group, its values as the
// unit sent them instead, in the same wire form.
QList<WireValue> wire_values(const FormState& form, const OverlayBase& base,
                             const SettingGroups& sent = {}) {
    QList<WireValue> wire;
    const QMap<QString, QString> general = records::save_values(form.general);
    for (const QString& key : records::SAVE_FIELD_ORDER) {
        // The fallback works key by key here, while the radio and control groups below are taken
        // from `sent` as a whole or not at all.
        wire.append({backup::SECTION_GENERAL, key,
                     value_of(sent.general, key).value_or(general.value(key))});
    }
    if (!base.radio_version.isEmpty()) {
        // Values the unit sent also pass through the command builder, so both sides of a
        // comparison get the same formatting. The first entry of RADIO_VALUE_KEYS is skipped
        // because the fields after the command word belong to the keys from the second one on.
        add_line_fields(wire, backup::SECTION_RADIO,
                        records::radio_command_from_values(
                            sent.radio.isEmpty() ? records::radio_values_from_profiles(
                                                       form.radio, base.radio_version)
                                                 : value_map(sent.radio)),
                        records::RADIO_VALUE_KEYS.mid(1));
    }
    if (base.control_present) {
        add_line_fields(wire, backup::SECTION_CONTROL,
                        records::control_command_from_values(
                            sent.control.isEmpty()
                                ? records::control_values_from_form(form.control, form.general)
                                : value_map(sent.control)),
                        records::CONTROL_WIRE_KEYS.mid(1));
    }
    return wire;
}

// Whether a backup's two values of the alert switch, or of the lead time, mean the same.
bool alert_values_agree(const QString& key, const QString& general, const QString& control) {
    // Compares meaning, not spelling. For the switch, "1" agrees with "01", and "0" agrees with
    // text that is no number, since both count as off. For the lead time "5" agrees with "05", but
    // two empty values disagree, as neither is a number.
    bool general_number = false;
    bool control_number = false;
    const int general_value = general.trimmed().toInt(&general_number);
    const int control_value = control.trimmed().toInt(&control_number);
    if (key == records::KEY_ALERT_ENABLE) {
        // LOAD takes "1" as on and everything else as off.
        return (general.trimmed() == QLatin1String("1")) == (control_number && control_value == 1);
    }
    return general_number && control_number && general_value == control_value;
}

}  // namespace

OverlayBase device_base(const DeviceSnapshot& snapshot) {
    // A unit that sent no control lines counts as having no control settings, and wire_values()
    // then leaves that group out.
    return {snapshot.form, snapshot.radio_version, !snapshot.sent.control.isEmpty()};
}

// The built commands are thrown away; the calls are made for the exceptions they raise. Their
// order decides which failure is reported when several settings are bad.
void check_as_save_would(const FormState& form, const QString& radio_version) {
    records::build_save_command(form.general);
    records::build_radio_save_command(form.radio, records::RADIO_VERSION_4);
    records::build_radio_save_command(form.radio, radio_version);
    records::build_control_save_command(form.control, form.general);
}

QList<Difference> differences(const OverlayBase& base, const FormState& merged,
                              const SettingGroups& unit_sent) {
    const QList<WireValue> device = wire_values(base.form, base, unit_sent);
    // No sent values are passed for this side, so each value comes from the merged form. Using the
    // same `base` for both calls keeps the groups, and with them the positions, alike.
    const QList<WireValue> file = wire_values(merged, base);
    QList<Difference> found;
    for (qsizetype i = 0; i < device.size() && i < file.size(); ++i) {
        if (device[i].value != file[i].value) {
            found.append({device[i].group, device[i].key, device[i].value, file[i].value,
                          backup::is_secret_key(device[i].key)});
        }
    }
    return found;
}

void check_alert_pair(const SettingGroups& file, const QString& file_name,
                      const records::Translate& translate) {
    const std::pair<QString, QString> pairs[] = {
        {records::KEY_ALERT_ENABLE, records::CONTROL_ALERT_ENABLE},
        {records::KEY_ALERT_MINUTES, records::CONTROL_ALERT_MINUTES}};
    for (const auto& [general_key, control_key] : pairs) {
        const std::optional<QString> general = value_of(file.general, general_key);
        const std::optional<QString> control = value_of(file.control, control_key);
        // A backup holding only one key of a pair passes. The switch is checked before the lead
        // time, so if both disagree the error names the switch.
        if (general && control && !alert_values_agree(general_key, *general, *control)) {
            const QString text = records::rendered(translate, TEXT_ALERT_PAIR_DISAGREES);
            // All five places are filled in one call, so a "%2" in a file name or value is not
            // replaced by a later argument.
            throw ValueError(text.arg(file_name, general_key, *general, control_key, *control));
        }
    }
}

}  // namespace kavrel::ctl
