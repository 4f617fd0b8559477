// The CAT commands the device sends a TS-2000 and how it judges the replies.
#include "simulator/cat_commands.h"

#include <algorithm>
#include <cstdio>

namespace kavrel::sim {

namespace {

// Formats the set commands, sorts replies into kinds and words both for the log. classify_reply
// looks at the terminator, then for a refusal, and only then holds the reply against its query
// through is_answer and parameter_of. The kind it gives selects the wording in describe_exchange,
// so a new kind needs a case there. No state is kept between calls.
constexpr std::size_t FREQUENCY_DIGITS = 11;
constexpr long long MAX_FREQUENCY_HZ = 99999999999;
constexpr char REFUSED_REPLY[] = "?;";
constexpr char TERMINATOR = ';';
// Mode codes of the TS-2000: LSB, USB, CW, FM, AM, FSK, CW-R, (unused), FSK-R.
constexpr char FIRST_MODE = '1';
constexpr char LAST_MODE = '9';

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The parameter between the query's two letters and the ";", when the reply has that frame.
bool parameter_of(const std::string& query, const std::string& reply, std::string& parameter) {
    const std::string word = query.substr(0, query.size() - 1);
    // The size is checked first so that the length computed below cannot wrap. For the query FA;
    // the reply FA00435640000; has 14 characters and yields the 11 between word and terminator; a
    // bare FA; passes with an empty parameter, which is_answer then rejects.
    if (reply.size() < word.size() + 1 || reply.compare(0, word.size(), word) != 0 ||
        reply.back() != TERMINATOR) {
        return false;
    }
    parameter = reply.substr(word.size(), reply.size() - word.size() - 1);
    return true;
}

bool is_answer(const std::string& query, const std::string& reply) {
    std::string parameter;
    if (!parameter_of(query, reply, parameter)) {
        return false;
    }
    // Any query other than MD; is held to eleven digits, so a new query with another answer format
    // needs its own branch or its replies count as Malformed.
    if (query == "MD;") {
        return parameter.size() == 1 && parameter[0] >= FIRST_MODE && parameter[0] <= LAST_MODE;
    }
    return parameter.size() == FREQUENCY_DIGITS &&
           std::all_of(parameter.begin(), parameter.end(), is_digit);
}

// The reply as the log shows it: bytes outside printable ASCII as \xHH.
std::string shown(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0x80 would otherwise be negative and miss its
        // two-digit form.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E) {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text;
}

std::string milliseconds_text(std::chrono::milliseconds time) {
    return std::to_string(time.count()) + " ms";
}

}  // namespace

std::string frequency_command(Vfo vfo, long long hz) {
    char digits[FREQUENCY_DIGITS + 1];
    // The clamp keeps the text at exactly eleven digits, which the buffer relies on: 435640000
    // becomes 00435640000, a negative value eleven zeros and anything too large eleven nines.
    std::snprintf(digits, sizeof digits, "%011lld", std::clamp(hz, 0LL, MAX_FREQUENCY_HZ));
    return std::string(vfo == Vfo::A ? "FA" : "FB") + digits + TERMINATOR;
}

ReplyKind classify_reply(const std::string& query, const std::string& reply) {
    // A reply cut off by the time limit counts as Silence too, even with some bytes in it;
    // describe_exchange shows the fragment.
    if (reply.empty() || reply.back() != TERMINATOR) {
        return ReplyKind::Silence;
    }
    // Has to precede is_answer, which would turn a refusal into Malformed because it lacks the
    // query's letters.
    if (reply == REFUSED_REPLY) {
        return ReplyKind::Refused;
    }
    return is_answer(query, reply) ? ReplyKind::Answer : ReplyKind::Malformed;
}

std::string describe_exchange(const CatExchange& exchange) {
    const std::string head = "CAT " + exchange.command + " -> ";
    const std::string after = " after " + milliseconds_text(exchange.round_trip);
    switch (exchange.kind) {
        case ReplyKind::Answer:
            // Needs no escaping, since an Answer from classify_reply holds only the query's
            // letters, digits and the terminator.
            return head + exchange.reply + after;
        case ReplyKind::Refused:
            return head + "?; (the radio refused the command)" + after;
        case ReplyKind::Malformed:
            return head + "malformed reply \"" + shown(exchange.reply) + "\"" + after;
        case ReplyKind::Silence:
            return head + "no reply within " + milliseconds_text(CAT_REPLY_LIMIT) +
                   (exchange.reply.empty() ? ""
                                           : " (incomplete: \"" + shown(exchange.reply) + "\")");
        // Leaves the switch for the final return, which gives no time because nothing was sent.
        case ReplyKind::Unsent:
            break;
    }
    return "CAT " + exchange.command + " not sent: the CAT line is not open";
}

std::string describe_set(const std::string& command, bool written) {
    return written ? "CAT " + command + " (set, no reply expected)"
                   : "CAT " + command + " not sent: the CAT line is not open";
}

// Nobody waits for the outcome of a set command, so its refusal surfaces here. The mark is
// searched for anywhere in the bytes, as several messages may have run together.
std::string describe_unasked(const std::string& bytes) {
    return "CAT unasked bytes: \"" + shown(bytes) + "\"" +
           (bytes.find(REFUSED_REPLY) != std::string::npos ? " (the radio refused a set command)"
                                                           : "");
}

}  // namespace kavrel::sim
