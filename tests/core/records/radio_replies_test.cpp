// Tests of the RADIOLOAD and RADIOSAVE reply readers against the scripted device and virtual clock.
#include <gtest/gtest.h>

#include "core/link/protocol.h"
#include "core/records/radio_replies.h"
#include "tests/core/records/radio_test_helpers.h"
#include "tests/support/scripted_device.h"

namespace kavrel::records {
namespace {

using testing::failure_text;
using testing::NO_FAILURE;

// Feeds scripted device lines to the RADIOLOAD and RADIOSAVE reply readers and checks the values
// they return or the failure they throw. A test queues lines on the fixture's device, calls read()
// or wait(), and failure_text turns an expected throw into its message. Both readers take the
// device, its virtual clock and the event pump, so the time limits are measured in virtual
// seconds. The lines must be queued before the call. The reply below is a complete version 4
// answer without RADIO_END, so a test can append overriding lines before it ends the reply.
const QByteArrayList DEFAULT_REPLY_V4 = {"RADIO_CONFIG_VERSION=4", "RADIO_MODEL=0",
                                         "RADIO_IC820_BAUD=9600",  "RADIO_FT847_BAUD=57600",
                                         "RADIO_IC820_ADDRESS=66", "RADIO_ICOM_CONNECTION=0",
                                         "RADIO_IC9700_BAUD=9600", "RADIO_IC9700_ADDRESS=162",
                                         "RADIO_TS2000_BAUD=9600"};

class RadioReplies : public ::testing::Test {
  protected:
    testing::VirtualClock clock;
    // Built on the clock, so the clock has to be declared first: members are initialised in
    // declaration order.
    testing::ScriptedDevice device{clock};
    int pumps = 0;
    EventPump pump = [this] { ++pumps; };

    RadioValues read() { return read_radio_response(device, clock, pump); }
    void wait() { wait_radio_save_result(device, clock, pump); }
};

TEST_F(RadioReplies, ReadsTheRadioloadReplyAmongOtherLines) {
    // None of these lines may end, fail or add to the reply, not even the one that is invalid
    // UTF-8. The size check below would notice if HOSTNAME or RADIO_UNUSED were collected.
    device.queue({"OK", "HOSTNAME=kavrel", "RADIO_UNUSED=7", "\xff\xfe"});
    device.queue(DEFAULT_REPLY_V4);
    device.queue({"RADIO_END"});
    const RadioValues values = read();
    EXPECT_EQ(values.size(), RADIO_VALUE_KEYS.size());
    EXPECT_EQ(values.value(RADIO_IC9700_ADDRESS), "162");
    EXPECT_EQ(radio_command_from_values(values), "RADIOSAVE4|0|9600|57600|66|0|9600|162|9600");
}

TEST_F(RadioReplies, LaterLinesWinAndKeysWithBlanksAroundTheSeparatorAreNotTaken) {
    device.queue(DEFAULT_REPLY_V4);
    // The default reply already holds RADIO_MODEL=0, so the model goes 0, 1, 2 and the last one
    // stays. The key of "RADIO_MODEL =3" ends in a blank and matches no radio key, so it cannot
    // replace the 2.
    device.queue({"RADIO_MODEL=1", "RADIO_MODEL=2", "RADIO_MODEL =3", "RADIO_FT847_BAUD =4800",
                  " RADIO_IC820_BAUD=300", "RADIO_END"});
    const RadioValues values = read();
    EXPECT_EQ(values.value(RADIO_MODEL), "2");
    EXPECT_EQ(values.value(RADIO_FT847_BAUD), "57600");
    EXPECT_EQ(values.value(RADIO_IC820_BAUD), "300") << "a line is trimmed before its key is read";
    EXPECT_FALSE(values.contains("RADIO_MODEL "));
}

TEST_F(RadioReplies, ValueWithBlankAfterTheSeparatorIsTakenAsIsAndFailsValidation) {
    device.queue(DEFAULT_REPLY_V4);
    device.queue({"RADIO_MODEL= 1", "RADIO_END"});
    EXPECT_EQ(failure_text<ValueError>([&] { read(); }), RADIO_INVALID_MESSAGE);
}

TEST_F(RadioReplies, IncompleteReplyFailsAtTheEnd) {
    device.queue(DEFAULT_REPLY_V4.mid(0, 8));  // version 4 without the TS-2000 baud
    device.queue({"RADIO_END"});
    EXPECT_EQ(failure_text<ValueError>([&] { read(); }), RADIO_INCOMPLETE_MESSAGE);
}

TEST_F(RadioReplies, ErrorRepliesToRadioloadMeanNoRadioSupport) {
    for (const QByteArray line : {"UNKNOWN", "UNKNOWN COMMAND RADIOLOAD", "RADIO_ERR",
                                  "RADIO_ERR=busy", "ERR", "  ERR\r"}) {
        testing::VirtualClock line_clock;
        testing::ScriptedDevice line_device{line_clock};
        // The error line stands before RADIO_END so that the failure must come from it, not from
        // the incomplete reply, which would throw a ValueError.
        line_device.queue({"RADIO_MODEL=0", line, "RADIO_END"});
        EXPECT_EQ(
            failure_text<DeviceError>([&] { read_radio_response(line_device, line_clock, pump); }),
            RADIO_UNSUPPORTED_MESSAGE)
            << line.toStdString();
    }
}

TEST_F(RadioReplies, RadioloadTimesOutAfterTwelveSecondsEvenWhileUnrelatedLinesArrive) {
    // The 300 lines queued below at half a second apiece would last 150 seconds, so the time limit
    // is reached long before the lines run out.
    device.set_line_delay(0.5);
    for (int i = 0; i < 100; ++i) {
        device.queue({"ERROR", "RADIO_MODEL=0", "FAIL"});  // none of them ends or fails the read
    }
    const double start = clock.now();
    EXPECT_EQ(failure_text<TimeoutError>([&] { read(); }), RADIO_TIMEOUT_MESSAGE);
    EXPECT_GE(clock.now() - start, link::LOAD_TIMEOUT_SECONDS);
    // The extra second leaves room for a line that is still arriving when the limit passes.
    EXPECT_LT(clock.now() - start, link::LOAD_TIMEOUT_SECONDS + 1.0);
}

TEST_F(RadioReplies, SilenceTimesOutWhilePumpingTheWindow) {
    const double start = clock.now();
    EXPECT_EQ(failure_text<TimeoutError>([&] { read(); }), RADIO_TIMEOUT_MESSAGE);
    EXPECT_NEAR(clock.now() - start, link::LOAD_TIMEOUT_SECONDS, 0.25);
    // A read that finds nothing must be matched by at least one pump, or the window would freeze
    // during the wait.
    EXPECT_GE(pumps, device.empty_reads());
    EXPECT_GT(device.empty_reads(), 0);
}

TEST_F(RadioReplies, RadiosaveSucceedsOnlyOnRadioOk) {
    // The first three lines must be passed over: RADIO_OKAY and FAILED merely begin like RADIO_OK
    // and FAIL.
    device.queue({"OK", "RADIO_OKAY", "FAILED", "RADIO_OK"});
    EXPECT_EQ(failure_text<Failure>([&] { wait(); }), NO_FAILURE);
}

TEST_F(RadioReplies, RadiosaveAnsweredWithOkAloneTimesOutAfterFifteenSeconds) {
    device.queue({"OK"});
    const double start = clock.now();
    EXPECT_EQ(failure_text<TimeoutError>([&] { wait(); }), RADIO_TIMEOUT_MESSAGE);
    EXPECT_NEAR(clock.now() - start, link::SAVE_TIMEOUT_SECONDS, 0.25);
}

TEST_F(RadioReplies, RadiosaveErrorAnswersCarryTheDeviceLine) {
    for (const QByteArray line :
         {"RADIO_ERR", "RADIO_ERR baud not supported", "UNKNOWN", "ERR", "FAIL"}) {
        testing::VirtualClock line_clock;
        testing::ScriptedDevice line_device{line_clock};
        // The RADIO_OK behind the error must not rescue the save: the first deciding line counts.
        line_device.queue({line, "RADIO_OK"});
        EXPECT_EQ(failure_text<DeviceError>(
                      [&] { wait_radio_save_result(line_device, line_clock, pump); }),
                  RADIO_SAVE_FAILED_MESSAGE + " " + QString::fromUtf8(line))
            << line.toStdString();
    }
}

TEST_F(RadioReplies, RadiosaveErrorMessageIsTranslatedAroundTheDeviceLine) {
    device.queue({"RADIO_ERR baud"});
    // The brackets show what went through the translator: the fixed text does, the device's own
    // line does not.
    const Translate translate = [](const QString& text) { return "[" + text + "]"; };
    EXPECT_EQ(
        failure_text<DeviceError>([&] { wait_radio_save_result(device, clock, pump, translate); }),
        "[" + RADIO_SAVE_FAILED_MESSAGE + "] RADIO_ERR baud");
}

TEST_F(RadioReplies, VanishedDeviceFailsAtOnce) {
    device.vanish("gone");
    EXPECT_EQ(failure_text<DeviceError>([&] { read(); }), "gone");
    EXPECT_EQ(failure_text<DeviceError>([&] { wait(); }), "gone");
}

}  // namespace
}  // namespace kavrel::records
