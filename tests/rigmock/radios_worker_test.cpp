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
#include "tests/rigmock/radios/radio_line_recorder.h"
#include "tests/support/pty_pair.h"

namespace rigmock {
namespace {

using namespace std::chrono_literals;
using testing::hex;

// A worker serving `radio` on the device side of a fresh pty, with no reply delay.
class RadioRun {
  public:
    RadioRun(radios::ServedRadio& radio, int baud) {
        const QString port = QString::fromStdString(pty.device_path());
        thread_.reset(QThread::create([this, port, baud, &radio] {
            serve_radio(port, baud, events, actions, stop, radio, 0, 0);
        }));
        thread_->start();
        EXPECT_TRUE(wait_until([this] { return count(EventKind::State) > 0; }));
    }
    ~RadioRun() {
        stop.set();
        thread_->wait();
        // Taking the last events through the queue's lock orders them before the queue goes
        // (the thread's end is a Qt wait that ThreadSanitizer cannot see).
        while (events.try_take()) {
        }
    }
    RadioRun(const RadioRun&) = delete;
    RadioRun& operator=(const RadioRun&) = delete;

    bool wait_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            while (std::optional<Event> event = events.try_take()) {
                seen.push_back(std::move(*event));
            }
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    std::size_t count(EventKind kind) const {
        std::size_t n = 0;
        for (const Event& e : seen) {
            n += e.kind == kind ? 1 : 0;
        }
        return n;
    }
    bool logged(const std::string& line) {
        return wait_until([&] {
            for (const Event& e : seen) {
                if (e.kind == EventKind::Log && std::get<std::string>(e.data) == line) {
                    return true;
                }
            }
            return false;
        });
    }
    std::string opened() const {
        for (const Event& e : seen) {
            if (e.kind == EventKind::Opened) {
                return std::get<std::string>(e.data);
            }
        }
        return {};
    }
    SidesState last_state() const {
        SidesState state;
        for (const Event& e : seen) {
            if (const auto* sides = std::get_if<SidesState>(&e.data)) {
                state = *sides;
            }
        }
        return state;
    }

    kavrel::testing::PtyPair pty;
    EventQueue events;
    ActionQueue actions;
    StopEvent stop;
    std::vector<Event> seen;

  private:
    std::unique_ptr<QThread> thread_;
};

TEST(RadiosEndToEnd, Ic9700EchoesTheBusThenAnswersAndReportsItsState) {
    civ::IcomRadio radio(civ::ic9700_spec());
    RadioRun run(radio, 19200);
    EXPECT_EQ(run.opened(), run.pty.device_path() + " / 19200 bps / 8N1");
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
    ASSERT_TRUE(run.wait_until([&] { return run.last_state().frequencies[0] == 435700000; }));
    EXPECT_EQ(run.last_state().modes[0], 0x05);
}

TEST(RadiosEndToEnd, Ic820hTakesTheFourByteSetWithoutEcho) {
    civ::IcomRadio radio(civ::ic820h_spec());
    radio.set_options({0x42, false, false});
    RadioRun run(radio, 9600);
    run.pty.write(hex("FE FE 42 E0 05 00 00 70 35 FD"));
    EXPECT_EQ(hex_bytes(run.pty.read_exactly(6, 2000)), "FE FE E0 42 FB FD");
    ASSERT_TRUE(run.wait_until([&] { return run.last_state().frequencies[0] == 435700000; }));
}

TEST(RadiosEndToEnd, Ft847UsesTwoStopBitsAndAnswersOnlyReads) {
    ft847::Ft847Radio radio;
    RadioRun run(radio, 57600);
    EXPECT_EQ(run.opened(), run.pty.device_path() + " / 57600 bps / 8N2");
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
