// The device's CAT side: polls a TS-2000 (or Rigmock) and, on request, steers its VFOs along a
// simulated pass.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "simulator/cat_commands.h"
#include "simulator/options.h"

#include "simulator/doppler.h"

namespace kavrel::sim {

// The line to the radio.
class CatLine {
  public:
    virtual ~CatLine() = default;
    // False when the bytes could not be written.
    virtual bool write(const std::string& bytes) = 0;
    // The bytes up to and including the next ";", or, once `limit` has passed, what came
    // before it (without a ";").
    virtual std::string read_reply(std::chrono::milliseconds limit) = 0;
    // Whatever has come without being asked for.
    virtual std::string take_waiting() = 0;
    // Empty while the line works; the reason once it has failed for good.
    virtual std::string failure() const { return {}; }
    // False while nobody holds the far end open (a pty whose radio program is not connected).
    virtual bool is_open() { return true; }
};

using CatLog = std::function<void(const std::string& line)>;

// Sends "AI0;", so that the radio speaks only when asked.
void start_cat(CatLine& line, const CatLog& log);

// One interval's work: with `doppler` the two set commands for `pass_seconds` into the pass,
// then each of POLL_QUERIES with its reply. Logs each and gives the query exchanges.
std::vector<CatExchange> run_cat_cycle(CatLine& line, bool doppler, double pass_seconds,
                                       const CatLog& log,
                                       double pass_elevation = DEFAULT_PASS_ELEVATION);

// start_cat, then run_cat_cycle every interval until `stop` is set or the line fails. While the
// far end is not open the client waits, and starts again with start_cat once it is.
void run_cat_client(CatLine& line, const CatOptions& options, const std::atomic<bool>& stop,
                    const CatLog& log);

}  // namespace kavrel::sim
