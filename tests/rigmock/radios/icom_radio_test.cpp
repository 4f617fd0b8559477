// The Icom radios: CI-V command bytes in, reply bytes and state out, per model; then what the
// radio does on the line: bus echo, other addresses, noise and transceive.
#include "rigmock/radios/civ/icom_radio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rigmock/radios/log_lines.h"
#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock::civ {
namespace {

using testing::hex;
using testing::RadioLineRecorder;

// One exchange as spaced hex text. Both strings hold whole frames, from preamble to end code.
struct Step {
    std::string frame;  // hex
    std::string reply;  // hex
};

// The defaults are the state of a new radio: 435.640 MHz in mode 01 on Main, 145.965 MHz in mode
// 00 on Sub, with Main selected. Cases for reads and refused commands leave them out and so assert
// that nothing changed.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::array<std::int64_t, 2> frequencies{435640000, 145965000};
    std::array<int, 2> modes{0x01, 0x00};
    bool satellite = false;
    int selected = 0;
};

// Each case gets a new radio, while its steps share one, so a later step can depend on an earlier
// one. Frames go straight to answer(), which leaves out the framer, the bus echo and the check of
// the address.
void run_table(const IcomFeatures& features, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        IcomRadio radio(features);
        for (const Step& step : c.steps) {
            const CivExchange exchange = radio.answer(Frame(hex(step.frame)));
            // Comparing hex text keeps a mismatch readable, since the raw replies are binary.
            EXPECT_EQ(hex_bytes(exchange.reply), hex_bytes(hex(step.reply)))
                << c.name << ": " << step.frame;
            // Refused commands need a description as well, because the log prints one for them
            // too.
            EXPECT_FALSE(exchange.asked.empty()) << c.name << ": " << step.frame;
        }
        // State is read only after the last step. A case that switches something and switches it
        // back therefore ends on the defaults.
        const auto state = std::get<SidesState>(radio.state());
        EXPECT_EQ(state.frequencies, c.frequencies) << c.name;
        EXPECT_EQ(state.modes, c.modes) << c.name;
        EXPECT_EQ(state.satellite, c.satellite) << c.name;
        EXPECT_EQ(state.selected_side, c.selected) << c.name;
    }
}

// The radio at A2 answers the asker at E0, so the two addresses are swapped compared with the
// request. FB accepts a command.
constexpr char OK[] = "FE FE E0 A2 FB FD";
// FA refuses a command. The radio still replies, so the asker is not left waiting.
constexpr char NG[] = "FE FE E0 A2 FA FD";

// Frequencies are BCD with the least significant byte first: 00 00 64 35 04 is read backwards as
// 04 35 64 00 00, which is 435640000 Hz. In the same way 00 00 00 96 12 is 1296000000 Hz.
TEST(Ic9700, CommandsRepliesAndState) {
    // Plain commands act on the selected band, while 25 and 26 name their target relative to it:
    // 00 is the selected band and 01 the other. With Sub selected, 25 01 therefore sets Main to
    // 435.600 MHz. In the VFO case, 435.700 MHz goes to VFO B, and going back to VFO A shows the
    // old 435.640 MHz. Refused steps that follow an accepted one must leave its setting in place,
    // as the satellite case shows.
    run_table(
        ic9700_features(),
        {
            {"read frequency, 5 BCD bytes least significant first",
             {{"FE FE A2 E0 03 FD", "FE FE E0 A2 03 00 00 64 35 04 FD"}}},
            {"read mode and filter", {{"FE FE A2 E0 04 FD", "FE FE E0 A2 04 01 01 FD"}}},
            {"set frequency", {{"FE FE A2 E0 05 00 00 90 45 01 FD", OK}}, {145900000, 145965000}},
            {"set frequency in the 23 cm band",
             {{"FE FE A2 E0 05 00 00 00 96 12 FD", OK}},
             {1296000000, 145965000}},
            {"four frequency bytes are refused", {{"FE FE A2 E0 05 00 00 90 45 FD", NG}}},
            {"a frequency outside the bands is refused",
             {{"FE FE A2 E0 05 00 00 00 00 01 FD", NG}}},
            {"a nibble that is no digit is refused", {{"FE FE A2 E0 05 0A 00 90 45 01 FD", NG}}},
            {"a read with data is refused", {{"FE FE A2 E0 03 00 FD", NG}}},
            {"set mode FM with filter",
             {{"FE FE A2 E0 06 05 01 FD", OK}},
             {435640000, 145965000},
             {0x05, 0x00}},
            {"set mode without filter",
             {{"FE FE A2 E0 06 03 FD", OK}},
             {435640000, 145965000},
             {0x03, 0x00}},
            {"an unknown mode is refused", {{"FE FE A2 E0 06 06 FD", NG}}},
            {"filter 4 is refused", {{"FE FE A2 E0 06 05 04 FD", NG}}},
            {"select Sub, then reads and sets go to Sub",
             {{"FE FE A2 E0 07 D1 FD", OK},
              {"FE FE A2 E0 03 FD", "FE FE E0 A2 03 00 50 96 45 01 FD"},
              {"FE FE A2 E0 05 00 00 95 45 01 FD", OK}},
             {435640000, 145950000},
             {0x01, 0x00},
             false,
             1},
            {"exchange Main and Sub",
             {{"FE FE A2 E0 07 B0 FD", OK}},
             {145965000, 435640000},
             {0x00, 0x01}},
            {"VFO B keeps its own frequency",
             {{"FE FE A2 E0 07 01 FD", OK},
              {"FE FE A2 E0 05 00 00 70 35 04 FD", OK},
              {"FE FE A2 E0 07 00 FD", OK}},
             {435640000, 145965000}},
            {"VFO mode", {{"FE FE A2 E0 07 FD", OK}}},
            {"an unknown selection is refused", {{"FE FE A2 E0 07 55 FD", NG}}},
            {"split read, set and refused",
             {{"FE FE A2 E0 0F FD", "FE FE E0 A2 0F 00 FD"},
              {"FE FE A2 E0 0F 01 FD", OK},
              {"FE FE A2 E0 0F FD", "FE FE E0 A2 0F 01 FD"},
              {"FE FE A2 E0 0F 02 FD", NG}}},
            {"satellite mode",
             {{"FE FE A2 E0 16 5A FD", "FE FE E0 A2 16 5A 00 FD"},
              {"FE FE A2 E0 16 5A 01 FD", OK},
              {"FE FE A2 E0 16 5A FD", "FE FE E0 A2 16 5A 01 FD"},
              {"FE FE A2 E0 16 5A 02 FD", NG}},
             {435640000, 145965000},
             {0x01, 0x00},
             true},
            {"data mode",
             {{"FE FE A2 E0 1A 06 FD", "FE FE E0 A2 1A 06 00 00 FD"},
              {"FE FE A2 E0 1A 06 01 02 FD", OK},
              {"FE FE A2 E0 1A 06 FD", "FE FE E0 A2 1A 06 01 02 FD"},
              {"FE FE A2 E0 1A 06 02 FD", NG},
              {"FE FE A2 E0 1A 05 FD", NG}}},
            {"transceiver ID", {{"FE FE A2 E0 19 00 FD", "FE FE E0 A2 19 00 A2 FD"}}},
            {"targeted frequency: 00 the selected band, 01 the other",
             {{"FE FE A2 E0 25 00 FD", "FE FE E0 A2 25 00 00 00 64 35 04 FD"},
              {"FE FE A2 E0 25 01 FD", "FE FE E0 A2 25 01 00 50 96 45 01 FD"},
              {"FE FE A2 E0 25 01 00 00 85 45 01 FD", OK},
              {"FE FE A2 E0 25 02 FD", NG}},
             {435640000, 145850000}},
            {"targeted frequency follows the selected band",
             {{"FE FE A2 E0 07 D1 FD", OK}, {"FE FE A2 E0 25 01 00 00 60 35 04 FD", OK}},
             {435600000, 145965000},
             {0x01, 0x00},
             false,
             1},
            {"targeted mode",
             {{"FE FE A2 E0 26 01 FD", "FE FE E0 A2 26 01 00 00 01 FD"},
              {"FE FE A2 E0 26 00 05 00 02 FD", OK},
              {"FE FE A2 E0 26 00 FD", "FE FE E0 A2 26 00 05 00 02 FD"},
              {"FE FE A2 E0 26 01 09 FD", NG}},
             {435640000, 145965000},
             {0x05, 0x00}},
            {"replies go to whoever asked",
             {{"FE FE A2 94 03 FD", "FE FE 94 A2 03 00 00 64 35 04 FD"}}},
            {"a command the radio lacks", {{"FE FE A2 E0 1C 00 FD", NG}}},
        });
}

// This model answers from address 42 and has a smaller command set. What it lacks is refused with
// FA, not passed over in silence.
TEST(Ic820h, CommandsRepliesAndState) {
    const auto ok = [] { return std::string("FE FE E0 42 FB FD"); };
    const std::string ng = "FE FE E0 42 FA FD";
    // A four-byte set carries no hundreds of MHz, so they come from the present frequency. On Main
    // at 435.640 MHz, 00 00 59 45 means 45.590 MHz and gives 445.590 MHz. On Sub at 145.965 MHz,
    // 00 00 90 45 gives 145.900 MHz. The same bytes can thus land on different bands, depending on
    // which side is selected.
    run_table(
        ic820h_features(),
        {
            {"read frequency", {{"FE FE 42 E0 03 FD", "FE FE E0 42 03 00 00 64 35 04 FD"}}},
            {"five-byte set", {{"FE FE 42 E0 05 00 00 90 45 01 FD", ok()}}, {145900000, 145965000}},
            {"four-byte set keeps the hundreds of MHz",
             {{"FE FE 42 E0 05 00 00 59 45 FD", ok()}},
             {445590000, 145965000}},
            {"four-byte set on 2 m",
             {{"FE FE 42 E0 07 D1 FD", ok()}, {"FE FE 42 E0 05 00 00 90 45 FD", ok()}},
             {435640000, 145900000},
             {0x01, 0x00},
             false,
             1},
            {"three bytes are refused", {{"FE FE 42 E0 05 00 00 90 FD", ng}}},
            {"AM is not one of its modes", {{"FE FE 42 E0 06 02 FD", ng}}},
            {"set mode CW", {{"FE FE 42 E0 06 03 FD", ok()}}, {435640000, 145965000}, {0x03, 0x00}},
            {"no targeted commands", {{"FE FE 42 E0 25 00 FD", ng}, {"FE FE 42 E0 26 00 FD", ng}}},
            {"no satellite or data mode commands",
             {{"FE FE 42 E0 16 5A FD", ng}, {"FE FE 42 E0 1A 06 FD", ng}}},
            {"transceiver ID", {{"FE FE 42 E0 19 00 FD", "FE FE E0 42 19 00 42 FD"}}},
            {"exchange Main and Sub",
             {{"FE FE 42 E0 07 B0 FD", ok()}},
             {145965000, 435640000},
             {0x00, 0x01}},
        });
}

TEST(IcomOnTheLine, BusEchoComesBeforeTheReplyAndEveryByteIsEchoed) {
    // No options are set here, so the test relies on the bus echo being on by default.
    IcomRadio radio(ic9700_features());
    RadioLineRecorder line;
    // The leading 00 belongs to no frame. It is there to show that the echo works on raw bytes and
    // not on decoded frames.
    const std::string bytes = hex("00 FE FE A2 E0 03 FD");
    radio.take(bytes, 1.0, line);
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(line.sent.size(), 2u);
    EXPECT_EQ(line.sent[0].bytes, bytes) << "noise and frame alike";
    // The echo is sent at once, while the reply has a pace of its own. The two must stay separate
    // sends for that.
    EXPECT_EQ(line.sent[0].pace, radios::Pace::AtOnce);
    EXPECT_EQ(line.sent[1].bytes, hex("FE FE E0 A2 03 00 00 64 35 04 FD"));
    EXPECT_EQ(line.sent[1].pace, radios::Pace::Reply);
    EXPECT_EQ(line.frames, 2) << "the noise and the frame";
    // Only the frame reports a state; the noise does not.
    EXPECT_EQ(line.states, 1);
    // The echo covers the whole read and is logged first. The items follow in the order they
    // arrived, each one with its reply directly after it.
    const std::vector<std::string> expected_logs = {
        "ECHO 00 FE FE A2 E0 03 FD",
        std::string(HEX_PREFIX) + "00",
        std::string(NOISE_LINE),
        "RX FE FE A2 E0 03 FD  read Main frequency",
        "TX FE FE E0 A2 03 00 00 64 35 04 FD  frequency 435.640.000 Hz",
    };
    EXPECT_EQ(line.logs, expected_logs);
}

TEST(IcomOnTheLine, WithoutEchoOnlyTheReplyIsSent) {
    IcomRadio radio(ic9700_features());
    // The second option turns the echo off; the address stays at the A2 used in the request.
    radio.set_options({0xA2, false, false});
    RadioLineRecorder line;
    // The value equals the present frequency, and the set is accepted all the same.
    radio.take(hex("FE FE A2 E0 05 00 00 64 35 04 FD"), 1.0, line);
    EXPECT_EQ(line.all_sent(), hex("FE FE E0 A2 FB FD"));
    // The log begins with the RX line, so the echo is missing there as well as on the line.
    EXPECT_EQ(line.logs.front(),
              "RX FE FE A2 E0 05 00 00 64 35 04 FD  set Main frequency "
              "435.640.000 Hz");
}

TEST(IcomOnTheLine, FramesForOtherAddressesAreNotAnswered) {
    // The test runs with the usual address and with a changed one. Neither matches 42 or 00, the
    // two addresses the frames are sent to.
    for (const unsigned char address : {0xA2, 0x50}) {
        IcomRadio radio(ic9700_features());
        radio.set_options({address, false, false});
        RadioLineRecorder line;
        // Address 00 is the one the radio sends its own transceive frames to. A request sent there
        // gets no answer either.
        radio.take(hex("FE FE 42 E0 03 FD FE FE 00 E0 03 FD"), 1.0, line);
        // The cast prints the address as a number; an unsigned char would be streamed as a
        // character.
        EXPECT_TRUE(line.sent.empty()) << int(address);
        EXPECT_EQ(line.states, 0);
        // The frame is still logged, with the address it was meant for, so that a wrong address
        // setting shows up in the log.
        EXPECT_EQ(line.logs.front(), "RX FE FE 42 E0 03 FD  for 42, not answered");
    }
    IcomRadio moved(ic9700_features());
    // The new address must be used both to accept requests and as the sender of the reply.
    moved.set_options({0x50, false, false});
    RadioLineRecorder line;
    moved.take(hex("FE FE 50 E0 03 FD"), 1.0, line);
    EXPECT_EQ(line.all_sent(), hex("FE FE E0 50 03 00 00 64 35 04 FD")) << "answered from 0x50";
}

TEST(IcomOnTheLine, AStopDuringTheEchoOrReplyEndsTheRead) {
    IcomRadio radio(ic9700_features());
    RadioLineRecorder line;
    // The recorder now reports a stop when the radio tries to send, and the echo is the first
    // thing it sends.
    line.stop_sending = true;
    radio.take(hex("FE FE A2 E0 05 00 00 90 45 01 FD"), 1.0, line);
    EXPECT_TRUE(line.logs.empty());
    // The frame asks for 145.900 MHz. The old frequency shows that the read ended before the
    // command was carried out, not just before its reply.
    EXPECT_EQ(std::get<SidesState>(radio.state()).frequencies[0], 435640000)
        << "the echo never went out, so the frame was not taken up";
}

TEST(IcomOnTheLine, TransceiveBroadcastsManualChangesOfTheSelectedBand) {
    struct Broadcast {
        const char* name;
        bool transceive;
        Action change;
        std::string broadcast;
    };
    // A broadcast goes from A2 to address 00. Command 00 carries the frequency and 01 the mode
    // with its filter. The mode frame is added only if the mode changed: going from 01 to 05 gives
    // two frames, keeping 01 gives one. A change on Sub sends nothing, as Main is selected.
    const std::vector<Broadcast> cases = {
        {"off", false, {0, 435650000, 0x01}, ""},
        {"selected band, same mode",
         true,
         {0, 435650000, 0x01},
         hex("FE FE 00 A2 00 00 00 65 35 04 FD")},
        {"selected band, new mode",
         true,
         {0, 435650000, 0x05},
         hex("FE FE 00 A2 00 00 00 65 35 04 FD FE FE 00 A2 01 05 01 FD")},
        {"the other band", true, {1, 145900000, 0x00}, ""},
    };
    for (const Broadcast& c : cases) {
        IcomRadio radio(ic9700_features());
        // The echo is on, but a manual change brings no bytes in, so whatever is sent here is a
        // broadcast.
        radio.set_options({0xA2, true, c.transceive});
        RadioLineRecorder line;
        radio.apply(c.change, line);
        EXPECT_EQ(hex_bytes(line.all_sent()), hex_bytes(c.broadcast)) << c.name;
        // The change itself must take effect in each case, including those that send nothing.
        const auto state = std::get<SidesState>(radio.state());
        EXPECT_EQ(state.frequencies[static_cast<std::size_t>(c.change.side)], c.change.frequency)
            << c.name;
        EXPECT_EQ(state.modes[static_cast<std::size_t>(c.change.side)], c.change.mode) << c.name;
    }
}

TEST(IcomOnTheLine, AnExpiredPartialFrameIsLoggedInHex) {
    IcomRadio radio(ic9700_features());
    radio.set_options({0xA2, false, false});
    RadioLineRecorder line;
    // The frame stops after its command byte, so the framer has to wait for the rest.
    radio.take(hex("FE FE A2 E0 05"), 1.0, line);
    // One second after the read is within the 1.2 s limit; the next check, at 1.3 s, is past it.
    EXPECT_FALSE(radio.expire(2.0, line));
    EXPECT_TRUE(radio.expire(2.3, line));
    // The bytes are logged as they came, preamble included, behind a prefix that marks them as
    // expired.
    EXPECT_EQ(line.logs.back(), std::string(EXPIRED_HEX_PREFIX) + "FE FE A2 E0 05");
    radio.start_connection();
    // The partial frame is gone and the new connection has brought no bytes, so a long silence
    // finds nothing to drop.
    EXPECT_FALSE(radio.expire(100.0, line));
}

}  // namespace
}  // namespace rigmock::civ
