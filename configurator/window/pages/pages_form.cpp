// The form over the five pages: page builders and the copy between pages and records.
#include "configurator/window/pages/pages_form.h"

#include "configurator/i18n_widgets/window_texts.h"
#include "configurator/window/main_window.h"
#include "configurator/window/pages/control_page.h"
#include "configurator/window/pages/general_pages.h"
#include "configurator/window/pages/radio_page.h"
#include "configurator/window/program_state.h"
#include "configurator/window/scrollable_tab.h"

namespace kavrel::window::pages {
namespace {

// The Station page's hooks: the general defaults at start-up, and the form's unsaved changes
// over all five pages, which exist by the time any hook runs.
class GeneralDefaults final : public PagePart {
  public:
    // Holds references to objects the PagesForm owns, so the form must outlive this part.
    GeneralDefaults(PagesForm& form, ChangeMarks& marks) : form_(form), marks_(marks) {}
    void set_default_values() override {
        // The defaults go into the widgets first, so that the marks start on a filled form.
        form_.set_default_values();
        marks_.start();
    }
    void apply_language(const QString& /*display_language*/) override { marks_.apply_language(); }
    void exchange_started(operations::Exchange exchange) override {
        marks_.exchange_started(exchange);
    }
    void exchange_result(const operations::ExchangeResult& result) override {
        marks_.exchange_result(result);
    }
    void field_refused(const QString& field) override { marks_.lead_to_field(field); }

  private:
    PagesForm& form_;
    ChangeMarks& marks_;
};

}  // namespace

// The list order is the order to build in: Station, Network, Control, Mail, Radio. The first
// builder resets the shared state, so running it after another would forget that page's widgets. A
// null part means the page has no hooks of its own.
PageBuilders PagesForm::page_builders() {
    return {
        [this](ScrollableTab& page, MainWindow& window) -> std::unique_ptr<PagePart> {
            // A form serves one window: a second build starts from no widgets.
            window_ = &window;
            general_ = {};
            control_ = {};
            radio_page_ = nullptr;
            // Must exist before the part below takes a reference to it.
            change_marks_ = std::make_unique<ChangeMarks>(window, *this);
            build_station_page(page.content(), general_);
            return std::make_unique<GeneralDefaults>(*this, *change_marks_);
        },
        [this](ScrollableTab& page, MainWindow&) -> std::unique_ptr<PagePart> {
            build_network_page(page.content(), general_);
            return nullptr;
        },
        [this](ScrollableTab& page, MainWindow&) -> std::unique_ptr<PagePart> {
            build_control_page(page.content(), general_, control_);
            return nullptr;
        },
        [this](ScrollableTab& page, MainWindow&) -> std::unique_ptr<PagePart> {
            build_mail_page(page.content(), general_);
            return nullptr;
        },
        [this](ScrollableTab& page, MainWindow& window) -> std::unique_ptr<PagePart> {
            auto part = std::make_unique<RadioPage>(page, window);
            // Ownership leaves with the returned part; the raw pointer is good only as long as the
            // caller keeps that part.
            radio_page_ = part.get();
            return part;
        },
    };
}

bool PagesForm::built() const {
    // The first builder sets window_ and clears radio_page_, and the last one sets radio_page_, so
    // both being set means the whole run has reached its end.
    return window_ != nullptr && radio_page_ != nullptr;
}

records::GeneralForm PagesForm::general() const {
    return read_general(general_);
}

// Does not apply the DHCP rule; update_dhcp_state has to be called after it.
void PagesForm::set_general(const records::GeneralForm& form) {
    write_general(general_, form);
}

records::ControlForm PagesForm::control() const {
    return read_control(control_);
}

void PagesForm::set_control(const records::ControlForm& form) {
    write_control(control_, form);
}

records::RadioProfiles PagesForm::radio() const {
    return radio_page_ != nullptr ? radio_page_->radio() : records::default_radio_profiles();
}

void PagesForm::set_radio(const records::RadioProfiles& radio) {
    if (radio_page_ != nullptr) {
        radio_page_->set_radio(radio);
    }
}

void PagesForm::store_radio_profile() {
    if (radio_page_ != nullptr) {
        radio_page_->store_radio_profile();
    }
}

void PagesForm::update_dhcp_state() {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    pages::update_dhcp_state(general_);
}

void PagesForm::write_settings_ini() {
    if (window_ != nullptr) {
        window_->write_settings_ini();
    }
}

records::Translate PagesForm::translator() const {
    // The state's address is captured, not the language, so each call uses the language set at
    // that moment. The window must outlive the returned function. One obtained before any page is
    // built goes on returning texts untranslated.
    const ProgramState* state = window_ != nullptr ? &window_->state() : nullptr;
    return [state](const QString& source) {
        return state != nullptr ? i18n::window_translate(source, state->display_language) : source;
    };
}

void PagesForm::note_received_setting(const QString& key) {
    if (change_marks_) {
        change_marks_->note_received(key);
    }
}

void PagesForm::set_default_values() {
    write_general(general_, records::default_general_form());
    // Comes second because the rule reads the DHCP box that write_general has just set. Control
    // and radio values are not touched here.
    pages::update_dhcp_state(general_);
}

}  // namespace kavrel::window::pages
