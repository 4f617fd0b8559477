// The harness of the exchange overhead benchmarks.
#include "bench/support/exchange_harness.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/link/protocol.h"
#include "core/link/reply_lines.h"

namespace kavrel::bench {
namespace {

// Times an exchange with the device, then sends the same commands again with bare reply reading,
// so that the difference is the exchange's own cost. LentPort records each write during the
// exchange, measure_against_replay hands that list to replay_ms after every run, and report judges
// the medians. A reply line equal to one of these words ends the replay's reading for that
// command.
const QStringList END_WORDS = {QStringLiteral("END"),         QStringLiteral("RADIO_END"),
                               QStringLiteral("CONTROL_END"), QStringLiteral("OK"),
                               QStringLiteral("RADIO_OK"),    QStringLiteral("CONTROL_OK"),
                               QStringLiteral("MAIL_OK")};

// Needs at least one value, so runs must be 1 or more. An even count gives the upper middle: 1, 2,
// 3, 4 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsed_ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The wire alone: each command written, its reply read up to its end word.
double replay_ms(DeviceConnection& port, const QByteArrayList& commands,
                 const serial::Clock& clock) {
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray& command : commands) {
        port.write(command);
        link::ReplyReader reader(port, clock, {}, link::SAVE_TIMEOUT_SECONDS);
        // Also ends when the reader has no further line, so a reply without an end word cannot
        // hold the loop.
        while (const std::optional<QString> line = reader.next()) {
            if (END_WORDS.contains(*line)) {
                break;
            }
        }
    }
    return elapsed_ms(timer);
}

}  // namespace

void LentPort::write(const QByteArray& bytes) {
    written_.append(bytes);
    port_.write(bytes);
}

Figures measure_against_replay(DeviceConnection& port, int runs, const serial::Clock& clock,
                               const std::function<bool(QByteArrayList& written)>& exchange) {
    std::vector<double> exchanges;
    std::vector<double> wires;
    bool succeeded = true;
    for (int run = 0; run < runs; ++run) {
        QByteArrayList written;
        QElapsedTimer timer;
        timer.start();
        // The exchange stands first in the condition so that it still runs after an earlier
        // failure; one failed run keeps the result false.
        succeeded = exchange(written) && succeeded;
        exchanges.push_back(elapsed_ms(timer));
        wires.push_back(replay_ms(port, written, clock));
    }
    return {median(exchanges), median(wires), succeeded};
}

bool report(const char* name, const Figures& f, double goal_ms) {
    const double own = f.exchange_ms - f.wire_ms;
    // The divisor is held to at least 0.001 ms, since a run that wrote nothing has a wire time
    // near zero.
    std::printf(
        "%-8s exchange %7.3f ms  wire replay (baseline) %7.3f ms  ratio %5.2fx  "
        "own time %7.3f ms  goal < %.0f ms: %s%s\n",
        name, f.exchange_ms, f.wire_ms, f.exchange_ms / std::max(f.wire_ms, 1e-3), own, goal_ms,
        own < goal_ms ? "met" : "MISSED", f.succeeded ? "" : "  (exchange FAILED)");
    return own < goal_ms && f.succeeded;
}

}  // namespace kavrel::bench
