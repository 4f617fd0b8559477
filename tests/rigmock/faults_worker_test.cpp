// Each fault end to end: a client on the other side of a pseudo-terminal sees the reply dropped,
// late, corrupted, refused or missing while the radio is silent, and the log says which.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "rigmock/radios/civ/icom_radio.h"
#include "rigmock/radios/ts2000_radio.h"
#include "tests/rigmock/radio_run.h"
#include "tests/rigmock/radios/radio_line_recorder.h"

namespace rigmock {
namespace {

using testing::hex;
using testing::RadioRun;

// Drives a simulated radio through a pseudo-terminal and checks both what the client reads and
// what the worker reports. Each test builds a radio, hands it to a RadioRun with a fault plan,
// writes a command and then waits for bytes or events. Probabilities of 0 or 1 make the outcome
// certain, so only the corruption test leaves a detail, the byte and its change, to the seed. The
// events gathered in run.seen serve the log checks and the fault count.
constexpr int QUIET_MS = 300;
const std::string READ_A = "FA;";
const std::string REPLY_A = "FA00435640000;";

// Each heartbeat carries a running total, so the last one seen replaces the earlier ones instead
// of being added. Before the first heartbeat the result is 0.
std::uint64_t faults_counted(const RadioRun& run) {
    std::uint64_t faults = 0;
    for (const Event& e : run.seen) {
        if (const auto* beat = std::get_if<Heartbeat>(&e.data)) {
            faults = beat->faults;
        }
    }
    return faults;
}

// The second member is the silent time in seconds; 0 leaves the radio answering from the start.
WorkerFaults plan(const FaultSettings& settings) {
    return WorkerFaults{settings, 0.0};
}

TEST(FaultsEndToEnd, ADroppedReplyNeverComesAndIsLoggedAndCounted) {
    Radio state;
    radios::Ts2000Radio radio(state);
    RadioRun run(radio, 9600, plan({1.0, 0, 0.0, 0.0, 0.0, 1}));
    run.pty.write(READ_A);
    EXPECT_TRUE(run.logged("FAULT: reply dropped / 故障注入: 応答を破棄"));
    EXPECT_EQ(run.pty.read_some(QUIET_MS), "");
    // The count arrives with a heartbeat, which may come after the log line, so it has to be
    // waited for.
    EXPECT_TRUE(run.wait_until([&] { return faults_counted(run) == 1; }));
}

TEST(FaultsEndToEnd, ADelayedReplyComesLate) {
    Radio state;
    radios::Ts2000Radio radio(state);
    RadioRun run(radio, 9600, plan({0.0, 400, 1.0, 0.0, 0.0, 1}));
    // The clock is read before the write, so the measured time covers the whole 400 ms delay.
    const auto sent = std::chrono::steady_clock::now();
    run.pty.write(READ_A);
    EXPECT_EQ(run.pty.read_exactly(REPLY_A.size(), 3000), REPLY_A);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(400));
    EXPECT_TRUE(run.logged("FAULT: reply delayed 400 ms / 応答を400 ms遅延"));
}

TEST(FaultsEndToEnd, ACorruptedReplyDiffersInOneByte) {
    Radio state;
    radios::Ts2000Radio radio(state);
    RadioRun run(radio, 9600, plan({0.0, 0, 0.0, 1.0, 0.0, 5}));
    run.pty.write(READ_A);
    const std::string got = run.pty.read_exactly(REPLY_A.size(), 2000);
    ASSERT_EQ(got.size(), REPLY_A.size());
    int differing = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        differing += got[i] != REPLY_A[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 1);
    EXPECT_TRUE(run.wait_until([&] {
        for (const Event& e : run.seen) {
            const auto* line = std::get_if<std::string>(&e.data);
            // The byte's position and change depend on the seed, so only the fixed start and end
            // of the line are compared.
            if (line && line->starts_with("FAULT: byte ") && line->ends_with("バイト目を改変")) {
                return true;
            }
        }
        return false;
    }));
}

TEST(FaultsEndToEnd, ARefusalIsEachRadiosOwn) {
    {
        Radio state;
        radios::Ts2000Radio radio(state);
        RadioRun run(radio, 9600, plan({0.0, 0, 0.0, 0.0, 1.0, 1}));
        run.pty.write(READ_A);
        EXPECT_EQ(run.pty.read_exactly(2, 2000), "?;");
        EXPECT_TRUE(run.logged("FAULT: reply refused / 拒否応答"));
    }
    civ::IcomRadio radio(civ::ic820h_features());
    radio.set_options({0x42, false, false});
    RadioRun run(radio, 9600, plan({0.0, 0, 0.0, 0.0, 1.0, 1}));
    // The request goes from E0 to address 42, and the refusal swaps the two: FE FE E0 42, then FA
    // and FD.
    run.pty.write(hex("FE FE 42 E0 05 00 00 70 35 FD"));
    EXPECT_EQ(hex_bytes(run.pty.read_exactly(6, 2000)), "FE FE E0 42 FA FD");
}

TEST(FaultsEndToEnd, ASilentRadioAnswersNothingUntilItsTimeIsOver) {
    Radio state;
    radios::Ts2000Radio radio(state);
    RadioRun run(radio, 9600, WorkerFaults{{}, 0.6});
    EXPECT_TRUE(
        run.logged("FAULT: silent for 0.6 s (power off) / 故障注入: 0.6秒間無応答（電源断）"));
    run.pty.write(READ_A);
    EXPECT_EQ(run.pty.read_some(QUIET_MS), "");
    EXPECT_TRUE(run.logged(std::string(SILENT_DROP_LINE)));
    // The 300 ms spent listening plus these 400 ms make 700 ms, which outlasts the silence of 600
    // ms. A shorter sleep could send the next command while the radio still ignores it.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    run.pty.write(READ_A);
    EXPECT_EQ(run.pty.read_exactly(REPLY_A.size(), 2000), REPLY_A);
}

}  // namespace
}  // namespace rigmock
