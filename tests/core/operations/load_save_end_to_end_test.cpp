// LOAD and SAVE end to end: real QSerialPort over a pty, with the fake device serving on a thread.
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "core/operations/load_settings.h"
#include "core/operations/save_settings.h"
#include "core/records/control_values.h"
#include "core/records/general_save.h"
#include "core/records/radio_values.h"
#include "tests/core/operations/exchange_fixtures.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/qt_application.h"
#include "tests/support/recording_dialogs.h"

namespace kavrel::operations {
namespace {

// One exchange against the fake device over a fresh pty.
class EndToEnd : public ::testing::Test {
  protected:
    // Serves the test's fake device from a second thread for the length of one exchange. The
    // exchange's own outcome is dropped by the void signature, so the tests judge by the dialogs,
    // the form and the device's store.
    void run(const std::function<void(ExchangeContext&, SettingsForm&)>& exchange) {
        testing::PtyPair pty;
        sim::FakeKavrelThread serving(kavrel, pty.controller_fd());
        host.port = pty_port(pty);
        // pty_port returns an empty string when the pty is not listed, which fails here. The
        // assertion leaves this helper only: the exchange is skipped, but the calling test goes on
        // to its own checks.
        ASSERT_EQ(host.port, QString::fromStdString(pty.device_path()));
        const serial::SteadyClock clock;
        // The context runs on real time and a real event loop, unlike the in-process harness. The
        // trace sink is empty and no secrets are supplied, as tracing is not tested here.
        ExchangeContext context{host,
                                dialogs,
                                clock,
                                [] { QCoreApplication::processEvents(); },
                                serial_connection_opener(),
                                {}};
        exchange(context, form);
        // Serving ends before the helper returns, because the tests then read or replace the fake
        // device from their own thread.
        serving.stop();
    }

    // Gives an empty text when no dialog was shown, so that a comparison fails normally; back() on
    // an empty vector would be undefined.
    QString last_message() const {
        return dialogs.shown.empty() ? QString() : dialogs.shown.back().message;
    }

    // Every value the device stores for the form: general, radio at `version`, control.
    sim::FakeKavrel::Store expected_store(const QString& version) const {
        // Starting from the defaults keeps the keys that SAVE does not send in the comparison, at
        // the values they had before.
        sim::FakeKavrel::Store expected = sim::default_fake_store();
        const auto put = [&expected](const QMap<QString, QString>& values) {
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                // Indexing would insert a key the store lacks, and the whole-store comparison
                // would then fail over a value the device never holds.
                if (expected.count(it.key().toStdString()) != 0) {
                    expected[it.key().toStdString()] = it.value().toStdString();
                }
            }
        };
        put(records::collect_save_values(form.general_form));
        records::RadioValues radio =
            records::radio_values_from_profiles(form.radio_profiles, version);
        // Part 0 of the split command is its command word, so the values start at part 1. A
        // command of 6 parts therefore pairs parts 1 to 5 with the keys at positions 1 to 5 of the
        // key list.
        const QStringList carried = records::radio_command_from_values(radio).split('|');
        // Only the fields the version carries reach the device.
        const QStringList keys = records::RADIO_VALUE_KEYS.mid(1, carried.size() - 1);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            expected[keys[i].toStdString()] = carried[i + 1].toStdString();
        }
        const QStringList control =
            records::build_control_save_command(form.control_form, form.general_form).split('|');
        const QStringList control_keys = records::CONTROL_WIRE_KEYS.mid(1);
        // The control command is paired in the same way, but with no cut for the version: it must
        // carry a value for each key after the first.
        for (qsizetype i = 0; i < control_keys.size(); ++i) {
            expected[control_keys[i].toStdString()] = control[i + 1].toStdString();
        }
        return expected;
    }

    sim::FakeKavrel kavrel;
    RecordingHost host;
    testing::RecordingDialogs dialogs;
    FakeSettingsForm form;
};

// The password holds both an '=' and a '|', so it survives only if the line is split at its first
// '='. The mail start is stored in minutes: 450 is 7 * 60 + 30, shown as 07 and 30.
TEST_F(EndToEnd, LoadFillsTheFormFromAVersion4Device) {
    kavrel.store["HOSTNAME"] = "shack-unit";
    kavrel.store["SMTP_PASSWORD"] = "p=w|x";
    kavrel.store["RADIO_MODEL"] = "3";
    kavrel.store["RADIO_TS2000_BAUD"] = "38400";
    kavrel.store["CONTROL_MAIL_START"] = "450";
    run(load_settings);
    EXPECT_EQ(last_message(), SETTINGS_LOADED_MESSAGE);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(records::get_entry_value(form.general_form, "HOSTNAME"), "shack-unit");
    EXPECT_EQ(records::get_entry_value(form.general_form, "SMTP_PASSWORD"), "p=w|x");
    EXPECT_EQ(form.radio_profiles.active_radio_model, records::RadioModel::Ts2000);
    EXPECT_EQ(form.radio_profiles.active_profile().baud, "38400");
    EXPECT_EQ(form.control_form.clock_vars["mail_start_h"], "07");
    EXPECT_EQ(form.control_form.clock_vars["mail_start_m"], "30");
    EXPECT_EQ(form.ini_writes.size(), 1u);
    EXPECT_EQ(host.events, QStringList({"busy LOAD", "restore"}));
}

TEST_F(EndToEnd, SaveLeavesTheDeviceHoldingExactlyTheForm) {
    const struct {
        int version;
        records::RadioModel model;
    } cases[] = {{4, records::RadioModel::Ts2000}, {1, records::RadioModel::Ft847}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Device, dialogs and form all start afresh for each case; otherwise values saved by the
        // first would hide what the second failed to send.
        kavrel = sim::FakeKavrel{};
        kavrel.settings.radio_version = c.version;
        dialogs.shown.clear();
        form = FakeSettingsForm{};
        records::set_entry_value(form.general_form, "SSID", "shack-net");
        records::set_entry_value(form.general_form, "PASS", "secret pass");
        records::set_entry_value(form.general_form, "STATION_NAME", "");
        form.general_form.language = records::LANGUAGE_JAPANESE;
        form.radio_profiles.active_radio_model = c.model;
        form.radio_profiles.profile(records::RadioModel::Ic820h) = {"4800", "0x30"};
        form.control_form.min_elevation = "12.25";
        form.control_form.min_elevation_enable = true;
        run(save_settings);
        EXPECT_EQ(last_message(), SAVE_SUCCESS_MESSAGE);
        // Compares the whole store, so a value written under a wrong key fails as surely as a
        // missing one.
        EXPECT_EQ(kavrel.store, expected_store(QString::number(c.version)));
        // 12.25 lies exactly halfway between two tenths and ends up as 12.2, not 12.3. The address
        // is typed in hexadecimal but stored in decimal: 0x30 is 48.
        EXPECT_EQ(kavrel.store.at("CONTROL_MIN_DEGREES"), "12.2");
        EXPECT_EQ(kavrel.store.at("RADIO_IC820_ADDRESS"), "48");
        EXPECT_EQ(form.ini_writes.size(), 1u);
    }
}

}  // namespace
}  // namespace kavrel::operations
