// The fault plan: the same seed and probabilities give the same faults, reply for reply; the
// refusal each model gives; and the --faults and --silent-for values, good and hostile.
#include "rigmock/fault_plan.h"

#include <gtest/gtest.h>

#include <vector>

#include "rigmock/fault_switches.h"

namespace rigmock {
namespace {

// Tests fault injection from the typed switch values to the decision made for each reply. This
// helper builds a new FaultPlan from the settings and asks it for a run of replies of one size, so
// every call starts again at the seed and its results can be compared with fixed tables. The other
// tests cover the refusal bytes built for each radio model and the two parsers, which return
// either a value or an error text.
std::vector<FaultDecision> decisions(const FaultSettings& settings, std::size_t size, int count) {
    FaultPlan plan(settings);
    std::vector<FaultDecision> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(plan.next(size));
    }
    return out;
}

// The expected sequences were computed apart from this code, from the SplitMix64 definition:
// per reply four uniforms (drop, refuse, corrupt, delay) and one draw for the corrupted byte.
TEST(FaultPlan, GivesTheSameSequenceForTheSameSeed) {
    // The settings are drop probability, delay in milliseconds, delay probability, corrupt
    // probability, refuse probability and seed.
    const FaultSettings settings{0.2, 50, 0.4, 0.3, 0.2, 7};
    // A decision holds drop, refuse, corrupted position, bit mask and delay. The eleventh reply,
    // for instance, has its last byte of ten, position 9, changed with mask 198 and is also 50 ms
    // late.
    const std::vector<FaultDecision> expected = {
        {false, true, std::nullopt, 0, 0},   {false, false, std::nullopt, 0, 50},
        {true, false, std::nullopt, 0, 0},   {false, false, std::nullopt, 0, 0},
        {false, true, std::nullopt, 0, 0},   {false, true, std::nullopt, 0, 0},
        {false, true, std::nullopt, 0, 50},  {false, true, std::nullopt, 0, 50},
        {false, false, std::nullopt, 0, 50}, {false, false, std::nullopt, 0, 0},
        {false, false, 9, 198, 50},          {false, false, std::nullopt, 0, 0},
    };
    EXPECT_EQ(decisions(settings, 10, 12), expected);

    // drop=0.5,seed=1: which of sixteen replies go missing.
    const std::vector<bool> dropped = {false, false, true, true, true,  true, false, false,
                                       false, false, true, true, false, true, true,  true};
    const auto half = decisions(FaultSettings{0.5, 0, 0.0, 0.0, 0.0, 1}, 10, 16);
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        EXPECT_EQ(half[i].drop, dropped[i]) << i;
    }
    // corrupt=0.5,seed=42 on four-byte replies: the byte and the bits flipped.
    const auto corrupted = decisions(FaultSettings{0.0, 0, 0.0, 0.5, 0.0, 42}, 4, 8);
    // An empty entry means the reply was left whole, and its mask must then be 0. Here replies 0,
    // 3 and 7 are changed, at positions 2, 0 and 0.
    const std::vector<std::optional<std::size_t>> where = {2, {}, {}, 0, {}, {}, {}, 0};
    const std::vector<unsigned> masks = {121, 0, 0, 244, 0, 0, 0, 117};
    for (std::size_t i = 0; i < where.size(); ++i) {
        EXPECT_EQ(corrupted[i].corrupt_at, where[i]) << i;
        EXPECT_EQ(corrupted[i].corrupt_mask, masks[i]) << i;
    }
}

TEST(FaultPlan, AllOffInjectsNothingAndCertaintyAlwaysDoes) {
    EXPECT_FALSE(FaultSettings{}.any());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_FALSE((FaultSettings{0.0, 100, 0.0, 0.0, 0.0, 1}.any()));  // a delay never drawn
    for (const FaultDecision& d : decisions(FaultSettings{}, 5, 50)) {
        EXPECT_EQ(d, FaultDecision{});
    }
    for (const FaultDecision& d : decisions(FaultSettings{1.0, 0, 0.0, 0.0, 0.0, 3}, 5, 50)) {
        EXPECT_TRUE(d.drop);
    }
    // With one-byte replies position 0 is the only choice. The mask must not be 0, since flipping
    // no bits would leave the byte as it was.
    for (const FaultDecision& d : decisions(FaultSettings{0.0, 0, 0.0, 1.0, 0.0, 3}, 1, 50)) {
        EXPECT_EQ(d.corrupt_at, 0u);
        EXPECT_NE(d.corrupt_mask, 0);
    }
    // A reply of no bytes has nothing to corrupt.
    EXPECT_EQ(decisions(FaultSettings{0.0, 0, 0.0, 1.0, 0.0, 3}, 0, 1)[0], FaultDecision{});
}

TEST(FaultPlan, RefusesInEachModelsOwnWords) {
    using radios::RadioModel;
    EXPECT_EQ(refusal_for(RadioModel::Ts2000, "FA00435640000;"), "?;");
    const std::string ok("\xFE\xFE\xE0\xA2\xFB\xFD", 6);
    // The first four bytes, which hold the two addresses, are kept; FB becomes FA and the closing
    // FD follows.
    EXPECT_EQ(refusal_for(RadioModel::Ic9700, ok), std::string("\xFE\xFE\xE0\xA2\xFA\xFD", 6));
    // This reply has no closing FD, yet a full refusal comes out, because only its first four
    // bytes are needed.
    EXPECT_EQ(refusal_for(RadioModel::Ic820h, std::string("\xFE\xFE\xE0\x42\x03", 5)),
              std::string("\xFE\xFE\xE0\x42\xFA\xFD", 6));
    // Two bytes are too few to hold the addresses, so no refusal can be built.
    EXPECT_EQ(refusal_for(RadioModel::Ic9700, "\xFE\xFE"), std::nullopt);
    // The FT-847 has no refusal to give, so the result is empty.
    EXPECT_EQ(refusal_for(RadioModel::Ft847, std::string(5, '\0')), std::nullopt);
}

TEST(FaultSwitches, ReadsEveryItemAndNamesTheBadOne) {
    const auto all =
        parse_fault_list("drop=0.5,delay=200,delay-p=0.25,corrupt=0.1,refuse=1,seed=9");
    ASSERT_TRUE(std::holds_alternative<FaultSettings>(all));
    EXPECT_EQ(std::get<FaultSettings>(all), (FaultSettings{0.5, 200, 0.25, 0.1, 1.0, 9}));
    // A delay given without delay-p applies to every reply: its probability becomes 1. The seed is
    // 1 when none is named.
    const auto delay = parse_fault_list("delay=300");
    ASSERT_TRUE(std::holds_alternative<FaultSettings>(delay));
    EXPECT_EQ(std::get<FaultSettings>(delay), (FaultSettings{0.0, 300, 1.0, 0.0, 0.0, 1}));

    struct Bad {
        std::string list;
        std::string named;
    };
    // Each row pairs a list with the item its error must quote. A trailing or doubled comma makes
    // an empty item, a control character is shown as "?", and an overlong item is cut and ends in
    // dots. Plain decimals alone are taken, so "1e-3" and "nan" fail.
    const Bad bad[] = {
        {"", "empty"},
        {"drop", "'drop'"},
        {"drop=", "'drop='"},
        {"drop=1.5", "'drop=1.5'"},
        {"drop=-0.1", "'drop=-0.1'"},
        {"drop=abc", "'drop=abc'"},
        {"drop=1e-3", "'drop=1e-3'"},
        {"drop=nan", "'drop=nan'"},
        {"drop=0.5,", "''"},
        {"drop=0.5,,seed=1", "''"},
        {"loss=0.5", "'loss=0.5'"},
        {"delay=60001", "'delay=60001'"},
        {"delay=0.5", "'delay=0.5'"},
        {"seed=-1", "'seed=-1'"},
        {"seed=99999999999999999999999", "'seed=99999999999999999999999'"},
        {"drop=0.5,corrupt=\x01", "'corrupt=?'"},
        {"DROP=0.5", "'DROP=0.5'"},
        {" drop=0.5", "' drop=0.5'"},
        {std::string(1000, 'x'), "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    for (const Bad& b : bad) {
        const auto result = parse_fault_list(b.list);
        // The test stops here if the list was accepted, since reading the text out of the wrong
        // alternative would throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << b.list;
        const std::string& text = std::get<std::string>(result);
        EXPECT_TRUE(text.starts_with("--faults: ")) << text;
        EXPECT_NE(text.find(b.named), std::string::npos) << text;
    }
}

TEST(FaultSwitches, SilentForTakesSecondsUpToADay) {
    EXPECT_EQ(std::get<double>(parse_silent_seconds("5")), 5.0);
    EXPECT_EQ(std::get<double>(parse_silent_seconds("0.5")), 0.5);
    EXPECT_EQ(std::get<double>(parse_silent_seconds("86400")), 86400.0);
    // Signs, units, exponents, leading blanks and anything above 86400 are refused.
    for (const char* bad : {"", "-1", "86401", "5s", "1e3", "inf", "\t5", "1.2.3"}) {
        const auto result = parse_silent_seconds(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << bad;
        EXPECT_TRUE(std::get<std::string>(result).starts_with("--silent-for: ")) << bad;
    }
}

}  // namespace
}  // namespace rigmock
