// Times each radio's reply round trip through the real serial worker over pseudo-terminals
// (delay 0, gap 0), against the TS-2000 measured in the same run, in alternating blocks; and the
// TS-2000 once more with a fault plan drawn for every reply that never fires, the cost of faults.
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "byte_string.h"
#include "rigmock/radios/civ/icom_radio.h"
#include "rigmock/radios/ft847/ft847_radio.h"
#include "rigmock/radios/ts2000_radio.h"
#include "rigmock/serial_worker.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;
using kavrel::testing::PtyPair;

constexpr int ROUND_TRIPS = 3000;
constexpr int BLOCK = 100;
constexpr int WARM_UP = 200;
// Both goals are only printed beside the ratios; missing one does not change the exit status.
constexpr double GOAL_RATIO = 1.1;
constexpr double FAULTS_GOAL_RATIO = 1.05;

// One radio served by a worker on its own pty, and the query a controller repeats.
class Served {
  public:
    // Returns once the worker is running and warmed up. The thread holds radio by reference, so
    // the caller must keep it alive longer than this object; faults is copied into the thread
    // because the default argument is a temporary.
    Served(const char* name, rigmock::radios::ServedRadio& radio, std::string query,
           std::size_t answer_bytes, std::string greeting = {},
           const rigmock::WorkerFaults& faults = {})
        : name_(name), query_(std::move(query)), answer_bytes_(answer_bytes) {
        const QString port = QString::fromStdString(pty_.device_path());
        thread_.reset(QThread::create([this, port, &radio, faults] {
            rigmock::serve_radio(port, 115200, events_, actions_, stop_, radio, 0, 0, nullptr,
                                 faults);
        }));
        thread_->start();
        // Holds back the first query until the worker has queued three events.
        while (events_.size() < 3) {
            std::this_thread::sleep_for(1ms);
        }
        if (!greeting.empty()) {
            pty_.write(greeting);
        }
        // These round trips are recorded like the rest, so forget_warm_up must be called before
        // the measured blocks.
        round_trips(WARM_UP);
    }
    ~Served() {
        // The stop must come before the wait, which blocks until the worker returns. Both happen
        // in the destructor body, while the pty and the queues the thread uses still exist.
        stop_.set();
        thread_->wait();
    }
    // The thread's lambda keeps this pointer, so the object must stay at one address; main
    // therefore holds each one in a unique_ptr.
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;

    void round_trips(int count) {
        for (int i = 0; i < count; ++i) {
            const auto asked = steady::now();
            pty_.write(query_);
            // Checks the length only, not the content. For a radio with bus echo the length
            // includes the echoed query, so the time runs until echo and reply have both arrived.
            if (pty_.read_exactly(answer_bytes_, 2000).size() != answer_bytes_) {
                std::fprintf(stderr, "%s: wrong or missing reply\n", name_);
                std::exit(1);
            }
            samples_.push_back(
                std::chrono::duration<double, std::milli>(steady::now() - asked).count());
            // Empties the event queue after the sample is taken, so the cost stays out of the
            // figure and the queue does not grow from query to query.
            while (events_.try_take()) {
            }
        }
    }

    double median() {
        // Sorts in place, so the order of measurement is lost. With 3000 samples the result is
        // element 1500, the upper of the two middle ones; there must be at least one sample.
        std::sort(samples_.begin(), samples_.end());
        return samples_[samples_.size() / 2];
    }
    void forget_warm_up() { samples_.clear(); }
    const char* name() const { return name_; }

  private:
    const char* name_;
    std::string query_;
    std::size_t answer_bytes_;
    PtyPair pty_;
    rigmock::EventQueue events_;
    rigmock::ActionQueue actions_;
    rigmock::StopEvent stop_;
    std::unique_ptr<QThread> thread_;
    std::vector<double> samples_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The radios and their states are declared before the vector of Served, so they are destroyed
    // after its workers have stopped.
    rigmock::Radio ts_state;
    rigmock::radios::Ts2000Radio ts2000(ts_state);
    rigmock::civ::IcomRadio ic9700(rigmock::civ::ic9700_features());
    rigmock::civ::IcomRadio ic9700_quiet(rigmock::civ::ic9700_features());
    ic9700_quiet.set_options({0xA2, false, false});
    rigmock::civ::IcomRadio ic820h(rigmock::civ::ic820h_features());
    rigmock::ft847::Ft847Radio ft847;
    rigmock::Radio ts_faults_state;
    rigmock::radios::Ts2000Radio ts2000_faults(ts_faults_state);
    // A drop probability no draw ever falls below: the plan runs for every reply, nothing fires.
    constexpr double NEVER = 1e-300;
    const rigmock::WorkerFaults never_firing{{NEVER, 0, 0.0, 0.0, 0.0, 1}, 0.0};

    const std::string civ_read = bytes_of({0xFE, 0xFE, 0xA2, 0xE0, 0x03, 0xFD});
    const std::string civ_read_820 = bytes_of({0xFE, 0xFE, 0x42, 0xE0, 0x03, 0xFD});
    // A frequency reply is five bytes of header and command, five of BCD digits and the end byte.
    // With the 6-byte query echoed first, 17 bytes are expected.
    constexpr std::size_t CIV_REPLY = 11;
    std::vector<std::unique_ptr<Served>> radios;
    // The order matters below: the first entry is the baseline and the last is held to the fault
    // goal. The 14 bytes are "FA", eleven digits and ";".
    radios.push_back(std::make_unique<Served>("TS-2000 FA;", ts2000, "FA;", 14));
    radios.push_back(std::make_unique<Served>("IC-9700 03, bus echo", ic9700, civ_read,
                                              civ_read.size() + CIV_REPLY));
    radios.push_back(
        std::make_unique<Served>("IC-9700 03, no echo", ic9700_quiet, civ_read, CIV_REPLY));
    radios.push_back(std::make_unique<Served>("IC-820H 03, bus echo", ic820h, civ_read_820,
                                              civ_read_820.size() + CIV_REPLY));
    radios.push_back(std::make_unique<Served>("FT-847 03", ft847, bytes_of({0, 0, 0, 0, 0x03}), 5,
                                              bytes_of({0, 0, 0, 0, 0})));
    radios.push_back(std::make_unique<Served>("TS-2000 FA;, fault plan", ts2000_faults, "FA;", 14,
                                              std::string(), never_firing));
    for (auto& radio : radios) {
        radio->forget_warm_up();
    }
    // Gives each radio 30 turns of 100 queries, so a change in machine load is spread over all of
    // them.
    for (int done = 0; done < ROUND_TRIPS; done += BLOCK) {
        for (auto& radio : radios) {
            radio->round_trips(BLOCK);
        }
    }
    const double base = radios.front()->median();
    std::printf("Reply round trip per radio, %d queries each, delay 0, gap 0 (ms)\n", ROUND_TRIPS);
    for (auto& radio : radios) {
        const double median = radio->median();
        // Compares the owning pointers, so only the last entry gets the stricter goal.
        const double goal = radio == radios.back() ? FAULTS_GOAL_RATIO : GOAL_RATIO;
        std::printf("  %-26s median %.3f  ratio %.2fx (goal <= %.2fx)\n", radio->name(), median,
                    median / base, goal);
    }
    return 0;
}
