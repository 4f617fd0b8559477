// What kavrelctl prints as results: the unit's settings (show) and the differences (diff,
// restore), as text for people or as JSON for scripts.
#pragma once

#include <QList>
#include <QString>

#include "core/records/radio_text.h"
#include "kavrelctl/device_state.h"
#include "kavrelctl/settings_diff.h"

namespace kavrel::ctl {

// The caption of a wire key in the display language (the window's caption where it has one);
// empty for a key kavrelctl does not know.
QString caption(const QString& key, const records::Translate& translate);

// Every setting by group with its caption and value; passwords as "********".
QString settings_text(const SettingGroups& settings, const records::Translate& translate);
// One JSON object with the three groups, key to value; passwords still masked.
QString settings_json(const SettingGroups& settings);

// Per group, each differing key with the unit's and the file's value; passwords as "differs".
QString differences_text(const QList<Difference>& found, const records::Translate& translate);
// One JSON object with the three groups, each a list of {"key", "unit", "file"} (passwords:
// {"key", "differs": true}).
QString differences_json(const QList<Difference>& found);

}  // namespace kavrel::ctl
