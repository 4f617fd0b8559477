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

// The settings SAVE sends, each as SAVE would send it, compared between the unit's form and the
// merged one; groups the unit lacks are left out.
QList<Difference> differences(const OverlayBase& base, const FormState& merged);

}  // namespace kavrel::ctl
