// kavrel-sim's --state file: the device's stored settings kept between runs, in the INI layout.
#pragma once

#include <QString>

#include "simulator/fake_kavrel.h"

namespace kavrel::sim {

// Puts the values the file holds for the keys `store` already has into `store`. A missing file
// changes nothing. Gives the empty text, or a text naming the file and what is wrong with it.
QString load_state(const QString& path, FakeKavrel::Store& store);

// Replaces the file with the whole store atomically (readable by its owner only, as it holds
// passwords). Throws store::StoreError with a text naming the file.
void save_state(const QString& path, const FakeKavrel::Store& store);

}  // namespace kavrel::sim
