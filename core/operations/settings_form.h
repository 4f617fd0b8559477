// The form as LOAD and SAVE see it: the pages' values as plain records, and the PC-side store.
#pragma once

#include <QString>

#include "core/records/control_form.h"
#include "core/records/general_form.h"
#include "core/records/radio_profiles.h"
#include "core/records/radio_text.h"

namespace kavrel::operations {

// Implemented by the main window over its pages; by a plain fake in tests. Every getter reads
// the widgets as they are now, so edits made while an exchange pumps events are seen.
class SettingsForm {
  public:
    virtual ~SettingsForm() = default;

    // Station, Network, Mail Settings and the alert fields of Control Settings.
    virtual records::GeneralForm general() const = 0;
    virtual void set_general(const records::GeneralForm& form) = 0;

    // Minimum elevation and the two time windows of Control Settings.
    virtual records::ControlForm control() const = 0;
    virtual void set_control(const records::ControlForm& form) = 0;

    // The radio profiles, active model and Icom interface; setting them renders the Radio page.
    virtual records::RadioProfiles radio() const = 0;
    virtual void set_radio(const records::RadioProfiles& radio) = 0;
    // The three steps below belong to a form shown on pages and backed by settings.ini. A form
    // held only as values (kavrelctl's) has no shown choices, no fields to enable and no file,
    // so by default they do nothing.

    // Takes the Radio page's shown choices into the active profile.
    virtual void store_radio_profile() {}

    // Enables the IP address and gateway fields exactly when DHCP is off.
    virtual void update_dhcp_state() {}

    // Writes settings.ini whole; throws store::StoreError with the text to show.
    virtual void write_settings_ini() {}

    // Renders a source text in the current display language (for texts composed when raised).
    virtual records::Translate translator() const = 0;
};

}  // namespace kavrel::operations
