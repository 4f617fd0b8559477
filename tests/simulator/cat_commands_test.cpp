// The CAT client's plain rules: set commands, reply judgement and the simulated pass.
#include <gtest/gtest.h>

#include <cstdlib>

#include "simulator/cat_commands.h"
#include "simulator/doppler.h"

namespace kavrel::sim {
namespace {

TEST(CatCommands, FrequencySetCommandsHaveElevenDigits) {
    EXPECT_EQ(frequency_command(Vfo::A, 435000000), "FA00435000000;");
    EXPECT_EQ(frequency_command(Vfo::B, 145000000), "FB00145000000;");
    EXPECT_EQ(frequency_command(Vfo::A, 99999999999), "FA99999999999;");
    // A value too large for eleven digits is held at the greatest one that fits, which keeps the
    // command's length fixed.
    EXPECT_EQ(frequency_command(Vfo::A, 123456789012), "FA99999999999;");
}

// Without a closing semicolon a reply is silence, however much arrived, and "?;" is a refusal.
// Anything else must repeat the query's letters, followed by exactly eleven digits for a frequency
// or a single digit other than 0 for the mode.
TEST(CatCommands, RepliesAreJudgedByTheirQuery) {
    struct Case {
        const char* query;
        const char* reply;
        ReplyKind kind;
    };
    const Case cases[] = {
        {"FA;", "FA00435640000;", ReplyKind::Answer},
        {"FB;", "FB00145965000;", ReplyKind::Answer},
        {"MD;", "MD2;", ReplyKind::Answer},
        {"MD;", "MD9;", ReplyKind::Answer},
        {"FA;", "?;", ReplyKind::Refused},
        {"FA;", "FB00145965000;", ReplyKind::Malformed},  // the other VFO's answer
        {"FA;", "FA0043564000;", ReplyKind::Malformed},   // ten digits
        {"FA;", "FA0043564000x;", ReplyKind::Malformed},
        {"MD;", "MD0;", ReplyKind::Malformed},
        {"MD;", "MD12;", ReplyKind::Malformed},
        {"MD;", ";", ReplyKind::Malformed},
        {"FA;", "", ReplyKind::Silence},
        {"FA;", "FA00435", ReplyKind::Silence},  // cut off by the time limit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classify_reply(c.query, c.reply), c.kind) << c.query << " " << c.reply;
    }
}

TEST(CatCommands, LogLinesShowUnprintableBytesAndRoundTrips) {
    // The literal is split because \x01 would otherwise take the following A as a further hex
    // digit. The length 4 counts F, the control byte, A and the semicolon.
    const CatExchange noisy{"FA;",
                            std::string("F\x01"
                                        "A;",
                                        4),
                            ReplyKind::Malformed, std::chrono::milliseconds(12)};
    EXPECT_EQ(describe_exchange(noisy), "CAT FA; -> malformed reply \"F\\x01A;\" after 12 ms");
    const CatExchange answered{"MD;", "MD2;", ReplyKind::Answer, std::chrono::milliseconds(31)};
    EXPECT_EQ(describe_exchange(answered), "CAT MD; -> MD2; after 31 ms");
    // No query belongs to these bytes, so a refusal among them is put down to a set command, which
    // has no reply of its own.
    EXPECT_EQ(describe_unasked("?;"),
              "CAT unasked bytes: \"?;\" (the radio refused a set command)");
}

// On approach the downlink is received above nominal and the uplink is sent below it, so the two
// move in opposite directions. The shift grows with the carrier, so the 2 m uplink moves about a
// third as far as the 70 cm downlink.
TEST(DopplerPass, ApproachesThenRecedesAroundTheNominalFrequencies) {
    const PassFrequencies start = doppler_at(0.0);
    const PassFrequencies middle = doppler_at(PASS_SECONDS / 2);
    // One second early, because the pass repeats: at PASS_SECONDS it is back at its start, as the
    // last check shows with five seconds past the end.
    const PassFrequencies end = doppler_at(PASS_SECONDS - 1.0);

    EXPECT_EQ(middle.downlink_hz, PASS_DOWNLINK_HZ);
    EXPECT_EQ(middle.uplink_hz, PASS_UPLINK_HZ);
    // About 10 kHz on 70 cm and 3.4 kHz on 2 m at a low orbit's greatest range rate.
    EXPECT_NEAR(static_cast<double>(start.downlink_hz - PASS_DOWNLINK_HZ), 10100.0, 300.0);
    // The operands are swapped against the line above to keep the expected difference positive.
    EXPECT_NEAR(static_cast<double>(PASS_UPLINK_HZ - start.uplink_hz), 3380.0, 100.0);
    EXPECT_NEAR(static_cast<double>(PASS_DOWNLINK_HZ - end.downlink_hz), 10100.0, 300.0);
    EXPECT_EQ(doppler_at(PASS_SECONDS + 5.0).downlink_hz, doppler_at(5.0).downlink_hz);
}

TEST(DopplerPass, IsSmoothAndMonotonicSecondBySecond) {
    PassFrequencies previous = doppler_at(0.0);
    // Stops short of PASS_SECONDS, where the jump back to the start of the pass would break both
    // directions.
    for (int second = 1; second < static_cast<int>(PASS_SECONDS); ++second) {
        const PassFrequencies now = doppler_at(second);
        // Equal neighbours are allowed, as the curve is flattest near the ends of the pass.
        EXPECT_LE(now.downlink_hz, previous.downlink_hz) << second;
        EXPECT_GE(now.uplink_hz, previous.uplink_hz) << second;
        EXPECT_LT(previous.downlink_hz - now.downlink_hz, 200) << second;  // no jumps
        previous = now;
    }
}

}  // namespace
}  // namespace kavrel::sim
