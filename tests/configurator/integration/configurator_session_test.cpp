// Whole-program runs: the program wired as main.cpp wires it, driven through its widgets, talking
// through the real serial port over a pty to the fake device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "configurator/program.h"
#include "core/link/ports.h"
#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "core/records/control_form.h"
#include "core/records/control_replies.h"
#include "core/records/radio_profiles.h"
#include "core/records/radio_replies.h"
#include "core/store/ini_file.h"
#include "serial/system_ports.h"
#include "simulator/fake_kavrel.h"
#include "tests/support/pty_pair.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"
#include "tests/support/recording_dialogs.h"

namespace kavrel {
namespace {

using sim::FakeKavrel;
using testing::ShownDialog;

const QStringList EXCHANGE_BUTTONS = {QStringLiteral("load_button"), QStringLiteral("save_button")};

// One program session in a fresh working folder, with the fake device serving on a pty that the
// program lists through KAVREL_EXTRA_PORTS. Configure `kavrel` before start().
class ConfiguratorSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previous_folder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        qputenv(serial::EXTRA_PORTS_VARIABLE, QByteArray::fromStdString(pty_.device_path()));
    }

    void TearDown() override {
        program_.window.reset();
        program_.exchange.reset();
        if (serving_) {
            serving_->stop();
        }
        qunsetenv(serial::EXTRA_PORTS_VARIABLE);
        QDir::setCurrent(previous_folder_);
    }

    // Starts the program and picks the pty in the port list, as a user would.
    void start() {
        serving_ = std::make_unique<sim::FakeKavrelThread>(kavrel, pty_.controller_fd());
        program_ = start_program(state, dialogs, clock_, form);
        // Without settings.ini the port named in KAVREL_EXTRA_PORTS is selected already, ahead
        // of whatever on-board UART the machine lists.
        ASSERT_FALSE(QFile::exists(store::INI_FILE));
        EXPECT_EQ(window().selected_port(), QString::fromStdString(pty_.device_path()));
        auto* ports = child<QComboBox>("port_combo");
        const int index = ports->findText(QString::fromStdString(pty_.device_path()));
        ASSERT_GE(index, 0);
        ports->setCurrentIndex(index);
        emit ports->activated(index);
        ASSERT_EQ(window().selected_port(), QString::fromStdString(pty_.device_path()));
    }

    // Stops the device so that what it stored and received may be read.
    void stop_device() { serving_->stop(); }

    window::MainWindow& window() const { return *program_.window; }

    template <typename Widget>
    Widget* child(const QString& name) const {
        auto* found = window().findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* entry(const QString& key) const { return child<QLineEdit>(key); }
    QComboBox* list(const QString& name) const { return child<QComboBox>(name); }
    QComboBox* clock(const QString& prefix, bool ending, bool minute) const {
        return list(records::clock_selector_name(prefix, ending, minute));
    }

    // Clicks an exchange button; the exchange runs inside the click.
    void click(const QString& button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    // Replaces an entry's text by typing, as a user would.
    static void type_into(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        ASSERT_EQ(field->text(), text);
    }

    // Shows the page that holds `field` and clicks it.
    void toggle(QCheckBox* field) {
        auto* notebook = child<QTabWidget>("notebook");
        for (int page = 0; page < notebook->count(); ++page) {
            if (notebook->widget(page)->isAncestorOf(field)) {
                notebook->setCurrentIndex(page);
            }
        }
        ASSERT_TRUE(field->isVisible());
        // A user clicks a page once it is drawn, its layout settled.
        QApplication::processEvents();
        QTest::mouseClick(field, Qt::LeftButton);
    }

    // A user's choice in a list: the list shows it and reports the activation.
    static void choose(QComboBox* field, const QString& text) {
        const int index = field->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        field->setCurrentIndex(index);
        emit field->activated(index);
    }

    QStringList messages() const {
        QStringList texts;
        for (const ShownDialog& shown : dialogs.shown) {
            texts.append(shown.kind + u' ' + shown.title + QStringLiteral(": ") + shown.message);
        }
        return texts;
    }

    // The captions and states of the exchange buttons.
    QStringList button_states() const {
        QStringList states;
        for (const QString& name : EXCHANGE_BUTTONS) {
            const auto* button = child<QPushButton>(name);
            states.append(button->text() + (button->isEnabled() ? u'+' : u'-'));
        }
        return states;
    }

    static store::IniStore written_settings() { return store::load_ini(store::INI_FILE).store; }

    FakeKavrel kavrel;
    window::ProgramState state;
    testing::RecordingDialogs dialogs;
    window::pages::PagesForm form;

  private:
    QTemporaryDir folder_;
    QString previous_folder_;
    testing::PtyPair pty_;
    serial::SteadyClock clock_;
    std::unique_ptr<sim::FakeKavrelThread> serving_;
    StartedConfigurator program_;
};

constexpr std::chrono::milliseconds SLOW_REPLY_START{600};

const QString LOADED = u"information Kavrel: "_qs + operations::SETTINGS_LOADED_MESSAGE;
const QString SAVED = u"information Kavrel: "_qs + operations::SAVE_SUCCESS_MESSAGE;

TEST_F(ConfiguratorSession, LoadEditSaveAndLoadAgainThroughTheWidgets) {
    kavrel.store["STATION_NAME"] = "QX1ABC";
    kavrel.store["HOSTNAME"] = "kavrel-shack";
    kavrel.store["SMTP_SERVER"] = "mail.example.net";
    kavrel.store["CONTROL_MIN_ENABLE"] = "1";
    kavrel.store["CONTROL_MIN_DEGREES"] = "10.5";
    kavrel.store["CONTROL_TRACK_START"] = "390";
    kavrel.store["CONTROL_MAIL_END"] = "1260";
    kavrel.store["RADIO_MODEL"] = "2";
    kavrel.store["RADIO_IC9700_BAUD"] = "19200";
    kavrel.store["RADIO_IC9700_ADDRESS"] = "164";
    const FakeKavrel::Store loaded_store = kavrel.store;
    start();

    click("load_button");
    ASSERT_EQ(messages(), QStringList{LOADED});
    // Every page shows what the device holds.
    EXPECT_EQ(entry("STATION_NAME")->text(), "QX1ABC");
    EXPECT_EQ(entry("LATITUDE")->text(), "12.500000");
    EXPECT_EQ(entry("HOSTNAME")->text(), "kavrel-shack");
    EXPECT_EQ(child<QLabel>("current_ip")->text(), "192.168.1.249");
    EXPECT_EQ(entry("SMTP_SERVER")->text(), "mail.example.net");
    EXPECT_EQ(entry("SMTP_PORT")->text(), "465");
    EXPECT_EQ(list("DEBUG")->currentText(), "2 INFO");
    EXPECT_EQ(entry("min_elevation")->text(), "10.5");
    EXPECT_TRUE(child<QCheckBox>("min_elevation_enable")->isChecked());
    EXPECT_EQ(clock(records::CLOCK_TRACK, false, false)->currentText(), "06");
    EXPECT_EQ(clock(records::CLOCK_TRACK, false, true)->currentText(), "30");
    EXPECT_EQ(clock(records::CLOCK_MAIL, true, false)->currentText(), "21");
    EXPECT_EQ(clock(records::CLOCK_MAIL, true, true)->currentText(), "00");
    EXPECT_EQ(list("radio_model_combo")->currentText(), "IC-9700");
    EXPECT_EQ(list("radio_baud_combo")->currentText(), "19200");
    EXPECT_EQ(list("radio_address_combo")->currentText(), "0xA4");
    // DHCP is on, so the fixed address cannot be edited.
    EXPECT_TRUE(child<QCheckBox>("DHCP")->isChecked());
    EXPECT_FALSE(entry("LOCAL_IP")->isEnabled());
    EXPECT_EQ(records::read_local_radio_profiles(written_settings()).active_profile().baud,
              "19200");

    // A user's edits on four pages.
    type_into(entry("STATION_NAME"), "QX9ZZZ");
    type_into(entry("ALTITUDE"), "125.5");
    toggle(child<QCheckBox>("DHCP"));
    ASSERT_TRUE(entry("LOCAL_IP")->isEnabled());
    type_into(entry("LOCAL_IP"), "10.0.0.7");
    type_into(entry("HOSTNAME"), "shack-unit");
    type_into(entry("SMTP_USER"), "qx9zzz");
    type_into(entry("min_elevation"), "7.5");
    choose(clock(records::CLOCK_MAIL, false, false), "06");
    choose(list("radio_model_combo"), "TS-2000");
    choose(list("radio_baud_combo"), "38400");

    click("save_button");
    ASSERT_EQ(messages(), QStringList({LOADED, SAVED}));
    click("load_button");
    ASSERT_EQ(messages(), QStringList({LOADED, SAVED, LOADED}));
    stop_device();

    FakeKavrel::Store expected = loaded_store;
    expected["STATION_NAME"] = "QX9ZZZ";
    expected["ALTITUDE"] = "125.5";
    expected["DHCP"] = "0";
    expected["LOCAL_IP"] = "10.0.0.7";
    expected["HOSTNAME"] = "shack-unit";
    expected["SMTP_USER"] = "qx9zzz";
    expected["CONTROL_MIN_DEGREES"] = "7.5";
    expected["CONTROL_MAIL_START"] = "360";
    expected["RADIO_MODEL"] = "3";
    expected["RADIO_TS2000_BAUD"] = "38400";
    EXPECT_EQ(kavrel.store, expected);

    // The second LOAD shows the edited values again.
    EXPECT_EQ(entry("STATION_NAME")->text(), "QX9ZZZ");
    EXPECT_EQ(entry("LOCAL_IP")->text(), "10.0.0.7");
    EXPECT_TRUE(entry("LOCAL_IP")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("DHCP")->isChecked());
    EXPECT_EQ(entry("SMTP_USER")->text(), "qx9zzz");
    EXPECT_EQ(entry("min_elevation")->text(), "7.5");
    EXPECT_EQ(clock(records::CLOCK_MAIL, false, false)->currentText(), "06");
    EXPECT_EQ(list("radio_model_combo")->currentText(), "TS-2000");
    EXPECT_EQ(list("radio_baud_combo")->currentText(), "38400");

    // settings.ini holds the profiles the device gave back, the untouched ones included.
    const records::RadioProfiles profiles = records::read_local_radio_profiles(written_settings());
    EXPECT_EQ(profiles.active_radio_model, records::RadioModel::Ts2000);
    EXPECT_EQ(profiles.active_profile().baud, "38400");
    EXPECT_EQ(profiles.profile(records::RadioModel::Ic9700).baud, "19200");
    EXPECT_EQ(profiles.profile(records::RadioModel::Ic9700).civ_address, "0xA4");
}

TEST_F(ConfiguratorSession, RefusedSaveShowsTheDevicesWordAndFreesTheButtons) {
    kavrel.settings.fail_with["SAVEALL"] = "FAIL";
    start();
    // The one entry the form needs before it may be sent.
    type_into(entry("SSID"), "shack-net");
    const QStringList idle_buttons = button_states();

    click("save_button");
    ASSERT_EQ(messages(), QStringList{u"error ERROR: SAVE失敗: FAIL"_qs});
    EXPECT_EQ(button_states(), idle_buttons);
    EXPECT_FALSE(window().busy());
    EXPECT_TRUE(list("radio_model_combo")->isEnabled());
}

TEST_F(ConfiguratorSession, LoadFromOldFirmwareWarnsForRadioThenControl) {
    kavrel.settings.radio_supported = false;
    kavrel.settings.control_supported = false;
    kavrel.store["HOSTNAME"] = "old-unit";
    start();

    click("load_button");
    EXPECT_EQ(messages(),
              QStringList({u"warning Kavrel: "_qs + records::RADIO_UNSUPPORTED_MESSAGE,
                           u"warning Kavrel: "_qs + records::MESSAGE_CONTROL_FIRMWARE, LOADED}));
    EXPECT_EQ(entry("HOSTNAME")->text(), "old-unit");
}

TEST_F(ConfiguratorSession, CloseAskedWhileLoadWaitsEndsTheProgramAfterTheLoad) {
    kavrel.store["HOSTNAME"] = "slow-unit";
    kavrel.store["RADIO_MODEL"] = "3";
    kavrel.store["RADIO_TS2000_BAUD"] = "4800";
    // The reply starts later than a read's time-out, so the window pumps its events meanwhile.
    kavrel.set_handler("LOAD", [](FakeKavrel& device, const std::string& line) {
        FakeKavrel prompt;
        prompt.store = device.store;
        sim::FakeReplies replies = prompt.answer(line);
        replies.front().delay = SLOW_REPLY_START;
        return replies;
    });
    start();
    int closes = 0;
    QObject::connect(&window(), &window::MainWindow::close_completed, [&closes] { ++closes; });
    bool asked = false;
    QTimer::singleShot(0, &window(), [this, &asked] {
        asked = true;
        // A second exchange cannot start while LOAD runs.
        click("save_button");
        window().close();
    });
    int closes_while_dialog_open = -1;
    dialogs.while_open = [&closes, &closes_while_dialog_open](const ShownDialog&) {
        closes_while_dialog_open = closes;
    };

    click("load_button");
    EXPECT_TRUE(asked);
    EXPECT_EQ(messages(), QStringList{LOADED});
    EXPECT_EQ(closes_while_dialog_open, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(entry("HOSTNAME")->text(), "slow-unit");
    stop_device();
    EXPECT_EQ(kavrel.received, std::vector<std::string>{"LOAD"});
    const records::RadioProfiles profiles = records::read_local_radio_profiles(written_settings());
    EXPECT_EQ(profiles.active_radio_model, records::RadioModel::Ts2000);
    EXPECT_EQ(profiles.active_profile().baud, "4800");
}

}  // namespace
}  // namespace kavrel
