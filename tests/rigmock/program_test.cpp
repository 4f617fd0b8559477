// Rigmock as a program: --connect that cannot connect exits 2, and Hamlib's rigctl drives each
// radio through a pseudo-terminal bridge (skipped where rigctl is not installed).
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;
using kavrel::testing::PtyPair;

// Runs the real program and lets an independent CAT client, rigctl, set and read back frequency,
// mode, split and satellite mode. Bytes travel from rigctl to one pseudo-terminal, through a
// pumping thread to a second one, and so to the program; replies take the same way back. The
// fixture builds the bridge first, then a test starts the program, polls with a first read until
// it answers, and issues its commands. Each rigctl call is a new process, so what one call set
// lasts to the next only in the simulated radio.
constexpr int PROCESS_TIMEOUT_MS = 20000;

// Qt's offscreen platform lets the program create its window on a machine without a display; the
// rest of the environment is passed on unchanged.
QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Two pseudo-terminals joined back to back: Rigmock opens one device side, rigctl the other.
class PtyBridge {
  public:
    // The thread starts pumping during construction, so both sides must already exist; they do
    // because they are declared before thread_.
    PtyBridge() : thread_([this] { run(); }) {}
    ~PtyBridge() {
        // The flag must be set before the join, or the loop would not end. The 20 ms poll timeout
        // limits how long an idle thread takes to notice it.
        stop_ = true;
        thread_.join();
    }
    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    PtyPair rigmock_side;
    PtyPair controller_side;

  private:
    void run() {
        char chunk[4096];
        pollfd fds[2] = {{rigmock_side.controller_fd(), POLLIN, 0},
                         {controller_side.controller_fd(), POLLIN, 0}};
        while (!stop_) {
            // A timeout and a poll error are treated alike: go round again and look at the stop
            // flag.
            if (::poll(fds, 2, 20) <= 0) {
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                if ((fds[i].revents & POLLIN) == 0) {
                    continue;
                }
                const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
                // Index 1 - i is the opposite side, so bytes read from 0 go to 1 and the reverse.
                // A write that doesn't take the whole chunk ends the pumping.
                if (n > 0 && ::write(fds[1 - i].fd, chunk, static_cast<std::size_t>(n)) != n) {
                    return;
                }
            }
        }
    }

    std::atomic<bool> stop_{false};
    // Keep this the last member: its function uses the pseudo-terminals and stop_ as soon as it is
    // constructed.
    std::thread thread_;
};

struct RigctlRun {
    int status = -1;
    QStringList lines;
};

TEST(RigmockProgram, ConnectThatCannotConnectExitsTwoWithTheReason) {
    QProcess rigmock;
    rigmock.setProcessEnvironment(offscreen());
    rigmock.start(QStringLiteral(RIGMOCK_PATH),
                  {"--radio", "ic9700", "--port", "/nonexistent/ttyKAVREL", "--connect"});
    ASSERT_TRUE(rigmock.waitForFinished(PROCESS_TIMEOUT_MS));
    EXPECT_EQ(rigmock.exitCode(), 2);
    EXPECT_TRUE(rigmock.readAllStandardError().contains("error: --connect: "));
}

class RigctlDrives : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        rigctl_ = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
        if (rigctl_.isEmpty()) {
            GTEST_SKIP() << "rigctl is not installed (Debian: libhamlib-utils); skipped";
        }
    }

    void start(const QString& radio, const QString& speed) {
        // Kept so that each rigctl call uses the same line speed as the program.
        speed_ = speed;
        rigmock_.setProcessEnvironment(offscreen());
        rigmock_.start(
            QStringLiteral(RIGMOCK_PATH),
            {"--radio", radio, "--port", QString::fromStdString(bridge_.rigmock_side.device_path()),
             "--speed", speed, "--connect"});
        ASSERT_TRUE(rigmock_.waitForStarted(PROCESS_TIMEOUT_MS));
    }

    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when the program was not started.
        if (rigmock_.state() != QProcess::NotRunning) {
            rigmock_.kill();
            rigmock_.waitForFinished(PROCESS_TIMEOUT_MS);
        }
    }

    RigctlRun rigctl(const QString& model, const QStringList& commands,
                     const QStringList& config = {}) {
        QStringList arguments{"-m", model,
                              "-r", QString::fromStdString(bridge_.controller_side.device_path()),
                              "-s", speed_};
        for (const QString& setting : config) {
            arguments << "-C" << setting;
        }
        QProcess process;
        process.start(rigctl_, arguments + commands);
        RigctlRun run;
        if (!process.waitForFinished(PROCESS_TIMEOUT_MS)) {
            process.kill();
            process.waitForFinished();
            // On a timeout the status stays -1 and no lines are returned, so comparisons with
            // expected output fail.
            return run;
        }
        run.status = process.exitCode();
        for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput())
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            run.lines << line.trimmed();
        }
        return run;
    }

    // rigctl's first read, tried until Rigmock has opened its port.
    RigctlRun first_read(const QString& model) {
        RigctlRun run;
        // The deadline is looked at only between tries, so at least one read is made and a slow
        // last one may run past the ten seconds. If none succeeds, the last result is returned.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            run = rigctl(model, {"m"});
            if (run.status == 0 && !run.lines.isEmpty()) {
                break;
            }
            std::this_thread::sleep_for(200ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return run;
    }

    PtyBridge bridge_;
    QProcess rigmock_;
    QString rigctl_;
    QString speed_;
};

TEST_F(RigctlDrives, Ic9700FrequencyModeSplitAndSatelliteMode) {
    start("ic9700", "19200");
    // value(0) gives an empty string for an empty list, so a failed read shows as a mismatch
    // instead of an out-of-range access.
    EXPECT_EQ(first_read("3081").lines.value(0), QStringLiteral("USB"));
    // Set commands print nothing; "f" prints the frequency and "m" the mode and then the passband
    // width. mid(0, 2) keeps 145900000 and FM and leaves the width out.
    EXPECT_EQ(rigctl("3081", {"F", "145900000", "f", "M", "FM", "0", "m"}).lines.mid(0, 2),
              (QStringList{"145900000", "FM"}));
    EXPECT_EQ(rigctl("3081", {"S", "1", "Sub", "I", "435200000", "i", "s"}).lines,
              (QStringList{"435200000", "1", "Sub"}));
    EXPECT_EQ(rigctl("3081", {"U", "SATMODE", "1", "u", "SATMODE"}).lines, QStringList{"1"});
}

TEST_F(RigctlDrives, Ic820hFrequencyAndModeOnTheDefaultLineAndWithFiveBytes) {
    start("ic820h", "9600");
    EXPECT_EQ(first_read("3032").lines.value(0), QStringLiteral("USB"));
    // The default line sends four bytes: the hundreds of MHz stay as they were.
    EXPECT_EQ(rigctl("3032", {"F", "435700000", "f", "M", "CW", "0", "m"}).lines.mid(0, 2),
              (QStringList{"435700000", "CW"}));
    // Going from 435 to 145 MHz changes the hundreds digit, which four bytes can't carry;
    // mode731=0 makes Hamlib send all five.
    EXPECT_EQ(rigctl("3032", {"F", "145900000", "f"}, {"mode731=0"}).lines,
              QStringList{"145900000"});
}

TEST_F(RigctlDrives, Ft847FrequencyModeAndSatelliteSplit) {
    start("ft847", "57600");
    EXPECT_EQ(first_read("1001").lines.value(0), QStringLiteral("USB"));
    EXPECT_EQ(rigctl("1001", {"F", "145900000", "f", "M", "FM", "0", "m"}).lines.mid(0, 2),
              (QStringList{"145900000", "FM"}));
    EXPECT_EQ(rigctl("1001", {"S", "1", "Sub", "I", "435200000", "i", "X", "USB", "0", "x"})
                  .lines.mid(0, 2),
              (QStringList{"435200000", "USB"}));
}

TEST_F(RigctlDrives, Ts2000FrequencyAndModeInVfoMode) {
    start("ts2000", "9600");
    EXPECT_EQ(first_read("2014").lines.value(0), QStringLiteral("USB"));
    // Without --vfo Hamlib asks IF; for the current VFO, which the TS-2000 here refuses.
    EXPECT_EQ(rigctl("2014", {"--vfo", "F", "VFOA", "145900000", "f", "VFOA", "M", "VFOA", "FM",
                              "0", "m", "VFOA"})
                  .lines.mid(0, 2),
              (QStringList{"145900000", "FM"}));
}

}  // namespace
