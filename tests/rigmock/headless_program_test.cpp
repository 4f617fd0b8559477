// Rigmock without a window as a script runs it: the same faults on every run for one seed, the
// log on standard output and appended to the log file, SIGTERM closing the port, and the
// switches of a headless run refused with status 2 when wrong.
#include <signal.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/support/pty_pair.h"

namespace {

using kavrel::testing::PtyPair;

// Starts the built program as a child process and judges it by its exit status, its output streams
// and its log file. For the fault runs the test plays the controller on a pseudo-terminal: it
// waits for the line saying the port is open, sends a fixed number of queries, records which got
// no reply, then ends the program with a signal. The other tests need no terminal, since those
// runs are expected to end by themselves.
constexpr int PROCESS_TIMEOUT_MS = 20000;
constexpr int QUERIES = 16;
constexpr int QUIET_MS = 300;
const std::string READ_A = "FA;";
const std::string REPLY_A = "FA00435640000;";
constexpr char DROPPED[] = "FAULT: reply dropped";

// Which of the queries went unanswered in one run, with its standard output.
struct HeadlessRun {
    // One entry per query in the order sent; true means no reply came within the quiet time.
    std::vector<bool> dropped;
    QString out;
    // Stays -1 unless the process ended normally, so a crash can't pass for status 0.
    int status = -1;
};

HeadlessRun misbehaving_run(const QString& log_file) {
    PtyPair pty;
    QProcess rigmock;
    rigmock.start(QStringLiteral(RIGMOCK_PATH),
                  {"--no-window", "--connect", "--port", QString::fromStdString(pty.device_path()),
                   "--faults", "drop=0.5,seed=1", "--log-file", log_file});
    HeadlessRun run;
    EXPECT_TRUE(rigmock.waitForStarted(PROCESS_TIMEOUT_MS));
    // The opened port is logged before any reply can be asked for.
    while (!run.out.contains(QStringLiteral(" / 9600 bps / 8N1")) &&
           rigmock.waitForReadyRead(PROCESS_TIMEOUT_MS)) {
        run.out += QString::fromUtf8(rigmock.readAllStandardOutput());
    }
    for (int i = 0; i < QUERIES; ++i) {
        pty.write(READ_A);
        const std::string reply = pty.read_exactly(REPLY_A.size(), QUIET_MS);
        // A part of a reply fails here, so an empty read below stands for a dropped reply and not
        // a damaged one.
        EXPECT_TRUE(reply.empty() || reply == REPLY_A) << reply;
        run.dropped.push_back(reply.empty());
    }
    ::kill(static_cast<pid_t>(rigmock.processId()), SIGTERM);
    EXPECT_TRUE(rigmock.waitForFinished(PROCESS_TIMEOUT_MS));
    // The loop above stopped reading at the opening line, so the fault lines logged during the
    // queries are collected only now.
    run.out += QString::fromUtf8(rigmock.readAllStandardOutput());
    // A process killed by an unhandled SIGTERM counts as a crash exit and gives -1; status 0
    // therefore shows that the signal led to an orderly end.
    run.status = rigmock.exitStatus() == QProcess::NormalExit ? rigmock.exitCode() : -1;
    return run;
}

TEST(RigmockHeadless, TheSameSeedMisbehavesTheSameWayEveryRun) {
    QTemporaryDir dir;
    const QString log_file = dir.filePath(QStringLiteral("rigmock.log"));
    const HeadlessRun first = misbehaving_run(log_file);
    // Both runs share one log file and follow each other, which the count of 18 below relies on:
    // nine drops from each run.
    const HeadlessRun second = misbehaving_run(log_file);
    // drop=0.5 with seed 1, reply for reply, as the fault plan's table has it.
    const std::vector<bool> expected = {false, false, true, true, true,  true, false, false,
                                        false, false, true, true, false, true, true,  true};
    EXPECT_EQ(first.dropped, expected);
    EXPECT_EQ(second.dropped, expected);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out.count(QLatin1String(DROPPED)), 9);

    QFile file(log_file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_EQ(saved.count(QLatin1String(DROPPED)), 18) << "both runs appended";
    EXPECT_TRUE(saved.contains(QStringLiteral("SIM → Kavrel: FA00435640000;")));
    EXPECT_TRUE(saved.endsWith(QLatin1Char('\n')));
}

TEST(RigmockHeadless, BadSwitchesExitTwoNamingThem) {
    QTemporaryDir dir;
    struct Case {
        QStringList arguments;
        QString named;
    };
    // The second member is a fragment to find on standard error: the offending value in quotes, or
    // the switch with its reason. The last case gives a directory where a file is needed.
    const QList<Case> cases = {
        {{"--no-window"}, "--no-window: needs --port"},
        {{"--no-window", "--port", "/tmp/x", "--faults", "drop=2"}, "'drop=2'"},
        {{"--no-window", "--port", "/tmp/x", "--faults", "boom=1"}, "'boom=1'"},
        {{"--no-window", "--port", "/tmp/x", "--faults"}, "--faults: expected one value"},
        {{"--no-window", "--port", "/tmp/x", "--silent-for", "forever"}, "'forever'"},
        {{"--no-window", "--port", "/tmp/x", "--log-file", ""}, "--log-file: the path is empty"},
        {{"--no-window", "--port", "/tmp/x", "--log-file", "a\nb"}, "control characters"},
        {{"--port", "/tmp/x", "--log-file", "/tmp/y"}, "only with --no-window"},
        {{"--no-window", "--port", "/tmp/x", "--log-file", dir.path()}, "--log-file: "},
    };
    for (const Case& c : cases) {
        QProcess rigmock;
        rigmock.start(QStringLiteral(RIGMOCK_PATH), c.arguments);
        ASSERT_TRUE(rigmock.waitForFinished(PROCESS_TIMEOUT_MS))
            << c.arguments.join(' ').toStdString();
        // Status 2 sets a refused switch apart from a port that fails to open, which ends with 1
        // in the next test.
        EXPECT_EQ(rigmock.exitCode(), 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(rigmock.readAllStandardError()).contains(c.named))
            << c.named.toStdString();
    }
}

TEST(RigmockHeadless, APortThatWillNotOpenEndsTheRunWithStatusOne) {
    QProcess rigmock;
    rigmock.start(QStringLiteral(RIGMOCK_PATH),
                  {"--no-window", "--port", "/nonexistent/ttyKAVREL"});
    ASSERT_TRUE(rigmock.waitForFinished(PROCESS_TIMEOUT_MS));
    EXPECT_EQ(rigmock.exitCode(), 1);
    // This failure is reported through the log on standard output, unlike the bad switches above,
    // which are named on standard error.
    EXPECT_TRUE(QString::fromUtf8(rigmock.readAllStandardOutput()).contains("ERROR: "));
}

}  // namespace
