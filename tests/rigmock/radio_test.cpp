// The simulated radio's command table: default replies, edge cases, echoes and bad input.
#include "rigmock/radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rigmock/cat_syntax.h"

namespace rigmock {
namespace {

// Drives the radio through its text interface, one frame at a time without the closing ";", and
// compares replies and state snapshots. A query returns its own letters with the value, an
// accepted set command returns nothing, and a refused text returns "?;". Fixed scripts pin down
// the limits and the links between commands, while seeded random runs check two wider rules: a
// reply echoed back is silent and changes nothing, and other text draws at most a refusal. The
// list below holds the exact texts that count as queries.
const std::vector<std::string> QUERIES = {"FA", "FB", "AI", "SA", "MD", "TN", "TO"};

TEST(RadioTest, DefaultStateAnswersEveryQuery) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FA", "FA00435640000;"}, {"FB", "FB00145965000;"},
        {"AI", "AI0;"},           {"SA", "SA0010000SIMULATR;"},
        {"MD", "MD2;"},           {"TN", "TN01;"},
        {"TO", "TO0;"},
    };
    Radio radio;
    for (const auto& [query, reply] : cases) {
        EXPECT_EQ(radio.command(query), reply) << query;
    }
    // In order: the two frequencies, the two modes, the satellite digits, AI, tone number and tone
    // switch. MD answered 2 above, the first mode, because the fourth satellite digit is 0.
    const RadioState expected{435640000, 145965000, 2, 1, "0010000", 0, 1, 0};
    EXPECT_EQ(radio.snapshot(), expected);
}

// An empty reply means the text was taken in silence, which is not the same as the refusal "?;".
struct Step {
    std::string text;
    std::string reply;
};

struct ScriptCase {
    std::string name;
    std::vector<Step> steps;
};

// Each script starts from a fresh radio; queries in it show what the set commands stored.
const std::vector<ScriptCase> SCRIPTS = {
    {"zero frequency refused, VFO kept",
     {{"FA00000000000", "?;"}, {"FA", "FA00435640000;"}, {"FB00000000000", "?;"}}},
    {"one hertz accepted", {{"FA00000000001", ""}, {"FA", "FA00000000001;"}}},
    {"largest frequency accepted", {{"FA99999999999", ""}, {"FA", "FA99999999999;"}}},
    {"VFO B set on its own",
     {{"FB00145800000", ""}, {"FB", "FB00145800000;"}, {"FA", "FA00435640000;"}}},
    {"malformed frequencies",
     {{"FA1234", "?;"},
      {"FA004356400000", "?;"},
      {"fa", "?;"},
      {"FA0043564000x", "?;"},
      {"FA ", "?;"},
      {"FA", "FA00435640000;"}}},
    {"tone range", {{"TN00", "?;"}, {"TN39", "?;"}, {"TN5", "?;"}, {"TN38", ""}, {"TN", "TN38;"}}},
    {"out-of-range digits",
     {{"AI3", "?;"}, {"MD0", "?;"}, {"MD5", "?;"}, {"TO2", "?;"}, {"MD", "MD2;"}}},
    {"highest mode accepted", {{"MD4", ""}, {"MD", "MD4;"}}},
    {"long SA form stores nothing",
     {{"SA1211111ABCDEFGH", ""}, {"SA", "SA0010000SIMULATR;"}, {"SA1191111ABCDEFGH", "?;"}}},
    {"SA parameter moves MD to the TX side",
     {{"SA0011000", ""},
      {"SA", "SA0011000SIMULATR;"},
      {"MD", "MD1;"},
      {"MD3", ""},
      {"MD", "MD3;"},
      {"SA0010000", ""},
      {"MD", "MD2;"}}},
    {"malformed SA parameters", {{"SA2010000", "?;"}, {"SA001100", "?;"}, {"SA00100000", "?;"}}},
    {"one-letter frames taken in silence",
     {{"?", ""}, {"E", ""}, {"O", ""}, {"??", "?;"}, {"OK", "?;"}, {"", "?;"}}},
    {"AI stored and reported only", {{"AI2", ""}, {"AI", "AI2;"}, {"AI1", ""}, {"AI", "AI1;"}}},
    {"tone switch", {{"TO1", ""}, {"TO", "TO1;"}, {"TO0", ""}, {"TO", "TO0;"}}},
    {"setting the held value is still silent",
     {{"FA00435640000", ""},
      {"MD2", ""},
      {"TN01", ""},
      {"AI0", ""},
      {"TO0", ""},
      {"SA0010000", ""}}},
    {"whole text compared", {{"MD2 ", "?;"}, {" MD", "?;"}, {"TO00", "?;"}, {"AI", "AI0;"}}},
};

TEST(RadioTest, CommandScripts) {
    for (const ScriptCase& script : SCRIPTS) {
        Radio radio;
        // The steps share one radio, so their order matters: a query after a refused set shows
        // that the old value was kept.
        for (const Step& step : script.steps) {
            EXPECT_EQ(radio.command(step.text), step.reply)
                << script.name << ": \"" << step.text << "\"";
        }
    }
}

TEST(RadioTest, SnapshotCarriesSetCommandsAndManualChanges) {
    Radio radio;
    // The order decides which mode is set. SA1911111 has 1 as its fourth digit, so MD4 goes to the
    // second mode; SA0910000 has 0 there, so MD3 goes to the first. The snapshot below therefore
    // holds 3, then 4.
    for (const char* text : {"FA00000000001", "FB99999999999", "SA1911111", "MD4", "SA0910000",
                             "MD3", "AI2", "TN38", "TO1"}) {
        ASSERT_EQ(radio.command(text), "") << text;
    }
    const RadioState expected{1, 99999999999, 3, 4, "0910000", 2, 38, 1};
    EXPECT_EQ(radio.snapshot(), expected);

    // The window's manual changes go straight into the fields; the queries report them.
    radio.frequencies[1] = 145800000;
    // Index 0 is the side MD reports here, since the last SA command left the fourth digit at 0.
    radio.modes[0] = 1;
    EXPECT_EQ(radio.command("FB"), "FB00145800000;");
    EXPECT_EQ(radio.command("MD"), "MD1;");
}

TEST(RadioTest, ReplyOverloadReplacesCallersText) {
    Radio radio;
    std::string reply = "left over";
    radio.command("TN", reply);
    EXPECT_EQ(reply, "TN01;");
    // A silent command must still clear the string: a caller that reuses one string for many
    // frames would otherwise take the old "TN01;" for a new reply.
    radio.command("TN02", reply);
    EXPECT_EQ(reply, "");
}

// A radio in a random state reachable through set commands.
Radio random_radio(std::mt19937& rng) {
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    Radio radio;
    // Both ends of the allowed range are included, and 1 and 9 also exercise the padding to eleven
    // digits.
    const std::vector<std::int64_t> frequencies = {1, 9, 145965000, 435640000, 99999999999};
    radio.frequencies[0] = frequencies[pick(0, 4)];
    radio.frequencies[1] = frequencies[pick(0, 4)];
    radio.modes = {pick(1, 4), pick(1, 4)};
    // Seven digits are built, as SA requires: the second may be 0 to 9, the others only 0 or 1.
    // Anything else would be a state that no command can reach, and its echo could be refused.
    radio.satellite = std::to_string(pick(0, 1)) + std::to_string(pick(0, 9));
    for (int i = 0; i < 5; ++i) {
        radio.satellite += std::to_string(pick(0, 1));
    }
    radio.ai = pick(0, 2);
    radio.tone = pick(1, 38);
    radio.tone_on = pick(0, 1);
    return radio;
}

TEST(RadioTest, EchoedReplyDrawsNoReplyAndChangesNothing) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(7);
    std::vector<std::string> queries = QUERIES;
    queries.push_back("XX");  // draws "?;", whose echo must be silent too
    for (int round = 0; round < 300; ++round) {
        Radio radio = random_radio(rng);
        for (const std::string& query : queries) {
            const std::string reply = radio.command(query);
            ASSERT_FALSE(reply.empty());
            ASSERT_EQ(reply.back(), ';');
            // The radio takes text without the terminator, so the ";" has to go before the reply
            // is fed back.
            const std::string echo = reply.substr(0, reply.size() - 1);
            const RadioState before = radio.snapshot();
            // The echo of a query is itself a set command for the value already held: "FA" draws
            // "FA00435640000;", and "FA00435640000" stores the same frequency again. The long SA
            // reply is accepted without storing anything, and "?" is a one-letter frame taken in
            // silence.
            EXPECT_EQ(radio.command(echo), "") << echo;
            EXPECT_EQ(radio.snapshot(), before) << echo;
        }
    }
}

// Whatever text arrives, only an exact query draws more than "?;", and text holding a
// non-printable byte (line noise) is always refused without touching the state.
TEST(RadioTest, RandomTextIsNeverAnsweredBeyondRefusal) {
    std::mt19937 rng(11);
    // The zero byte is appended as a character because a string built from a literal would stop at
    // it.
    const std::string alphabet = std::string("FABIASMDTNOE?0123456789 ~\x7f\x80\xff") + '\0';
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Length 17 is that of the longest accepted form, SA with seven digits and eight more
        // characters; 0 covers the empty text.
        const int length = std::uniform_int_distribution<int>(0, 17)(rng);
        for (int i = 0; i < length; ++i) {
            text +=
                alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        }
        // A new radio each round keeps an earlier random set command from affecting this one.
        Radio radio;
        const RadioState before = radio.snapshot();
        const std::string reply = radio.command(text);
        const bool query = std::find(QUERIES.begin(), QUERIES.end(), text) != QUERIES.end();
        // Short random text can happen to be an exact query, which is rightly answered with a
        // value.
        if (query) {
            EXPECT_TRUE(reply.starts_with(text) && reply.ends_with(";")) << text;
            continue;
        }
        EXPECT_TRUE(reply.empty() || reply == "?;") << text;
        const bool noisy =
            std::any_of(text.begin(), text.end(), [](char c) { return !cat::is_printable(c); });
        // State is compared only for noisy text, since printable text may be a valid set command
        // and change it.
        if (noisy) {
            EXPECT_EQ(reply, "?;") << text;
            EXPECT_EQ(radio.snapshot(), before) << text;
        }
    }
}

}  // namespace
}  // namespace rigmock
