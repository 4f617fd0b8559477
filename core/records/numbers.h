// The number grammar of typed and received settings: whole numbers, decimals, one-decimal text.
#pragma once

#include <QString>
#include <optional>

namespace kavrel::records {

// Magnitude at which whole numbers stop being read exactly. Every bound the settings use is far
// below it, so a saturated reading always fails its range check, as a too-large number must.
inline constexpr long long WHOLE_NUMBER_SATURATION = 1'000'000'000'000'000'000LL;

// Reads a whole number: an optional "+" or "-", then digits with single underscores allowed
// between two digits; every Unicode decimal digit counts with its value and leading zeros are
// allowed. Nothing when the text has another form (no blanks are skipped). Numbers whose
// magnitude reaches WHOLE_NUMBER_SATURATION read as that magnitude with their sign.
std::optional<long long> read_whole_number(const QString& text);

// Reads a decimal number: an optional sign; digits with an optional decimal point, digits on at
// least one side of it; an optional exponent ("e" or "E", optional sign, digits); underscores and
// Unicode digits as for whole numbers; or "inf", "infinity" or "nan" in any letter case with an
// optional sign. The result is the double nearest to the exact value: too large a number reads
// as an infinity, too small a one as zero. Nothing when the text has another form.
std::optional<double> read_decimal(const QString& text);

// Reads one or more ASCII digits "0" to "9" and nothing else (no sign, no blanks, no other
// digits), saturating at WHOLE_NUMBER_SATURATION like read_whole_number.
std::optional<long long> read_ascii_digits(const QString& text);

// The value written with exactly one digit after the point, correctly rounded from the exact
// binary value of `value` with exact ties going to the even digit ("10.25" gives "10.2").
QString format_one_decimal(double value);

}  // namespace kavrel::records
