// The shared logging values: one text per row, with a change signal every editor listens to.
#include "configurator/window/logging_values.h"

#include "configurator/window/logging_fields.h"
#include "core/store/ini_keys.h"
#include "core/store/ini_store.h"

namespace kavrel::window {

// Keeps one text per row of LOGGING_FIELDS, all empty at first, and passes both loading and
// editing through set_value so that either one announces its changes.
LoggingValues::LoggingValues() {
    for (std::size_t row = 0; row < LOGGING_FIELDS.size(); ++row) {
        values_.append(QString());
    }
}

void LoggingValues::initialize_from(const store::IniStore& config) {
    const QString& section = store::SECTION_LOGGING;
    for (std::size_t row = 0; row < LOGGING_FIELDS.size(); ++row) {
        set_value(static_cast<int>(row),
                  config.get(section, QString::fromLatin1(LOGGING_FIELDS[row].key)));
    }
}

void LoggingValues::set_value(int row, const QString& text) {
    // An unchanged text emits nothing, so listeners hear only real changes; a row outside the
    // list, such as 13, is ignored.
    if (row < 0 || row >= values_.size() || values_[row] == text) {
        return;
    }
    values_[row] = text;
    emit value_changed(row, text);
}

// Returns trimmed copies; the shared values keep their spaces, so an entry does not change under
// the user's cursor.
QStringList LoggingValues::trimmed() const {
    QStringList result;
    for (const auto& text : values_) {
        result.append(text.trimmed());
    }
    return result;
}

}  // namespace kavrel::window
