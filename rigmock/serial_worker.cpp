// The serial worker: line settings, the serving loop and reply pacing.
#include "rigmock/serial_worker.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "rigmock/manual_watch.h"
#include "rigmock/radios/ts2000_radio.h"

namespace rigmock {

namespace {

using std::chrono::milliseconds;

constexpr qint64 MAX_READ_BYTES = 4096;
constexpr int READ_TIMEOUT_MS = 50;
constexpr milliseconds WRITE_TIMEOUT{1000};
constexpr double HEARTBEAT_INTERVAL_SECONDS = 1.0;
constexpr double WAITING_AFTER_SECONDS = 10.0;
constexpr int TWO_STOP_BITS_BAUD = 4800;
// The window takes 500 events a tick; a line flooded faster than that would otherwise grow the
// event queue without bound. Past this many waiting events the worker stops reading until the
// window catches up, and the unread bytes wait in the system's input buffer.
constexpr std::size_t MAX_PENDING_EVENTS = 2000;
constexpr milliseconds PENDING_EVENTS_WAIT{5};
// The port takes in input only up to this much ahead of the worker's reads. Without a bound, a
// write that waits for a client that has stopped reading would keep pulling in everything the
// client sends (tens of megabytes a second over a pseudo-terminal); with it, the rest waits in
// the system's input buffer, as it does while the event backlog is full.
constexpr qint64 MAX_BUFFERED_INPUT_BYTES = 16 * MAX_READ_BYTES;
// How often a write blocked behind full input buffers tries again.
constexpr milliseconds BLOCKED_WRITE_RETRY{2};
constexpr std::string_view UNKNOWN_FAILURE_TEXT = "Unknown serial worker failure";

QSerialPort::StopBits stop_bits_for(int baud, bool two_stop_bits) {
    return two_stop_bits || baud == TWO_STOP_BITS_BAUD ? QSerialPort::TwoStop
                                                       : QSerialPort::OneStop;
}

// Modem lines can only be set on an open port; a pty refuses them, which does no harm.
void drop_modem_lines(QSerialPort& port) {
    if (!port.setDataTerminalReady(false)) {
        port.clearError();
    }
    if (!port.setRequestToSend(false)) {
        port.clearError();
    }
}

void open_port(QSerialPort& port, const QString& name, int baud, bool two_stop_bits) {
    port.setBaudRate(baud);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(stop_bits_for(baud, two_stop_bits));
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.setPortName(name);
    if (!port.open(QIODevice::ReadWrite)) {
        throw SerialFailure(open_failure_text(port.error(), port.errorString()));
    }
    drop_modem_lines(port);
    port.setReadBufferSize(MAX_BUFFERED_INPUT_BYTES);
}

// A wait that fails for any reason but a time-out means the link is gone.
void throw_unless_timeout(QSerialPort& port) {
    if (port.error() != QSerialPort::TimeoutError) {
        throw SerialFailure(port.errorString().toStdString());
    }
    port.clearError();
}

// What is waiting, up to MAX_READ_BYTES, or what comes within the read time-out. The bytes are
// copied into `buffer`, which keeps its capacity from pass to pass: a read allocates nothing.
std::string_view read_chunk(QSerialPort& port, std::string& buffer) {
    buffer.resize(MAX_READ_BYTES);
    if (port.bytesAvailable() == 0 && !port.waitForReadyRead(READ_TIMEOUT_MS)) {
        throw_unless_timeout(port);
        return {};
    }
    const qint64 count = port.read(buffer.data(), std::min(port.bytesAvailable(), MAX_READ_BYTES));
    if (count < 0) {
        throw SerialFailure(port.errorString().toStdString());
    }
    return {buffer.data(), static_cast<std::size_t>(count)};
}

// A plain flush hands the bytes to the system without touching the input; only when the system
// will not take them all yet does the wait run, which also pulls waiting input into the port's
// buffer, up to its bound. Once that buffer is full the wait gives up at once without a failure
// (it will not read, and it looks at the input first), so the bytes are then handed over by
// plain flushes, a moment apart, until the deadline.
void flush_writes(QSerialPort& port) {
    port.flush();
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + WRITE_TIMEOUT;
    while (port.bytesToWrite() > 0) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock::now());
        if (left.count() <= 0) {
            throw SerialFailure(std::string(WRITE_TIMEOUT_TEXT));
        }
        // A flush that found the system's buffer full leaves a would-block error behind.
        port.clearError();
        if (port.waitForBytesWritten(static_cast<int>(left.count()))) {
            continue;
        }
        if (port.error() != QSerialPort::NoError) {
            throw_unless_timeout(port);
            continue;
        }
        std::this_thread::sleep_for(BLOCKED_WRITE_RETRY);
        port.flush();
    }
}

void write_piece(QSerialPort& port, std::string_view piece) {
    const auto size = static_cast<qint64>(piece.size());
    const qint64 written = port.write(piece.data(), size);
    if (written < 0) {
        throw SerialFailure(port.errorString().toStdString());
    }
    if (written != size) {
        throw SerialFailure(std::string(INCOMPLETE_WRITE_TEXT));
    }
    flush_writes(port);
}

// True when the stop event is set after waiting up to `ms`. A wait of nothing only looks at the
// flag: a timed wait that ends at once still costs two futex calls and a clock read per reply.
bool stopped_within(const StopEvent& stop, int ms) {
    if (ms <= 0) {
        return stop.is_set();
    }
    return stop.wait_for(milliseconds(ms));
}

// One connection's serving: the worker's own state lives here and dies with the connection.
class Connection final : public radios::RadioLine {
  public:
    Connection(QSerialPort& port, EventQueue& events, ActionQueue& actions, const StopEvent& stop,
               radios::ServedRadio& radio, int response_delay_ms, int char_delay_ms,
               const kavrel::serial::Clock& clock, const WorkerFaults& faults)
        : port_(port),
          events_(events),
          actions_(actions),
          stop_(stop),
          radio_(radio),
          response_delay_ms_(response_delay_ms),
          char_delay_ms_(char_delay_ms),
          clock_(clock),
          opened_at_(clock.now()) {
        if (faults.plan.any()) {
            plan_.emplace(faults.plan);
        }
        if (faults.silent_for_seconds > 0.0) {
            silent_until_ = opened_at_ + faults.silent_for_seconds;
            silent_for_ = faults.silent_for_seconds;
        }
    }

    void run(const QString& name, int baud) {
        radio_.start_connection();
        const bool two_stop_bits = radio_.info().two_stop_bits;
        open_port(port_, name, baud, two_stop_bits);
        log(delays_line(response_delay_ms_, char_delay_ms_));
        events_.put({EventKind::Opened, opened_description(name, baud, two_stop_bits)});
        put_state();
        if (silent_until_) {
            log(silent_line(silent_for_));
        }
        while (!stop_.is_set()) {
            if (window_behind()) {
                continue;
            }
            serve_pass();
        }
    }

    void log(std::string_view line) override { log(std::string(line)); }
    void count_frame() override { ++commands_; }
    double now() const override { return clock_.now(); }

    // Every byte the radio sends goes out here, paced or at once.
    bool send(std::string_view bytes, radios::Pace pace) override {
        const bool paced = pace == radios::Pace::Reply;
        if (paced && (plan_ || silent_until_)) {
            return send_with_faults(bytes);
        }
        if (!write_reply(port_, bytes, stop_, paced ? response_delay_ms_ : 0,
                         paced ? char_delay_ms_ : 0)) {
            return false;
        }
        tx_bytes_ += bytes.size();
        return true;
    }

    void put_state() override {
        const StateRecord state = radio_.state();
        std::visit([this](const auto& record) { events_.put({EventKind::State, record}); }, state);
        for (const int side : {0, 1}) {
            if (auto line = manual_watch_.check(side, side_frequency(state, side), clock_.now())) {
                log(std::move(*line));
            }
        }
    }

  private:
    // A reply as the fault plan and the silence leave it; every fault injected is logged.
    bool send_with_faults(std::string_view bytes) {
        if (silent_until_ && clock_.now() < *silent_until_) {
            log(SILENT_DROP_LINE);
            ++faults_;
            return true;
        }
        silent_until_.reset();
        if (!plan_) {
            return send(bytes, radios::Pace::Reply);
        }
        const FaultDecision decision = plan_->next(bytes.size());
        std::string reply(bytes);
        if (decision.refuse) {
            if (auto refusal = refusal_for(radio_.info().model, bytes)) {
                reply = std::move(*refusal);
            }
        }
        if (decision.corrupt_at) {
            reply[*decision.corrupt_at] = static_cast<char>(
                static_cast<unsigned char>(reply[*decision.corrupt_at]) ^ decision.corrupt_mask);
        }
        if (decision != FaultDecision{}) {
            log(fault_line(decision));
            ++faults_;
        }
        if (decision.drop) {
            return true;
        }
        if (!write_reply(port_, reply, stop_, response_delay_ms_ + decision.delay_ms,
                         char_delay_ms_)) {
            return false;
        }
        tx_bytes_ += reply.size();
        return true;
    }

    // True after a short wait (ended at once by the stop event) while the window is behind.
    bool window_behind() {
        if (events_.size() < MAX_PENDING_EVENTS) {
            return false;
        }
        stop_.wait_for(PENDING_EVENTS_WAIT);
        return true;
    }

    void serve_pass() {
        apply_actions();
        const std::string_view bytes = read_chunk(port_, read_buffer_);
        const double now = clock_.now();
        if (radio_.expire(now, *this)) {
            log(EXPIRY_LINE);
        }
        if (!bytes.empty()) {
            note_received(bytes.size(), now);
        }
        radio_.take(bytes, now, *this);
        send_heartbeat_when_due();
        note_silence();
    }

    void apply_actions() {
        while (const std::optional<Action> action = actions_.try_take()) {
            if (action->side != 0 && action->side != 1) {
                continue;
            }
            log(LOCAL_CHANGE_LINE);
            radio_.apply(*action, *this);
            manual_watch_.manual(action->side, side_frequency(radio_.state(), action->side),
                                 clock_.now());
            put_state();
        }
    }

    void note_received(std::size_t count, double now) {
        rx_bytes_ += count;
        last_rx_ = now;
        if (idle_notice_) {
            log(RESUMED_LINE);
        }
        idle_notice_ = false;
    }

    void send_heartbeat_when_due() {
        const double now = clock_.now();
        if (heartbeat_at_ && now - *heartbeat_at_ < HEARTBEAT_INTERVAL_SECONDS) {
            return;
        }
        events_.put({EventKind::Heartbeat,
                     Heartbeat{now, last_rx_, rx_bytes_, tx_bytes_, commands_, faults_}});
        heartbeat_at_ = now;
    }

    void note_silence() {
        const double now = clock_.now();
        const double silent_since = last_rx_.value_or(opened_at_);
        if (idle_notice_ || now - silent_since < WAITING_AFTER_SECONDS) {
            return;
        }
        log(WAITING_LINE);
        idle_notice_ = true;
    }

    void log(std::string line) { events_.put({EventKind::Log, std::move(line)}); }

    QSerialPort& port_;
    EventQueue& events_;
    ActionQueue& actions_;
    const StopEvent& stop_;
    radios::ServedRadio& radio_;
    const int response_delay_ms_;
    const int char_delay_ms_;
    const kavrel::serial::Clock& clock_;

    // Kept from pass to pass for its capacity alone.
    std::string read_buffer_;
    ManualWatch manual_watch_;
    std::uint64_t rx_bytes_ = 0;
    std::uint64_t tx_bytes_ = 0;
    std::uint64_t commands_ = 0;
    std::uint64_t faults_ = 0;
    std::optional<FaultPlan> plan_;
    std::optional<double> silent_until_;
    double silent_for_ = 0.0;
    std::optional<double> last_rx_;
    std::optional<double> heartbeat_at_;  // none makes the first pass send one
    bool idle_notice_ = false;
    double opened_at_;
};

}  // namespace

void serial_worker(const QString& port, int baud, EventQueue& events, ActionQueue& actions,
                   const StopEvent& stop, Radio* radio, int response_delay_ms, int char_delay_ms,
                   const kavrel::serial::Clock* clock) {
    Radio own_radio;
    radios::Ts2000Radio served(radio ? *radio : own_radio);
    serve_radio(port, baud, events, actions, stop, served, response_delay_ms, char_delay_ms, clock);
}

void serve_radio(const QString& port, int baud, EventQueue& events, ActionQueue& actions,
                 const StopEvent& stop, radios::ServedRadio& radio, int response_delay_ms,
                 int char_delay_ms, const kavrel::serial::Clock* clock,
                 const WorkerFaults& faults) {
    const kavrel::serial::SteadyClock steady;
    std::optional<std::string> failure;
    {
        QSerialPort serial;
        try {
            Connection connection(serial, events, actions, stop, radio, response_delay_ms,
                                  char_delay_ms, clock ? *clock : steady, faults);
            connection.run(port, baud);
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = std::string(UNKNOWN_FAILURE_TEXT);
        }
        serial.close();
    }
    if (failure) {
        events.put({EventKind::Error, *failure});
    }
    events.put({EventKind::Closed, std::monostate{}});
}

bool write_reply(QSerialPort& port, std::string_view reply, const StopEvent& stop,
                 int response_delay_ms, int char_delay_ms) {
    if (stopped_within(stop, response_delay_ms)) {
        return false;
    }
    const std::size_t piece = char_delay_ms <= 0 ? reply.size() : 1;
    for (std::size_t at = 0; at < reply.size(); at += piece) {
        if (at > 0 && stopped_within(stop, char_delay_ms)) {
            return false;
        }
        write_piece(port, reply.substr(at, piece));
    }
    return true;
}

std::string opened_description(const QString& port, int baud, bool two_stop_bits) {
    const char stop_bits = stop_bits_for(baud, two_stop_bits) == QSerialPort::TwoStop ? '2' : '1';
    return port.toStdString() + " / " + std::to_string(baud) + " bps / 8N" + stop_bits;
}

std::string delays_line(int response_delay_ms, int char_delay_ms) {
    return "Response delay / 応答待ち: " + std::to_string(response_delay_ms) +
           " ms; character gap / 文字間隔: " + std::to_string(char_delay_ms) + " ms";
}

std::string open_failure_text([[maybe_unused]] QSerialPort::SerialPortError error,
                              const QString& facility_text) {
    std::string text = facility_text.toStdString();
#ifdef Q_OS_LINUX
    if (error == QSerialPort::PermissionError) {
        text += '\n';
        text += DIALOUT_HINT;
    }
#endif
    return text;
}

}  // namespace rigmock
