// Which of the played radios a model names.
#include "rigmock/played_radios.h"

namespace rigmock {

// Maps a model to the member object that plays it, so the result is valid only as long as this
// PlayedRadios.
radios::ServedRadio& PlayedRadios::served(radios::RadioModel model) {
    switch (model) {
        case radios::RadioModel::Ic9700:
            return ic9700;
        case radios::RadioModel::Ic820h:
            return ic820h;
        case radios::RadioModel::Ft847:
            return ft847;
        case radios::RadioModel::Ts2000:
            break;
    }
    // Placed after the switch, this return also covers a value outside the enumerators.
    return ts2000;
}

civ::IcomRadio* PlayedRadios::icom(radios::RadioModel model) {
    if (model == radios::RadioModel::Ic9700) {
        return &ic9700;
    }
    return model == radios::RadioModel::Ic820h ? &ic820h : nullptr;
}

}  // namespace rigmock
