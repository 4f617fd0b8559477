// Checking a backup's values laid over the unit's by SAVE's rules, and the differences between
// the two in the form SAVE would send them.
#pragma once

#include <QList>
#include <QString>

#include "core/backup/form_overlay.h"
#include "core/records/radio_text.h"
#include "kavrelctl/device_state.h"

namespace kavrel::ctl {

// A backup's values are laid over the unit's by the engine.
using backup::GeneralRules;
using backup::overlay;
using backup::OverlayBase;
using backup::standalone_base;

// The unit's state as LOAD left it.
OverlayBase device_base(const DeviceSnapshot& snapshot);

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

// The settings SAVE sends, each as SAVE would send it, compared between the unit and the merged
// form; groups the unit lacks are left out. The unit's side is what it sent (`unit_sent`), so
// that every value SAVE would change is listed, also where the form shows one value for two keys
// (the alert switch and lead time); a key the unit did not send is taken from the base form.
QList<Difference> differences(const OverlayBase& base, const FormState& merged,
                              const SettingGroups& unit_sent = {});

// A backup must give the alert switch and lead time once: where it holds both ALERT_ENABLE and
// CONTROL_ALERT_ENABLE, or ALERT_MINUTES and CONTROL_ALERT_MINUTES, they must agree, since the
// unit keeps one of each. Throws ValueError naming both keys (rendered through `translate`).
void check_alert_pair(const SettingGroups& file, const QString& file_name,
                      const records::Translate& translate);

}  // namespace kavrel::ctl
