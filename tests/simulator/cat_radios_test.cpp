// kavrel-sim's CAT side for the IC-9700, IC-820H and FT-847 against Rigmock's worker serving
// each radio over a pty: the radio ends up tuned along the pass, and every command is answered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rigmock/radios/civ/icom_radio.h"
#include "rigmock/radios/ft847/ft847_radio.h"
#include "simulator/cat_lines.h"
#include "simulator/cat_radios.h"
#include "simulator/doppler.h"
#include "tests/rigmock/radio_run.h"

namespace kavrel::sim {
namespace {

// Runs the dialect's start and one Doppler cycle at the start of the pass; gives the log.
std::vector<std::string> steer(CatRadio model, rigmock::radios::ServedRadio& radio) {
    std::vector<std::string> lines;
    const CatLog log = [&lines](const std::string& line) { lines.push_back(line); };
    // Serves the caller's radio only until this function returns; the tests read the radio's state
    // after that.
    rigmock::testing::RadioRun served(radio, 9600);
    PtyCatLine line(served.pty.controller_fd());
    const std::unique_ptr<CatDialect> dialect = cat_dialect(model);
    dialect->start(line, log);
    // Time 0.0 has a large shift, so a radio left at the nominal frequencies would fail the
    // comparisons in the tests.
    dialect->cycle(line, true, 0.0, log);
    return lines;
}

// Looks for the log's wording for a missing reply, a refusal and a command that could not be
// written.
void expect_all_answered(const std::vector<std::string>& lines) {
    // An empty log would pass the loop without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("no reply within"), std::string::npos) << line;
        EXPECT_EQ(line.find("NG"), std::string::npos) << line;
        EXPECT_EQ(line.find("not sent"), std::string::npos) << line;
    }
}

// Index 0 is Main, which receives the downlink, and index 1 is Sub, which sends the uplink.
TEST(CatRadios, Ic9700IsSteeredInSatelliteModeThroughMainAndSub) {
    rigmock::civ::IcomRadio radio(rigmock::civ::ic9700_features());
    const std::vector<std::string> lines = steer(CatRadio::Ic9700, radio);
    expect_all_answered(lines);
    const PassFrequencies pass = doppler_at(0.0);
    const auto state = std::get<rigmock::SidesState>(radio.state());
    EXPECT_TRUE(state.satellite);
    EXPECT_EQ(state.frequencies[0], pass.downlink_hz);
    EXPECT_EQ(state.frequencies[1], pass.uplink_hz);
    EXPECT_EQ(state.modes, (std::array<int, 2>{0x01, 0x00}));
    // The command and its OK reply are compared exactly, with the two address bytes A2 and E0
    // swapped in the reply. The round trip differs from run to run, so the tail from " after " is
    // taken from the line itself.
    EXPECT_EQ(lines.front(), "CAT FE FE A2 E0 16 5A 01 FD -> FE FE E0 A2 FB FD (OK)" +
                                 lines.front().substr(lines.front().find(" after ")));
}

TEST(CatRadios, Ic820hIsSteeredBandByBand) {
    rigmock::civ::IcomRadio radio(rigmock::civ::ic820h_features());
    expect_all_answered(steer(CatRadio::Ic820h, radio));
    const PassFrequencies pass = doppler_at(0.0);
    const auto state = std::get<rigmock::SidesState>(radio.state());
    EXPECT_EQ(state.frequencies[0], pass.downlink_hz);
    EXPECT_EQ(state.frequencies[1], pass.uplink_hz);
    // Polling both bands moves the selection, so 0 shows that the cycle put it back.
    EXPECT_EQ(state.selected_side, 0) << "Main selected again after the polls";
}

// The log check alone would not show that the frequencies reached the right side, so the radio's
// state is read as well.
TEST(CatRadios, Ft847IsSteeredThroughSatRxAndSatTx) {
    rigmock::ft847::Ft847Radio radio;
    const std::vector<std::string> lines = steer(CatRadio::Ft847, radio);
    expect_all_answered(lines);
    const PassFrequencies pass = doppler_at(0.0);
    const auto state = std::get<rigmock::SidesState>(radio.state());
    EXPECT_TRUE(state.cat_on);
    EXPECT_TRUE(state.satellite);
    // The radio holds frequencies in steps of 10 Hz, and the last digit is cut off, not rounded:
    // 145961617 would become 145961610.
    EXPECT_EQ(state.frequencies[0], pass.downlink_hz / 10 * 10);
    EXPECT_EQ(state.frequencies[1], pass.uplink_hz / 10 * 10);
    // With position 0, rfind matches only at the start of the line, making this a prefix test that
    // leaves the reply bytes and the time open.
    EXPECT_EQ(lines.back().rfind("CAT 00 00 00 00 23 -> ", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace kavrel::sim
