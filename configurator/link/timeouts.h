// Time limits of the device's reply waits; kept for the readers that include it by this name.
#pragma once

#include "configurator/link/protocol.h"
