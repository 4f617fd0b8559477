// Fuzzes the number grammar and the control reply reading: no crash, no undefined behaviour,
// and results that agree with each other (anything accepted re-validates to itself).
#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>

#include "core/common/failures.h"
#include "core/records/control_replies.h"
#include "core/records/control_values.h"
#include "core/records/general_form.h"
#include "core/records/numbers.h"

namespace {

using namespace kavrel;
using namespace kavrel::records;

// Turns one block of fuzzed bytes into three kinds of input: a single number text, key=value lines
// laid over a valid control reply, and the raw lines of a simulated device. Refused input is a
// normal outcome; accepted input must survive a round trip, or require aborts the run. The device
// and the clock share one time value, so that each read moves the time on and a silent device can
// still run into a deadline.
constexpr double EXACT_DOUBLE_LIMIT = 9007199254740992.0;  // 2^53
constexpr double READ_TIMEOUT_SECONDS = 0.25;

// Aborts rather than asserts, so the check also stands in builds with NDEBUG and the fuzzer sees a
// crash.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void check_numbers(const QString& text) {
    const std::optional<long long> whole = read_whole_number(text);
    const std::optional<double> decimal = read_decimal(text);
    if (whole) {
        // Every whole number is a decimal too, of the same value while a double holds it.
        require(decimal.has_value());
        // From 2^53 on, neighbouring whole numbers share a double: 2^53 + 1 converts to 2^53,
        // which the strict comparison leaves out.
        if (std::abs(static_cast<double>(*whole)) < EXACT_DOUBLE_LIMIT) {
            require(*decimal == static_cast<double>(*whole));
        }
    }
    if (const std::optional<long long> digits = read_ascii_digits(text)) {
        // Compares the optionals themselves, so plain digits that the wider grammar refuses fail
        // here too.
        require(whole == digits);
    }
    // Infinity and NaN are accepted as decimals but have to stay out: infinity minus infinity is
    // NaN, and the distance check below would fail.
    if (decimal && std::isfinite(*decimal)) {
        const QString rounded = format_one_decimal(*decimal);
        const std::optional<double> again = read_decimal(rounded);
        require(again.has_value());
        require(format_one_decimal(*again) == rounded);
        // Rounding moves a value by at most 0.05; the relative part covers the error of the
        // doubles. 10.25 becomes "10.2", and the computed difference is slightly above 0.05.
        require(std::abs(*again - *decimal) <= 0.05 + std::abs(*decimal) * 1e-15);
    }
}

// The values a device with its defaults reports; fuzzed lines replace them.
ControlValues default_reply() {
    return {
        {CONTROL_CONFIG_VERSION, "1"}, {CONTROL_MIN_ENABLE, "0"},   {CONTROL_MIN_DEGREES, "0.0"},
        {CONTROL_TRACK_START, "0"},    {CONTROL_TRACK_END, "1440"}, {CONTROL_ALERT_ENABLE, "0"},
        {CONTROL_ALERT_MINUTES, "5"},  {CONTROL_MAIL_START, "0"},   {CONTROL_MAIL_END, "1440"}};
}

// The values a CONTROLSAVE line stands for, in the order of its fields.
ControlValues values_of_command(const QString& command) {
    const QStringList fields = command.split(CONTROL_SEPARATOR);
    // The command word and eight values; this count also keeps fields[i + 1] within the list
    // below.
    require(fields.size() == 9 && fields.first() == CONTROL_SAVE_COMMAND);
    // The line carries no config version, so the supported one is put back before the values are
    // validated again.
    ControlValues values{{CONTROL_CONFIG_VERSION, CONTROL_CONFIG_VERSION_SUPPORTED}};
    const QStringList keys = {CONTROL_MIN_ENABLE, CONTROL_MIN_DEGREES,  CONTROL_TRACK_START,
                              CONTROL_TRACK_END,  CONTROL_ALERT_ENABLE, CONTROL_ALERT_MINUTES,
                              CONTROL_MAIL_START, CONTROL_MAIL_END};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        values.insert(keys[i], fields[i + 1]);
    }
    return values;
}

void check_control_values(const QByteArrayList& lines) {
    ControlValues values = default_reply();
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line);
        const qsizetype separator = text.indexOf(u'=');
        // Only the first "=" separates: "a=b=c" sets "a" to "b=c". A line without one is skipped,
        // while "=x" sets the empty key.
        if (separator >= 0) {
            values.insert(text.left(separator), text.mid(separator + 1));
        }
    }
    QString command;
    try {
        command = control_command_from_values(values);
    } catch (const ValueError&) {
        return;
    }
    require(control_command_from_values(values_of_command(command)) == command);
    ControlForm control;
    GeneralForm general = default_general_form();
    // The second way to the same command: values that passed above go through both forms and must
    // build an identical line.
    apply_received_control(values, control, general);
    require(build_control_save_command(control, general) == command);
}

// Plays the fuzzed lines as a device would send them, then stays silent.
class FuzzedDevice final : public DeviceConnection {
  public:
    // Copies the lines but keeps a reference to the time, so the clock has to outlive the device.
    FuzzedDevice(const QByteArrayList& lines, double& now)
        : lines_(lines.begin(), lines.end()), now_(now) {}
    void write(const QByteArray&) override {}
    QByteArray read_line(const EventPump&) override {
        // Time passes even when a line is delivered, so a long run of useless lines uses up a
        // deadline as well.
        now_ += READ_TIMEOUT_SECONDS;
        if (lines_.empty()) {
            return {};
        }
        QByteArray line = lines_.front();
        lines_.pop_front();
        return line;
    }
    bool is_open() const override { return true; }
    void close() override {}

  private:
    std::deque<QByteArray> lines_;
    double& now_;
};

class FuzzedClock final : public serial::Clock {
  public:
    double now() const override { return now_; }
    double now_ = 0.0;
};

void check_reply_readers(const QByteArrayList& lines) {
    FuzzedClock clock;
    FuzzedDevice device(lines, clock.now_);
    try {
        const ControlValues values = read_control_response(device, clock, {});
        // Whatever the reader returns has passed the checks and builds a line.
        control_command_from_values(values);
    } catch (const Failure&) {
    }
    // The first reader has taken lines out of its device, so the second gets a fresh queue. The
    // clock runs on from where it stopped.
    FuzzedDevice save_device(lines, clock.now_);
    try {
        wait_control_save_result(save_device, clock, {});
    } catch (const Failure&) {
    }
}

}  // namespace

// The fuzzer finds this entry point by its unmangled name. The data has no terminating zero, hence
// the explicit size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check_numbers(QString::fromUtf8(bytes));
    const QByteArrayList lines = bytes.split('\n');
    check_control_values(lines);
    check_reply_readers(lines);
    return 0;
}
