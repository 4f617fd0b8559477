// The serial worker: serves the simulated radio on one port for one connection, on its own thread.
#pragma once

#include <QSerialPort>
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rigmock/fault_plan.h"
#include "rigmock/queues.h"
#include "rigmock/radio.h"
#include "rigmock/radios/log_lines.h"
#include "rigmock/radios/served_radio.h"
#include "rigmock/worker_events.h"
#include "serial/clock.h"

namespace rigmock {

inline constexpr int DEFAULT_RESPONSE_DELAY_MS = 20;
inline constexpr int DEFAULT_CHAR_DELAY_MS = 1;

inline constexpr std::string_view INCOMPLETE_WRITE_TEXT =
    "Incomplete serial write / シリアル送信が不完全です";
inline constexpr std::string_view WRITE_TIMEOUT_TEXT =
    "Serial write timed out / シリアル送信がタイムアウトしました";
inline constexpr std::string_view DIALOUT_HINT =
    "Membership in the dialout group grants access to serial ports / "
    "dialoutグループに所属するとシリアルポートを使用できます";

// A failure of the port or of the link; the text is what the user is shown.
class SerialFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The faults a connection injects into its replies: the plan's, and a silence ("power off")
// from the moment the port opens. None by default.
struct WorkerFaults {
    FaultSettings plan;
    double silent_for_seconds = 0.0;

    bool operator==(const WorkerFaults&) const = default;
};

// The thread body. Never throws: a failure goes out as "error", and "closed" is always the last
// event. Without a radio it serves one of its own; without a clock it reads the steady clock.
void serial_worker(const QString& port, int baud, EventQueue& events, ActionQueue& actions,
                   const StopEvent& stop, Radio* radio = nullptr,
                   int response_delay_ms = DEFAULT_RESPONSE_DELAY_MS,
                   int char_delay_ms = DEFAULT_CHAR_DELAY_MS,
                   const kavrel::serial::Clock* clock = nullptr);

// The same for any radio model: serves `radio` (which outlives the call) on the port.
void serve_radio(const QString& port, int baud, EventQueue& events, ActionQueue& actions,
                 const StopEvent& stop, radios::ServedRadio& radio,
                 int response_delay_ms = DEFAULT_RESPONSE_DELAY_MS,
                 int char_delay_ms = DEFAULT_CHAR_DELAY_MS,
                 const kavrel::serial::Clock* clock = nullptr, const WorkerFaults& faults = {});

// Writes one reply after the response delay, byte by byte with the character gap (at once when
// the gap is 0). False when the stop event cut it short; throws SerialFailure on a port failure.
bool write_reply(QSerialPort& port, std::string_view reply, const StopEvent& stop,
                 int response_delay_ms = DEFAULT_RESPONSE_DELAY_MS,
                 int char_delay_ms = DEFAULT_CHAR_DELAY_MS);

// "COM5 / 9600 bps / 8N1": the data of the "opened" event. Two stop bits at 4800 bps, or at
// every speed for a model that always uses them.
std::string opened_description(const QString& port, int baud, bool two_stop_bits = false);

// The delays line put first after the port opened.
std::string delays_line(int response_delay_ms, int char_delay_ms);

// The facility's text for a port that would not open, with the way out where there is one.
std::string open_failure_text(QSerialPort::SerialPortError error, const QString& facility_text);

}  // namespace rigmock
