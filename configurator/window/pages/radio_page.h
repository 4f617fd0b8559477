// The Radio page: the model, interface, baud and CI-V address lists over the radio profiles,
// the notice, and settings.ini written on every choice.
#pragma once

#include <QString>

#include "configurator/window/pages.h"
#include "core/records/radio_profiles.h"
#include "core/records/radio_view.h"

class QComboBox;
class QLabel;

namespace kavrel::window {
class MainWindow;
class ScrollableTab;
}  // namespace kavrel::window

namespace kavrel::window::pages {

inline const QString RADIO_NOTICE_COLOUR = QStringLiteral("#9a5100");
inline constexpr int RADIO_NOTICE_WRAP_PIXELS = 470;
inline constexpr int RADIO_MODEL_CHARACTERS = 20;
inline constexpr int RADIO_CONNECTION_CHARACTERS = 27;
inline constexpr int RADIO_SETTING_CHARACTERS = 12;
inline const QString RADIO_SAVE_ERROR_TITLE = QStringLiteral("ERROR");

// Owned by the main window as the Radio page's hooks. The profiles live here; the lists show
// the active one.
class RadioPage final : public PagePart {
  public:
    // Fills the page, reads the profiles from the window's store and renders them once.
    RadioPage(ScrollableTab& page, MainWindow& window);

    const records::RadioProfiles& radio() const { return radio_; }
    // The profiles with the lists' shown choices taken into the active one, as SAVE would send.
    records::RadioProfiles shown_radio() const;
    // Takes new profiles (from the device) and renders them; settings.ini is the caller's.
    void set_radio(const records::RadioProfiles& radio);

    // Copies the shown choices into the active profile.
    void store_radio_profile();
    // Shows the active profile, the lists' states and the notice in the display language.
    void render_radio_interface();
    // A choice in the model list; refused without a word for SA818S or while an exchange runs.
    void select_radio(const QString& chosen);
    // A choice in the interface list.
    void select_radio_connection();
    // Writes settings.ini at once; a failure is shown as an error and the choice stays.
    void save_radio_choice();

    // PagePart
    void set_exchange_controls_enabled(bool enabled) override;
    void store_settings(store::IniStore& config) override;
    void apply_language(const QString& display_language) override;

  private:
    records::RadioChoices shown_choices() const;
    void apply_states(const records::RadioView& view);

    MainWindow& window_;
    records::RadioProfiles radio_;
    QComboBox* model_combo_ = nullptr;
    QComboBox* connection_combo_ = nullptr;
    QComboBox* baud_combo_ = nullptr;
    QComboBox* address_combo_ = nullptr;
    QLabel* notice_ = nullptr;
};

}  // namespace kavrel::window::pages
