// The fault plan's generator and decisions, the refusal replies and the fault log lines.
#include "rigmock/fault_plan.h"

#include <cstdio>

#include "rigmock/radios/civ/civ_frames.h"

namespace rigmock {

namespace {

// Decides reply by reply which faults to inject, and words the outcome for the wire and the log. A
// FaultPlan starts its generator from the seed and advances it on each call of next, so a run
// repeats only if the replies come in the same order with the same sizes. The refusal and log
// functions hold no state and work from what they are handed.
constexpr std::uint64_t SPLITMIX_STEP = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t SPLITMIX_MIX_1 = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t SPLITMIX_MIX_2 = 0x94D049BB133111EBULL;
constexpr int UNIFORM_SHIFT = 11;
constexpr double UNIFORM_SCALE = 1.0 / 9007199254740992.0;  // 2^-53
constexpr unsigned MASK_CHOICES = 255;

// A reply's bytes up to the two addresses an NG frame turns round.
constexpr std::size_t CIV_HEADER = 4;

}  // namespace

// A delay counts only with both a length and a chance; the seed alone injects nothing.
bool FaultSettings::any() const {
    return drop > 0.0 || (delay_ms > 0 && delay_p > 0.0) || corrupt > 0.0 || refuse > 0.0;
}

FaultPlan::FaultPlan(const FaultSettings& settings) : settings_(settings), state_(settings.seed) {}

// SplitMix64: small, fast, and the same sequence on every platform and standard library.
std::uint64_t FaultPlan::draw() {
    // Only this step is carried over to the next draw; the mixing works on a copy. Unsigned
    // overflow wraps, as intended.
    state_ += SPLITMIX_STEP;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * SPLITMIX_MIX_1;
    z = (z ^ (z >> 27)) * SPLITMIX_MIX_2;
    return z ^ (z >> 31);
}

double FaultPlan::uniform() {
    // The top 53 bits, as many as a double holds exactly, give a value from 0 to just under 1.
    // Compared with "<", a probability of 0 therefore never fires and 1 always does.
    return static_cast<double>(draw() >> UNIFORM_SHIFT) * UNIFORM_SCALE;
}

FaultDecision FaultPlan::next(std::size_t size) {
    // All five draws come before the first return, and their order is part of what a seed means:
    // swapping two changes every seeded run.
    const double drop = uniform();
    const double refuse = uniform();
    const double corrupt = uniform();
    const double delay = uniform();
    const std::uint64_t where = draw();
    FaultDecision decision;
    if (drop < settings_.drop) {
        decision.drop = true;
        return decision;
    }
    // A refusal replaces the reply, so it rules out corruption; a delay can go with either. An
    // empty reply has no byte to change, and the size test also prevents a division by zero.
    if (refuse < settings_.refuse) {
        decision.refuse = true;
    } else if (corrupt < settings_.corrupt && size > 0) {
        decision.corrupt_at = static_cast<std::size_t>(where % size);
        // The remainder is 0 to 254, so the mask is 1 to 255: 300 in the upper half gives 1 + 45 =
        // 46.
        decision.corrupt_mask = static_cast<unsigned char>(1 + (where >> 32) % MASK_CHOICES);
    }
    if (settings_.delay_ms > 0 && delay < settings_.delay_p) {
        decision.delay_ms = settings_.delay_ms;
    }
    return decision;
}

std::optional<std::string> refusal_for(radios::RadioModel model, std::string_view reply) {
    switch (model) {
        case radios::RadioModel::Ts2000:
            return std::string("?;");
        case radios::RadioModel::Ic9700:
        case radios::RadioModel::Ic820h:
            if (reply.size() < CIV_HEADER ||
                static_cast<unsigned char>(reply[0]) != civ::PREAMBLE) {
                return std::nullopt;
            }
            // The addresses keep their order, since the reply already runs from radio to
            // controller.
            return std::string{static_cast<char>(civ::PREAMBLE),
                               static_cast<char>(civ::PREAMBLE),
                               reply[2],
                               reply[3],
                               static_cast<char>(civ::NG_CODE),
                               static_cast<char>(civ::END_OF_MESSAGE)};
        case radios::RadioModel::Ft847:
            return std::nullopt;
    }
    return std::nullopt;
}

std::string fault_line(const FaultDecision& decision) {
    if (decision.drop) {
        return "FAULT: reply dropped / 故障注入: 応答を破棄";
    }
    std::string line = "FAULT:";
    if (decision.refuse) {
        line += " reply refused / 拒否応答;";
    }
    if (decision.corrupt_at) {
        // Counted from 1 for the reader, while corrupt_at counts from 0.
        line += " byte " + std::to_string(*decision.corrupt_at + 1) + " corrupted / " +
                std::to_string(*decision.corrupt_at + 1) + "バイト目を改変;";
    }
    if (decision.delay_ms > 0) {
        line += " reply delayed " + std::to_string(decision.delay_ms) + " ms / 応答を" +
                std::to_string(decision.delay_ms) + " ms遅延;";
    }
    // Each part ends in an ASCII semicolon, so dropping one byte removes the last one whole.
    line.pop_back();
    return line;
}

std::string silent_line(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    const std::string s = text;
    return "FAULT: silent for " + s + " s (power off) / 故障注入: " + s + "秒間無応答（電源断）";
}

}  // namespace rigmock
