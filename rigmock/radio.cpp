// The simulated TS-2000's CAT command table: queries answered, set commands taken in silence.
#include "rigmock/radio.h"

#include <array>
#include <cstddef>

#include "rigmock/cat_syntax.h"

namespace rigmock {
namespace {

// Answers CAT commands from a constant table. Radio::command empties the reply, then hands the
// text to the first row whose word and parameter check both fit; that row's function reads or
// changes the Radio and writes the reply. A query and a set can share a word and are told apart by
// the check alone. Reports end in ";", a refusal is "?;", and an accepted set leaves the reply
// empty. Nothing here takes a lock, so calls on one Radio must not overlap between threads.
constexpr std::string_view REFUSAL = "?;";
constexpr char REPLY_END = ';';
constexpr std::size_t MODE_SIDE_POSITION = 3;  // the SA character that names MD's side

using Action = void (*)(Radio&, std::string_view word, std::string_view parameter,
                        std::string& reply);

// One row of the command table: the command word, the parameter it takes and what it does.
struct Row {
    std::string_view word;
    cat::ParameterCheck fits;
    Action act;
};

// Digits are found lowest first, so they are buffered and written back in reverse after the zero
// padding: 145965000 at width 11 gives 00145965000. A value wider than `width` is written whole,
// and zero still yields one digit because the loop tests at its end. The value must not be
// negative.
void append_padded(std::string& reply, long long value, std::size_t width) {
    std::array<char, 24> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < digits.size());
    if (count < width) {
        reply.append(width - count, '0');
    }
    while (count > 0) {
        reply.push_back(digits[--count]);
    }
}

void finish(std::string& reply) {
    reply.push_back(REPLY_END);
}

// Any word but FB gives 0, so this must only be called for the two frequency words.
std::size_t vfo_index(std::string_view word) {
    return word == "FB" ? 1 : 0;
}

// The fourth character of the satellite setting decides: "0010000" gives side 0 and "0011000"
// gives side 1, while a shorter string falls back to side 0. An SA set therefore also changes
// which mode later MD commands read and write.
std::size_t mode_side(const Radio& radio) {
    const bool tx =
        radio.satellite.size() > MODE_SIDE_POSITION && radio.satellite[MODE_SIDE_POSITION] == '1';
    return tx ? 1 : 0;
}

// Reads the first character without a length check, so the row's check must already have passed a
// digit.
int digit_value(std::string_view parameter) {
    return parameter[0] - '0';
}

void take_silently(Radio&, std::string_view, std::string_view, std::string&) {}

void report_frequency(Radio& radio, std::string_view word, std::string_view, std::string& reply) {
    reply.append(word);
    append_padded(reply, radio.frequencies[vfo_index(word)], cat::FREQUENCY_DIGITS);
    finish(reply);
}

void set_frequency(Radio& radio, std::string_view word, std::string_view parameter,
                   std::string& reply) {
    const long long value = cat::digits_value(parameter);
    // A zero is refused with the old frequency kept. The row has already matched, so no later row
    // is tried.
    if (value == 0) {
        reply.assign(REFUSAL);
        return;
    }
    radio.frequencies[vfo_index(word)] = value;
}

void report_ai(Radio& radio, std::string_view word, std::string_view, std::string& reply) {
    reply.append(word);
    append_padded(reply, radio.ai, 1);
    finish(reply);
}

void set_ai(Radio& radio, std::string_view, std::string_view parameter, std::string&) {
    radio.ai = digit_value(parameter);
}

void report_sa(Radio& radio, std::string_view word, std::string_view, std::string& reply) {
    // The stored name follows the satellite setting in the answer; set_sa replaces only the
    // setting.
    reply.append(word).append(radio.satellite).append(radio.name);
    finish(reply);
}

void set_sa(Radio& radio, std::string_view, std::string_view parameter, std::string&) {
    radio.satellite.assign(parameter);
}

void report_mode(Radio& radio, std::string_view word, std::string_view, std::string& reply) {
    reply.append(word);
    append_padded(reply, radio.modes[mode_side(radio)], 1);
    finish(reply);
}

void set_mode(Radio& radio, std::string_view, std::string_view parameter, std::string&) {
    radio.modes[mode_side(radio)] = digit_value(parameter);
}

void report_tone(Radio& radio, std::string_view word, std::string_view, std::string& reply) {
    reply.append(word);
    append_padded(reply, radio.tone, cat::TONE_DIGITS);
    finish(reply);
}

void set_tone(Radio& radio, std::string_view, std::string_view parameter, std::string&) {
    radio.tone = static_cast<int>(cat::digits_value(parameter));
}

void report_tone_on(Radio& radio, std::string_view word, std::string_view, std::string& reply) {
    reply.append(word);
    append_padded(reply, radio.tone_on, 1);
    finish(reply);
}

void set_tone_on(Radio& radio, std::string_view, std::string_view parameter, std::string&) {
    radio.tone_on = digit_value(parameter);
}

// Tried in order; the first row whose word starts the text and whose check fits the rest acts.
constexpr Row COMMAND_TABLE[] = {
    {"?", cat::is_empty, take_silently},      {"E", cat::is_empty, take_silently},
    {"O", cat::is_empty, take_silently},      {"SA", cat::is_sa_with_name, take_silently},
    {"FA", cat::is_empty, report_frequency},  {"FB", cat::is_empty, report_frequency},
    {"FA", cat::is_frequency, set_frequency}, {"FB", cat::is_frequency, set_frequency},
    {"AI", cat::is_empty, report_ai},         {"AI", cat::is_ai_value, set_ai},
    {"SA", cat::is_empty, report_sa},         {"SA", cat::is_sa_parameter, set_sa},
    {"MD", cat::is_empty, report_mode},       {"MD", cat::is_mode_value, set_mode},
    {"TN", cat::is_empty, report_tone},       {"TN", cat::is_tone, set_tone},
    {"TO", cat::is_empty, report_tone_on},    {"TO", cat::is_tone_on_value, set_tone_on},
};

}  // namespace

void Radio::command(std::string_view text, std::string& reply) {
    // The handlers append, so text left from an earlier call would end up in this reply and make
    // an accepted set look answered.
    reply.clear();
    for (const Row& row : COMMAND_TABLE) {
        if (!text.starts_with(row.word)) {
            continue;
        }
        const std::string_view parameter = text.substr(row.word.size());
        // A failed check moves on instead of refusing, because the word may return with another
        // check: "MD2" fails the empty check of the query row and then reaches the set row.
        if (!row.fits(parameter)) {
            continue;
        }
        row.act(*this, row.word, parameter, reply);
        return;
    }
    reply.assign(REFUSAL);
}

std::string Radio::command(std::string_view text) {
    std::string reply;
    command(text, reply);
    return reply;
}

// Applies the same words and the same check as the table's set rows, so a change to those rows
// must be made here too.
std::optional<std::size_t> frequency_set_side(std::string_view text) {
    for (const std::string_view word : {std::string_view("FA"), std::string_view("FB")}) {
        if (text.starts_with(word) && cat::is_frequency(text.substr(word.size()))) {
            return vfo_index(word);
        }
    }
    return std::nullopt;
}

RadioState Radio::snapshot() const {
    // The values are matched to RadioState's members by position, so a reordering there must be
    // repeated here.
    return RadioState{frequencies[0], frequencies[1], modes[0], modes[1], satellite, ai,
                      tone,           tone_on};
}

}  // namespace rigmock
