// A fixture for main-window tests: an application, a temporary working folder for settings.ini,
// the program state, recording dialogs and a window started as the program starts it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "configurator/window/main_window.h"
#include "configurator/window/program_state.h"
#include "configurator/window/startup.h"
#include "serial/port_order.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"
#include "tests/support/recording_dialogs.h"

namespace kavrel::testing {

// Runs a main window against a temporary current folder, so a relative settings file name resolves
// there and not in the source tree. A test writes any settings first, then calls start or
// start_listing, which hand state and dialogs to the start-up code and keep the window here. Later
// calls to child and settings_text look at that window and at the file it left.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previous_folder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }

    void TearDown() override {
        // The window goes while the temporary folder is still current, so relative file access
        // during its destruction stays in there.
        window.reset();
        QDir::setCurrent(previous_folder_);
    }

    // Replaces the whole file. A failed open ends only this helper, and the test goes on with the
    // failure recorded.
    void write_settings(const QByteArray& text) {
        QFile file(store::INI_FILE);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString settings_text() const {
        QFile file(store::INI_FILE);
        // A file that is missing or cannot be opened reads the same as an empty one.
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll());
    }

    // A folder named settings.ini: every write of the file fails, also for root.
    void make_settings_unwritable() { ASSERT_TRUE(QDir().mkdir(store::INI_FILE)); }

    window::MainWindow& start(QStringList ports = {}, window::PageBuilders builders = {}) {
        return start_listing([ports] { return serial::records_named(ports); }, std::move(builders));
    }

    window::MainWindow& start_listing(std::function<QList<serial::PortRecord>()> list_ports,
                                      window::PageBuilders builders = {},
                                      serial::DevicePortFilter is_device_port = {}) {
        // On a second start the new window is built before the old one is destroyed; references to
        // the old one then dangle.
        window = window::start_configurator(
            state, dialogs,
            {std::move(list_ports), std::move(builders), std::move(is_device_port)});
        return *window;
    }

    template <typename Widget>
    Widget* child(const char* name) const {
        auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
        // The check does not stop the test, so a caller can still receive null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    window::ProgramState state;
    RecordingDialogs dialogs;
    std::unique_ptr<window::MainWindow> window;

  private:
    QTemporaryDir folder_;
    QString previous_folder_;
};

}  // namespace kavrel::testing
