// kavrelctl's command line and everything it checks before a port is opened: a table of argument
// lists with the exit status and message each gives.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kavrelctl/app.h"
#include "tests/kavrelctl/recording_console.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"

namespace kavrel::ctl {
namespace {

// Calls run_kavrelctl inside the test process, once per row of a table, with a recording console
// for the terminal and a lambda for the port search, so no device is needed. Each run first writes
// the sample files into its own temporary folder and turns arguments that begin with "@" into
// paths there. The exit status and a part of the printed text are then compared with the row.
// Status 2 stands for a command line or choice of port that cannot be used, 3 for a file that is
// refused.
const PortCandidate UNIT_A{QStringLiteral("/dev/ttyACM0"), QStringLiteral("Espressif"), true};
const PortCandidate UNIT_B{QStringLiteral("/dev/ttyACM1"), QStringLiteral("Espressif"), true};
// The last field is false, so this port is not taken for a unit: "show" with just this one
// attached stops with status 2 and lists it as a candidate.
const PortCandidate CONSOLE_PORT{QStringLiteral("/dev/ttyS0"), {}, false};

// Files the cases name, made in a temporary folder.
const QMap<QString, QByteArray> FILES = {
    {QStringLiteral("junk.bin"), QByteArray("# Kavrel settings backup\n\xff\xfe\x00\x01", 28)},
    {QStringLiteral("other.ini"), "; some other program's notes\n"},
    {QStringLiteral("malformed.ini"), "# Kavrel settings backup\n[general]\nHOSTNAME x\n"},
    {QStringLiteral("stray.ini"), "# Kavrel settings backup\nHOSTNAME=x\n"},
    {QStringLiteral("section.ini"), "# Kavrel settings backup\n[wifi]\n"},
    {QStringLiteral("wrong_group.ini"), "# Kavrel settings backup\n[general]\nRADIO_MODEL=1\n"},
    {QStringLiteral("twice.ini"), "# Kavrel settings backup\n[general]\nSSID=a\nSSID=b\n"},
    {QStringLiteral("latitude.ini"), "# Kavrel settings backup\n[general]\nLATITUDE=91\n"},
    {QStringLiteral("pipe.ini"), "# Kavrel settings backup\n[general]\nPASS=a|b\n"},
    {QStringLiteral("baud.ini"), "# Kavrel settings backup\n[radio]\nRADIO_IC820_BAUD=2400\n"},
    {QStringLiteral("track.ini"),
     "# Kavrel settings backup\n[control]\nCONTROL_TRACK_START=1440\n"},
    {QStringLiteral("good.ini"), "# Kavrel settings backup\n[general]\nHOSTNAME=shack\n"},
};

struct Case {
    const char* name;
    QStringList arguments;
    // What the port search returns in this row; an empty list means that nothing is attached.
    QList<PortCandidate> ports;
    int status;
    QString message;  // expected within the messages (standard error), or the output for status 0
    // Comes last and has a default, so that only a row about the locale needs to give it.
    QString lang = QStringLiteral("C.UTF-8");
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, GivesItsStatusAndMessage) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (auto it = FILES.cbegin(); it != FILES.cend(); ++it) {
        // The file object ends with each turn of the loop, which flushes and closes the file
        // before the program reads it.
        QFile file(dir.filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    QStringList arguments;
    for (const QString& argument : c.arguments) {
        // "@good.ini" becomes the full path of that file. "@absent.ini" gives a path where no file
        // was made, and "@" alone stands for the folder itself.
        arguments.append(argument.startsWith(QLatin1Char('@')) ? dir.filePath(argument.mid(1))
                                                               : argument);
    }
    RecordingConsole console;
    // Set from inside the lambda, so the test can tell whether the search ran at all, not just
    // what it returned.
    bool ports_listed = false;
    const int status = run_kavrelctl(arguments, {c.lang, {}}, console,
                                     [&] {
                                         ports_listed = true;
                                         return c.ports;
                                     },
                                     {});
    EXPECT_EQ(status, c.status) << console.errors.toStdString();
    // Success is looked for in the output and failure in the messages, so a text sent to the wrong
    // stream fails the row.
    EXPECT_TRUE((c.status == 0 ? console.output : console.errors).contains(c.message))
        << console.errors.toStdString() << console.output.toStdString();
    // A file is checked before any port is looked for.
    if (c.status == 3) {
        // The rows with status 3 have a unit attached, so this shows that the file was refused
        // first and not that there was no port to find.
        EXPECT_FALSE(ports_listed);
    }
}

const Case CASES[] = {
    {"NoCommand", {}, {}, 2, "No command given."},
    {"UnknownCommand", {"frobnicate"}, {}, 2, "Unknown command: frobnicate"},
    {"UnknownOption", {"show", "--colour"}, {}, 2, "Unknown option for kavrelctl: --colour"},
    {"OptionOfAnotherCommand",
     {"diff", "a.ini", "--with-secrets"},
     {},
     2,
     "Unknown option for diff: --with-secrets"},
    {"ValueForASwitch", {"show", "--json=yes"}, {}, 2, "Unknown option for kavrelctl: --json=yes"},
    {"MissingValue", {"show", "--port"}, {}, 2, "The option --port needs a value."},
    {"EmptyValue", {"show", "--port="}, {}, 2, "The option --port needs a value."},
    // A blank port names no port: a usage error before any port is looked for or opened.
    {"BlankPort", {"show", "--port", " "}, {UNIT_A}, 2, "The option --port needs a value."},
    {"BlankPortInOne", {"show", "--port=\t "}, {UNIT_A}, 2, "The option --port needs a value."},
    {"MissingFile", {"backup"}, {}, 2, "backup needs a FILE."},
    {"ExtraArgument", {"diff", "a.ini", "b.ini"}, {}, 2, "Unexpected argument: b.ini"},
    {"BadLanguage", {"--lang", "fr", "show"}, {}, 2, "--lang takes en or ja, not fr."},
    {"JapaneseMessages", {"--lang=ja", "nope"}, {}, 2, "不明なコマンドです: nope"},
    {"JapaneseFromLang", {"nope"}, {}, 2, "不明なコマンドです: nope", "ja_JP.UTF-8"},
    {"Help", {"show", "--help"}, {}, 0, "kavrelctl restore FILE [--port P] [--dry-run] [--yes]"},
    {"Version", {"--version"}, {}, 0, "kavrelctl " KAVREL_PROJECT_VERSION "\n"},
    {"PortsMarksUnits",
     {"ports"},
     {CONSOLE_PORT, UNIT_A},
     0,
     "/dev/ttyACM0\tKavrel unit — Espressif"},
    {"NoUnitListsCandidates", {"show"}, {CONSOLE_PORT}, 2, "Candidates:\n  /dev/ttyS0"},
    {"NoPortAtAll", {"show"}, {}, 2, "(no serial port found)"},
    {"SeveralUnits",
     {"show"},
     {UNIT_A, UNIT_B},
     2,
     "More than one Kavrel unit is attached; name the port with --port or KAVREL_PORT."},
    {"RestoreWithoutTerminal",
     {"restore", "@good.ini"},
     {UNIT_A},
     2,
     "Standard input is not a terminal: add --yes"},
    {"TestMailWithoutTerminal", {"test-mail"}, {UNIT_A}, 2, "add --yes"},
    {"MissingBackup", {"diff", "@absent.ini"}, {UNIT_A}, 3, "absent.ini: "},
    {"Folder", {"diff", "@"}, {UNIT_A}, 3, "is a folder."},
    {"BinaryJunk", {"diff", "@junk.bin"}, {UNIT_A}, 3, "not UTF-8 text."},
    {"NotABackup",
     {"restore", "--yes", "@other.ini"},
     {UNIT_A},
     3,
     "not a Kavrel settings backup."},
    {"MalformedLine",
     {"diff", "@malformed.ini"},
     {UNIT_A},
     3,
     "line 3: not a section or a KEY=value line"},
    {"SettingBeforeSection", {"diff", "@stray.ini"}, {UNIT_A}, 3, "a setting before any section"},
    {"UnknownSection", {"diff", "@section.ini"}, {UNIT_A}, 3, "unknown section [wifi]"},
    {"KeyInWrongGroup",
     {"diff", "@wrong_group.ini"},
     {UNIT_A},
     3,
     "RADIO_MODEL does not belong in [general]"},
    {"KeyTwice", {"diff", "@twice.ini"}, {UNIT_A}, 3, "SSID is given twice"},
    {"GeneralRule",
     {"restore", "--yes", "@latitude.ini"},
     {UNIT_A},
     3,
     "LATITUDE must be between -90.0 and 90.0."},
    {"ForbiddenCharacter",
     {"restore", "--yes", "@pipe.ini"},
     {UNIT_A},
     3,
     "PASS: Settings cannot contain | or line breaks."},
    {"RadioRule",
     {"restore", "--dry-run", "@baud.ini"},
     {UNIT_A},
     3,
     "RADIO_IC820_BAUD: Invalid radio settings."},
    {"ControlRule",
     {"diff", "@track.ini"},
     {UNIT_A},
     3,
     "CONTROL_TRACK_START: Invalid control settings."},
};

// Google Test accepts only letters, digits and underscores in these names and needs them to be
// unique, so a new row must have such a name.
INSTANTIATE_TEST_SUITE_P(Table, CommandLine, ::testing::ValuesIn(CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace kavrel::ctl
