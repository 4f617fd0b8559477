// kavrelctl end to end: the program itself, run as a process, over a pty to the fake device
// serving on a thread. Each exchange pays the real 2.5 s settle wait, so every test is its own
// CTest entry and they run side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <utility>

#include "core/operations/save_settings.h"
#include "simulator/fake_kavrel.h"
#include "tests/support/core_application.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::ctl {
namespace {

const QStringList WRITE_COMMANDS = {"SAVEALL",    "RADIOSAVE",  "RADIOSAVE2",
                                    "RADIOSAVE3", "RADIOSAVE4", "CONTROLSAVE"};
constexpr int PROCESS_LIMIT_MS = 90'000;

struct Result {
    int status = -1;
    QString out;
    QString err;
};

class KavrelctlEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        serve();
    }

    void serve() { serving = std::make_unique<sim::FakeKavrelThread>(device, pty.controller_fd()); }
    // Stops the device between runs, so that the test may look at it and change its store.
    void pause() { serving.reset(); }

    // Owned from the start, so that a failed assertion between start and finish kills and frees it.
    std::unique_ptr<QProcess> start(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KAVREL_PORT", QString::fromStdString(pty.device_path()));
        environment.insert("KAVREL_EXTRA_PORTS", QString::fromStdString(pty.device_path()));
        environment.insert("LANG", "C.UTF-8");
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(KAVRELCTL_PROGRAM), arguments);
        process->closeWriteChannel();
        return process;
    }

    Result finish(std::unique_ptr<QProcess> process) {
        EXPECT_TRUE(process->waitForFinished(PROCESS_LIMIT_MS));
        return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                QString::fromUtf8(process->readAllStandardOutput()),
                QString::fromUtf8(process->readAllStandardError())};
    }

    Result run(const QStringList& arguments) { return finish(start(arguments)); }

    QString path(const QString& name) const { return dir.filePath(name); }

    void write_file(const QString& name, const QByteArray& text) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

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
    std::unique_ptr<sim::FakeKavrelThread> serving;
};

TEST_F(KavrelctlEndToEnd, BackupDiffRestoreRoundTrip) {
    pause();
    const std::string original_host = device.store.at("HOSTNAME");
    device.store["PASS"] = "wifi-secret";
    serve();
    const Result backup = run({"backup", path("unit.ini")});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path("unit.ini")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    QFile file(path("unit.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("# Kavrel settings backup\n"));
    EXPECT_TRUE(text.contains("\n[radio]\nRADIO_CONFIG_VERSION=4\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("PASS=")) << "passwords are left out without --with-secrets";

    pause();
    device.store["HOSTNAME"] = "changed-unit";
    device.store["PASS"] = "new-secret";
    serve();
    const Result diff = run({"diff", path("unit.ini")});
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
               "CONTROL_MIN_DEGREES=12.25\n");
    const Result result = run({"restore", path("edit.ini"), "--dry-run"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("HOSTNAME: unit")) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("CONTROL_MIN_DEGREES: unit \"0.0\", file \"12.2\""))
        << result.out.toStdString();
    EXPECT_TRUE(result.err.contains("Dry run: nothing was written."));
    pause();
    EXPECT_EQ(written_commands(), QStringList{});
    EXPECT_EQ(device.received.size(), 1u);
}

TEST_F(KavrelctlEndToEnd, BadValueIsRefusedBeforeThePortIsOpened) {
    write_file("bad.ini", "# Kavrel settings backup\n[general]\nTIMEZONE=15\n");
    const Result result = run({"restore", path("bad.ini"), "--yes"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "TIMEZONE must be between -12 and 14.\n");
    pause();
    EXPECT_TRUE(device.received.empty());
}

TEST_F(KavrelctlEndToEnd, RefusedSaveAllIsAUnitFailure) {
    pause();
    device.settings.fail_with["SAVEALL"] = "FAIL";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[general]\nHOSTNAME=refused\n");
    const Result result = run({"restore", path("edit.ini"), "--yes"});
    EXPECT_EQ(result.status, 4) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("ERROR: SAVE failed: FAIL\n")) << result.err.toStdString();
    pause();
    EXPECT_EQ(written_commands(), QStringList{"SAVEALL"});
}

TEST_F(KavrelctlEndToEnd, ReadBackMismatchIsAPartialSave) {
    pause();
    device.settings.store_instead["RADIO_IC820_BAUD"] = "1200";
    serve();
    write_file("edit.ini", "# Kavrel settings backup\n[radio]\nRADIO_IC820_BAUD=4800\n");
    const Result result = run({"restore", path("edit.ini"), "--yes"});
    EXPECT_EQ(result.status, 5) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(operations::RADIO_STAGE_FAILED + "\n" +
                                    operations::RADIO_READBACK_MISMATCH))
        << result.err.toStdString();
    pause();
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
    EXPECT_EQ(groups["general"]["SMTP_PASSWORD"].toString(), "********");
    EXPECT_EQ(groups["general"]["HOSTNAME"].toString(), host);
    EXPECT_EQ(groups["control"]["CONTROL_MAIL_END"].toString(), "1440");
    EXPECT_FALSE(show.out.contains("mail-secret"));

    const Result mail = run({"test-mail", "--yes", "--lang", "ja"});
    EXPECT_EQ(mail.status, 0) << mail.err.toStdString();
    EXPECT_TRUE(mail.err.contains("テストメールを送信しました。")) << mail.err.toStdString();
}

TEST_F(KavrelctlEndToEnd, CtrlCClosesThePortAndLeavesTheFileUntouched) {
    pause();
    device.settings.silent_to.insert("LOAD");
    serve();
    write_file("keep.ini", "earlier backup\n");
    std::unique_ptr<QProcess> process = start({"backup", path("keep.ini")});
    ASSERT_TRUE(process->waitForStarted());
    // Past the settle wait, while LOAD waits for a reply.
    QThread::msleep(3500);
    ::kill(static_cast<pid_t>(process->processId()), SIGINT);
    const Result result = finish(std::move(process));
    EXPECT_EQ(result.status, 130);
    EXPECT_TRUE(result.err.contains("Interrupted; the port was closed."))
        << result.err.toStdString();
    QFile file(path("keep.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier backup\n");
}

}  // namespace
}  // namespace kavrel::ctl
