// What the PC keeps in settings.ini besides the pages' own values, and the rules for reading
// and composing it; plain values, no widgets.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavrel::store {
class IniStore;
}

namespace kavrel::window {

struct PcSettings {
    QString serial_port;
    QString ui_language;
    std::optional<QPoint> main_window_position;  // absent before the main window exists
    QStringList logging_values;                  // already trimmed, in LOGGING_FIELDS order
};

// The stored display language: "Japanese" unless "English" is stored.
QString ui_language_from(const store::IniStore& config);

// The stored serial port, empty when none is stored.
QString saved_port_from(const store::IniStore& config);

// Brings the store up to date before a write: SETTING rebuilt with serial_port, ui_language
// and then any other keys it held, the main window's position, the logging values. Throws
// store::StoreError for a value the store refuses.
void compose_pc_settings(store::IniStore& config, const PcSettings& settings);

}  // namespace kavrel::window
