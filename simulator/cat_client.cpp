// The device's CAT side: polls the radio (or Rigmock) and, on request, steers its two sides along
// a simulated pass.
#include "simulator/cat_client.h"

#include <thread>

#include "simulator/cat_radios.h"
#include "simulator/doppler.h"

namespace kavrel::sim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Runs the polling loop on the calling thread. run_cat_client waits for the far end to open, has
// the dialect send its start commands once per opening, then runs a cycle and sleeps until the
// next is due. run_cat_cycle sends its queries one at a time, reading each reply before the next
// goes out, while set commands are logged without waiting for an answer. The stop flag is read
// between cycles and during waits, so a cycle under way finishes first.
constexpr milliseconds STOP_CHECK_INTERVAL{10};

void report_unasked(CatLine& line, const CatLog& log) {
    const std::string unasked = line.take_waiting();
    if (!unasked.empty()) {
        log(describe_unasked(unasked));
    }
}

void send_set(CatLine& line, const std::string& command, const CatLog& log) {
    log(describe_set(command, line.write(command)));
}

CatExchange query(CatLine& line, const std::string& command) {
    // Starting as Unsent lets a failed write return early with an empty reply and no round trip.
    CatExchange exchange{command, {}, ReplyKind::Unsent, milliseconds{0}};
    const Clock::time_point sent = Clock::now();
    if (!line.write(command)) {
        return exchange;
    }
    exchange.reply = line.read_reply(CAT_REPLY_LIMIT);
    exchange.round_trip = std::chrono::duration_cast<milliseconds>(Clock::now() - sent);
    exchange.kind = classify_reply(command, exchange.reply);
    return exchange;
}

// Waits until `until`, in short steps so that a stop is never held up.
void wait_until(Clock::time_point until, const std::atomic<bool>& stop) {
    // The clock is read again for the step, so the time left may already be negative; sleep_for
    // then returns at once.
    while (!stop && Clock::now() < until) {
        std::this_thread::sleep_for(
            std::min<Clock::duration>(STOP_CHECK_INTERVAL, until - Clock::now()));
    }
}

}  // namespace

void start_cat(CatLine& line, const CatLog& log) {
    send_set(line, AUTO_INFORMATION_OFF, log);
}

std::vector<CatExchange> run_cat_cycle(CatLine& line, bool doppler, double pass_seconds,
                                       const CatLog& log, double pass_elevation) {
    if (doppler) {
        const PassFrequencies pass = doppler_at(pass_seconds, pass_elevation);
        send_set(line, frequency_command(Vfo::A, pass.downlink_hz), log);
        send_set(line, frequency_command(Vfo::B, pass.uplink_hz), log);
    }
    std::vector<CatExchange> exchanges;
    for (const std::string& command : POLL_QUERIES) {
        // Clears late bytes, such as the refusal of a set command, before each query, so that they
        // are not read as its reply.
        report_unasked(line, log);
        exchanges.push_back(query(line, command));
        log(describe_exchange(exchanges.back()));
    }
    return exchanges;
}

void run_cat_client(CatLine& line, const CatOptions& options, const std::atomic<bool>& stop,
                    const CatLog& log) {
    const Clock::time_point start = Clock::now();
    const std::unique_ptr<CatDialect> dialect = cat_dialect(options.radio);
    dialect->set_pass_elevation(options.pass_elevation);
    bool started = false;
    for (Clock::time_point cycle = start; !stop; cycle += options.interval) {
        if (!line.is_open()) {
            // cycle equals start only on the first pass, so the message appears once at the outset
            // and once after each loss, not every 10 ms.
            if (started || cycle == start) {
                log("CAT line not open: waiting for the radio side to open it");
            }
            started = false;
            wait_until(Clock::now() + STOP_CHECK_INTERVAL, stop);
            // The loop's increment adds the interval back, which makes the next pass due now.
            cycle = Clock::now() - options.interval;
            continue;
        }
        if (!started) {
            dialect->start(line, log);
            started = true;
        }
        // Counted from the client's start, not from the opening, so the pass moves on while the
        // line is closed.
        const std::chrono::duration<double> into_pass = Clock::now() - start;
        dialect->cycle(line, options.doppler, into_pass.count(), log);
        if (!line.failure().empty()) {
            log("CAT line failed, the CAT side stops: " + line.failure());
            return;
        }
        // A cycle that overran its interval is followed at once by the next, never by a burst.
        cycle = std::max(cycle, Clock::now() - options.interval);
        // With a 1000 ms interval, a cycle due at 0 that ends at 1300 has been moved to 300, so
        // this returns at once and the next is due at 1300.
        wait_until(cycle + options.interval, stop);
    }
}

}  // namespace kavrel::sim
