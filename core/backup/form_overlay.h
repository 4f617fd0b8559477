// Laying a backup's values over a form, and a form's values as a backup: the engine's one way of
// moving settings between the form a program holds and a backup file.
//
// Opening a backup into a form:
//     const SettingGroups file = read_backup_file(path, translate);  // ValueError: not a backup
//     const FormState form = overlay({current, radio_version, control_present}, file, translate,
//                                    GeneralRules::Skip);  // ValueError: names the first bad key
// (GeneralRules::Check also holds the general values to SAVE's rules, as a restore needs.)
// Writing a form as a backup:
//     BackupHeader header{.written_at = ..., .program = ..., .with_secrets = false};
//     write_backup_file(path, format_form_backup(base, header), translate);
#pragma once

#include <QByteArray>
#include <QString>

#include "core/backup/backup_file.h"
#include "core/backup/setting_groups.h"
#include "core/records/radio_text.h"

namespace kavrel::backup {

// A form with what decides which of its values a backup carries: the unit's radio format
// version and whether the unit has control settings.
struct OverlayBase {
    FormState form;
    QString radio_version;  // empty: the unit has no radio settings
    bool control_present = false;
};

// The start-up form with every group present at the widest radio format: for checking a file
// on its own before the unit is asked.
OverlayBase standalone_base();

// Whether the general settings' own rules (HOSTNAME and SSID not empty, numbers within bounds,
// no "|") are checked: SAVE needs them, a comparison does not. Radio and control values are
// always checked, since only valid ones have a wire form to compare.
enum class GeneralRules { Check, Skip };

// `base` with the file's values laid over, key by key, as LOAD would have put them into the
// form. Keys the file lacks (passwords left out of it included) keep the base's values; keys
// SAVE never sends (CURRENT_IP, keys of newer firmware) change nothing; a radio format version
// in the file is checked but the unit's is kept. Each value must pass SAVE's rule for its key:
// the first that does not throws ValueError naming the key (rendered through `translate`).
FormState overlay(const OverlayBase& base, const SettingGroups& file,
                  const records::Translate& translate, GeneralRules rules = GeneralRules::Check);

// The form's values as the unit would send them: the general settings, and the radio and control
// settings where the unit has them. Laid over the same base they give the form back. Throws
// ValueError for control times the form cannot express.
SettingGroups form_settings(const OverlayBase& form);

// The backup text for the form: `header`'s radio version and groups come from `form`; passwords
// are left out unless `header.with_secrets`. Throws what form_settings throws.
QByteArray format_form_backup(const OverlayBase& form, BackupHeader header);

}  // namespace kavrel::backup
