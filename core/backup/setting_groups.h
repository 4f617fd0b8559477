// Setting lines by group, as the unit sends them and as a backup holds them, and the form values
// they are laid over.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/records/control_form.h"
#include "core/records/general_form.h"
#include "core/records/general_load.h"
#include "core/records/radio_profiles.h"

namespace kavrel::backup {

// The three groups of the window's pages as plain values.
struct FormState {
    records::GeneralForm general = records::default_general_form();
    records::ControlForm control;
    records::RadioProfiles radio = records::default_radio_profiles();
};

// Setting lines by group, routed as LOAD routes them: CONTROL_ keys, then RADIO_ keys, then the
// rest. A later line for a key replaces the value and keeps the first one's place.
struct SettingGroups {
    QList<records::SettingLine> general;
    QList<records::SettingLine> radio;
    QList<records::SettingLine> control;

    void add(const records::SettingLine& setting);
};

// The value of `key` among `lines`, or nothing.
std::optional<QString> value_of(const QList<records::SettingLine>& lines, const QString& key);

// The password settings, left out of a backup unless asked for.
bool is_secret_key(const QString& key);

}  // namespace kavrel::backup
