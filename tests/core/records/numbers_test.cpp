// The number grammar of typed and received settings.
#include "core/records/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tests/core/records/failure_text.h"

namespace kavrel::records {
namespace {

// Pins down the text grammars for whole numbers, decimals and plain ASCII digits, and the rounding
// to one decimal, mostly through tables of text and expected result. An empty optional means that
// the text is refused, which keeps a refusal apart from a zero. The long inputs are built in code
// and check that size alone neither overflows a result nor spoils its precision.
struct WholeCase {
    const char16_t* text;
    std::optional<long long> expected;
};

TEST(WholeNumber, ReadsTheGrammar) {
    // An underscore is accepted only between two digits: "1_000" reads as 1000, while "_1", "1_",
    // "1__0" and "+_1" are refused.
    const WholeCase cases[] = {
        {u"0", 0},
        {u"+9", 9},
        {u"-12", -12},
        {u"007", 7},
        {u"-0", 0},
        {u"1_000", 1000},
        {u"0_0_1", 1},
        {u"\uFF11\uFF14", 14},          // full-width digits
        {u"-\u0661\u0662", -12},        // Arabic-Indic digits
        {u"\U0001D7D9\U0001D7DA", 12},  // mathematical double-struck digits, outside the BMP
        {u"1\uFF3F0", std::nullopt},    // a full-width underscore is no underscore
        {u"", std::nullopt},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u"_1", std::nullopt},
        {u"1_", std::nullopt},
        {u"1__0", std::nullopt},
        {u"+_1", std::nullopt},
        {u"+-1", std::nullopt},
        {u"1 2", std::nullopt},
        {u" 1", std::nullopt},  // callers trim; the grammar itself skips nothing
        {u"5.5", std::nullopt},
        {u"1e1", std::nullopt},
        {u"\u00B2", std::nullopt},  // superscript two is a digit but not a decimal digit
        {u"\u2167", std::nullopt},  // Roman numeral eight
        {u"0x10", std::nullopt},
    };
    for (const WholeCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(read_whole_number(text), c.expected) << text.toStdString();
    }
}

TEST(WholeNumber, HugeNumbersSaturateInsteadOfOverflowing) {
    // Eighteen nines are still read exactly; the next whole number already gives the saturation
    // value, although a long long could hold it.
    EXPECT_EQ(read_whole_number(QStringLiteral("999999999999999999")), 999'999'999'999'999'999LL);
    EXPECT_EQ(read_whole_number(QStringLiteral("1000000000000000000")), WHOLE_NUMBER_SATURATION);
    EXPECT_EQ(read_whole_number(QString(5000, u'9')), WHOLE_NUMBER_SATURATION);
    EXPECT_EQ(read_whole_number(QStringLiteral("-") + QString(50, u'9')), -WHOLE_NUMBER_SATURATION);
    // Leading zeros do not count towards saturation: these 5002 characters are just 42, so a limit
    // on the text length would be wrong.
    EXPECT_EQ(read_whole_number(QString(5000, u'0') + QStringLiteral("42")), 42);
}

struct DecimalCase {
    const char16_t* text;
    // Compared with ==, so the results must match to the last bit. NaN is unequal to itself and
    // needs its own test below.
    std::optional<double> expected;
};

TEST(Decimal, ReadsTheGrammar) {
    const double inf = std::numeric_limits<double>::infinity();
    // Too large an exponent gives infinity and too small a one gives zero; neither is a refusal.
    // Underscores again need a digit on both sides, also within the fraction and the exponent, so
    // "1_.5" and "1e_5" are refused.
    const DecimalCase cases[] = {
        {u"90", 90.0},
        {u"-45.25", -45.25},
        {u"+.5", 0.5},
        {u"5.", 5.0},
        {u"1e1", 10.0},
        {u"1E+2", 100.0},
        {u"2.5e-1", 0.25},
        {u".5e1", 5.0},
        {u"1_0.2_5", 10.25},
        {u"1e1_0", 1e10},
        {u"\uFF11\uFF12.\uFF15", 12.5},
        {u"inf", inf},
        {u"-Infinity", -inf},
        {u"+INF", inf},
        {u"1e400", inf},
        {u"-1e99999999999999999999", -inf},
        {u"1e-400", 0.0},
        {u"0.1", 0.1},
        {u"0.30000000000000004", 0.30000000000000004},
        {u"4.9406564584124654e-324", 4.9406564584124654e-324},
        {u"", std::nullopt},
        {u".", std::nullopt},
        {u"-.", std::nullopt},
        {u"e1", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e+", std::nullopt},
        {u"1_.5", std::nullopt},
        {u"1._5", std::nullopt},
        {u"1_e5", std::nullopt},
        {u"1e_5", std::nullopt},
        {u"1..2", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"infin", std::nullopt},
        {u"nana", std::nullopt},
        {u"in f", std::nullopt},
        {u"1,5", std::nullopt},
        {u"0x1p3", std::nullopt},
        {u"1\uFF45"
         u"5",
         std::nullopt},              // a full-width "e" is no exponent
        {u"\u22121", std::nullopt},  // a minus sign character is no "-"
    };
    for (const DecimalCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(read_decimal(text), c.expected) << text.toStdString();
    }
}

TEST(Decimal, NanInAnyCaseIsANumberThatIsNotANumber) {
    for (const char* text : {"nan", "NaN", "-nAn", "+NAN"}) {
        const std::optional<double> value = read_decimal(QString::fromLatin1(text));
        // Stops the test on a refusal, since the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
}

TEST(Decimal, ManyDigitsRoundCorrectly) {
    // Halfway between 1 and the next double, then a trailing 1 far out: must round up.
    const QString just_above_half =
        QStringLiteral("1.00000000000000011102230246251565404236316680908203125") +
        QString(400, u'0') + QStringLiteral("1");
    // Without the final 1 the text is an exact tie and would round to the even neighbour, 1.0. A
    // reader that drops far digits gives that wrong answer.
    EXPECT_EQ(read_decimal(just_above_half), std::nextafter(1.0, 2.0));
    // The mantissa is 10^-501, which is zero as a double, and 1e510 alone is infinity. Only
    // combining the decimal exponents first gives 10^9.
    EXPECT_EQ(read_decimal(QStringLiteral("0.") + QString(500, u'0') + QStringLiteral("1e510")),
              1e9);
    // Exponents larger than a short clamp, balanced by as many zeros in the mantissa.
    EXPECT_EQ(
        read_decimal(QStringLiteral("0.") + QString(100'001, u'0') + QStringLiteral("1e100006")),
        1e4);
    // The opposite direction: the mantissa is 10^100001 and the exponent takes exactly that away
    // again.
    EXPECT_EQ(
        read_decimal(QStringLiteral("1") + QString(100'001, u'0') + QStringLiteral("e-100001")),
        1.0);
}

TEST(AsciiDigits, AcceptOnlyPlainDigits) {
    EXPECT_EQ(read_ascii_digits(QStringLiteral("05")), 5);
    EXPECT_EQ(read_ascii_digits(QStringLiteral("1440")), 1440);
    EXPECT_EQ(read_ascii_digits(QString(30, u'9')), WHOLE_NUMBER_SATURATION);
    // "+5", "-1", "1_0" and the full-width five are valid for read_whole_number; this narrower
    // reader has to refuse them.
    for (const char16_t* text : {u"", u"+5", u"-1", u" 5", u"5 ", u"1_0", u"\uFF15", u"5.0"}) {
        EXPECT_EQ(read_ascii_digits(QString::fromUtf16(text)), std::nullopt);
    }
}

TEST(OneDecimal, RoundsTheExactDoubleWithTiesToEven) {
    // Only exact ties go to the even digit: 10.25 gives "10.2" and 10.75 gives "10.8". The double
    // for 0.35 lies just below the tie and gives "0.3", the one for 0.45 just above and gives
    // "0.5".
    const std::pair<double, const char*> cases[] = {
        {10.25, "10.2"}, {10.75, "10.8"}, {45.25, "45.2"}, {45.75, "45.8"}, {0.35, "0.3"},
        {45.55, "45.5"}, {0.45, "0.5"},   {45.35, "45.4"}, {89.95, "90.0"}, {12.0, "12.0"},
        {0.0, "0.0"},    {0.05, "0.1"},   {0.25, "0.2"},   {90.0, "90.0"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(format_one_decimal(value), QString::fromLatin1(expected)) << value;
    }
}

}  // namespace
}  // namespace kavrel::records
