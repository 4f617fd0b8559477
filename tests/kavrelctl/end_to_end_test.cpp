// kavrelctl end to end: the program itself, run as a process, over a pty to the fake device
// serving on a thread. Each exchange pays the real 2.5 s settle wait, so every test is its own
// CTest entry and they run side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/operations/save_settings.h"
#include "simulator/fake_kavrel.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"

namespace kavrel::ctl {
namespace {

// Starts kavrelctl as a process on one end of a pty while sim::FakeKavrel answers on the other
// from its own thread. The device object is shared with that thread, so a test calls pause()
// before it touches the store, settings or received lines, and serve() before the next run. Runs
// are judged by exit status and output, by the files left behind and by the lines the device
// received. The statuses checked are 0 for success, 1 for differences found, 2 usage, 3 a refused
// file, 4 a unit failure, 5 a partial save and 130 an interrupt.
const QStringList WRITE_COMMANDS = {"SAVEALL",    "RADIOSAVE",  "RADIOSAVE2",
                                    "RADIOSAVE3", "RADIOSAVE4", "CONTROLSAVE"};
// Bounds a run that hangs; a run that ends sooner does not wait for it.
constexpr int PROCESS_LIMIT_MS = 90'000;

struct Result {
    // Stays -1 for a process that crashed or was killed by a signal, which no exit code can equal.
    int status = -1;
    QString out;
    QString err;
};

class KavrelctlEndToEnd : public ::testing::Test {
  protected:
    // The device is already serving when a test body begins, which is why tests that prepare the
    // store start with pause().
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        serve();
    }

    // The new thread object is built before the pointer lets go of an old one, so call pause()
    // first; otherwise two would exist on the same descriptor for a moment.
    void serve() { serving = std::make_unique<sim::FakeKavrelThread>(device, pty.controller_fd()); }
    // Stops the device between runs, so that the test may look at it and change its store.
    void pause() { serving.reset(); }

    // Owned from the start, so that a failed assertion between start and finish kills and frees it.
    std::unique_ptr<QProcess> start(const QStringList& arguments,
                                    const QString& program = QStringLiteral(KAVRELCTL_PROGRAM),
                                    const QString& folder = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the program at the pty's device side, so that runs without --port reach the fake
        // device.
        environment.insert("KAVREL_PORT", QString::fromStdString(pty.device_path()));
        environment.insert("KAVREL_EXTRA_PORTS", QString::fromStdString(pty.device_path()));
        // Fixes the messages to English whatever the locale of the machine; tests that want
        // Japanese pass --lang.
        environment.insert("LANG", "C.UTF-8");
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder);
        process->start(program, arguments);
        // Closes standard input, so the program finds neither a terminal nor an answer there.
        // Restores that write therefore need --yes, and leaving it out is a test of its own.
        process->closeWriteChannel();
        return process;
    }

    // Takes the process over, so it is destroyed on return; a caller that needs its id must read
    // it before this call.
    Result finish(std::unique_ptr<QProcess> process) {
        EXPECT_TRUE(process->waitForFinished(PROCESS_LIMIT_MS));
        // An exit code means something only after a normal exit, hence the check before it is
        // read.
        return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                QString::fromUtf8(process->readAllStandardOutput()),
                QString::fromUtf8(process->readAllStandardError())};
    }

    Result run(const QStringList& arguments) { return finish(start(arguments)); }

    // Runs kavrelctl under bash with `redirection` after its arguments (e.g. "| true", so that
    // standard output is a pipe nobody reads); the status is kavrelctl's own.
    Result run_redirected(const QStringList& arguments, const QString& redirection) {
        // Bash takes the first argument after the script as $0, here the program, and the rest as
        // "$@", quoted so that paths with blanks stay whole. With "| true" the script is "$0" "$@"
        // | true; exit ${PIPESTATUS[0]}. A pipeline's own status would be that of "true", and
        // PIPESTATUS is a bash feature, so plain sh will not do.
        QStringList shell = {"-c",
                             QString("\"$0\" \"$@\" %1; exit ${PIPESTATUS[0]}").arg(redirection),
                             QStringLiteral(KAVRELCTL_PROGRAM)};
        return finish(start(shell + arguments, QStringLiteral("/bin/bash")));
    }

    // Sends the signals `stops` to the kavrelctl whose id is `pid` when the device receives a line
    // beginning with `word`; set before serving starts.
    void signal_on(const std::string& word, std::vector<int> stops) {
        // The word and the signals are captured by value because the observer outlives this call.
        // It runs while the device serves, on the serving thread.
        device.observer = [this, word, stops](const sim::FakeKavrel&, sim::LineEvent event,
                                              const std::string& line) {
            // rfind from position 0 tests whether the line begins with the word. The check on pid
            // matters: kill with id 0 would signal the whole process group, the test itself
            // included.
            if (event == sim::LineEvent::Received && line.rfind(word, 0) == 0 && pid > 0) {
                for (const int signal_number : stops) {
                    ::kill(pid, signal_number);
                    // Two pending signals of the same kind merge into one, so the pause lets the
                    // first be handled before the second is sent.
                    QThread::msleep(100);
                }
            }
        };
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    void write_file(const QString& name, const QByteArray& text) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Reduces the received lines to the write commands among them, in order: a line is cut at its
    // first "|", or taken whole if it has none, and kept if it is in WRITE_COMMANDS. Call it while
    // the device is paused, as the serving thread appends to the same list.
    QStringList written_commands() const {
        QStringList words;
        for (const std::string& line : device.received) {
            const QString word = QString::fromStdString(line.substr(0, line.find('|')));
            if (WRITE_COMMANDS.contains(word)) {
                words.append(word);
            }
        }
        return words;
    }

    QTemporaryDir dir;
    testing::PtyPair pty;
    sim::FakeKavrel device;
    // Declared after the pty and the device because members are destroyed in reverse order: the
    // thread must end before the things it uses.
    std::unique_ptr<sim::FakeKavrelThread> serving;
    // Atomic because the test thread sets it while the observer reads it on the serving thread.
    // Zero means there is no process to signal.
    std::atomic<pid_t> pid{0};
};

TEST_F(KavrelctlEndToEnd, BackupDiffRestoreRoundTrip) {
    pause();
    // Copied before the store is changed, as both the diff and the restore are later compared with
    // this first value.
    const std::string original_host = device.store.at("HOSTNAME");
    device.store["PASS"] = "wifi-secret";
    serve();
    const Result backup = run({"backup", path("unit.ini")});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path("unit.ini")).constData(), &status), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the owner
    // and nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    QFile file(path("unit.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("# Kavrel settings backup\n"));
    EXPECT_TRUE(text.contains("\n[radio]\nRADIO_CONFIG_VERSION=4\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("PASS=")) << "passwords are left out without --with-secrets";

    pause();
    device.store["HOSTNAME"] = "changed-unit";
    // The password changes too, but the backup has none, so the diff below must list just HOSTNAME
    // and the restore must leave this value alone.
    device.store["PASS"] = "new-secret";
    serve();
    const Result diff = run({"diff", path("unit.ini")});
    // Status 1 means that the unit and the file differ; the same diff after the restore gives 0
    // and prints nothing.
    EXPECT_EQ(diff.status, 1) << diff.err.toStdString();
    EXPECT_EQ(diff.out, QString("[general]\nHOSTNAME: unit \"changed-unit\", file \"%1\"\n")
                            .arg(QString::fromStdString(original_host)));

    const Result restore = run({"restore", path("unit.ini"), "--yes"});
    EXPECT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.err.contains(operations::SAVE_SUCCESS_MESSAGE))
        << restore.err.toStdString();
    pause();
    EXPECT_EQ(device.store.at("HOSTNAME"), original_host);
    EXPECT_EQ(device.store.at("PASS"), "new-secret") << "a password left out keeps the unit's";
    serve();

    const Result again = run({"diff", path("unit.ini")});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, "");
}

TEST_F(KavrelctlEndToEnd, DryRunSendsNoWriteCommand) {
    write_file("edit.ini",
               "# Kavrel settings backup\n[general]\nHOSTNAME=dry\n[control]\n"
               "CONTROL_MIN_DEGREES=12.2\n");
    const Result result = run({"restore", path("edit.ini"), "--dry-run"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("HOSTNAME: unit")) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("CONTROL_MIN_DEGREES: unit \"0.0\", file \"12.2\""))
        << result.out.toStdString();
    EXPECT_TRUE(result.err.contains("Dry run: nothing was written."));
    pause();
    EXPECT_EQ(written_commands(), QStringList{});
    // A single line reached the unit, the read that the comparison needs, so no other kind of
    // command was sent either.
    EXPECT_EQ(device.received.size(), 1u);
}

TEST_F(KavrelctlEndToEnd, BadValueIsRefusedBeforeThePortIsOpened) {
    // One past the upper limit of 14. The file is sound ini text, so the refusal comes from the
    // value rule.
    write_file("bad.ini", "# Kavrel settings backup\n[general]\nTIMEZONE=15\n");
    const Result result = run({"restore", path("bad.ini"), "--yes"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "TIMEZONE must be between -12 and 14.\n");
    pause();
    EXPECT_TRUE(device.received.empty());
}

TEST_F(KavrelctlEndToEnd, HandWrittenFileRestoresAndAMisspeltKeyIsRefused) {
    // There is no "# Kavrel settings backup" line here; a known section and key are enough for a
    // file written by hand.
    write_file("minimal.ini", "; my station\n[general]\nSTATION_NAME=QX2ABC\n");
    const Result restore = run({"restore", path("minimal.ini"), "--yes"});
    EXPECT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.contains("STATION_NAME: unit")) << restore.out.toStdString();

    write_file("misspelt.ini", "[general]\nSTATIONNAME=QX2XYZ\n");
    const Result misspelt = run({"restore", path("misspelt.ini"), "--yes"});
    EXPECT_EQ(misspelt.status, 3);
    EXPECT_EQ(misspelt.err, path("misspelt.ini") +
                                ", line 2: STATIONNAME: unknown key; did you mean STATION_NAME?\n");
    pause();
    // Still the value from the first restore, so the refused file changed nothing.
    EXPECT_EQ(device.store.at("STATION_NAME"), "QX2ABC");
}

TEST_F(KavrelctlEndToEnd, RestoreWithoutAnswerIsAUsageErrorAndSendsNothing) {
    write_file("edit.ini", "[general]\nHOSTNAME=asked\n");
    const Result result = run({"restore", path("edit.ini")});
    // Standard input is closed, so the question cannot be put to anyone; that counts as a usage
    // error and is found before anything is sent.
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("add --yes")) << result.err.toStdString();
    pause();
    EXPECT_TRUE(device.received.empty());
}

TEST_F(KavrelctlEndToEnd, ShowReadsLikeTheWindowAndRawKeepsTheWire) {
    pause();
    // The unit stores decimal text and "show" turns it into what the window displays: 66 is 4 * 16
    // + 2, so 0x42, and 1440 minutes are 24 hours, so 24:00. With --raw the stored text comes out
    // unchanged.
    device.store["RADIO_IC820_ADDRESS"] = "66";
    device.store["CONTROL_TRACK_END"] = "1440";
    device.store["DHCP"] = "1";
    serve();
    const Result shown = run({"show"});
    EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
    for (const char* line : {"IC-820H CI-V Address (RADIO_IC820_ADDRESS): 0x42\n",
                             "Tracking hours end (CONTROL_TRACK_END): 24:00\n", "DHCP (DHCP): on\n",
                             "Radio Model (RADIO_MODEL): "}) {
        EXPECT_TRUE(shown.out.contains(line)) << line << "\n" << shown.out.toStdString();
    }
    const Result raw = run({"show", "--raw", "--lang=ja"});
    EXPECT_EQ(raw.status, 0) << raw.err.toStdString();
    // The search starts at the key in brackets because --lang=ja changes the label before it.
    EXPECT_TRUE(raw.out.contains("(RADIO_IC820_ADDRESS): 66\n")) << raw.out.toStdString();
    EXPECT_TRUE(raw.out.contains("(CONTROL_TRACK_END): 1440\n")) << raw.out.toStdString();
}

TEST_F(KavrelctlEndToEnd, RefusedSaveAllIsAUnitFailure) {
    pause();
    device.settings.fail_with["SAVEALL"] = "FAIL";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=refused\n");
    const Result result = run({"restore", path("edit.ini"), "--yes"});
    // The unit answered the first write with a refusal, so this is status 4 and not the 5 of a
    // save that got part of the way. The list of commands shows that no later stage was tried.
    EXPECT_EQ(result.status, 4) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("ERROR: SAVE failed: FAIL\n")) << result.err.toStdString();
    pause();
    EXPECT_EQ(written_commands(), QStringList{"SAVEALL"});
}

TEST_F(KavrelctlEndToEnd, ReadBackMismatchIsAPartialSave) {
    pause();
    // The device accepts the write but keeps 1200 in place of the 4800 sent, so the fault shows
    // only when the value is read back.
    device.settings.store_instead["RADIO_IC820_BAUD"] = "1200";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[radio]\nRADIO_IC820_BAUD=4800\n");
    const Result result = run({"restore", path("edit.ini"), "--yes"});
    EXPECT_EQ(result.status, 5) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(operations::RADIO_STAGE_FAILED + "\n" +
                                    operations::RADIO_READBACK_MISMATCH))
        << result.err.toStdString();
    pause();
    // SAVEALL goes out although the file has just a radio value, and the mismatch stops the save
    // before CONTROLSAVE.
    EXPECT_EQ(written_commands(), (QStringList{"SAVEALL", "RADIOSAVE4"}));
}

TEST_F(KavrelctlEndToEnd, ShowJsonMasksPasswordsAndTestMailSends) {
    pause();
    device.store["SMTP_PASSWORD"] = "mail-secret";
    const QString host = QString::fromStdString(device.store.at("HOSTNAME"));
    serve();
    const Result show = run({"show", "--json"});
    EXPECT_EQ(show.status, 0) << show.err.toStdString();
    const QJsonObject groups = QJsonDocument::fromJson(show.out.toUtf8()).object();
    // A fixed mask stands in for the password; the search below covers the whole output, so it may
    // not slip out under another key either.
    EXPECT_EQ(groups["general"]["SMTP_PASSWORD"].toString(), "********");
    EXPECT_EQ(groups["general"]["HOSTNAME"].toString(), host);
    EXPECT_EQ(groups["control"]["CONTROL_MAIL_END"].toVariant(), QVariant(1440.0));
    EXPECT_FALSE(show.out.contains("mail-secret"));

    const Result mail = run({"test-mail", "--yes", "--lang", "ja"});
    EXPECT_EQ(mail.status, 0) << mail.err.toStdString();
    EXPECT_TRUE(mail.err.contains("テストメールを送信しました。")) << mail.err.toStdString();
}

TEST_F(KavrelctlEndToEnd, CtrlCClosesThePortAndLeavesTheFileUntouched) {
    pause();
    // Without a reply to LOAD the program stays in its wait, which gives the signal a known moment
    // to arrive.
    device.settings.silent_to.insert("LOAD");
    serve();
    write_file("keep.ini", "earlier backup\n");
    std::unique_ptr<QProcess> process = start({"backup", path("keep.ini")});
    // The process id is valid only once the process has started.
    ASSERT_TRUE(process->waitForStarted());
    // Past the settle wait, while LOAD waits for a reply.
    QThread::msleep(3500);
    ::kill(static_cast<pid_t>(process->processId()), SIGINT);
    const Result result = finish(std::move(process));
    // By the shell convention this is 128 plus the signal number, and SIGINT is 2.
    EXPECT_EQ(result.status, 130);
    EXPECT_TRUE(result.err.contains("Interrupted; the port was closed."))
        << result.err.toStdString();
    QFile file(path("keep.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old text survives only if the backup file is left alone until the settings have arrived,
    // so do not open it for writing any earlier.
    EXPECT_EQ(file.readAll(), "earlier backup\n");
}

TEST_F(KavrelctlEndToEnd, RestoreListsEveryValueItWrites) {
    // The unit's two alert pairs disagree; the window's form shows the control pair, which SAVE
    // would then write over the general one.
    pause();
    device.store["ALERT_ENABLE"] = "1";
    // The control pair now gives 9 minutes against 5 in the general pair, and the alert is on in
    // the general pair alone.
    device.store["CONTROL_ALERT_MINUTES"] = "9";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=listed\n");
    const Result result = run({"restore", path("edit.ini"), "--dry-run"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // The file names neither alert key, yet both are listed, since the save would change them:
    // enable from 1 to 0 and minutes from 5 to 9.
    EXPECT_TRUE(result.out.contains("ALERT_ENABLE: unit \"1\", file \"0\"\n"))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("ALERT_MINUTES: unit \"5\", file \"9\"\n"))
        << result.out.toStdString();
}

TEST_F(KavrelctlEndToEnd, DisagreeingAlertPairsAreRefusedBeforeThePortIsOpened) {
    struct Case {
        QByteArray general;
        QByteArray control;
        QString keys;
    };
    const Case cases[] = {
        {"ALERT_ENABLE=0", "CONTROL_ALERT_ENABLE=1", "ALERT_ENABLE=0 and CONTROL_ALERT_ENABLE=1"},
        {"ALERT_MINUTES=9", "CONTROL_ALERT_MINUTES=5",
         "ALERT_MINUTES=9 and CONTROL_ALERT_MINUTES=5"},
        {"ALERT_MINUTES=x", "CONTROL_ALERT_MINUTES=5", ""},  // refused by the general check
    };
    for (const Case& c : cases) {
        write_file("pair.ini", "# Kavrel settings backup\n[general]\n" + c.general +
                                   "\n[control]\n" + c.control + "\n");
        const Result result = run({"restore", path("pair.ini"), "--yes"});
        // Status 3 puts the blame on the file: two keys that belong together must not carry
        // different values.
        EXPECT_EQ(result.status, 3) << c.general.toStdString() << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.keys)) << result.err.toStdString();
    }
    // "07" and "7" are meant to agree, so the pairs are compared by value and not as text.
    write_file("agree.ini",
               "# Kavrel settings backup\n[general]\nALERT_ENABLE=1\nALERT_MINUTES=07\n"
               "[control]\nCONTROL_ALERT_ENABLE=1\nCONTROL_ALERT_MINUTES=7\n");
    const Result agreeing = run({"restore", path("agree.ini"), "--dry-run"});
    EXPECT_EQ(agreeing.status, 0) << agreeing.err.toStdString();
    pause();
    // Three refused runs and one dry run add up to one received line, the read made by the last.
    EXPECT_EQ(device.received.size(), 1u) << "only the agreeing file reached the unit";
}

TEST_F(KavrelctlEndToEnd, UnitStoringSomethingElseIsAPartialSave) {
    pause();
    // The save itself goes through; the difference appears when the general settings are read
    // back, and the message must name the key.
    device.settings.store_instead["HOSTNAME"] = "other-name";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=sent-name\n");
    const Result result = run({"restore", path("edit.ini"), "--yes"});
    EXPECT_EQ(result.status, 5) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(operations::GENERAL_READBACK_FAILED + "\n" +
                                    operations::GENERAL_READBACK_MISMATCH + " HOSTNAME\n"))
        << result.err.toStdString();
    // A partial save must not also report success, even though the unit accepted the commands.
    EXPECT_FALSE(result.err.contains(operations::SAVE_SUCCESS_MESSAGE));
}

TEST_F(KavrelctlEndToEnd, StopsOnceSaveWritesArePartialSaves) {
    struct Case {
        std::string word;  // the signals come when the unit receives this line
        std::vector<int> stops;
        QString first_line;
        QStringList written;
    };
    // The first line names the stage that the stop prevented. A signal during SAVEALL lets no
    // radio command out, so the radio stage has failed. During RADIOSAVE4 it is the control stage.
    // During CONTROLSAVE the writes are out, and what is missing is the general read-back. A
    // second SIGINT changes nothing.
    const Case cases[] = {
        {"SAVEALL", {SIGINT}, operations::RADIO_STAGE_FAILED, {"SAVEALL"}},
        {"SAVEALL", {SIGINT, SIGINT}, operations::RADIO_STAGE_FAILED, {"SAVEALL"}},
        {"RADIOSAVE4", {SIGTERM}, operations::CONTROL_STAGE_FAILED, {"SAVEALL", "RADIOSAVE4"}},
        {"CONTROLSAVE",
         {SIGINT},
         operations::GENERAL_READBACK_FAILED,
         {"SAVEALL", "RADIOSAVE4", "CONTROLSAVE"}},
    };
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=stopped\n");
    for (const Case& c : cases) {
        pause();
        device.received.clear();
        // Puts the name back so that each case has the same change to make, whatever the case
        // before it stored.
        device.store["HOSTNAME"] = "kavrel";
        // The observer is replaced while the device is paused, since the serving thread calls it.
        signal_on(c.word, c.stops);
        serve();
        std::unique_ptr<QProcess> process = start({"restore", path("edit.ini"), "--yes"});
        ASSERT_TRUE(process->waitForStarted());
        // Set after the start but in time: the program's 2.5 s settle wait passes before it sends
        // its first line.
        pid = static_cast<pid_t>(process->processId());
        const Result result = finish(std::move(process));
        // The process is gone and the system may reuse its id, so the observer must not signal it
        // again.
        pid = 0;
        EXPECT_EQ(result.status, 5) << c.word << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.first_line + "\nInterrupted; the port was closed.\n"))
            << c.word << result.err.toStdString();
        pause();
        EXPECT_EQ(written_commands(), c.written) << c.word;
        serve();
    }
}

TEST_F(KavrelctlEndToEnd, SilenceAfterSaveAllIsAPartialSave) {
    pause();
    device.settings.silent_to.insert("SAVEALL");
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=silent\n");
    const Result result = run({"restore", path("edit.ini"), "--yes"});
    // Silence differs from a refusal: the unit may have stored the values before it went quiet, so
    // this is status 5, while an answer of FAIL gives 4.
    EXPECT_EQ(result.status, 5) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(operations::GENERAL_STAGE_STOPPED + "\nSAVE failed: timeout"))
        << result.err.toStdString();
}

TEST_F(KavrelctlEndToEnd, AReaderThatWentAwayStopsNoExchange) {
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=piped\n");
    // Standard output, then standard error with the trace, a pipe whose reader has gone.
    const QString redirections[] = {"| true", "--trace 2>&1 >/dev/null | true"};
    for (const QString& redirection : redirections) {
        pause();
        device.received.clear();
        device.store["HOSTNAME"] = "kavrel";
        serve();
        const Result result = run_redirected({"restore", path("edit.ini"), "--yes"}, redirection);
        // By default, writing to a pipe without a reader kills a process with SIGPIPE. That would
        // cut a restore short between two stages, so the program must carry on and finish.
        EXPECT_EQ(result.status, 0) << redirection.toStdString() << result.err.toStdString();
        pause();
        // The three write stages in order show that the exchange ran to its end, not just that the
        // status was 0.
        EXPECT_EQ(written_commands(), (QStringList{"SAVEALL", "RADIOSAVE4", "CONTROLSAVE"}))
            << redirection.toStdString();
        serve();
    }
}

TEST_F(KavrelctlEndToEnd, BackupWritesOnlyARegularFileOrANewPath) {
    // Opening a fifo for writing normally blocks until a reader comes, so the kind of target has
    // to be checked first or the program would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("nowhere/target"), path("dangling")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        QString target;
        QString reason;
    };
    // The pty's device side stands for any device node.
    const Case cases[] = {
        {QString::fromStdString(pty.device_path()), "not a regular file"},
        {path("fifo"), "not a regular file"},
        {path("folder"), "is a folder"},
        {path("dangling"), "a link to nothing"},
    };
    for (const Case& c : cases) {
        const Result result = run({"backup", c.target});
        EXPECT_EQ(result.status, 3) << c.target.toStdString() << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.target + ": " + c.reason)) << result.err.toStdString();
    }
    // Writing through the dangling link would have made this file.
    EXPECT_FALSE(QFileInfo::exists(path("nowhere/target")));
    pause();
    EXPECT_TRUE(device.received.empty()) << "refused before the port was opened";
    serve();

    const Result piped =
        finish(start({"backup", "-"}, QStringLiteral(KAVRELCTL_PROGRAM), dir.path()));
    EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.out.startsWith("# Kavrel settings backup\n")) << piped.out.toStdString();
    // "-" means standard output. The run takes place in the temporary folder, so a file wrongly
    // made with that name would be found here.
    EXPECT_FALSE(QFileInfo::exists(path("-")));
}

TEST_F(KavrelctlEndToEnd, BackupFilesAreCheckedBeforeThePortIsOpened) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    write_file("long.ini", "# Kavrel settings backup\n[general]\nSTATION_NAME=" +
                               QByteArray(40'000, 'x') + "\n");
    struct Case {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {path("fifo"), path("fifo") + ": not a regular file"},
        {path("long.ini"), path("long.ini") + ", line 3: STATION_NAME: longer than"},
    };
    for (const Case& c : cases) {
        const Result result = run({"restore", c.file, "--yes"});
        // Both files fail with status 3 before the port is opened; reading from the fifo would
        // wait for a writer that never comes.
        EXPECT_EQ(result.status, 3) << c.file.toStdString() << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    }
    pause();
    EXPECT_TRUE(device.received.empty());
}

TEST_F(KavrelctlEndToEnd, ReadableBackupWithPasswordsIsWarnedOf) {
    const QByteArray text = "# Kavrel settings backup\n[general]\nPASS=secret\n";
    write_file("open.ini", text);
    ASSERT_TRUE(QFile::setPermissions(path("open.ini"), QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ReadGroup | QFile::ReadOther));
    // The same text under owner-only rights: the contents are equal, so the permissions alone
    // decide whether the warning appears.
    write_file("private.ini", text);
    ASSERT_TRUE(QFile::setPermissions(path("private.ini"), QFile::ReadOwner | QFile::WriteOwner));
    const Result open = run({"diff", path("open.ini")});
    EXPECT_TRUE(open.err.contains("Warning: " + path("open.ini") + " holds passwords"))
        << open.err.toStdString();
    const Result closed = run({"diff", path("private.ini")});
    EXPECT_FALSE(closed.err.contains("Warning")) << closed.err.toStdString();
}

TEST_F(KavrelctlEndToEnd, UnitControlCharactersAreEscaped) {
    pause();
    // Sent raw to a terminal, the first sequence would set the window title and the second would
    // clear the screen.
    device.store["STATION_NAME"] = "\x1b]0;owned\x07\x1b[2J";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nSTATION_NAME=plain\n");
    const Result show = run({"show"});
    const Result diff = run({"diff", path("edit.ini")});
    const Result restore = run({"restore", path("edit.ini"), "--dry-run"});
    // The unit's text reaches the user through three commands, and each must print the control
    // bytes as visible text such as \x1b.
    for (const Result* result : {&show, &diff, &restore}) {
        EXPECT_FALSE(result->out.contains(QChar(0x1b))) << result->out.toStdString();
        EXPECT_TRUE(result->out.contains("\\x1b]0;owned\\x07\\x1b[2J"))
            << result->out.toStdString();
    }
}

TEST_F(KavrelctlEndToEnd, ValueABackupCannotKeepIsRefused) {
    pause();
    // The length is given because the text holds a NUL, where a plain C string would end: 6
    // characters, the NUL and 5 more make 12.
    device.store["STATION_NAME"] = std::string("before\0after", 12);
    serve();
    const Result result = run({"backup", path("nul.ini")});
    // The value comes from the unit, so this is a unit failure and not a file error, and no
    // incomplete backup is left behind.
    EXPECT_EQ(result.status, 4) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("STATION_NAME")) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("nul.ini")));
}

TEST_F(KavrelctlEndToEnd, BarePortNameMeansTheCurrentFolderWhenItIsThere) {
    // The link stands in the folder the program is started in, so the bare name "k.dev" must be
    // looked up there for the run to reach the pty.
    ASSERT_TRUE(QFile::link(QString::fromStdString(pty.device_path()), path("k.dev")));
    const Result result =
        finish(start({"show", "--port", "k.dev"}, QStringLiteral(KAVRELCTL_PROGRAM), dir.path()));
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("[general]"));
}

}  // namespace
}  // namespace kavrel::ctl
