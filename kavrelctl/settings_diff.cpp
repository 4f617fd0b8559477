// Checking a backup's values laid over the unit's, and comparing both in wire form.
#include "kavrelctl/settings_diff.h"

#include "core/backup/backup_file.h"
#include "core/records/control_values.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"

namespace kavrel::ctl {
namespace {

struct WireValue {
    QString group;
    QString key;
    QString value;
};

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
        wire.append({backup::SECTION_GENERAL, key, general.value(key)});
    }
    if (!base.radio_version.isEmpty()) {
        add_line_fields(wire, backup::SECTION_RADIO,
                        records::radio_command_from_values(
                            records::radio_values_from_profiles(form.radio, base.radio_version)),
                        records::RADIO_VALUE_KEYS.mid(1));
    }
    if (base.control_present) {
        add_line_fields(wire, backup::SECTION_CONTROL,
                        records::control_command_from_values(
                            records::control_values_from_form(form.control, form.general)),
                        records::CONTROL_WIRE_KEYS.mid(1));
    }
    return wire;
}

}  // namespace

OverlayBase device_base(const DeviceSnapshot& snapshot) {
    return {snapshot.form, snapshot.radio_version, !snapshot.sent.control.isEmpty()};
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
                          backup::is_secret_key(device[i].key)});
        }
    }
    return found;
}

}  // namespace kavrel::ctl
