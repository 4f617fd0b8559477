// The number grammar of typed and received settings: whole numbers, decimals, one-decimal text.
#include "core/records/numbers.h"

#include <QChar>
#include <QList>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace kavrel::records {
namespace {

// Clamping keeps absurd exponents ("1e99999999999999999999") from overflowing the arithmetic.
// The clamp lies beyond any text's length, so a clamped exponent still decides the result even
// when a long run of zeros in the mantissa shifts the value the other way.
constexpr long long EXPONENT_CLAMP = 1'000'000'000'000LL;
// Decimal exponents beyond these make any digit string an infinity or a zero.
constexpr long long LARGEST_FINITE_EXPONENT = 400;
constexpr long long SMALLEST_NONZERO_EXPONENT = -400;
constexpr int SATURATION_DIGITS = 18;  // digits of WHOLE_NUMBER_SATURATION minus one

const std::array<std::string_view, 3> SPECIAL_WORDS = {"inf", "infinity", "nan"};

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// The text with every Unicode decimal digit replaced by its ASCII digit. Any other character
// outside ASCII cannot belong to a number, so the text is refused.
std::optional<std::string> to_ascii(const QString& text) {
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t code : text.toUcs4()) {
        if (code < 0x80) {
            ascii.push_back(static_cast<char>(code));
            continue;
        }
        if (QChar::category(code) != QChar::Number_DecimalDigit) {
            return std::nullopt;
        }
        const int digit = QChar::digitValue(code);
        if (digit < 0 || digit > 9) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>('0' + digit));
    }
    return ascii;
}

// Walks an ASCII text left to right.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool at_end() const { return pos_ == text_.size(); }
    std::string_view rest() const { return text_.substr(pos_); }

    bool take(char c) {
        if (at_end() || text_[pos_] != c) {
            return false;
        }
        ++pos_;
        return true;
    }

    // "-" gives true; "+" or nothing gives false.
    bool take_sign() {
        if (take('-')) {
            return true;
        }
        take('+');
        return false;
    }

    // Digits with single underscores between two digits, appended to `digits` without the
    // underscores. False when no digit stands here.
    bool take_digits(std::string& digits) {
        if (at_end() || !is_ascii_digit(text_[pos_])) {
            return false;
        }
        while (true) {
            digits.push_back(text_[pos_++]);
            if (!at_end() && is_ascii_digit(text_[pos_])) {
                continue;
            }
            if (pos_ + 1 < text_.size() && text_[pos_] == '_' && is_ascii_digit(text_[pos_ + 1])) {
                ++pos_;
                continue;
            }
            return true;
        }
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The value of an ASCII digit string, saturating instead of overflowing.
long long saturated_value(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0;
    }
    const std::string_view significant = digits.substr(first);
    if (significant.size() > SATURATION_DIGITS) {
        return WHOLE_NUMBER_SATURATION;
    }
    long long value = 0;
    for (const char c : significant) {
        value = value * 10 + (c - '0');
    }
    return value;
}

long long clamped_exponent(std::string_view digits, bool negative) {
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > EXPONENT_CLAMP) {
            value = EXPONENT_CLAMP;
            break;
        }
    }
    return negative ? -value : value;
}

bool is_special_word(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const std::string_view word : SPECIAL_WORDS) {
        if (lower == word) {
            return true;
        }
    }
    return false;
}

double special_value(std::string_view word, bool negative) {
    const bool is_nan = word.size() == 3 && (word[0] == 'n' || word[0] == 'N');
    const double magnitude =
        is_nan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}

// The nearest double to sign × 0.`mantissa` digits × 10^(`point` + `exponent`), where `point`
// is the count of mantissa digits before the decimal point.
double nearest_double(const std::string& mantissa, std::size_t point, long long exponent,
                      bool negative) {
    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    const std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos) {
        return zero;
    }
    const std::size_t last = mantissa.find_last_not_of('0');
    // Mantissa lengths are bounded by the text, so these differences cannot overflow.
    const long long scientific_exponent =
        exponent + static_cast<long long>(point) - static_cast<long long>(first) - 1;
    if (scientific_exponent > LARGEST_FINITE_EXPONENT) {
        return infinity;
    }
    if (scientific_exponent < SMALLEST_NONZERO_EXPONENT) {
        return zero;
    }
    std::string scientific;
    scientific.reserve(last - first + 16);
    if (negative) {
        scientific.push_back('-');
    }
    scientific.push_back(mantissa[first]);
    if (last > first) {
        scientific.push_back('.');
        scientific.append(mantissa, first + 1, last - first);
    }
    scientific.push_back('e');
    scientific.append(std::to_string(scientific_exponent));

    double value = 0.0;
    const auto [end, error] =
        std::from_chars(scientific.data(), scientific.data() + scientific.size(), value,
                        std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        return scientific_exponent > 0 ? infinity : zero;
    }
    if (error != std::errc() || end != scientific.data() + scientific.size()) {
        return std::numeric_limits<double>::quiet_NaN();  // unreachable: the text is well formed
    }
    return value;
}

}  // namespace

std::optional<long long> read_whole_number(const QString& text) {
    const std::optional<std::string> ascii = to_ascii(text);
    if (!ascii) {
        return std::nullopt;
    }
    Scanner scanner(*ascii);
    const bool negative = scanner.take_sign();
    std::string digits;
    if (!scanner.take_digits(digits) || !scanner.at_end()) {
        return std::nullopt;
    }
    const long long magnitude = saturated_value(digits);
    return negative ? -magnitude : magnitude;
}

std::optional<double> read_decimal(const QString& text) {
    const std::optional<std::string> ascii = to_ascii(text);
    if (!ascii) {
        return std::nullopt;
    }
    Scanner scanner(*ascii);
    const bool negative = scanner.take_sign();
    if (is_special_word(scanner.rest())) {
        return special_value(scanner.rest(), negative);
    }
    std::string mantissa;
    const bool whole_digits = scanner.take_digits(mantissa);
    const std::size_t point = mantissa.size();
    bool fraction_digits = false;
    if (scanner.take('.')) {
        fraction_digits = scanner.take_digits(mantissa);
    }
    if (!whole_digits && !fraction_digits) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (scanner.take('e') || scanner.take('E')) {
        const bool negative_exponent = scanner.take_sign();
        std::string exponent_digits;
        if (!scanner.take_digits(exponent_digits)) {
            return std::nullopt;
        }
        exponent = clamped_exponent(exponent_digits, negative_exponent);
    }
    if (!scanner.at_end()) {
        return std::nullopt;
    }
    return nearest_double(mantissa, point, exponent, negative);
}

std::optional<long long> read_ascii_digits(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::string digits;
    digits.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        digits.push_back(static_cast<char>(c.unicode()));
    }
    return saturated_value(digits);
}

QString format_one_decimal(double value) {
    // The longest fixed text of a double: 309 whole digits, sign, point and one decimal.
    std::array<char, 320> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 1);
    if (error != std::errc()) {
        return {};
    }
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

}  // namespace kavrel::records
