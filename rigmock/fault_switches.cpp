// Reading the fault list item by item: each a known name, "=", and a value in its range.
#include "rigmock/fault_switches.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rigmock {

namespace {

// Reads the values of --faults and --silent-for, returning either the parsed result or a complete
// error message. A fault list is cut at its commas and each item goes to take_item, which picks
// the number format by name. The characters are checked before any conversion, so signs, spaces,
// exponents, "inf" and "nan" never reach it. The first bad item ends the reading, and no
// half-filled settings are returned.
constexpr std::size_t MAX_SHOWN_ITEM = 40;
constexpr std::size_t MAX_NUMBER_CHARS = 20;

// An item as the refusal shows it: printable ASCII only, cut when long.
std::string shown_item(std::string_view item) {
    std::string out;
    for (const char c : item.substr(0, MAX_SHOWN_ITEM)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte >= 0x7F ? '?' : c;
    }
    if (item.size() > MAX_SHOWN_ITEM) {
        out += "...";
    }
    return "'" + out + "'";
}

// "1" and "0.5" pass; ".5", "5.", "-1" and "1e3" do not. The empty test has to come first, because
// front and back need a character.
bool plain_decimal(std::string_view text) {
    return !text.empty() && text.size() <= MAX_NUMBER_CHARS &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
           std::count(text.begin(), text.end(), '.') <= 1 && text.front() != '.' &&
           text.back() != '.';
}

std::optional<double> decimal(std::string_view text) {
    if (!plain_decimal(text)) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> probability(std::string_view text) {
    const std::optional<double> value = decimal(text);
    // No lower bound is needed: a minus sign has already been refused.
    return value && *value <= 1.0 ? value : std::nullopt;
}

// Twenty digits are enough for the largest 64-bit seed but can still overflow; from_chars then
// reports an error and the value is refused, not wrapped.
template <typename Whole>
std::optional<Whole> whole(std::string_view text, Whole max) {
    if (text.empty() || text.size() > MAX_NUMBER_CHARS ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    Whole value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// Takes one "name=value" item into the settings; false when it is wrong.
bool take_item(std::string_view name, std::string_view value, FaultSettings& settings,
               bool& delay_p_given) {
    // The two whole-number items are handled before the probability is read, which would refuse a
    // value such as 250.
    if (name == "seed") {
        const auto seed = whole<std::uint64_t>(value, UINT64_MAX);
        // A bad value leaves the setting untouched, and the false below refuses the list.
        settings.seed = seed.value_or(settings.seed);
        return seed.has_value();
    }
    if (name == "delay") {
        const auto ms = whole<int>(value, MAX_FAULT_DELAY_MS);
        settings.delay_ms = ms.value_or(settings.delay_ms);
        return ms.has_value();
    }
    const std::optional<double> p = probability(value);
    if (!p) {
        return false;
    }
    if (name == "drop") {
        settings.drop = *p;
    } else if (name == "delay-p") {
        settings.delay_p = *p;
        // Remembers that the item was given even when its value is 0, so "delay=50,delay-p=0"
        // stays at no delay.
        delay_p_given = true;
    } else if (name == "corrupt") {
        settings.corrupt = *p;
    } else if (name == "refuse") {
        settings.refuse = *p;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::variant<FaultSettings, std::string> parse_fault_list(const std::string& text) {
    FaultSettings settings;
    bool delay_p_given = false;
    if (text.empty()) {
        return std::string(
            "--faults: the list is empty (drop=P,delay=MS,delay-p=P,corrupt=P,"
            "refuse=P,seed=N)");
    }
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a comma the item is all that remains. A trailing comma leaves an empty item,
        // which is refused for lack of "=". Nothing is trimmed, so a space after a comma makes the
        // name unknown. When a name is repeated, the last value stands.
        const std::string_view item = rest.substr(0, comma);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos ||
            !take_item(item.substr(0, equals), item.substr(equals + 1), settings, delay_p_given)) {
            return "--faults: bad item " + shown_item(item) +
                   " (drop, delay-p, corrupt and refuse take 0 to 1; delay takes 0 to " +
                   std::to_string(MAX_FAULT_DELAY_MS) + " ms; seed a whole number)";
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // Decided after the loop because delay-p may follow delay. "delay=250" alone delays every
    // reply; "delay=250,delay-p=0.3" keeps 0.3.
    if (settings.delay_ms > 0 && !delay_p_given) {
        settings.delay_p = 1.0;
    }
    return settings;
}

std::variant<double, std::string> parse_silent_seconds(const std::string& text) {
    const std::optional<double> seconds = decimal(text);
    if (!seconds || *seconds > MAX_SILENT_SECONDS) {
        // The cast to int keeps to_string from adding six decimals to the limit.
        return "--silent-for: " + shown_item(text) + " is not a number of seconds from 0 to " +
               std::to_string(static_cast<int>(MAX_SILENT_SECONDS));
    }
    return *seconds;
}

}  // namespace rigmock
