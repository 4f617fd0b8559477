// The radios Rigmock can play, each kept with its state for the whole run, and the one a model
// names: shared by the window and the headless run.
#pragma once

#include "rigmock/radio.h"
#include "rigmock/radios/civ/icom_radio.h"
#include "rigmock/radios/ft847/ft847_radio.h"
#include "rigmock/radios/radio_models.h"
#include "rigmock/radios/ts2000_radio.h"

namespace rigmock {

struct PlayedRadios {
    PlayedRadios() = default;
    // The TS-2000 keeps a reference to its state: the set stays where it was made.
    PlayedRadios(const PlayedRadios&) = delete;
    PlayedRadios& operator=(const PlayedRadios&) = delete;

    Radio ts2000_state;
    radios::Ts2000Radio ts2000{ts2000_state};
    civ::IcomRadio ic9700{civ::ic9700_features()};
    civ::IcomRadio ic820h{civ::ic820h_features()};
    ft847::Ft847Radio ft847;

    radios::ServedRadio& served(radios::RadioModel model);
    // The Icom radio the model names; none for the other models.
    civ::IcomRadio* icom(radios::RadioModel model);
};

}  // namespace rigmock
