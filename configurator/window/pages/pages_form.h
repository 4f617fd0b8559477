// The form over the five pages: builds them into the main window and gives LOAD and SAVE their
// values as plain records.
#pragma once

#include <memory>

#include "configurator/window/pages.h"
#include "configurator/window/pages/change_marks.h"
#include "configurator/window/pages/form_widgets.h"
#include "core/operations/settings_form.h"

namespace kavrel::window {
class MainWindow;
}

namespace kavrel::window::pages {

class RadioPage;

// Create it before the main window and keep it until the window is gone: the page builders and
// the pages' handlers refer to it. Pass page_builders() to start-up; afterwards the form reads
// and fills the pages of that window.
class PagesForm final : public operations::SettingsForm {
  public:
    PagesForm() = default;
    PagesForm(const PagesForm&) = delete;
    PagesForm& operator=(const PagesForm&) = delete;

    // The builders of the five pages, in notebook order. The Station page's hooks put the
    // general defaults in at start-up; the Radio page's keep the profiles.
    PageBuilders page_builders();

    // True once the five pages have been built.
    bool built() const;

    // operations::SettingsForm
    records::GeneralForm general() const override;
    void set_general(const records::GeneralForm& form) override;
    records::ControlForm control() const override;
    void set_control(const records::ControlForm& form) override;
    records::RadioProfiles radio() const override;
    void set_radio(const records::RadioProfiles& radio) override;
    void store_radio_profile() override;
    void update_dhcp_state() override;
    void write_settings_ini() override;
    records::Translate translator() const override;

    // The general defaults, CURRENT_IP cleared and the DHCP rule applied; the control and radio
    // settings are left as they are.
    void set_default_values();

    // A setting line of LOAD's reply arrived: the baseline takes that setting from the unit.
    void note_received_setting(const QString& key);
    // The unsaved changes; exists once the pages are built.
    ChangeMarks* change_marks() const { return change_marks_.get(); }

    // The widgets, for the pages' own tests and tools.
    const GeneralWidgets& general_widgets() const { return general_; }
    const ControlWidgets& control_widgets() const { return control_; }
    RadioPage* radio_page() const { return radio_page_; }

  private:
    MainWindow* window_ = nullptr;
    GeneralWidgets general_;
    ControlWidgets control_;
    RadioPage* radio_page_ = nullptr;  // owned by the window
    std::unique_ptr<ChangeMarks> change_marks_;
};

}  // namespace kavrel::window::pages
