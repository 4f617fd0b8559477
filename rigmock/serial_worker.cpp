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

#include "rigmock/frames.h"

namespace rigmock {

namespace {

using std::chrono::milliseconds;

constexpr qint64 MAX_READ_BYTES = 4096;
constexpr int READ_TIMEOUT_MS = 50;
constexpr milliseconds WRITE_TIMEOUT{1000};
constexpr double ECHO_WINDOW_SECONDS = 2.0;
constexpr double HEARTBEAT_INTERVAL_SECONDS = 1.0;
constexpr double WAITING_AFTER_SECONDS = 10.0;
constexpr int TWO_STOP_BITS_BAUD = 4800;
constexpr char TERMINATOR = ';';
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

QSerialPort::StopBits stop_bits_for(int baud) {
    return baud == TWO_STOP_BITS_BAUD ? QSerialPort::TwoStop : QSerialPort::OneStop;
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

void open_port(QSerialPort& port, const QString& name, int baud) {
    port.setBaudRate(baud);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(stop_bits_for(baud));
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
class Connection {
  public:
    Connection(QSerialPort& port, EventQueue& events, ActionQueue& actions, const StopEvent& stop,
               Radio& radio, int response_delay_ms, int char_delay_ms,
               const kavrel::serial::Clock& clock)
        : port_(port),
          events_(events),
          actions_(actions),
          stop_(stop),
          radio_(radio),
          response_delay_ms_(response_delay_ms),
          char_delay_ms_(char_delay_ms),
          clock_(clock),
          opened_at_(clock.now()) {}

    void run(const QString& name, int baud) {
        open_port(port_, name, baud);
        log(delays_line(response_delay_ms_, char_delay_ms_));
        events_.put({EventKind::Opened, opened_description(name, baud)});
        put_state();
        while (!stop_.is_set()) {
            if (window_behind()) {
                continue;
            }
            serve_pass();
        }
    }

  private:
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
        if (frames_.expire(now)) {
            log(EXPIRY_LINE);
        }
        if (!bytes.empty()) {
            note_received(bytes.size(), now);
        }
        items_.clear();
        frames_.feed(bytes, items_, now);
        handle_items(items_);
        send_heartbeat_when_due();
        note_silence();
    }

    void apply_actions() {
        while (const std::optional<Action> action = actions_.try_take()) {
            if (action->side != 0 && action->side != 1) {
                continue;
            }
            const auto side = static_cast<std::size_t>(action->side);
            radio_.frequencies[side] = action->frequency;
            radio_.modes[side] = action->mode;
            log(LOCAL_CHANGE_LINE);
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

    void handle_items(const std::vector<FrameItem>& items) {
        for (const FrameItem& item : items) {
            if (const auto* discarded = std::get_if<DiscardedFrame>(&item)) {
                log_discarded(*discarded);
                continue;
            }
            const auto* restored = std::get_if<RestoredFrame>(&item);
            const std::string& text = restored ? restored->text : std::get<std::string>(item);
            if (!handle_frame(text, restored != nullptr)) {
                return;  // stopped in the middle of a reply: the rest of the chunk goes
            }
        }
    }

    void log_discarded(const DiscardedFrame& discarded) {
        ++commands_;
        log(std::string(RECEIVED_PREFIX).append(INVALID_FRAME_TEXT));
        log(std::string(HEX_PREFIX).append(hex_bytes(discarded.sample())));
        log(NOISE_LINE);
    }

    // False when the stop event cut the reply short.
    bool handle_frame(const std::string& text, bool restored) {
        if (text.empty()) {
            return true;
        }
        ++commands_;
        const std::string framed = text + TERMINATOR;
        log(std::string(RECEIVED_PREFIX).append(framed));
        if (restored) {
            log(std::string(RESTORED_PREFIX).append(framed));
        }
        if (framed == last_reply_ && clock_.now() - last_reply_at_ < ECHO_WINDOW_SECONDS) {
            log(ECHO_LINE);
        }
        radio_.command(text, reply_);
        if (!reply_.empty()) {
            if (!write_reply(port_, reply_, stop_, response_delay_ms_, char_delay_ms_)) {
                return false;
            }
            log(std::string(REPLY_PREFIX).append(reply_));
            tx_bytes_ += reply_.size();
            last_reply_ = reply_;
            last_reply_at_ = clock_.now();
        }
        put_state();
        return true;
    }

    void send_heartbeat_when_due() {
        const double now = clock_.now();
        if (heartbeat_at_ && now - *heartbeat_at_ < HEARTBEAT_INTERVAL_SECONDS) {
            return;
        }
        events_.put(
            {EventKind::Heartbeat, Heartbeat{now, last_rx_, rx_bytes_, tx_bytes_, commands_}});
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

    void log(std::string_view line) { log(std::string(line)); }
    void log(std::string line) { events_.put({EventKind::Log, std::move(line)}); }
    void put_state() { events_.put({EventKind::State, radio_.snapshot()}); }

    QSerialPort& port_;
    EventQueue& events_;
    ActionQueue& actions_;
    const StopEvent& stop_;
    Radio& radio_;
    const int response_delay_ms_;
    const int char_delay_ms_;
    const kavrel::serial::Clock& clock_;

    Frames frames_;
    // Kept from pass to pass for their capacity alone.
    std::string read_buffer_;
    std::vector<FrameItem> items_;
    std::string reply_;
    std::string last_reply_;
    double last_reply_at_ = 0.0;
    std::uint64_t rx_bytes_ = 0;
    std::uint64_t tx_bytes_ = 0;
    std::uint64_t commands_ = 0;
    std::optional<double> last_rx_;
    std::optional<double> heartbeat_at_;  // none makes the first pass send one
    bool idle_notice_ = false;
    double opened_at_;
};

}  // namespace

void serial_worker(const QString& port, int baud, EventQueue& events, ActionQueue& actions,
                   const StopEvent& stop, Radio* radio, int response_delay_ms, int char_delay_ms,
                   const kavrel::serial::Clock* clock) {
    const kavrel::serial::SteadyClock steady;
    Radio own_radio;
    std::optional<std::string> failure;
    {
        QSerialPort serial;
        try {
            Connection connection(serial, events, actions, stop, radio ? *radio : own_radio,
                                  response_delay_ms, char_delay_ms, clock ? *clock : steady);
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

std::string opened_description(const QString& port, int baud) {
    const char stop_bits = stop_bits_for(baud) == QSerialPort::TwoStop ? '2' : '1';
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

std::string hex_bytes(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty()) {
            out += ' ';
        }
        out += DIGITS[byte >> 4];
        out += DIGITS[byte & 0x0F];
    }
    return out;
}

}  // namespace rigmock
