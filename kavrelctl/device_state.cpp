// The unit's settings as kavrelctl holds them.
#include "kavrelctl/device_state.h"

namespace kavrel::ctl {

DeviceForm::DeviceForm(FormState initial, Language language)
    : state(std::move(initial)), language_(language) {}

records::Translate DeviceForm::translator() const {
    return translator_for(language_);
}

}  // namespace kavrel::ctl
