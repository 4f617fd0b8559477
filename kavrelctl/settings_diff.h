// Laying a backup's values over the unit's, checking them by SAVE's rules, and the differences
// between the two in the form SAVE would send them.
#pragma once

#include <QList>
#include <QString>

#include "core/records/radio_text.h"
#include "kavrelctl/device_state.h"

namespace kavrel::ctl {

// What a backup's values are laid over: the unit's form, its radio format version and which
// groups it has.
struct OverlayBase {
    FormState form;
    QString radio_version;  // empty: the unit has no radio settings
    bool control_present = false;
};

// The start-up form with every group present at the widest radio format: for checking a file
// on its own before the unit is asked.
OverlayBase standalone_base();

// The unit's state as LOAD left it.
OverlayBase device_base(const DeviceSnapshot& snapshot);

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

// Every check SAVE makes before it writes, on the merged form: the general settings, the radio
// profiles at the widest format and at the unit's, the control settings. Throws the first
// failure (its message in the source language).
void check_as_save_would(const FormState& form, const QString& radio_version);

// One setting whose wire value differs.
struct Difference {
    QString group;  // "general", "radio" or "control"
    QString key;
    QString device_value;
    QString file_value;
    bool secret = false;  // shown as "differs", never with its values
};

// The settings SAVE sends, each as SAVE would send it, compared between the unit's form and the
// merged one; groups the unit lacks are left out.
QList<Difference> differences(const OverlayBase& base, const FormState& merged);

}  // namespace kavrel::ctl
