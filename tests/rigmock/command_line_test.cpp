// Rigmock's command line: help, refusals.
#include <gtest/gtest.h>

#include "rigmock/command_line.h"

namespace rigmock {
namespace {

// Checks the basic outcomes of read_command_line: help, a refused argument and a plain start. Help
// and refusal both set an exit status and open with the same usage line, but each uses its own
// output stream and leaves the other empty. No arguments leaves the status unset.
TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero) {
    for (const char* option : {"-h", "--help"}) {
        const CommandLineOutcome outcome = read_command_line({option});
        EXPECT_EQ(outcome.exit_status, 0);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(outcome.to_stdout.rfind("usage: Rigmock [-h]\n", 0), 0u);
        EXPECT_NE(outcome.to_stdout.find("Serial CAT simulator for Kavrel testing; not a complete "
                                         "TS-2000 emulator. Kavrel試験用シリアルCATシミュレーター。"
                                         "実機の完全な再現ではありません。"),
                  std::string::npos);
        EXPECT_NE(outcome.to_stdout.find("-h, --help"), std::string::npos);
        EXPECT_TRUE(outcome.to_stderr.empty());
    }
}

TEST(CommandLine, AnyOtherArgumentIsNamedWithStatusTwo) {
    // The pair with "-h" shows that asking for help does not excuse a bad argument after it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--port"}, {"-h", "COM5"}, {"-platform"}}) {
        const CommandLineOutcome outcome = read_command_line(arguments);
        EXPECT_EQ(outcome.exit_status, 2);
        EXPECT_TRUE(outcome.to_stdout.empty());
        EXPECT_EQ(outcome.to_stderr.rfind("usage: Rigmock [-h]\n", 0), 0u);
        EXPECT_NE(outcome.to_stderr.find(arguments.back()), std::string::npos);
    }
}

TEST(CommandLine, NoArgumentsOpensTheWindow) {
    EXPECT_FALSE(read_command_line({}).exit_status.has_value());
}

}  // namespace
}  // namespace rigmock
