// Every model counts the set-frequency commands it takes per side, the same value set twice
// included, and nothing else: not queries, not refused sets, not manual changes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "rigmock/radio.h"
#include "rigmock/radios/civ/icom_radio.h"
#include "rigmock/radios/ft847/ft847_radio.h"
#include "rigmock/radios/ts2000_radio.h"
#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock {
namespace {

using Sets = std::array<std::uint64_t, 2>;
using testing::hex;
using testing::RadioLineRecorder;

// The TS-2000 reports a RadioState and the other models a SidesState. std::get throws on any other
// alternative, so a new kind of record fails the test instead of counting as zero.
Sets sets_of(const radios::ServedRadio& radio) {
    // The record is held in a local because get_if returns a pointer into it.
    const StateRecord record = radio.state();
    if (const auto* ts = std::get_if<RadioState>(&record)) {
        return ts->frequency_sets;
    }
    return std::get<SidesState>(record).frequency_sets;
}

// RadioState has no array of sides, so side 0 is read from rx and side 1 from tx.
std::int64_t frequency_of(const radios::ServedRadio& radio, int side) {
    const StateRecord record = radio.state();
    if (const auto* ts = std::get_if<RadioState>(&record)) {
        return side == 0 ? ts->rx : ts->tx;
    }
    return std::get<SidesState>(record).frequencies[static_cast<std::size_t>(side)];
}

// The radio is held by reference, so it must outlive the table. Expected counts are ordered first
// side, then second, and the manual action lists side, frequency and mode.
struct SetsCase {
    const char* name;
    radios::ServedRadio& radio;
    std::string bytes;
    Sets sets;
    Action manual;
};

TEST(FrequencySets, EachModelCountsTheSetsItTookPerSide) {
    // Declared before the radio that is built from it, so it is destroyed after it.
    Radio ts2000_state;
    radios::Ts2000Radio ts2000(ts2000_state);
    civ::IcomRadio ic9700(civ::ic9700_features());
    civ::IcomRadio ic820h(civ::ic820h_features());
    // The options are address, bus echo and transceive. The frames in the table are addressed to
    // 42.
    ic820h.set_options({0x42, false, false});
    ft847::Ft847Radio ft847;

    // The IC-9700 row traced: two 05 sets count for Main, and 25 01 counts for Sub as the band not
    // selected. After 07 D1 selects Sub, one more 05 makes it {2, 2}. The 100 MHz set, the
    // four-byte set and the frame for address 70 add nothing.
    const std::vector<SetsCase> cases = {
        {"TS-2000: FA twice to one value, FB once; queries and a refused zero are no set",
         ts2000,
         "FA00435649000;FA00435649000;FA;FB00145959000;FB;FA00000000000;IF;",
         {2, 1},
         {0, 435700000, 2}},
        {"IC-9700: 05 twice to one value, 25 on the other band, 05 after selecting Sub; reads "
         "and an out-of-band set are no set",
         ic9700,
         hex("FE FE A2 E0 05 00 90 64 35 04 FD"
             "FE FE A2 E0 05 00 90 64 35 04 FD"
             "FE FE A2 E0 03 FD"
             "FE FE A2 E0 25 01 00 00 85 45 01 FD"
             "FE FE A2 E0 25 01 FD"
             "FE FE A2 E0 05 00 00 00 00 01 FD"
             "FE FE A2 E0 05 00 90 64 FD"
             "FE FE A2 E0 07 D1 FD"
             "FE FE A2 E0 05 00 90 95 45 01 FD"
             "FE FE 70 E0 05 00 90 95 45 01 FD"),
         {2, 2},
         {1, 145800000, 0x00}},
        {"IC-820H: the four-byte set twice, Sub once; 25, which it lacks, is no set",
         ic820h,
         hex("FE FE 42 E0 05 00 00 70 35 FD"
             "FE FE 42 E0 05 00 00 70 35 FD"
             "FE FE 42 E0 07 D1 FD"
             "FE FE 42 E0 05 00 90 95 45 01 FD"
             "FE FE 42 E0 25 00 00 90 95 45 01 FD"),
         {2, 1},
         {0, 435700000, 0x01}},
        {"FT-847: Main and SAT RX both set the first side; nothing counts before CAT on, "
         "and out-of-range, bad BCD and reads are no set",
         ft847,
         hex("43 56 49 00 01"
             "00 00 00 00 00"
             "43 56 49 00 01"
             "43 56 49 00 11"
             "14 59 59 00 21"
             "10 00 00 00 21"
             "FF 00 00 00 01"
             "00 00 00 00 03"),
         {2, 1},
         {1, 145800000, 0x01}},
    };
    for (const SetsCase& c : cases) {
        SCOPED_TRACE(c.name);
        RadioLineRecorder line;
        // Counting starts with the connection, so the zeros are checked before any byte arrives.
        c.radio.start_connection();
        EXPECT_EQ(sets_of(c.radio), (Sets{0, 0}));
        // All commands arrive in one read, so the radio has to split them itself before it can
        // count them.
        c.radio.take(c.bytes, 1.0, line);
        EXPECT_EQ(sets_of(c.radio), c.sets);

        c.radio.apply(c.manual, line);
        // This guards the next check, which would also pass if apply() had done nothing. A failure
        // here ends the whole test, so later models are not run.
        ASSERT_EQ(frequency_of(c.radio, c.manual.side), c.manual.frequency)
            << "the manual change reached the radio";
        EXPECT_EQ(sets_of(c.radio), c.sets) << "a manual change is no set";

        // The counts are not zero at this point, so this shows that start_connection() itself
        // clears them.
        c.radio.start_connection();
        EXPECT_EQ(sets_of(c.radio), (Sets{0, 0})) << "a new connection counts afresh";
    }
}

}  // namespace
}  // namespace rigmock
