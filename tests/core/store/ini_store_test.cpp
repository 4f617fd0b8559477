// The store's rules: refused values, key case, order of sections and keys.
#include <gtest/gtest.h>

#include "tests/core/store/case_name.h"

#include "core/store/ini_store.h"

namespace kavrel::store {
namespace {

// Exercises IniStore in memory, through set, get and the section calls, and checks the result
// mostly through to_text, which shows values and order at once. Values that would break the line
// layout are refused with a StoreError, and a refused call must leave the store as it was. The
// expected texts use a plain line feed on each platform.
const QString LF = QStringLiteral("\n");

struct RefusedValue {
    const char* name;
    QString value;
};

class RefusedValueTest : public ::testing::TestWithParam<RefusedValue> {};

TEST_P(RefusedValueTest, NamesSectionAndKeyButNeverTheValueAndKeepsTheOldOne) {
    IniStore store;
    store.set("Logging", "clublog_password", "old");
    try {
        // The key is given in capitals, yet the message must hold the lower-case form, so the key
        // is folded before the error is built.
        store.set("Logging", "CLUBLOG_PASSWORD", GetParam().value);
        FAIL() << "value accepted";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.message().contains("clublog_password"));
        EXPECT_TRUE(error.message().contains("Logging"));
        EXPECT_FALSE(error.message().contains("s3cret"));
    }
    EXPECT_EQ(store.get("Logging", "clublog_password"), "old");
    // The value has to be checked before the section is made; otherwise a refused set would leave
    // an empty [New] behind.
    EXPECT_THROW(store.set("New", "key", GetParam().value), StoreError);
    EXPECT_FALSE(store.has_section("New"));
}

// Written as they stand, these values would spill into lines of their own: the first would add a
// key "x", the last would open a section [SETTING].
INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest,
                         ::testing::Values(RefusedValue{"line_feed", "s3cret\nx = 1"},
                                           RefusedValue{"carriage_return", "s3cret\r"},
                                           RefusedValue{"crlf", "s3cret\r\n[SETTING]"}),
                         CaseName());

TEST(IniStore, PercentSignsAreKeptAsSetAndWrittenDoubled) {
    IniStore store;
    // One sign and then two in a row: the file gets two and then four, while get returns the text
    // as it was set.
    store.set("Logging", "eqsl_password", "50%off%%");
    EXPECT_EQ(store.get("Logging", "eqsl_password"), "50%off%%");
    EXPECT_EQ(store.to_text(LF), "[Logging]\neqsl_password = 50%%off%%%%\n\n");
}

// The file cannot keep blanks at the ends of a value, so the store never holds them either:
// what it holds is what the next start reads.
TEST(IniStore, BlanksAtTheEndsOfAValueAreDropped) {
    IniStore store;
    // The ends hold a blank, a tab and U+3000, the ideographic space, and all of them go; the
    // blank inside the call stays.
    store.set("Logging", "clublog_call", " \tJA1 ZZZ\u3000 ");
    EXPECT_EQ(store.get("Logging", "clublog_call"), "JA1 ZZZ");
}

TEST(IniStore, KeysAreCaseInsensitiveAndWrittenLowerSectionsAreNot) {
    IniStore store;
    store.set("SETTING", "SERIAL_PORT", "COM3");
    EXPECT_EQ(store.get("SETTING", "serial_port"), "COM3");
    EXPECT_TRUE(store.has_key("SETTING", "Serial_Port"));
    EXPECT_FALSE(store.has_section("setting"));
    // Section names differ by case, so "setting" is another section that does not exist, and get
    // returns the fallback passed to it.
    EXPECT_EQ(store.get("setting", "serial_port", "fallback"), "fallback");
    EXPECT_EQ(store.to_text(LF), "[SETTING]\nserial_port = COM3\n\n");
}

TEST(IniStore, KeySetAgainKeepsItsPlaceAndNewSectionsGoLast) {
    IniStore store;
    store.set("Radio", "model", "IC-820H");
    store.set("Radio", "icom_connection", "0");
    store.ensure_section("window_logging");
    // Setting the key in other letters replaces the value where it stands, so "model" stays ahead
    // of "icom_connection".
    store.set("Radio", "MODEL", "TS-2000");
    // Ensuring a section that exists changes nothing: neither its keys nor its place.
    store.ensure_section("Radio");
    EXPECT_EQ(store.to_text(LF),
              "[Radio]\nmodel = TS-2000\nicom_connection = 0\n\n[window_logging]\n\n");
    EXPECT_EQ(store.sections(), QStringList({"Radio", "window_logging"}));
}

TEST(IniStore, ClearedSectionIsRebuiltInItsOldPlace) {
    IniStore store;
    store.set("SETTING", "serial_port", "COM1");
    store.set("SETTING", "stray", "x");
    store.set("Logging", "clublog_call", "JA1ZZZ");
    // Clearing drops the keys but keeps the section's slot, so SETTING is still written before
    // Logging when it is filled again.
    store.clear_section("SETTING");
    EXPECT_FALSE(store.has_key("SETTING", "stray"));
    store.set("SETTING", "serial_port", "COM2");
    // Clearing a section that does not exist creates it, empty and at the end.
    store.clear_section("Radio");
    EXPECT_EQ(store.to_text(LF),
              "[SETTING]\nserial_port = COM2\n\n[Logging]\nclublog_call = JA1ZZZ\n\n[Radio]\n\n");
}

TEST(IniStore, NamesThatCannotBeReadBackAreRefused) {
    IniStore store;
    // Each name would be read back as something else. "a=b" would give the key "a", " padded"
    // would lose its blank, "#note" would be a comment and "[x" a header.
    for (const char* key : {"", "a=b", "a:b", " padded", "#note", "[x", "two\nlines"}) {
        EXPECT_THROW(store.set("S", key, "v"), StoreError) << key;
    }
    EXPECT_THROW(store.ensure_section(""), StoreError);
    EXPECT_THROW(store.clear_section("a\nb"), StoreError);
    // The refused keys were meant for section "S", so an empty list shows that a refused key
    // creates no section.
    EXPECT_TRUE(store.sections().isEmpty());
}

}  // namespace
}  // namespace kavrel::store
