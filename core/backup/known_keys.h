// The keys a backup may hold, by section, and the nearest known key to a misspelt one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kavrel::backup {

// The keys of one section ("general", "radio", "control"): every key LOAD takes into the form,
// the device's other names for a field included. Empty for any other section name.
const QStringList& known_keys(const QString& section);

// The section a known key belongs to, or nothing for a key no section knows.
std::optional<QString> known_section(const QString& key);

// The known key closest to `key` in spelling (case ignored), or nothing when none is close
// enough to be the one meant.
std::optional<QString> nearest_known_key(const QString& key);

}  // namespace kavrel::backup
