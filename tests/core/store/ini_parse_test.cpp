// Reading settings.ini text: golden files in and out, and files that cannot be read whole.
#include <gtest/gtest.h>

#include "tests/core/store/case_name.h"

#include "core/store/ini_file.h"

namespace kavrel::store {
namespace {

// Feeds byte strings to parse_ini without touching a disk and compares the text of the resulting
// store with an expected one. One table holds input that reads whole and must leave the store
// unmarked; the other holds input with bad lines, where the first must be named and the readable
// rest kept. Text is written with a plain line feed, so the expected strings are the same on each
// platform.
const QString LF = QStringLiteral("\n");
const QString FILE_NAME = QStringLiteral("settings.ini");

// The input is raw bytes because some rows hold a byte order mark or carriage returns, which must
// reach the reader as they are; the output is decoded text.
struct Golden {
    const char* name;
    QByteArray in;
    QString out;
};

class GoldenTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTest, ReadsWhatItMayAndWritesTheLayout) {
    const LoadedIni loaded = parse_ini(GetParam().in, FILE_NAME);
    EXPECT_EQ(loaded.problem, "");
    EXPECT_FALSE(loaded.store.source_unreadable());
    EXPECT_EQ(loaded.store.to_text(LF), GetParam().out);
}

// The written layout is "key = value" lines with one empty line after each section, the last
// included. The first ":" or "=" in a line ends the key, and later ones belong to the value:
// "key=v:w" gives "v:w", and the address after "clublog_api_url:" keeps both its colon and its
// "=". An empty value is still written with the blank after "=".
INSTANTIATE_TEST_SUITE_P(
    Files, GoldenTest,
    ::testing::Values(
        Golden{"empty_file", "", ""},
        Golden{"own_layout_unchanged",
               "[SETTING]\nserial_port = /dev/ttyUSB0\nui_language = English\n\n"
               "[window_setup]\nx = -5\ny = 10\n\n",
               "[SETTING]\nserial_port = /dev/ttyUSB0\nui_language = English\n\n"
               "[window_setup]\nx = -5\ny = 10\n\n"},
        Golden{"unknown_sections_and_keys_kept_in_place",
               "[Extra]\nfoo = bar\n\n[SETTING]\nmystery = 1\nserial_port = COM3\n",
               "[Extra]\nfoo = bar\n\n[SETTING]\nmystery = 1\nserial_port = COM3\n\n"},
        Golden{"comments_and_empty_lines_dropped",
               "# top\n\n[SETTING]\n  ; note\n\t# tabbed\nserial_port = COM3\n\n\n",
               "[SETTING]\nserial_port = COM3\n\n"},
        Golden{"upper_case_keys_written_lower",
               "[SETTING]\nSERIAL_PORT = COM3\nUi_Language=English\n",
               "[SETTING]\nserial_port = COM3\nui_language = English\n\n"},
        Golden{"first_of_colon_or_equals_separates",
               "[Logging]\nclublog_api_url: https://x.example/a?b=c\nkey=v:w\n",
               "[Logging]\nclublog_api_url = https://x.example/a?b=c\nkey = v:w\n\n"},
        Golden{"blanks_around_lines_keys_and_values_trimmed",
               "  [S]  \n\t key \t=\t inner  blanks stay \t\n",
               "[S]\nkey = inner  blanks stay\n\n"},
        Golden{"empty_value_keeps_blank_after_equals", "[Radio_FT-847]\nbaud=57600\ncivAddress=\n",
               "[Radio_FT-847]\nbaud = 57600\ncivaddress = \n\n"},
        Golden{"crlf_and_byte_order_mark_read", "\xEF\xBB\xBF[S]\r\nk = v\r\n\r\n",
               "[S]\nk = v\n\n"},
        Golden{"section_names_are_case_sensitive", "[radio]\nmodel = a\n[Radio]\nmodel = b\n",
               "[radio]\nmodel = a\n\n[Radio]\nmodel = b\n\n"},
        Golden{"doubled_percent_stays_doubled", "[Logging]\neqsl_password = 50%%off\n",
               "[Logging]\neqsl_password = 50%%off\n\n"},
        Golden{"non_ascii_text_kept", "[Station]\nname = \xE5\xA4\xA7\xE9\x98\xAA\n",
               "[Station]\nname = \xE5\xA4\xA7\xE9\x98\xAA\n\n"}),
    CaseName());

// The table above sees just the file text, where the sign stays doubled; this looks at the value a
// caller gets, one "%", and finds it by the lower-case form of the key.
TEST(IniParse, DoubledPercentReadsBackAsOne) {
    const LoadedIni loaded = parse_ini("[Logging]\nEQSL_PASSWORD = 50%%off\n", FILE_NAME);
    EXPECT_EQ(loaded.store.get("Logging", "eqsl_password"), "50%off");
}

struct Unreadable {
    const char* name;
    QByteArray in;
    // Counted from 1 over the whole text, with headers and empty lines included: in "[S]\n\nbad\nk
    // = %\n" the first bad line is 3.
    int first_bad_line;
    QString kept;
};

class UnreadableTest : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableTest, KeepsWhatItCouldReadAndNamesTheFirstBadLine) {
    const LoadedIni loaded = parse_ini(GetParam().in, FILE_NAME);
    EXPECT_TRUE(loaded.problem.startsWith(
        QStringLiteral("settings.ini line %1: ").arg(GetParam().first_bad_line)))
        << loaded.problem.toStdString();
    // Rows with "s3cret" have it on the bad line itself. The problem text may be shown to people,
    // so it must describe the line without quoting it.
    EXPECT_FALSE(loaded.problem.contains("s3cret")) << loaded.problem.toStdString();
    // This mark travels with the store; the file tests show a store read this way having its
    // source copied aside when it is saved.
    EXPECT_TRUE(loaded.store.source_unreadable());
    EXPECT_EQ(loaded.store.to_text(LF), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableTest,
    ::testing::Values(
        Unreadable{"line_of_plain_words", "[S]\na = 1\njust words\nb = 2\n", 3,
                   "[S]\na = 1\nb = 2\n\n"},
        Unreadable{"key_before_any_section", "k = v\n[S]\na = 1\n", 1, "[S]\na = 1\n\n"},
        Unreadable{"repeated_key_keeps_first", "[S]\na = 1\nA = 2\nb = 3\n", 3,
                   "[S]\na = 1\nb = 3\n\n"},
        Unreadable{"repeated_section_joins_first", "[S]\na = 1\n[T]\nt = 1\n[S]\na = 9\nb = 2\n", 5,
                   "[S]\na = 1\nb = 2\n\n[T]\nt = 1\n\n"},
        Unreadable{"single_percent_value_left_out",
                   "[Logging]\nclublog_password = s3cret%\nclublog_call = JA1ZZZ\n", 2,
                   "[Logging]\nclublog_call = JA1ZZZ\n\n"},
        Unreadable{"undecodable_bytes", "[S]\na = s3cret\xFF\xFE\nb = 2\n", 2, "[S]\nb = 2\n\n"},
        Unreadable{"unclosed_header_drops_its_keys", "[S]\na = 1\n[T\nt = 1\n[U]\nu = 1\n", 3,
                   "[S]\na = 1\n\n[U]\nu = 1\n\n"},
        Unreadable{"empty_header", "[]\nt = 1\n", 1, ""},
        Unreadable{"empty_key", "[S]\n = s3cret\n", 2, "[S]\n\n"},
        Unreadable{"carriage_return_inside_value", "[S]\na = s3\rcret\nb = 2\n", 2,
                   "[S]\nb = 2\n\n"},
        Unreadable{"first_of_several_bad_lines_named", "[S]\n\nbad\nk = %\n", 3, "[S]\n\n"}),
    CaseName());

}  // namespace
}  // namespace kavrel::store
