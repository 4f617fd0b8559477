// The serial worker end to end over a pseudo-terminal: pacing, set commands, noise, echo, stop,
// a vanishing port, line settings and the time-driven lines.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "rigmock/serial_worker.h"
#include "tests/rigmock/worker_harness.h"

namespace rigmock {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;
using testing::WorkerOptions;
using testing::WorkerRun;
using steady = std::chrono::steady_clock;

// Tests compare whole log lines for equality, so the expected text is built from the worker's own
// prefix constant.
std::string received(const std::string& frame) {
    return std::string(RECEIVED_PREFIX) + frame;
}
std::string replied(const std::string& reply) {
    return std::string(REPLY_PREFIX) + reply;
}

// Index of the first log line equal to `line` at or after `from`, or npos.
std::size_t find_line(const std::vector<std::string>& lines, const std::string& line,
                      std::size_t from = 0) {
    // A start at or past the end, npos included, skips the loop and gives npos, so one search's
    // result can be passed as the start of the next.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return i;
        }
    }
    return std::string::npos;
}

// The kinds of the events after the first log line equal to `line`, heartbeats left out (they
// come once a second, whatever else happens).
std::vector<EventKind> kinds_after_log(const std::vector<Event>& seen, const std::string& line) {
    // The matching line itself is left out, and a later copy of it counts as an ordinary Log. An
    // empty result means either that the line was not seen or that nothing has followed it yet, so
    // callers poll or wait first.
    std::vector<EventKind> kinds;
    bool found = false;
    for (const Event& event : seen) {
        if (event.kind == EventKind::Heartbeat) {
            continue;
        }
        if (found) {
            kinds.push_back(event.kind);
        } else if (event.kind == EventKind::Log && std::get<std::string>(event.data) == line) {
            found = true;
        }
    }
    return kinds;
}

// Gives a default RadioState when no state event has been seen.
RadioState last_state(const std::vector<Event>& seen) {
    RadioState state;
    for (const Event& event : seen) {
        if (event.kind == EventKind::State) {
            state = std::get<RadioState>(event.data);
        }
    }
    return state;
}

TEST(SerialWorker, OpensWithDelaysLineDescriptionAndState) {
    WorkerRun run;
    // State is the third event expected, so once it is in seen the two before it are there as
    // well.
    ASSERT_TRUE(run.wait_for_kind(EventKind::State));
    ASSERT_GE(run.seen.size(), 3u);
    EXPECT_EQ(run.seen[0].kind, EventKind::Log);
    EXPECT_EQ(std::get<std::string>(run.seen[0].data),
              "Response delay / 応答待ち: 20 ms; character gap / 文字間隔: 1 ms");
    EXPECT_EQ(run.seen[1].kind, EventKind::Opened);
    EXPECT_EQ(std::get<std::string>(run.seen[1].data), run.pty.device_path() + " / 9600 bps / 8N1");
    // No command has been sent, so the state must equal that of a freshly built radio.
    EXPECT_EQ(std::get<RadioState>(run.seen[2].data), Radio{}.snapshot());
}

TEST(SerialWorker, StopBitsFollowTheSpeed) {
    // Two stop bits are expected at 4800 bps and one at 9600 and 115200. Each case gets its own
    // pseudo-terminal and worker, and the speed is printed when a wait fails.
    struct Case {
        int baud;
        const char* ending;
    };
    for (const Case& c : {Case{4800, " / 4800 bps / 8N2"}, Case{9600, " / 9600 bps / 8N1"},
                          Case{115200, " / 115200 bps / 8N1"}}) {
        WorkerOptions options;
        options.baud = c.baud;
        WorkerRun run(options);
        ASSERT_TRUE(run.wait_for_kind(EventKind::Opened)) << c.baud;
        const auto& text = std::get<std::string>(run.seen[1].data);
        EXPECT_EQ(text, run.pty.device_path() + c.ending);
    }
}

TEST(SerialWorker, QueryIsAnsweredAfterTheDelayWithPacedBytes) {
    WorkerRun run;
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));

    // Taken before the write, so the time the query spends on its way can only lengthen the
    // measured delay and never make the lower bounds fail.
    const auto asked = steady::now();
    run.pty.write("FA;");
    std::string reply;
    std::vector<steady::time_point> arrivals;
    // Collects the 14 bytes of the reply in whatever pieces they arrive, with a time for each
    // piece. The 3 s limit keeps a lost byte from hanging the test.
    while (reply.size() < 14 && steady::now() - asked < 3s) {
        const std::string chunk = run.pty.read_some(500);
        if (!chunk.empty()) {
            reply += chunk;
            arrivals.push_back(steady::now());
        }
    }
    ASSERT_EQ(reply, "FA00435640000;");
    // 20 ms before the first byte, then 13 gaps of 1 ms before the last one.
    EXPECT_GE(arrivals.front() - asked, 20ms);
    EXPECT_GE(arrivals.back() - asked, 33ms);
    EXPECT_GT(arrivals.size(), 1u) << "paced bytes must not arrive as one write";

    ASSERT_TRUE(run.wait_for_log(replied("FA00435640000;")));
    // The state event follows the reply line; wait for it rather than race the worker.
    const std::vector<EventKind> reply_then_state{EventKind::Log, EventKind::State};
    EXPECT_TRUE(run.wait_until(
        [&] { return kinds_after_log(run.seen, received("FA;")) == reply_then_state; }));
    // Heartbeats come once a second, so the counters lag behind the reply; 3 s leaves room for one
    // that already includes it. The query is 3 bytes in and 1 command, the reply 14 bytes out.
    ASSERT_TRUE(run.wait_until([&] { return run.last_heartbeat().sent == 14; }, 3s));
    const Heartbeat beat = run.last_heartbeat();
    EXPECT_EQ(beat.received, 3u);
    EXPECT_EQ(beat.commands, 1u);
    EXPECT_TRUE(beat.last_rx.has_value());
}

TEST(SerialWorker, ZeroGapSendsTheReplyInOnePiece) {
    WorkerOptions options;
    options.response_delay_ms = 0;
    options.char_delay_ms = 0;
    WorkerRun run(options);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    run.pty.write("FB;");
    // A single read must return all 14 bytes; with a gap between bytes it could return just the
    // first few.
    EXPECT_EQ(run.pty.read_some(2000), "FB00145965000;");
}

// A stop event already set ends a reply before its first byte even when there is nothing to
// wait for; with the event clear and no delay the reply goes out whole.
TEST(SerialWorkerWriteReply, StopIsHonouredWithoutDelays) {
    struct Case {
        bool stop_set;
        int delay_ms;
        int gap_ms;
        bool written;
    };
    // The stop flag decides the outcome in every row: set, nothing is written whether the gap is 0
    // or 1 ms, and a negative delay does not get round the check. Clear, the whole reply goes out.
    const Case cases[] = {
        {true, 0, 0, false}, {true, 0, 1, false}, {true, -5, 0, false},
        {false, 0, 0, true}, {false, 0, 1, true},
    };
    for (const Case& c : cases) {
        kavrel::testing::PtyPair pty;
        QSerialPort port(QString::fromStdString(pty.device_path()));
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
        StopEvent stop;
        if (c.stop_set) {
            stop.set();
        }
        // Called directly on the test's thread, without a worker, so the stop event's state is
        // fixed before the call begins.
        const bool done = write_reply(port, "FA00435640000;", stop, c.delay_ms, c.gap_ms);
        EXPECT_EQ(done, c.written) << c.stop_set << ' ' << c.delay_ms << ' ' << c.gap_ms;
        // Silence can only be shown by waiting, so the cases that expect nothing wait just 100 ms,
        // while a reply gets up to 2 s.
        EXPECT_EQ(pty.read_exactly(14, c.written ? 2000 : 100), c.written ? "FA00435640000;" : "")
            << c.stop_set << ' ' << c.delay_ms << ' ' << c.gap_ms;
    }
}

TEST(SerialWorker, SetCommandChangesTheRadioAndWritesNothing) {
    WorkerRun run;
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    run.pty.write("FA00145000000;");
    // Waiting for the new frequency rather than for any state event matters, because the one sent
    // after opening still carries the old value.
    ASSERT_TRUE(run.wait_until([&] { return last_state(run.seen).rx == 145000000; }));
    EXPECT_EQ(run.pty.read_some(200), "");
    // State comes directly after the received line, with no reply line in between. The wait above
    // makes sure the list is not empty when front() is called.
    EXPECT_EQ(kinds_after_log(run.seen, received("FA00145000000;")).front(), EventKind::State);
    ASSERT_TRUE(run.wait_until([&] { return run.last_heartbeat().commands == 1; }, 3s));
    EXPECT_EQ(run.last_heartbeat().sent, 0u);
}

TEST(SerialWorker, NoiseIsLoggedInHexAndTheCommandBehindItAnswered) {
    WorkerRun run;
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    // The explicit length keeps the leading zero byte; without it the string would end there and
    // be empty.
    run.pty.write(std::string("\0FA;", 4));
    EXPECT_EQ(run.pty.read_exactly(14, 2000), "FA00435640000;");
    ASSERT_TRUE(run.wait_for_log(replied("FA00435640000;")));

    const std::vector<std::string> lines = run.log_lines();
    const std::size_t start = find_line(lines, received("[invalid frame]"));
    ASSERT_NE(start, std::string::npos);
    // The hex dump shows all four bytes as they came: 00, then 46 41 3B for F, A and the
    // semicolon. The noise is reported first, and then the command found behind it is logged and
    // answered like any other.
    const std::vector<std::string> expected{
        received("[invalid frame]"),
        "Invalid RX HEX (up to 64 bytes): 00 46 41 3B",
        std::string(NOISE_LINE),
        received("FA;"),
        "Recovered CAT after noise / ノイズ後のCATを復元: FA;",
        replied("FA00435640000;"),
    };
    // Checked before the slice below, whose end iterator would otherwise run past the last line.
    ASSERT_GE(lines.size(), start + expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(start),
                                       lines.begin() + static_cast<long>(start + expected.size())),
              expected);
    // The one write counts as two commands, matching the two received lines above.
    ASSERT_TRUE(run.wait_until([&] { return run.last_heartbeat().commands == 2; }, 3s));
}

TEST(SerialWorker, EmptyFrameCountsOnlyItsByte) {
    WorkerRun run;
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    run.pty.write(";");
    // A lone semicolon brings no log line or state event to wait for, so the heartbeat's byte
    // count is the sign that it was handled.
    ASSERT_TRUE(run.wait_until([&] { return run.last_heartbeat().received == 1; }, 3s));
    EXPECT_EQ(run.last_heartbeat().commands, 0u);
    EXPECT_EQ(run.count(EventKind::State), 1u);  // the one after opening
    EXPECT_EQ(run.log_lines().size(), 1u);       // the delays line
}

TEST(SerialWorker, EchoOfTheLastReplyIsFlaggedWithinTwoSecondsOnly) {
    // Declared before the run so that it is destroyed after it: the worker's thread reads this
    // clock until the run's destructor has joined it.
    ManualClock clock;
    WorkerOptions options;
    options.clock = &clock;
    options.response_delay_ms = 0;
    WorkerRun run(options);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    run.pty.write("FA;");
    ASSERT_EQ(run.pty.read_exactly(14, 2000), "FA00435640000;");
    ASSERT_TRUE(run.wait_for_log(replied("FA00435640000;")));
    // The reply's time is taken after its log line; the frame's state event follows it.
    ASSERT_TRUE(run.wait_until([&] { return run.count(EventKind::State) == 2; }));

    // The clock stood at 5000.0 for the reply and now reads 5001.9, so the same text coming back
    // is 1.9 s old and counts as an echo.
    clock.advance(1.9);
    run.pty.write("FA00435640000;");
    ASSERT_TRUE(run.wait_for_log(std::string(ECHO_LINE)));
    const std::vector<EventKind> state_only{EventKind::State};
    EXPECT_TRUE(run.wait_until(
        [&] { return kinds_after_log(run.seen, std::string(ECHO_LINE)) == state_only; }));
    EXPECT_EQ(run.pty.read_some(200), "") << "an echo draws no reply";

    // Now 2.0 s after the reply, which is already too late for an echo. The flagged echo did not
    // restart the period, since it drew no reply, and the frame is taken as an ordinary set
    // command.
    clock.advance(0.1);
    run.pty.write("FA00435640000;");
    ASSERT_TRUE(run.wait_until([&] { return run.count_log(received("FA00435640000;")) == 2; }));
    // Four state events: one after opening, then one each for the query, the echo and the set
    // command.
    ASSERT_TRUE(run.wait_until([&] { return run.count(EventKind::State) == 4; }));
    EXPECT_EQ(run.count_log(std::string(ECHO_LINE)), 1u);
}

TEST(SerialWorker, StopDuringTheResponseDelayWritesNothing) {
    WorkerOptions options;
    options.response_delay_ms = 200;
    WorkerRun run(options);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    run.pty.write("FA;");
    // The received line is logged before the reply is sent, so from here the worker is in its 200
    // ms delay or about to enter it.
    ASSERT_TRUE(run.wait_for_log(received("FA;")));
    const auto stopped = steady::now();
    run.stop.set();
    ASSERT_TRUE(run.wait_for_kind(EventKind::Closed, 2s));
    // The limit lies below the 200 ms delay, so a worker that slept the delay out before looking
    // at the stop event would normally exceed it.
    EXPECT_LT(steady::now() - stopped, 150ms) << "the delay's wait must end at once";
    // Listens for longer than the whole delay, so a reply that was merely late would still be
    // caught.
    EXPECT_EQ(run.pty.read_some(300), "");
    EXPECT_EQ(run.count_log(replied("FA00435640000;")), 0u);
    EXPECT_EQ(run.count(EventKind::Error), 0u);
    EXPECT_EQ(run.seen.back().kind, EventKind::Closed);
    EXPECT_EQ(kinds_after_log(run.seen, received("FA;")).front(), EventKind::Closed);
}

TEST(SerialWorker, VanishedPortEndsTheWorkerWithErrorThenClosed) {
    WorkerRun run;
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    run.pty.hang_up();
    // Waits for Closed, the last event, so that the Error before it is already in seen and the
    // positions counted from the end are settled.
    ASSERT_TRUE(run.wait_for_kind(EventKind::Closed, 3s));
    ASSERT_GE(run.seen.size(), 2u);
    EXPECT_EQ(run.seen[run.seen.size() - 2].kind, EventKind::Error);
    EXPECT_FALSE(std::get<std::string>(run.seen[run.seen.size() - 2].data).empty());
    EXPECT_EQ(run.seen.back().kind, EventKind::Closed);
    EXPECT_EQ(run.count(EventKind::Error), 1u);
}

// A client that sends without reading: once its side holds all the replies it will take, the
// next reply's write waits and times out, and all the while the worker takes in no more than a
// bounded amount of the flood (about 90 KB here; without the bound, megabytes in that second).
TEST(SerialWorker, ClientThatStopsReadingCannotMakeTheWorkerTakeInItsFlood) {
    constexpr std::size_t MAX_TAKEN_BYTES = 512 * 1024;
    WorkerOptions options;
    options.response_delay_ms = 0;
    options.char_delay_ms = 0;
    WorkerRun run(options);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));

    // Whole queries of 3 bytes are added until the block reaches 4096, which gives 1366 of them,
    // or 4098 bytes.
    std::string queries;
    while (queries.size() < 4096) {
        queries += "FA;";
    }
    std::size_t taken = 0;
    ASSERT_TRUE(run.wait_until(
        [&] {
            // The predicate does the flooding: each pass of wait_until, about every 2 ms, offers
            // the block again and adds up what was accepted. Nothing here reads the replies, so
            // they pile up until the worker gives up and closes.
            taken += run.pty.write_while_taken(queries);
            return run.count(EventKind::Closed) > 0;
        },
        10s));
    EXPECT_LT(taken, MAX_TAKEN_BYTES);
    ASSERT_GE(run.seen.size(), 2u);
    EXPECT_EQ(run.seen[run.seen.size() - 2].kind, EventKind::Error);
    // The exact text shows that the worker ended on the write timeout and not on some other port
    // error.
    EXPECT_EQ(std::get<std::string>(run.seen[run.seen.size() - 2].data), WRITE_TIMEOUT_TEXT);
}

TEST(SerialWorker, PortThatDoesNotExistGivesOnlyErrorAndClosed) {
    WorkerOptions options;
    // A port that is not empty takes the place of the pair's device path in the harness.
    options.port = "/dev/rigmock-no-such-port";
    WorkerRun run(options);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Closed));
    // Exactly two events: a failed open reports neither the delays line nor a state.
    ASSERT_EQ(run.seen.size(), 2u);
    EXPECT_EQ(run.seen[0].kind, EventKind::Error);
    EXPECT_FALSE(std::get<std::string>(run.seen[0].data).empty());
}

TEST(SerialWorker, ManualChangeIsAppliedLoggedAndReported) {
    WorkerRun run;
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    // The change goes in through the action queue, as from a user at the radio, and not over the
    // serial line.
    run.actions.put(Action{1, 145800000, 4});
    ASSERT_TRUE(run.wait_for_log(std::string(LOCAL_CHANGE_LINE)));
    ASSERT_TRUE(run.wait_until([&] {
        return kinds_after_log(run.seen, std::string(LOCAL_CHANGE_LINE)) ==
               std::vector<EventKind>{EventKind::State};
    }));
    const RadioState state = last_state(run.seen);
    EXPECT_EQ(state.tx, 145800000);
    EXPECT_EQ(state.tx_mode, 4);
    // Only the transmit side moves; the receive frequency keeps its starting value. The FB query
    // below then shows that the serial side reports the changed frequency too.
    EXPECT_EQ(state.rx, 435640000);
    run.pty.write("FB;");
    EXPECT_EQ(run.pty.read_exactly(14, 2000), "FB00145800000;");
}

TEST(SerialWorker, PartialFrameExpiresAfterSilence) {
    ManualClock clock;
    WorkerOptions options;
    options.clock = &clock;
    options.response_delay_ms = 0;
    options.char_delay_ms = 0;
    WorkerRun run(options);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));
    // The complete AI command serves as a marker: its reply shows that the worker has read this
    // write, whose tail FA0043 has no semicolon and stays pending.
    run.pty.write("AI;FA0043");
    ASSERT_TRUE(run.wait_for_log(replied("AI0;")));
    std::this_thread::sleep_for(150ms);  // the partial frame is read by now

    // The pause before this lets the tail be read at 5000.0; moving the clock sooner could give it
    // a later arrival time and shift the limit.
    clock.advance(1.2);
    std::this_thread::sleep_for(150ms);
    // The predicate never holds, so this just drains events for 10 ms. The real sleep before it
    // gives the worker time to look at the moved clock.
    run.wait_until([] { return false; }, 10ms);
    EXPECT_EQ(run.count_log(std::string(EXPIRY_LINE)), 0u) << "1.2 s is not yet more than 1.2 s";

    // Makes 1.3 s of silence, past the limit, so the pending bytes are dropped.
    clock.advance(0.1);
    ASSERT_TRUE(run.wait_for_log(std::string(EXPIRY_LINE)));
    run.pty.write("FB;");
    // Shows that the tail is really gone: had it been kept, the frame would have come out as
    // FA0043FB; instead.
    ASSERT_TRUE(run.wait_for_log(received("FB;")));
    EXPECT_EQ(run.count_log(std::string(EXPIRY_LINE)), 1u);
}

TEST(SerialWorker, WaitingLineAfterTenSilentSecondsAndResumedLineOnTheNextByte) {
    ManualClock clock;
    WorkerOptions options;
    options.clock = &clock;
    WorkerRun run(options);
    const std::string waiting(WAITING_LINE);
    const std::string resumed(RESUMED_LINE);
    ASSERT_TRUE(run.wait_for_kind(EventKind::Opened));

    // At 9.9 s the line must not appear yet; the further 0.1 s brings the silence to exactly 10 s,
    // which is enough here, unlike the partial frame's limit, which must be exceeded.
    clock.advance(9.9);
    run.wait_until([] { return false; }, 200ms);
    EXPECT_EQ(run.count_log(waiting), 0u);
    clock.advance(0.1);
    ASSERT_TRUE(run.wait_for_log(waiting));
    // Keeps collecting for 200 ms with the clock standing still, so a line repeated on every pass
    // of the worker would show up in the count.
    run.wait_until([] { return false; }, 200ms);
    EXPECT_EQ(run.count_log(waiting), 1u) << "one waiting line per silence";

    // Even an empty frame, which is no command, ends the silence, since any byte counts.
    run.pty.write(";");
    ASSERT_TRUE(run.wait_for_log(resumed));
    // A new silence of ten seconds after that byte earns a second waiting line, so the first one
    // does not block later ones.
    clock.advance(10.0);
    ASSERT_TRUE(run.wait_until([&] { return run.count_log(waiting) == 2; }));
    EXPECT_EQ(run.count_log(resumed), 1u);
    const std::vector<std::string> lines = run.log_lines();
    EXPECT_LT(find_line(lines, waiting), find_line(lines, resumed));
    // The inner search finds the resumed line, and the outer one looks for a waiting line from
    // there on, so the order is waiting, resumed, waiting.
    EXPECT_LT(find_line(lines, resumed), find_line(lines, waiting, find_line(lines, resumed)));
}

TEST(SerialWorkerTexts, OpenFailureOnPermissionNamesTheDialoutGroup) {
    const std::string refused =
        open_failure_text(QSerialPort::PermissionError, QStringLiteral("Permission denied"));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // system's own text comes first and any hint after it.
    EXPECT_EQ(refused.rfind("Permission denied", 0), 0u);
#ifdef Q_OS_LINUX
    EXPECT_NE(refused.find("dialout"), std::string::npos);
#endif
    // Other errors pass through unchanged, without the hint about the group.
    EXPECT_EQ(open_failure_text(QSerialPort::DeviceNotFoundError, QStringLiteral("No such file")),
              "No such file");
}

}  // namespace
}  // namespace rigmock
