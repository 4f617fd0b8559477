// Each new radio end to end with the real serial worker over a pseudo-terminal: the line
// settings, the bytes on the wire, the frame log and the state the window is sent.
#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rigmock/radios/civ/icom_radio.h"
#include "rigmock/radios/ft847/ft847_radio.h"
#include "rigmock/serial_worker.h"
#include "tests/rigmock/radio_run.h"
#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock {
namespace {

using namespace std::chrono_literals;
using testing::hex;
using testing::RadioRun;

// Serves a radio on one end of a pseudo-terminal and plays the client on the other. Each test
// writes raw request bytes, reads the exact number of reply bytes, then checks the log and the
// last reported state. Reading the reply first gives the worker time to handle the request; where
// no reply marks the change, the test polls with `wait_until`.
TEST(RadiosEndToEnd, Ic9700EchoesTheBusThenAnswersAndReportsItsState) {
    civ::IcomRadio radio(civ::ic9700_features());
    RadioRun run(radio, 19200);
    EXPECT_EQ(run.opened(), run.pty.device_path() + " / 19200 bps / 8N1");
    // The five bytes after 25 01 hold two decimal digits each, lowest pair first: 00 00 85 45 01
    // read backwards is 01 45 85 00 00, or 145850000 Hz.
    const std::string frame = hex("FE FE A2 E0 25 01 00 00 85 45 01 FD");
    run.pty.write(frame);
    const std::string reply = hex("FE FE E0 A2 FB FD");
    EXPECT_EQ(hex_bytes(run.pty.read_exactly(frame.size() + reply.size(), 2000)),
              hex_bytes(frame + reply));
    EXPECT_TRUE(
        run.logged("RX FE FE A2 E0 25 01 00 00 85 45 01 FD  set Sub frequency "
                   "145.850.000 Hz"));
    EXPECT_TRUE(run.logged("TX FE FE E0 A2 FB FD  OK"));
    EXPECT_EQ(run.last_state().frequencies[1], 145850000);

    // A manual change while connected reaches the radio and the state.
    run.actions.put({0, 435700000, 0x05});
    // Asserted, since the mode check below means nothing until the new state has arrived.
    ASSERT_TRUE(run.wait_until([&] { return run.last_state().frequencies[0] == 435700000; }));
    EXPECT_EQ(run.last_state().modes[0], 0x05);
}

TEST(RadiosEndToEnd, Ic820hTakesTheFourByteSetWithoutEcho) {
    civ::IcomRadio radio(civ::ic820h_features());
    radio.set_options({0x42, false, false});
    RadioRun run(radio, 9600);
    // Four bytes carry only eight digits, here 35 70 00 00; the leading 4 of 435700000 is not on
    // the wire and comes from the radio.
    run.pty.write(hex("FE FE 42 E0 05 00 00 70 35 FD"));
    EXPECT_EQ(hex_bytes(run.pty.read_exactly(6, 2000)), "FE FE E0 42 FB FD");
    ASSERT_TRUE(run.wait_until([&] { return run.last_state().frequencies[0] == 435700000; }));
}

TEST(RadiosEndToEnd, Ft847UsesTwoStopBitsAndAnswersOnlyReads) {
    ft847::Ft847Radio radio;
    RadioRun run(radio, 57600);
    EXPECT_EQ(run.opened(), run.pty.device_path() + " / 57600 bps / 8N2");
    // Three commands of five bytes, the command code last. Here the highest digits come first and
    // count tens of hertz: 14 58 50 00 is 14585000 * 10 = 145850000 Hz.
    run.pty.write(hex("00 00 00 00 00  14 58 50 00 21  00 00 00 00 23"));
    EXPECT_EQ(hex_bytes(run.pty.read_exactly(5, 2000)), "14 58 50 00 00");
    EXPECT_TRUE(run.pty.read_some(100).empty()) << "the sets sent nothing";
    EXPECT_TRUE(run.logged("RX 14 58 50 00 21  set SAT TX frequency 145.850.000 Hz"));
    const SidesState state = run.last_state();
    EXPECT_TRUE(state.cat_on);
    EXPECT_EQ(state.frequencies[1], 145850000);
}

}  // namespace
}  // namespace rigmock
