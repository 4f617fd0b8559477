// The widgets of the five pages that hold the form's values, by the names the records use.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kavrel::window::pages {

// Station, Network, Mail Settings and the two alert fields of Control Settings. The widgets
// belong to the main window; these are views of them.
struct GeneralWidgets {
    QMap<QString, QLineEdit*> entries;  // the 18 text entries by wire key
    QCheckBox* dhcp = nullptr;
    QCheckBox* dst = nullptr;
    QComboBox* language = nullptr;
    QCheckBox* alert_enable = nullptr;
    QCheckBox* mail_enable = nullptr;
    QComboBox* debug = nullptr;
    QLabel* current_ip = nullptr;
    // Entries last given a cut device value (GeneralForm::cut_keys); an entry typed in since
    // (the toolkit's modified flag) no longer counts as cut.
    QStringList cut_keys;
};

// Minimum elevation and the two time windows of Control Settings.
struct ControlWidgets {
    QLineEdit* min_elevation = nullptr;
    QCheckBox* min_elevation_enable = nullptr;
    QMap<QString, QComboBox*> clock_vars;  // the eight selectors by name
    QList<QComboBox*> clock_widgets;       // the same, in creation order
};

}  // namespace kavrel::window::pages
