// What kavrelctl prints as results: the unit's settings (show) and the differences (diff,
// restore), as text for people or as JSON for scripts.
#pragma once

#include <QList>
#include <QString>

#include "core/records/radio_text.h"
#include "kavrelctl/device_state.h"
#include "kavrelctl/settings_diff.h"

namespace kavrel::ctl {

// How show prints values: readable (the window's forms, typed JSON) or as the unit sent them, and
// whether passwords are shown.
struct ShowForm {
    bool raw = false;
    bool with_secrets = false;
};

// Every setting by group with its caption and value; passwords as "********" unless asked for.
QString settings_text(const SettingGroups& settings, const ShowForm& form,
                      const records::Translate& translate);
// One JSON object with the three groups (null for a group the unit lacks), each holding
// "format_version" and the wire keys with typed values (strings with `form.raw`); passwords
// masked unless asked for.
QString settings_json(const SettingGroups& settings, const ShowForm& form);

// Per group, each differing key with the unit's and the file's value; passwords as "differs".
QString differences_text(const QList<Difference>& found, const records::Translate& translate);
// One JSON object with the three groups, each a list of {"key", "unit", "file"} (passwords:
// {"key", "differs": true}).
QString differences_json(const QList<Difference>& found);

}  // namespace kavrel::ctl
