// The harness of the exchange overhead benchmarks: an open port lent to each run, a wire-only
// replay of what the run wrote as the same-run baseline, and medians against a goal.
#pragma once

#include <QByteArrayList>
#include <functional>

#include "core/common/device_connection.h"
#include "serial/clock.h"

namespace kavrel::bench {

// The open port, lent to each run; closing it is left to the benchmark. Records what is written.
class LentPort final : public DeviceConnection {
  public:
    LentPort(DeviceConnection& port, QByteArrayList& written) : port_(port), written_(written) {}
    void write(const QByteArray& bytes) override;
    QByteArray read_line(const EventPump& pump) override { return port_.read_line(pump); }
    bool is_open() const override { return true; }
    void close() override {}

  private:
    DeviceConnection& port_;
    QByteArrayList& written_;
};

struct Figures {
    double exchange_ms;
    double wire_ms;
    bool succeeded;
};

// Runs `exchange` `runs` times; after each, replays the command lines it wrote (each read to its
// end word with the bare reply reader, nothing parsed). `exchange` gets the list to record into
// and tells whether it succeeded. Medians of both.
Figures measure_against_replay(DeviceConnection& port, int runs, const serial::Clock& clock,
                               const std::function<bool(QByteArrayList& written)>& exchange);

// Prints one line of figures; true when the own time (exchange less wire) is under the goal and
// every run succeeded.
bool report(const char* name, const Figures& figures, double goal_ms);

}  // namespace kavrel::bench
