// Reading the device's replies to CONTROLLOAD and CONTROLSAVE, against a scripted device.
#include "core/records/control_replies.h"

#include <gtest/gtest.h>

#include "core/link/protocol.h"
#include "tests/core/records/failure_text.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::records {
namespace {

using kavrel::testing::failure_text;

// The end word is left out on purpose, so a test can append overriding lines before it closes the
// reply. The order matters too: KeyWithBlanksAroundTheSignIsNotTaken drops CONTROL_MIN_ENABLE by
// its index, 1.
const QByteArrayList DEFAULT_REPLY = {
    "CONTROL_CONFIG_VERSION=1", "CONTROL_MIN_ENABLE=0",   "CONTROL_MIN_DEGREES=0.0",
    "CONTROL_TRACK_START=0",    "CONTROL_TRACK_END=1440", "CONTROL_ALERT_ENABLE=0",
    "CONTROL_ALERT_MINUTES=5",  "CONTROL_MAIL_START=0",   "CONTROL_MAIL_END=1440",
};

class ControlReplies : public ::testing::Test {
  protected:
    ControlValues read(const QByteArrayList& lines) {
        device.queue(lines);
        return read_control_response(device, clock, pump);
    }

    // The text of the `Expected` failure that reading `lines` ends with.
    template <class Expected>
    QString read_failure(const QByteArrayList& lines) {
        // The values read are thrown away here, as only the failure counts. A reply that reads
        // well gives the "<no failure>" marker, which cannot equal an expected message.
        device.queue(lines);
        return failure_text<Expected>([&] { read_control_response(device, clock, pump); });
    }

    // Must stay above `device`: members are built in declaration order, and the device is built
    // with this clock. Time is virtual, so the tests can pass through whole timeouts without
    // waiting for them.
    kavrel::testing::VirtualClock clock;
    kavrel::testing::ScriptedDevice device{clock};
    int pumped = 0;
    // Counts its calls, so that SilentDeviceTimesOutPumpingEvents can compare them with the
    // device's empty reads.
    EventPump pump = [this] { ++pumped; };
};

TEST_F(ControlReplies, DefaultsReplyWithNoiseAround) {
    QByteArrayList lines = {"", "OK", "CONTROL_UNKNOWN_KEY=7", "DEBUG=2"};
    lines += DEFAULT_REPLY;
    // Both sides of the end word are tried: a repeated key before it replaces the earlier value,
    // while a valid line after it must have no effect.
    lines += QByteArrayList{"CONTROL_ALERT_MINUTES=05", "CONTROL_END", "CONTROL_MIN_ENABLE=1"};
    const ControlValues values = read(lines);
    // Equal sizes show that CONTROL_UNKNOWN_KEY and DEBUG were dropped and not stored beside the
    // known keys.
    EXPECT_EQ(values.size(), CONTROL_WIRE_KEYS.size());
    EXPECT_EQ(values.value(CONTROL_ALERT_MINUTES), QStringLiteral("05"));  // the later line won
    EXPECT_EQ(values.value(CONTROL_MIN_ENABLE),
              QStringLiteral("0"));  // read stopped at the end word
    // The map keeps the text as received, "05"; only building the command turns it into 5.
    EXPECT_EQ(control_command_from_values(values),
              QStringLiteral("CONTROLSAVE|0|0.0|0|1440|0|5|0|1440"));
}

TEST_F(ControlReplies, KeyWithBlanksAroundTheSignIsNotTaken) {
    QByteArrayList lines = DEFAULT_REPLY;
    // Without this removal the good line would supply the key, and the test would pass whatever
    // became of the malformed ones.
    lines.removeAt(1);
    // If the blanks around the sign were trimmed, the first line would complete the reply. The
    // second has a longer key that merely begins like the wanted one. Neither counts, so the reply
    // ends with a key missing and gets the firmware message.
    lines += QByteArrayList{"CONTROL_MIN_ENABLE = 1", " CONTROL_MIN_ENABLE_X=1", "CONTROL_END"};
    EXPECT_EQ(
        read_failure<ValueError>(lines),
        QStringLiteral("Control synchronization requires updated Kavrel firmware. Existing control "
                       "inputs were kept."));
}

TEST_F(ControlReplies, ValueAfterTheFirstSignIsKeptWhole) {
    QByteArrayList lines = DEFAULT_REPLY;
    // Replaces the default 0.0. Splitting at the last sign, or into three parts, would lose some
    // of "1=2", and the message quotes the value in full.
    lines += QByteArrayList{"CONTROL_MIN_DEGREES=1=2", "CONTROL_END"};
    EXPECT_EQ(read_failure<ValueError>(lines), QStringLiteral("Cannot read \"1=2\" as a number."));
}

TEST_F(ControlReplies, ErrorReplies) {
    const QString firmware = QStringLiteral(
        "Control synchronization requires updated Kavrel firmware. Existing control inputs were "
        "kept.");
    for (const QByteArray& line : {QByteArray("UNKNOWN COMMAND"), QByteArray("CONTROL_ERR busy"),
                                   QByteArray("ERR"), QByteArray("  ERR  ")}) {
        // A new device for each line keeps what one failed read leaves queued out of the next
        // case.
        kavrel::testing::ScriptedDevice fresh(clock);
        // No end word follows, so the failure has to come from the error line itself; a reader
        // that passed over it would run into the timeout instead. The padded "  ERR  " shows that
        // blanks around the word do not hide it.
        fresh.queue({"CONTROL_CONFIG_VERSION=1", line});
        EXPECT_EQ(failure_text<DeviceError>([&] { read_control_response(fresh, clock, pump); }),
                  firmware)
            << line.constData();
    }
}

TEST_F(ControlReplies, InvalidValuesAtTheEndWord) {
    QByteArrayList lines = DEFAULT_REPLY;
    // Every line is well formed and every key is present, so only the range check on the finished
    // set can refuse this: tracking may start at 1439 at the latest.
    lines += QByteArrayList{"CONTROL_TRACK_START=1440", "CONTROL_END"};
    EXPECT_EQ(read_failure<ValueError>(lines), QStringLiteral("Invalid control settings."));
}

TEST_F(ControlReplies, NotErrorWordsButLinesThatMerelyContainThem) {
    // ERRATA begins with ERR but is another word. FAIL ends the wait for a save answer, yet is
    // only noise while loading.
    QByteArrayList lines = {"ERRATA", "FAIL", "OK"};
    lines += DEFAULT_REPLY;
    lines += "CONTROL_END";
    EXPECT_EQ(read(lines).size(), CONTROL_WIRE_KEYS.size());
}

TEST_F(ControlReplies, TimeOutWhileUnrelatedLinesKeepArriving) {
    // Each line costs 0.5 of virtual time, so the lines keep coming while the deadline approaches.
    // A limit restarted by every line would not end the read on time.
    device.set_line_delay(0.5);
    QByteArrayList chatter;
    for (int i = 0; i < 200; ++i) {
        chatter.append("CONTROL_MIN_ENABLE=0");
    }
    const double started = clock.now();
    EXPECT_EQ(read_failure<TimeoutError>(chatter),
              QStringLiteral("Control synchronization timed out."));
    EXPECT_GE(clock.now() - started, link::LOAD_TIMEOUT_SECONDS);
    // The deadline may be noticed only after the line in progress, hence some room, but less than
    // the time of two lines.
    EXPECT_LT(clock.now() - started, link::LOAD_TIMEOUT_SECONDS + 1.0);
}

TEST_F(ControlReplies, SilentDeviceTimesOutPumpingEvents) {
    const double started = clock.now();
    EXPECT_EQ(read_failure<TimeoutError>({}), QStringLiteral("Control synchronization timed out."));
    EXPECT_NEAR(clock.now() - started, link::LOAD_TIMEOUT_SECONDS, 0.25);
    // Each empty read must be matched by at least one pump call, so events are still handled while
    // the device is silent.
    EXPECT_GE(pumped, device.empty_reads());
    // Many short reads are expected, not one read that blocks for the whole timeout.
    EXPECT_GT(device.empty_reads(), 40);
}

TEST_F(ControlReplies, VanishedDeviceFailsAtOnce) {
    device.vanish(QStringLiteral("gone"));
    // The device's own message comes through unchanged, and the failure is a DeviceError, not a
    // timeout.
    EXPECT_EQ(read_failure<DeviceError>({}), QStringLiteral("gone"));
}

// `kind` selects which failure type the loop asks for; `message` is not looked at for "ok".
struct SaveCase {
    QByteArrayList lines;
    const char* kind;  // "ok", "device" or "timeout"
    QString message;
};

TEST(ControlSaveResult, Answers) {
    const QString timed_out = QStringLiteral("Control synchronization timed out.");
    // Only CONTROL_OK confirms a save: a plain OK or RADIO_OK is passed over, and OK alone ends in
    // the timeout. Error words must match whole, so ERROR is skipped and the CONTROL_OK after it
    // still counts. The refusing line is quoted trimmed, " FAIL " as "FAIL".
    const SaveCase cases[] = {
        {{"CONTROL_OK"}, "ok", {}},
        {{"OK", "RADIO_OK", "CONTROL_OK"}, "ok", {}},
        {{"OK"}, "timeout", timed_out},
        {{}, "timeout", timed_out},
        {{"CONTROL_ERR range"},
         "device",
         QStringLiteral("Could not save control settings. CONTROL_ERR range")},
        {{"UNKNOWN"}, "device", QStringLiteral("Could not save control settings. UNKNOWN")},
        {{"OK", " FAIL "}, "device", QStringLiteral("Could not save control settings. FAIL")},
        {{"ERR"}, "device", QStringLiteral("Could not save control settings. ERR")},
        {{"ERROR", "CONTROL_OK"}, "ok", {}},
    };
    for (const SaveCase& c : cases) {
        // Built anew for each case, so that neither elapsed time nor unread lines carry over.
        kavrel::testing::VirtualClock clock;
        kavrel::testing::ScriptedDevice device(clock);
        device.queue(c.lines);
        const double started = clock.now();
        // Nothing runs until the lambda is called, which happens in exactly one branch below, so
        // each case waits once. The empty braces show that waiting works without a pump function.
        const auto action = [&] { wait_control_save_result(device, clock, {}); };
        const std::string kind(c.kind);
        if (kind == "ok") {
            EXPECT_NO_THROW(action()) << c.lines.join('|').constData();
        } else if (kind == "device") {
            EXPECT_EQ(failure_text<DeviceError>(action), c.message)
                << c.lines.join('|').constData();
        } else {
            EXPECT_EQ(failure_text<TimeoutError>(action), c.message)
                << c.lines.join('|').constData();
            // Measured after the wait above has run; it shows that the wait lasted the full save
            // timeout and did not give up early.
            EXPECT_NEAR(clock.now() - started, link::SAVE_TIMEOUT_SECONDS, 0.25);
        }
    }
}

}  // namespace
}  // namespace kavrel::records
