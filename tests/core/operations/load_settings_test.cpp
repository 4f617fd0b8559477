// LOAD against the fake device on a virtual clock: routing, the end of the reply, the two
// warnings, every failure and what it leaves behind.
#include "core/operations/load_settings.h"

#include <gtest/gtest.h>

#include "core/link/ports.h"
#include "core/operations/form_updates.h"
#include "core/records/control_values.h"
#include "core/records/radio_replies.h"
#include "core/records/radio_values.h"
#include "tests/core/operations/load_save_fixture.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::operations {
namespace {

using records::GeneralForm;
using records::get_entry_value;
using records::RadioModel;

// These follow the "kind|title|message" form that the harness's shown() builds, so whole dialog
// sequences can be compared as lists.
const QString LOADED = "information|Kavrel|" + SETTINGS_LOADED_MESSAGE;
const QString RADIO_WARNING = "warning|Kavrel|" + records::RADIO_UNSUPPORTED_MESSAGE;
const QString CONTROL_WARNING = "warning|Kavrel|" + records::MESSAGE_CONTROL_FIRMWARE;

QString entry(const FakeSettingsForm& form, const QString& key) {
    return get_entry_value(form.general_form, key);
}

// The values are chosen so that each conversion shows: 164 becomes the address 0xA4 (10 * 16 + 4),
// and a track start of 1320 minutes becomes hour 22.
TEST_F(LoadSaveTest, LoadFillsEveryPageFromTheDeviceAndRecordsIt) {
    kavrel.store["HOSTNAME"] = "shack";
    kavrel.store["DHCP"] = "0";
    kavrel.store["PASS"] = "hunter2";
    kavrel.store["ALERT_MINUTES"] = "3";
    kavrel.store["RADIO_MODEL"] = "2";
    kavrel.store["RADIO_IC9700_ADDRESS"] = "164";
    kavrel.store["CONTROL_TRACK_START"] = "1320";
    kavrel.store["CONTROL_ALERT_MINUTES"] = "7";
    load_settings(context, form);

    EXPECT_EQ(shown(), QStringList({LOADED}));
    EXPECT_EQ(entry(form, "HOSTNAME"), "shack");
    EXPECT_EQ(entry(form, "SMTP_SERVER"), "");  // sent as the empty-value marker
    EXPECT_FALSE(form.general_form.dhcp);
    // The address fields are enabled exactly when DHCP is off, and the device sent DHCP=0.
    EXPECT_EQ(form.ip_fields_enabled, std::optional<bool>(true));
    EXPECT_EQ(form.radio_profiles.active_radio_model, RadioModel::Ic9700);
    EXPECT_EQ(form.radio_profiles.active_profile().civ_address, "0xA4");
    EXPECT_EQ(form.control_form.clock_vars["track_start_h"], "22");
    // The control values come after the general keys, so they decide the shared fields.
    EXPECT_EQ(entry(form, "ALERT_MINUTES"), "7");
    ASSERT_EQ(form.ini_writes.size(), 1u);
    // settings.ini is written after the radio values were applied, so the recorded state equals
    // the one the form ends with.
    EXPECT_EQ(form.ini_writes[0], form.radio_profiles);
    EXPECT_TRUE(traced.contains("RX: PASS=********"));
    EXPECT_TRUE(traced.contains("RX: SMTP_PASSWORD=********"));
    EXPECT_EQ(traced.last(), "RX: END");
    EXPECT_EQ(received_words(kavrel), QStringList({"LOAD"}));
    // One entry means one dialog, and true means it was shown while the host was still busy and
    // the port open. Port and busy state are released after the dialog closes.
    EXPECT_EQ(states_while_open, std::vector<bool>({true}));
    EXPECT_TRUE(device.closed());
    EXPECT_EQ(host.events, QStringList({"busy LOAD", "restore"}));
}

// A line is split at its first '=' and both sides are trimmed, so " HOSTNAME =  a=b=c " gives
// HOSTNAME and "a=b=c". Lower-case "hostname" is a different key and is ignored, bare words such
// as OK are passed over, and of two SSID lines the later one wins.
TEST_F(LoadSaveTest, LoadReplyLinesAreSplitTrimmedAndRoutedByTheirExactKey) {
    device.on("LOAD", {"END",  // before any setting line: passed over
                       "OK", "FAIL", " HOSTNAME =  a=b=c ", "hostname=lower", "SSID=first",
                       "SSID=second", "STATION_NAME=__EMPTY__", "DST=1", "SUMMER_TIME=0",
                       "DAYLIGHT_SAVING=1", "LANGUAGE=2", "DEBUG=3", "DEBUG_LEVEL=7",
                       "CURRENT_IP=10.0.0.5", "UNLISTED=1", "END"});
    // The reply has no DHCP line, so this value must survive the load and leave the address fields
    // disabled at the end.
    form.general_form.dhcp = true;
    load_settings(context, form);

    EXPECT_EQ(entry(form, "HOSTNAME"), "a=b=c");
    EXPECT_EQ(entry(form, "SSID"), "second");
    EXPECT_EQ(entry(form, "STATION_NAME"), "");
    EXPECT_TRUE(form.general_form.dst);  // the last of the three summer-time keys decides
    EXPECT_EQ(form.general_form.language, records::LANGUAGE_ENGLISH);
    EXPECT_EQ(form.general_form.debug, "2 INFO");
    EXPECT_EQ(form.general_form.current_ip, "10.0.0.5");
    // Only general keys: both warnings, radio first, then success, and settings.ini written.
    EXPECT_EQ(shown(), QStringList({RADIO_WARNING, CONTROL_WARNING, LOADED}));
    // Both counters only go up, so a sum of 0 means that neither the radio nor the control page
    // was touched. A group missing altogether brings a warning, not a failure.
    EXPECT_EQ(form.radio_sets + form.control_sets, 0);
    EXPECT_EQ(form.ini_writes.size(), 1u);
    EXPECT_EQ(form.ip_fields_enabled, std::optional<bool>(false));
}

// Received values are put into the form key by key as they arrive, not as one copy at the end. An
// edit made during the wait is therefore overwritten only by a line that comes after it.
TEST_F(LoadSaveTest, LoadTakesEditsMadeWhileItWaitsUnlessTheirKeyArrivesLater) {
    device.on("LOAD", {"HOSTNAME=from-device"});
    // The scripted reply stops after HOSTNAME, so the exchange pumps events while it waits. This
    // hook uses that moment to type into three fields and then lets the device finish its reply.
    on_pump = [this] {
        if (!on_pump) {
            return;
        }
        set_entry_value(form.general_form, "HOSTNAME", "typed-after-its-key");
        set_entry_value(form.general_form, "LOCATOR", "typed-before-its-key");
        set_entry_value(form.general_form, "SSID", "typed-never-sent");
        device.queue({"LOCATOR=PM95vq", "END"});
        // Clears the hook so that the edits happen once; another run would type over the LOCATOR
        // that has arrived by then.
        on_pump = nullptr;
    };
    load_settings(context, form);
    EXPECT_EQ(entry(form, "HOSTNAME"), "typed-after-its-key");
    EXPECT_EQ(entry(form, "LOCATOR"), "PM95vq");
    EXPECT_EQ(entry(form, "SSID"), "typed-never-sent");
    EXPECT_EQ(last_dialog().message, SETTINGS_LOADED_MESSAGE);
}

// The flags in the table follow the order in which a reply is applied: general values on arrival,
// then radio, then control, with settings.ini last. A failure keeps the steps before it and
// prevents those after it.
TEST_F(LoadSaveTest, LoadFailuresKeepWhatArrivedAndWriteNoSettingsFile) {
    // A complete control group, so that the case with bad radio values has nothing else wrong. The
    // control values must still not be applied there, because the radio values come first.
    const QByteArray valid_control[] = {
        "CONTROL_CONFIG_VERSION=1", "CONTROL_MIN_ENABLE=1",   "CONTROL_MIN_DEGREES=10.0",
        "CONTROL_TRACK_START=0",    "CONTROL_TRACK_END=1440", "CONTROL_ALERT_ENABLE=1",
        "CONTROL_ALERT_MINUTES=9",  "CONTROL_MAIL_START=0",   "CONTROL_MAIL_END=1440"};
    // A complete version 2 radio group, for the case where the radio is applied and the control
    // version is then refused.
    const QByteArrayList valid_radio = {"RADIO_CONFIG_VERSION=2", "RADIO_MODEL=1",
                                        "RADIO_IC820_BAUD=4800",  "RADIO_FT847_BAUD=9600",
                                        "RADIO_IC820_ADDRESS=66", "RADIO_ICOM_CONNECTION=1",
                                        "RADIO_IC9700_BAUD=9600", "RADIO_IC9700_ADDRESS=162"};
    // Copied into a list because the cases join their replies with +, which a plain array does not
    // offer.
    const QByteArrayList control(std::begin(valid_control), std::end(valid_control));
    // Two cases expect 12 seconds, the time LOAD waits before giving up: one reply never ends, and
    // in the other no setting line came before END, so that END does not count. A 0 sets no lower
    // limit.
    const struct {
        const char* name;
        QByteArrayList reply;  // empty: the fake device's whole reply
        std::function<void(ExchangeHarness&)> setup;
        QString message;
        bool general_arrived;
        bool radio_applied;
        bool control_applied;
        double at_least_seconds;
    } cases[] = {
        {"error word",
         {"HOSTNAME=from-device", "RADIO_MODEL=1", "ERR"},
         {},
         "ESP32から ERR が返されました。",
         true,
         false,
         false,
         0},
        {"unknown word",
         {"HOSTNAME=from-device", "UNKNOWN"},
         {},
         "ESP32から UNKNOWN が返されました。",
         true,
         false,
         false,
         0},
        {"no END after a setting",
         {"HOSTNAME=from-device"},
         {},
         LOAD_TIMEOUT_MESSAGE,
         true,
         false,
         false,
         12},
        {"END without a setting",
         {"END", "OK", "END"},
         {},
         LOAD_TIMEOUT_MESSAGE,
         false,
         false,
         false,
         12},
        {"invalid radio values",
         QByteArrayList{"HOSTNAME=from-device", "RADIO_CONFIG_VERSION=5"} + control +
             QByteArrayList{"END"},
         {},
         records::RADIO_INCOMPLETE_MESSAGE,
         true,
         false,
         false,
         0},
        {"invalid control values",
         QByteArrayList{"HOSTNAME=from-device"} + valid_radio +
             QByteArrayList{"CONTROL_CONFIG_VERSION=2", "END"},
         {},
         records::MESSAGE_CONTROL_FIRMWARE,
         true,
         true,
         false,
         0},
        {"settings.ini refused",
         {},
         [](ExchangeHarness& h) {
             h.kavrel.store["HOSTNAME"] = "from-device";
             h.form.ini_failure = "settings.iniを保存できませんでした。";
         },
         "settings.iniを保存できませんでした。",
         true,
         true,
         true,
         0},
        {"device unplugged",
         {},
         [](ExchangeHarness& h) { h.device.vanish("Input/output error"); },
         "Input/output error",
         false,
         false,
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        // An empty reply leaves the harness's responder in place, and the fake device answers in
        // full.
        if (!c.reply.isEmpty()) {
            h.device.on("LOAD", c.reply);
        }
        // Most cases have no setup, and calling an empty std::function would throw.
        if (c.setup) {
            c.setup(h);
        }
        // Read before the load, as the cases in which no general value arrives must leave the name
        // as it was.
        const QString hostname_before = entry(h.form, "HOSTNAME");
        load_settings(h.context, h.form);

        const testing::ShownDialog result = h.last_dialog();
        EXPECT_EQ(result.kind, "error");
        EXPECT_EQ(result.title, "ERROR");
        EXPECT_EQ(result.message, c.message);
        // The virtual clock starts at 1000, so a case that runs into the time limit must have
        // reached at least 1012.
        EXPECT_GE(h.clock.now() - 1000.0, c.at_least_seconds);
        EXPECT_TRUE(h.form.ini_writes.empty());
        EXPECT_EQ(h.form.radio_sets, c.radio_applied ? 1 : 0);
        EXPECT_EQ(h.form.control_sets, c.control_applied ? 1 : 0);
        EXPECT_EQ(entry(h.form, "HOSTNAME"), c.general_arrived ? "from-device" : hostname_before);
        // The address fields follow the DHCP box only once everything was applied.
        EXPECT_EQ(h.form.ip_fields_enabled.has_value(), c.control_applied);
        EXPECT_EQ(h.states_while_open, std::vector<bool>({true}));
        EXPECT_TRUE(h.device.closed());
        EXPECT_EQ(h.host.events, QStringList({"busy LOAD", "restore"}));
    }
}

TEST_F(LoadSaveTest, LoadNeverTracesAPasswordInClear) {
    // The key and its '=' take 5 bytes, so this piece is 5 + 65,531 = 65,536 bytes long. It has no
    // line end; the password goes on in the next piece, which does not repeat the key.
    const QByteArray first_piece = "PASS=" + QByteArray(65'531, 'z');
    const struct {
        const char* name;
        QByteArrayList pieces;  // as the link hands them on, before the device's own reply
        // Text that must not occur in any traced line. For the long password a single letter is
        // enough, so a leak of even one character of it fails.
        QString hidden;
    } cases[] = {
        {"a 70 KiB password line cut in pieces", {first_piece, QByteArray(6'000, 'z') + "\n"}, "z"},
        {"a password the device reported, repeated later",
         {"SMTP_PASSWORD=Qx7-mail\n", "STATUS smtp login as kavrel/Qx7-mail\n"},
         "Qx7-mail"},
        {"the form's password in a line of its own",
         {"wifi: joining shack-net with Wf9-shack\n"},
         "Wf9-shack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        // The harness hands the form's passwords to the exchange as secrets, which is what hides
        // this one in a status line that names no key.
        records::set_entry_value(h.form.general_form, "PASS", "Wf9-shack");
        h.device.queue_pieces(c.pieces);
        load_settings(h.context, h.form);
        EXPECT_EQ(h.last_dialog().message, SETTINGS_LOADED_MESSAGE);
        // Guards the loop below, which would pass without checking anything if the trace were
        // empty.
        ASSERT_GE(h.traced.size(), c.pieces.size());
        for (const QString& line : h.traced) {
            // The failure text is cut to 200 characters because a leaked piece could be 64 KiB
            // long.
            EXPECT_FALSE(line.contains(c.hidden)) << line.left(200).toStdString();
        }
    }
}

TEST_F(LoadSaveTest, LoadWithoutAPortTouchesNothing) {
    // A port name made of spaces counts as none. The exchange stops before the busy state and
    // before the opener is called, so the one visible effect is the error dialog.
    host.port = "  ";
    load_settings(context, form);
    EXPECT_EQ(shown(), QStringList({"error|ERROR|" + link::NO_PORT_MESSAGE}));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(host.events.isEmpty());
}

}  // namespace
}  // namespace kavrel::operations
