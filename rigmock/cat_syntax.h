// The shapes of the CAT commands Rigmock serves, shared by the radio and the noise recovery.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace rigmock::cat {

inline constexpr std::size_t WORD_LENGTH = 2;
inline constexpr std::size_t FREQUENCY_DIGITS = 11;
inline constexpr std::size_t SA_PARAMETER_LENGTH = 7;
inline constexpr std::size_t SA_NAME_LENGTH = 8;
inline constexpr std::size_t TONE_DIGITS = 2;
inline constexpr int MIN_TONE = 1;
inline constexpr int MAX_TONE = 38;
inline constexpr char FIRST_PRINTABLE = 0x20;
inline constexpr char LAST_PRINTABLE = 0x7E;

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_binary(char c) {
    return c == '0' || c == '1';
}
constexpr bool is_printable(char c) {
    return c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE;
}

constexpr bool is_digits(std::string_view text, std::size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(), is_digit);
}

// Value of a text already known to be all digits; 11 digits fit comfortably in 64 bits.
constexpr long long digits_value(std::string_view digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

constexpr bool is_empty(std::string_view parameter) {
    return parameter.empty();
}

constexpr bool is_frequency(std::string_view parameter) {
    return is_digits(parameter, FREQUENCY_DIGITS);
}

constexpr bool is_ai_value(std::string_view parameter) {
    return parameter.size() == 1 && parameter[0] >= '0' && parameter[0] <= '2';
}

// 0 or 1, a digit, then five characters each 0 or 1.
constexpr bool is_sa_parameter(std::string_view parameter) {
    if (parameter.size() != SA_PARAMETER_LENGTH) {
        return false;
    }
    const std::string_view flags = parameter.substr(2);
    return is_binary(parameter[0]) && is_digit(parameter[1]) &&
           std::all_of(flags.begin(), flags.end(), is_binary);
}

// The long SA form a memory name travels in: the parameter, then 8 printable characters.
constexpr bool is_sa_with_name(std::string_view parameter) {
    if (parameter.size() != SA_PARAMETER_LENGTH + SA_NAME_LENGTH) {
        return false;
    }
    const std::string_view name = parameter.substr(SA_PARAMETER_LENGTH);
    return is_sa_parameter(parameter.substr(0, SA_PARAMETER_LENGTH)) &&
           std::all_of(name.begin(), name.end(), is_printable);
}

constexpr bool is_mode_value(std::string_view parameter) {
    return parameter.size() == 1 && parameter[0] >= '1' && parameter[0] <= '4';
}

constexpr bool is_tone(std::string_view parameter) {
    if (!is_digits(parameter, TONE_DIGITS)) {
        return false;
    }
    const long long tone = digits_value(parameter);
    return tone >= MIN_TONE && tone <= MAX_TONE;
}

constexpr bool is_tone_on_value(std::string_view parameter) {
    return parameter.size() == 1 && is_binary(parameter[0]);
}

using ParameterCheck = bool (*)(std::string_view);

// A served command word and the parameter its set form takes.
struct CommandForm {
    std::string_view word;
    ParameterCheck set_parameter;
};

inline constexpr std::array<CommandForm, 7> COMMAND_FORMS{{
    {"FA", is_frequency},
    {"FB", is_frequency},
    {"AI", is_ai_value},
    {"SA", is_sa_parameter},
    {"MD", is_mode_value},
    {"TN", is_tone},
    {"TO", is_tone_on_value},
}};

// True for a query of a served command or its set form (a zero frequency included).
constexpr bool is_served_command(std::string_view text) {
    return std::any_of(COMMAND_FORMS.begin(), COMMAND_FORMS.end(), [text](const CommandForm& f) {
        if (!text.starts_with(f.word)) {
            return false;
        }
        const std::string_view parameter = text.substr(f.word.size());
        return parameter.empty() || f.set_parameter(parameter);
    });
}

}  // namespace rigmock::cat
