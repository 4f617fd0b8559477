// Kavrel_Configurator's command line: help and version without a window, Qt's switches passed on,
// anything else refused in one line with status 2.
#include "configurator/command_line.h"

#include <gtest/gtest.h>

#include "core/i18n/translator.h"
#include "tests/support/qstring_printer.h"

namespace kavrel {
namespace {

// Feeds argument lists to read_configurator_command_line and checks its answer: no result means
// the window starts, otherwise a status comes with text for exactly one of the two output streams.
// A parameterised suite covers the English cases by comparing the start of the output. Separate
// tests check the Japanese wording and the length of a refusal.
const QString VERSION = QStringLiteral("9.8");

// One row of the suite. output_starts is compared as a prefix only, and not at all when status is
// empty, so those rows leave it blank.
struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    std::optional<int> status;  // nothing: the window starts
    const char* output_starts;  // on standard output, or standard error for status 2
};

class ConfiguratorCommandLine : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ConfiguratorCommandLine, AnswersOrStartsTheWindow) {
    const auto done = read_configurator_command_line(GetParam().arguments, i18n::ENGLISH, VERSION);
    // Compares presence first, so that the dereferences of status below are reached only when both
    // sides hold a value.
    ASSERT_EQ(done.has_value(), GetParam().status.has_value());
    if (!done) {
        return;
    }
    EXPECT_EQ(done->status, *GetParam().status);
    // Status 0 selects standard output and other statuses standard error; the stream not selected
    // must be empty.
    const QString& output = done->status == 0 ? done->to_stdout : done->to_stderr;
    EXPECT_TRUE((done->status == 0 ? done->to_stderr : done->to_stdout).isEmpty());
    EXPECT_TRUE(output.startsWith(QString::fromUtf8(GetParam().output_starts)))
        << output.toStdString();
    // Counting line breaks proves that one inside an argument, as in --a\nb, does not split the
    // refusal.
    if (done->status == EXIT_USAGE) {
        EXPECT_EQ(output.count(u'\n'), 1) << "one line";
    }
}

// 100002 characters with the two dashes, far beyond what a message should repeat.
const QString HUGE_ARGUMENT = QStringLiteral("--") + QString(100000, u'x');

// Qt switches may take their value as the next argument, as in -style Fusion, so that value must
// not be refused as a plain argument. Control characters are each shown as a question mark: the
// line break and the escape in the sample give --a?b?[2J. The row names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ConfiguratorCommandLine,
    ::testing::Values(
        ArgumentsCase{"None", {}, std::nullopt, ""},
        ArgumentsCase{"Help", {QStringLiteral("--help")}, 0, "Usage: Kavrel_Configurator"},
        ArgumentsCase{"ShortHelp", {QStringLiteral("-h")}, 0, "Usage: Kavrel_Configurator"},
        ArgumentsCase{"Version", {QStringLiteral("--version")}, 0, "Kavrel_Configurator 9.8\n"},
        ArgumentsCase{
            "HelpAfterAQtSwitch",
            {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--help")},
            0,
            "Usage"},
        ArgumentsCase{"QtSwitchesPassOn",
                      {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("--style=Fusion"), QStringLiteral("-reverse")},
                      std::nullopt,
                      ""},
        ArgumentsCase{
            "QtSwitchWithoutItsValueAtTheEnd", {QStringLiteral("-platform")}, std::nullopt, ""},
        ArgumentsCase{"UnknownSwitch",
                      {QStringLiteral("--port")},
                      EXIT_USAGE,
                      "Kavrel_Configurator: unknown option --port"},
        ArgumentsCase{"PlainArgument",
                      {QStringLiteral("settings.ini")},
                      EXIT_USAGE,
                      "Kavrel_Configurator: unknown option settings.ini"},
        ArgumentsCase{"ControlCharactersShownOnOneLine",
                      {QStringLiteral("--a\nb\x1b[2J")},
                      EXIT_USAGE,
                      "Kavrel_Configurator: unknown option --a?b?[2J"},
        ArgumentsCase{
            "EmptyArgument", {QString()}, EXIT_USAGE, "Kavrel_Configurator: unknown option  "},
        ArgumentsCase{"HugeArgumentCut",
                      {HUGE_ARGUMENT},
                      EXIT_USAGE,
                      "Kavrel_Configurator: unknown option --xxx"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ConfiguratorCommandLineLanguage, HelpAndRefusalInJapanese) {
    const auto help =
        read_configurator_command_line({QStringLiteral("--help")}, i18n::JAPANESE, VERSION);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->to_stdout.startsWith(QStringLiteral("使い方: Kavrel_Configurator")));
    const auto refused =
        read_configurator_command_line({QStringLiteral("--x")}, i18n::JAPANESE, VERSION);
    ASSERT_TRUE(refused);
    // Compares the whole line, unlike the suite, so the hint about --help and the closing line
    // break are checked too.
    EXPECT_EQ(refused->to_stderr,
              QStringLiteral("Kavrel_Configurator: 不明なオプション --x です（--help を参照）\n"));
}

TEST(ConfiguratorCommandLineLanguage, HugeArgumentIsShownShort) {
    const auto refused = read_configurator_command_line({HUGE_ARGUMENT}, i18n::ENGLISH, VERSION);
    ASSERT_TRUE(refused);
    // The limit covers the whole message, program name and wording included, not just the
    // shortened argument.
    EXPECT_LT(refused->to_stderr.size(), 200);
}

}  // namespace
}  // namespace kavrel
