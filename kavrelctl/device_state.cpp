// The unit's settings as kavrelctl holds them.
#include "kavrelctl/device_state.h"

#include "core/i18n/translator.h"

namespace kavrel::ctl {
DeviceForm::DeviceForm(FormState initial, QString display_language)
    : state(std::move(initial)), language_(std::move(display_language)) {}

records::Translate DeviceForm::translator() const {
    return
        [language = language_](const QString& source) { return i18n::translate(source, language); };
}

}  // namespace kavrel::ctl
