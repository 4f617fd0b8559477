// Window positions in the store: the pure half of remembering and restoring a window's place.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

#include "core/store/ini_store.h"

namespace kavrel::store {

// The position in the section's x and y, or nothing when the section or either key is missing
// or either value is not a whole number (decimal digits with an optional sign).
std::optional<QPoint> read_position(const IniStore& store, const QString& section);

// Creates the section if needed and records the position as decimal text.
void write_position(IniStore& store, const QString& section, QPoint position);

}  // namespace kavrel::store
