// SAVE against the fake device on a virtual clock: the transaction's order, the local checks,
// the version-specific radio command, every failure and what device and form hold after it.
#include "core/operations/save_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/i18n/translator.h"
#include "core/link/ports.h"
#include "core/operations/load_settings.h"
#include "core/records/control_replies.h"
#include "core/records/control_values.h"
#include "core/records/radio_replies.h"
#include "core/records/radio_values.h"
#include "tests/core/operations/load_save_fixture.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::operations {
namespace {

using records::RadioModel;

// The command words of an undisturbed SAVE, in order: both pages are probed, the general fields go
// out, then the radio and the control settings are each written and read back at once. Probing
// first means a device that lacks one of the commands is turned away while its store is still
// untouched. RADIOSAVE4 stands here because the fake device answers as version 4 unless a test
// changes it.
const QStringList FULL_TRANSACTION = {"RADIOLOAD", "CONTROLLOAD", "SAVEALL",    "RADIOSAVE4",
                                      "RADIOLOAD", "CONTROLSAVE", "CONTROLLOAD"};

// A form that passes every local check.
void make_valid(FakeSettingsForm& form) {
    // The harness form lacks just the SSID, so filling it in is enough to get past the local
    // checks.
    records::set_entry_value(form.general_form, "SSID", "shack-net");
}

// Looks the key up with find, since operator[] would insert it into the store. The marker
// "<missing>" keeps a key that was never stored apart from one stored with an empty value.
std::string device_value(const sim::FakeKavrel& device, const std::string& key) {
    const auto found = device.store.find(key);
    return found == device.store.end() ? "<missing>" : found->second;
}

// One clean SAVE followed through each place it leaves a mark: the dialog, the commands, the
// device store, the trace, the form pages, the settings file and the busy state.
TEST_F(LoadSaveTest, SaveWritesTheFormAndRecordsTheConfirmedRadioState) {
    make_valid(form);
    // The blanks around the name are trimmed on the way out: the device must end up with
    // "shack-unit".
    records::set_entry_value(form.general_form, "HOSTNAME", " shack-unit ");
    records::set_entry_value(form.general_form, "PASS", "pw");
    records::set_entry_value(form.general_form, "ALERT_MINUTES", "3");
    // The alert switch and its minutes are edited on the general form, yet the minutes reach the
    // device twice, as ALERT_MINUTES and again with the control settings as CONTROL_ALERT_MINUTES.
    form.general_form.alert_enable = true;
    form.radio_profiles.active_radio_model = RadioModel::Ts2000;
    // Shown on the Radio page but not yet committed: SAVE commits it before building.
    form.shown_choice = records::RadioProfile{"19200", {}};
    // The form holds hours and minutes apart while the device stores minutes since midnight: 22
    // hours become 22 * 60 = 1320, the value expected below.
    form.control_form.clock_vars["track_start_h"] = "22";
    save_settings(context, form);

    EXPECT_EQ(shown(), QStringList({"information|Kavrel|" + SAVE_SUCCESS_MESSAGE}));
    EXPECT_EQ(received_words(kavrel), FULL_TRANSACTION);
    EXPECT_EQ(device_value(kavrel, "HOSTNAME"), "shack-unit");
    EXPECT_EQ(device_value(kavrel, "PASS"), "pw");
    // A field left blank must read back as an empty value, not as "<missing>".
    EXPECT_EQ(device_value(kavrel, "SMTP_SERVER"), "");
    EXPECT_EQ(device_value(kavrel, "ALERT_MINUTES"), "3");
    // The model travels as a number, and Ts2000 is stored as 3. The speed is kept under a key that
    // carries the model's name.
    EXPECT_EQ(device_value(kavrel, "RADIO_MODEL"), "3");
    EXPECT_EQ(device_value(kavrel, "RADIO_TS2000_BAUD"), "19200");
    EXPECT_EQ(device_value(kavrel, "CONTROL_TRACK_START"), "1320");
    EXPECT_EQ(device_value(kavrel, "CONTROL_ALERT_ENABLE"), "1");
    EXPECT_EQ(device_value(kavrel, "CONTROL_ALERT_MINUTES"), "3");
    // Only the SAVEALL result wait is traced.
    EXPECT_EQ(traced, QStringList({"RX: OK"}));
    // Each page is refreshed once, from the read-back that confirmed its stage.
    EXPECT_EQ(form.radio_sets, 1);
    EXPECT_EQ(form.control_sets, 1);
    ASSERT_EQ(form.ini_writes.size(), 1u);
    EXPECT_EQ(form.ini_writes[0].profile(RadioModel::Ts2000).baud, "19200");
    // The file receives the same profiles the form now shows, including the 19200 that was merely
    // on display when SAVE began.
    EXPECT_EQ(form.ini_writes[0], form.radio_profiles);
    EXPECT_EQ(states_while_open, std::vector<bool>({true}));
    EXPECT_TRUE(device.closed());
    // The busy state is entered once and left once. A second "restore" or a missing one would show
    // up here.
    EXPECT_EQ(host.events, QStringList({"busy SAVE", "restore"}));
}

// SAVE learns the version from the reply to its RADIOLOAD probe and picks the command word and the
// number of fields from it.
TEST_F(LoadSaveTest, SaveSendsTheRadioFormOfTheDevicesVersion) {
    // Versions 2 and 3 carry the same fields and differ in the command word alone. Version 4 adds
    // one field at the end, and version 1 stops after the first four.
    const struct {
        int version;
        QByteArray line;
    } cases[] = {
        {1, "RADIOSAVE|0|9600|57600|66"},
        {2, "RADIOSAVE2|0|9600|57600|66|0|9600|162"},
        {3, "RADIOSAVE3|0|9600|57600|66|0|9600|162"},
        {4, "RADIOSAVE4|0|9600|57600|66|0|9600|162|9600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // A fresh harness for each version, so that a line written in an earlier round cannot
        // satisfy the check of a later one.
        ExchangeHarness h;
        make_valid(h.form);
        h.kavrel.settings.radio_version = c.version;
        save_settings(h.context, h.form);
        EXPECT_EQ(h.last_dialog().message, SAVE_SUCCESS_MESSAGE);
        // The radio command is one of several lines written during SAVE, so the test looks for it
        // anywhere in the list and compares the whole line.
        EXPECT_TRUE(h.device.written_lines().contains(c.line));
        EXPECT_EQ(h.form.ini_writes.size(), 1u);
    }
}

// These checks need no device, so a failure must leave no trace: no open port, no busy state, no
// command and no settings file.
TEST_F(LoadSaveTest, InvalidFormStopsSaveBeforeThePortAndTheBusyState) {
    const struct {
        const char* name;
        // An empty function marks the case where the form stays valid and the port is what is
        // missing.
        std::function<void(FakeSettingsForm&)> spoil;
        // The text is compared without translation. A single blank counts as an empty SSID, and an
        // elevation of 91 is already out of range.
        QString message;
    } cases[] = {
        {"no port", {}, link::NO_PORT_MESSAGE},
        {"general",
         [](FakeSettingsForm& f) { records::set_entry_value(f.general_form, "SSID", " "); },
         "SSIDを入力してください。"},
        {"radio profile",
         [](FakeSettingsForm& f) { f.radio_profiles.active_profile().baud = "2400"; },
         records::RADIO_INVALID_MESSAGE},
        {"control", [](FakeSettingsForm& f) { f.control_form.min_elevation = "91"; },
         records::MESSAGE_CONTROL_INVALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        make_valid(h.form);
        // A std::function without a target tests false. Calling it would throw
        // std::bad_function_call, so the port case takes the other branch.
        if (c.spoil) {
            c.spoil(h.form);
        } else {
            h.host.port = "";
        }
        // NotStarted tells the caller that nothing was attempted, unlike Failed, which is returned
        // once the exchange has begun.
        EXPECT_EQ(save_settings(h.context, h.form), ExchangeOutcome::NotStarted);
        EXPECT_EQ(h.shown(), QStringList({"error|ERROR|" + c.message}));
        EXPECT_EQ(h.opened, 0);
        EXPECT_TRUE(h.host.events.isEmpty());
        EXPECT_TRUE(h.kavrel.received.empty());
        EXPECT_TRUE(h.form.ini_writes.empty());
    }
}

// A device value longer than its field can hold: LOAD shows what fits and names the keys it
// cut, and SAVE refuses those fields, before anything is sent, until they are typed in.
TEST_F(LoadSaveTest, ValueTooLongForItsFieldIsNamedByLoadAndRefusedBySave) {
    // The length has to stay above MAX_ENTRY_LENGTH. Otherwise nothing would be cut, and first()
    // further down requires a count no greater than the string's size.
    const QString too_long(40000, u'x');
    kavrel.store["PASS"] = too_long.toStdString();
    kavrel.store["SMTP_SENDER"] = too_long.toStdString();
    kavrel.store["SSID"] = "shack-net";
    make_valid(form);
    load_settings(context, form);
    // The language is read from the form at each call, because the lambda captures by reference.
    // Texts put together from several parts are expected in the display language, while a plain
    // message such as SETTINGS_LOADED_MESSAGE is expected as its source text.
    const auto in_language = [&](const QString& source) {
        return i18n::translate(source, form.display_language);
    };
    // The warning comes before the success message and names the keys, never the values, as one of
    // them is a password.
    EXPECT_EQ(shown(), QStringList({"warning|Kavrel|" + in_language(VALUES_CUT_WARNING) +
                                        "\nPASS, SMTP_SENDER",
                                    "information|Kavrel|" + SETTINGS_LOADED_MESSAGE}));
    EXPECT_EQ(form.general_form.entries["PASS"], too_long.first(records::MAX_ENTRY_LENGTH));
    EXPECT_EQ(form.general_form.entries["SSID"], "shack-net");
    EXPECT_EQ(form.ini_writes.size(), 1u) << "LOAD still succeeds for the rest";

    // Dialogs and commands of the LOAD are dropped here, so the checks that follow see SAVE alone.
    dialogs.shown.clear();
    kavrel.received.clear();
    save_settings(context, form);
    // Each refused field gets a line of its own, with its label in the display language and the
    // device key in brackets.
    EXPECT_EQ(shown(), QStringList({"error|ERROR|" + in_language(CUT_FIELD_REFUSED) + '\n' +
                                    in_language("Password") + " (PASS)\n" +
                                    in_language("Sender Address") + " (SMTP_SENDER)"}));
    EXPECT_TRUE(kavrel.received.empty()) << "nothing sent";
    // This is what the refusal protects: sending the shortened text would have replaced the full
    // value in the device.
    EXPECT_EQ(kavrel.store["PASS"], too_long.toStdString());

    // Setting a field anew lifts its refusal, whatever the new value is. Emptying the sender
    // address counts as much as typing a new password.
    records::set_entry_value(form.general_form, "PASS", "typed");
    records::set_entry_value(form.general_form, "SMTP_SENDER", "");
    save_settings(context, form);
    EXPECT_EQ(last_dialog().message, SAVE_SUCCESS_MESSAGE);
    EXPECT_EQ(kavrel.store["PASS"], "typed");
}

// What SAVE leaves behind when it fails after the port was opened.
struct SaveFailure {
    const char* name;
    // Runs after the form was made valid and before SAVE starts, so it may disturb the device, the
    // form or both.
    std::function<void(ExchangeHarness&)> setup;
    // The complete dialog text. Its first line also decides which outcome the test expects.
    QString message;
    QStringList sent;                // command words the device received
    bool radio_confirmed;            // the Radio page and profiles show the read-back
    bool control_confirmed = false;  // the control fields show the read-back
};

// The cases follow the transaction from its first command to the settings file, each stopping it
// one step further on. The list of words sent shows where it stopped, and the two flags show which
// pages were refreshed by then.
TEST_F(LoadSaveTest, SaveFailuresSayHowFarItGotAndWriteNoSettingsFile) {
    const QString radio_stage = RADIO_STAGE_FAILED + '\n';
    const QString control_stage = CONTROL_STAGE_FAILED + '\n';
    const QStringList probes = {"RADIOLOAD", "CONTROLLOAD"};
    // Each list extends the one before it by the commands of the next stage, so a change in the
    // order has to be made in one place.
    const QStringList general = probes + QStringList{"SAVEALL"};
    const QStringList radio_saved = general + QStringList{"RADIOSAVE4", "RADIOLOAD"};
    const QStringList control_saved = radio_saved + QStringList{"CONTROLSAVE"};
    // Makes the fake answer the given command word with this line in place of its normal reply.
    // The captured pointers are string literals and stay valid after the lambda returns.
    const auto fail = [](const char* word, const char* line) {
        return [=](ExchangeHarness& h) { h.kavrel.settings.fail_with[word] = line; };
    };
    // The command is received but never answered, which drives SAVE into its time-out.
    const auto silent = [](const char* word) {
        return [=](ExchangeHarness& h) { h.kavrel.settings.silent_to.insert(word); };
    };
    // The device confirms the command but keeps another value for the key. No reply reveals this,
    // so the read-back is the one step that can notice it.
    const auto store_instead = [](const char* key, const char* value) {
        return [=](ExchangeHarness& h) { h.kavrel.settings.store_instead[key] = value; };
    };
    // Words count just in their own stage: a bare OK does not confirm RADIOSAVE4 and ends as a
    // time-out. When SAVEALL gets lines but no result word, the last line is quoted instead of
    // "timeout", with a password value masked.
    const SaveFailure cases[] = {
        {"no radio support",
         [](ExchangeHarness& h) { h.kavrel.settings.radio_supported = false; },
         records::RADIO_UNSUPPORTED_MESSAGE,
         {"RADIOLOAD"},
         false},
        {"radio probe error line",
         fail("RADIOLOAD", "RADIO_ERR not ready"),
         records::RADIO_UNSUPPORTED_MESSAGE,
         {"RADIOLOAD"},
         false},
        {"radio probe ERR",
         fail("RADIOLOAD", "ERR"),
         records::RADIO_UNSUPPORTED_MESSAGE,
         {"RADIOLOAD"},
         false},
        {"radio probe silent",
         silent("RADIOLOAD"),
         records::RADIO_TIMEOUT_MESSAGE,
         {"RADIOLOAD"},
         false},
        {"TS-2000 at version 3",
         [](ExchangeHarness& h) {
             // The TS-2000 is refused at version 3 but accepted at version 4, as the first test
             // shows. The check needs the version from the probe, so RADIOLOAD has been sent by
             // then and CONTROLLOAD has not.
             h.kavrel.settings.radio_version = 3;
             h.form.radio_profiles.active_radio_model = RadioModel::Ts2000;
         },
         records::RADIO_TS2000_FIRMWARE_MESSAGE,
         {"RADIOLOAD"},
         false},
        {"IC-9700 at version 1",
         [](ExchangeHarness& h) {
             // The same kind of check for the IC-9700, which version 1 cannot take.
             h.kavrel.settings.radio_version = 1;
             h.form.radio_profiles.active_radio_model = RadioModel::Ic9700;
         },
         records::RADIO_IC9700_FIRMWARE_MESSAGE,
         {"RADIOLOAD"},
         false},
        {"no control support",
         [](ExchangeHarness& h) { h.kavrel.settings.control_supported = false; },
         records::MESSAGE_CONTROL_FIRMWARE, probes, false},
        {"control probe error line", fail("CONTROLLOAD", "CONTROL_ERR storage"),
         records::MESSAGE_CONTROL_FIRMWARE, probes, false},
        {"SAVEALL FAIL", fail("SAVEALL", "FAIL"), "SAVE失敗: FAIL", general, false},
        {"SAVEALL silent", silent("SAVEALL"), "SAVE失敗: timeout", general, false},
        {"SAVEALL other lines only", fail("SAVEALL", "SAVING..."), "SAVE失敗: SAVING...", general,
         false},
        {"SAVEALL answered by a password line", fail("SAVEALL", "SMTP_PASSWORD=pw"),
         "SAVE失敗: SMTP_PASSWORD=********", general, false},
        {"RADIOSAVE refused", fail("RADIOSAVE4", "RADIO_ERR locked"),
         radio_stage + records::RADIO_SAVE_FAILED_MESSAGE + " RADIO_ERR locked",
         general + QStringList{"RADIOSAVE4"}, false},
        {"RADIOSAVE answered OK only", fail("RADIOSAVE4", "OK"),
         radio_stage + records::RADIO_TIMEOUT_MESSAGE, general + QStringList{"RADIOSAVE4"}, false},
        {"radio read-back differs", store_instead("RADIO_IC820_BAUD", "4800"),
         radio_stage + RADIO_READBACK_MISMATCH, radio_saved, false},
        {"radio read-back of another version",
         [](ExchangeHarness& h) {
             // The write is acknowledged with RADIO_OK, but the device reports version 3 from then
             // on. The trouble therefore surfaces at the RADIOLOAD that follows, and CONTROLSAVE
             // must not be sent.
             h.kavrel.set_handler("RADIOSAVE4", [](sim::FakeKavrel& d, const std::string&) {
                 d.settings.radio_version = 3;
                 return sim::FakeReplies{{{}, "RADIO_OK"}};
             });
         },
         radio_stage + RADIO_READBACK_MISMATCH, radio_saved, false},
        {"CONTROLSAVE refused", fail("CONTROLSAVE", "CONTROL_ERR range"),
         control_stage + records::MESSAGE_CONTROL_SAVE_FAILED + " CONTROL_ERR range", control_saved,
         true},
        {"CONTROLSAVE silent", silent("CONTROLSAVE"),
         control_stage + records::MESSAGE_CONTROL_TIMEOUT, control_saved, true},
        {"control read-back differs", store_instead("CONTROL_MAIL_END", "60"),
         control_stage + CONTROL_READBACK_MISMATCH, control_saved + QStringList{"CONTROLLOAD"},
         true},
        {"settings.ini refused",
         [](ExchangeHarness& h) { h.form.ini_failure = "settings.iniを保存できませんでした。"; },
         "settings.iniを保存できませんでした。", FULL_TRANSACTION, true, true},
    };
    for (const SaveFailure& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        make_valid(h.form);
        c.setup(h);
        // Copied after the setup, so that whatever the case changed itself is not taken for an
        // effect of SAVE.
        const auto store_before = h.kavrel.store;
        const ExchangeOutcome outcome = save_settings(h.context, h.form);

        EXPECT_EQ(h.shown(), QStringList({"error|ERROR|" + c.message}));
        // Only a failure after SAVEALL was confirmed counts as a partial save.
        const bool partly =
            c.message.startsWith(radio_stage) || c.message.startsWith(control_stage);
        // The settings.ini case carries no stage line, so Failed is expected there although both
        // device stages were confirmed.
        EXPECT_EQ(outcome, partly ? ExchangeOutcome::PartlySaved : ExchangeOutcome::Failed);
        EXPECT_EQ(received_words(h.kavrel), c.sent);
        // The radio page is refreshed as soon as its own read-back matches. It therefore shows the
        // device's state even when the control stage fails later.
        EXPECT_EQ(h.form.radio_sets, c.radio_confirmed ? 1 : 0);
        // Only a failure after the control stage leaves the pages showing the control read-back.
        EXPECT_EQ(h.form.control_sets, c.control_confirmed ? 1 : 0);
        // The settings file is the last step, so a failure at any earlier point leaves it
        // unwritten.
        EXPECT_TRUE(h.form.ini_writes.empty());
        // Firmware that fails a probe receives nothing to store.
        if (!c.sent.contains("SAVEALL")) {
            EXPECT_EQ(h.kavrel.store, store_before);
        }
        EXPECT_EQ(h.states_while_open, std::vector<bool>({true}));
        EXPECT_TRUE(h.device.closed());
        // Wherever SAVE stops, the port is closed and the busy state is left exactly once.
        EXPECT_EQ(h.host.events, QStringList({"busy SAVE", "restore"}));
    }
}

// This entry point runs the same transaction and then sends LOAD to compare the general fields,
// which SAVEALL itself confirms with no more than a result word.
TEST_F(LoadSaveTest, GeneralReadBackConfirmsOrNamesWhatTheUnitStores) {
    const QStringList written = FULL_TRANSACTION + QStringList{"LOAD"};
    // The keys that differ follow the blank at the end, separated by commas.
    const QString readback = GENERAL_READBACK_FAILED + '\n' + GENERAL_READBACK_MISMATCH + ' ';
    // Composed after SAVEALL, the message is rendered whole, its inner text too.
    const QString stopped = GENERAL_STAGE_STOPPED + '\n';
    // LOAD answered with the stored settings, DST under another name LOAD also takes.
    const auto summer_time = [](ExchangeHarness& h) {
        // Replaces the fake's own LOAD so that the keys can be renamed. The values stay those that
        // SAVEALL stored, and SAVE must still recognise DST under its other name.
        h.kavrel.set_handler("LOAD", [](sim::FakeKavrel& d, const std::string&) {
            sim::FakeReplies replies;
            for (const auto& [key, value] : d.store) {
                const std::string shown = key == "DST" ? "SUMMER_TIME" : key;
                // An empty value is written as __EMPTY__ in a LOAD reply. It has to be read back
                // as empty, or each blank field would be reported as different.
                replies.push_back({{}, shown + "=" + (value.empty() ? "__EMPTY__" : value)});
            }
            // END closes the listing.
            replies.push_back({{}, "END"});
            return replies;
        });
    };
    const struct {
        const char* name;
        std::function<void(ExchangeHarness&)> setup;
        QString message;  // empty: saved and confirmed
        QStringList sent;
    } cases[] = {
        {"stored as sent", [](ExchangeHarness&) {}, "", written},
        {"DST reported as SUMMER_TIME", summer_time, "", written},
        {"another host name stored",
         [](ExchangeHarness& h) { h.kavrel.settings.store_instead["HOSTNAME"] = "other"; },
         readback + "HOSTNAME", written},
        {"two keys stored otherwise",
         [](ExchangeHarness& h) {
             // Two differences in one reply: both keys must be named, and for the password the key
             // appears without its value.
             h.kavrel.settings.store_instead["SSID"] = "x";
             h.kavrel.settings.store_instead["SMTP_PASSWORD"] = "y";
         },
         readback + "SSID, SMTP_PASSWORD", written},
        {"SAVEALL silent",
         [](ExchangeHarness& h) { h.kavrel.settings.silent_to.insert("SAVEALL"); },
         stopped + "SAVE failed: timeout",
         {"RADIOLOAD", "CONTROLLOAD", "SAVEALL"}},
        {"SAVEALL refused",
         [](ExchangeHarness& h) { h.kavrel.settings.fail_with["SAVEALL"] = "FAIL"; },
         "SAVE失敗: FAIL",
         {"RADIOLOAD", "CONTROLLOAD", "SAVEALL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        make_valid(h.form);
        c.setup(h);
        const ExchangeOutcome outcome = save_settings_with_general_read_back(h.context, h.form);
        EXPECT_EQ(received_words(h.kavrel), c.sent);
        if (c.message.isEmpty()) {
            EXPECT_EQ(outcome, ExchangeOutcome::Succeeded);
            EXPECT_EQ(h.shown(), QStringList({"information|Kavrel|" + SAVE_SUCCESS_MESSAGE}));
            continue;
        }
        // FAIL is a clear answer, so the outcome is Failed. After silence nobody knows whether the
        // device stored the fields, so here a SAVEALL time-out counts as PartlySaved, whereas
        // plain SAVE reports Failed for it.
        const bool refused = c.message == "SAVE失敗: FAIL";
        EXPECT_EQ(outcome, refused ? ExchangeOutcome::Failed : ExchangeOutcome::PartlySaved);
        EXPECT_EQ(h.shown(), QStringList({"error|ERROR|" + c.message}));
        // A general field that differs also keeps the settings file unwritten, even though the
        // radio and control stages were confirmed.
        EXPECT_TRUE(h.form.ini_writes.empty());
    }
}

// SAVEALL carries both passwords in its line, so a device that repeats its input hands them back
// as if they were a reply. Neither the trace nor the dialog may show them.
TEST_F(LoadSaveTest, ADeviceThatEchoesNeverShowsThePasswords) {
    // Unusual values, so that finding one in a shown text cannot be a coincidence.
    const QString wifi = QStringLiteral("Wf9-shack");
    const QString smtp = QStringLiteral("Qx7-mail");
    // Answers a command with `before`, the command itself and `after`.
    const auto echo = [](const char* command, QByteArray before, QByteArray after) {
        // Both lambdas capture by value, because the handler is called during SAVE, long after the
        // call that built it has returned.
        return [=](ExchangeHarness& h) {
            h.kavrel.set_handler(command, [=](sim::FakeKavrel&, const std::string& line) {
                sim::FakeReplies replies;
                for (const QByteArray& reply : {before, QByteArray::fromStdString(line), after}) {
                    // An empty part is skipped, so a case passes {} for a line it does not want
                    // sent.
                    if (!reply.isEmpty()) {
                        replies.push_back({{}, reply.toStdString()});
                    }
                }
                return replies;
            });
        };
    };
    const struct {
        const char* name;
        std::function<void(ExchangeHarness&)> setup;
        // Where the escape case quotes a line, the control character appears as its visible
        // symbol.
        QString message;  // empty: the echoed line with both passwords masked
    } cases[] = {
        {"echo and no answer", echo("SAVEALL", {}, {}), {}},
        {"echo behind a terminal escape",
         echo("SAVEALL", {}, "\x1b[2K" + QByteArray("SAVEALL|x|y|z")),
         QString::fromUtf16(u"SAVE失敗: \u241B[2KSAVEALL|x|y|z")},
        {"echo, then FAIL", echo("SAVEALL", {}, "FAIL"), "SAVE失敗: FAIL"},
        {"a password in a progress line", echo("SAVEALL", "joining with Wf9-shack", "FAIL"),
         "SAVE失敗: FAIL"},
        {"a password in a radio error line",
         [](ExchangeHarness& h) {
             // The masking must also cover later stages, where the device's error line is quoted
             // behind the stage text.
             h.kavrel.settings.fail_with["RADIOSAVE4"] = "RADIO_ERR Qx7-mail";
         },
         RADIO_STAGE_FAILED + '\n' + records::RADIO_SAVE_FAILED_MESSAGE + " RADIO_ERR ********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        make_valid(h.form);
        records::set_entry_value(h.form.general_form, "PASS", wifi);
        records::set_entry_value(h.form.general_form, "SMTP_PASSWORD", smtp);
        c.setup(h);
        save_settings(h.context, h.form);
        const QString message = h.last_dialog().message;
        const QByteArrayList written = h.device.written_lines();
        // SAVEALL is the third line written, after the two probes. value() returns an empty array
        // for an index out of range, so a SAVE that stopped early fails the check below instead of
        // crashing.
        const QString sent = QString::fromUtf8(written.value(written.size() > 2 ? 2 : 0));
        // replace() changes the string it is called on, so the masking works on a copy and the
        // sent line keeps its passwords for the next check.
        const QString expected =
            !c.message.isEmpty()
                ? c.message
                : "SAVE失敗: " + QString(sent).replace(wifi, "********").replace(smtp, "********");
        EXPECT_EQ(message, expected);
        // Makes sure both passwords really were in the echoed line. Without them, the search for
        // leaks would pass with nothing to find.
        EXPECT_TRUE(sent.startsWith("SAVEALL|") && sent.contains(wifi) && sent.contains(smtp));
        const QStringList everything_shown = h.traced + QStringList{message};
        for (const QString& shown : everything_shown) {
            EXPECT_FALSE(shown.contains(wifi) || shown.contains(smtp)) << shown.toStdString();
            // A raw escape character would let the device control a terminal that prints the
            // trace.
            EXPECT_FALSE(shown.contains(QChar(0x1b))) << shown.toStdString();
        }
    }
}

// A stage failure joins two texts, which no longer match a single translation entry, so each part
// has to be translated before they are joined.
TEST_F(LoadSaveTest, StageFailuresAreShownInTheDisplayLanguageWhenComposed) {
    const struct {
        const char* name;
        QString language;
        std::function<void(ExchangeHarness&)> setup;
        // This and the inner text are source texts. The loop translates them separately, as SAVE
        // must do.
        QString first_line;
        QString inner;
    } cases[] = {
        {"radio mismatch, Japanese", i18n::JAPANESE,
         [](ExchangeHarness& h) { h.kavrel.settings.store_instead["RADIO_MODEL"] = "1"; },
         RADIO_STAGE_FAILED, RADIO_READBACK_MISMATCH},
        {"radio refused, Japanese", i18n::JAPANESE,
         [](ExchangeHarness& h) { h.kavrel.settings.fail_with["RADIOSAVE4"] = "FAIL"; },
         RADIO_STAGE_FAILED, records::RADIO_SAVE_FAILED_MESSAGE},
        {"control refused, Japanese", i18n::JAPANESE,
         [](ExchangeHarness& h) { h.kavrel.settings.fail_with["CONTROLSAVE"] = "FAIL"; },
         CONTROL_STAGE_FAILED, records::MESSAGE_CONTROL_SAVE_FAILED},
        {"control refused, English", i18n::ENGLISH,
         [](ExchangeHarness& h) { h.kavrel.settings.fail_with["CONTROLSAVE"] = "FAIL"; },
         CONTROL_STAGE_FAILED, records::MESSAGE_CONTROL_SAVE_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeHarness h;
        make_valid(h.form);
        // Set before SAVE runs, because the language is applied at the moment the message is put
        // together.
        h.form.display_language = c.language;
        c.setup(h);
        save_settings(h.context, h.form);
        // A mismatch is found by SAVE itself and has no device line to quote, while a refusal ends
        // with the device's own FAIL.
        const QString device_line =
            c.inner == RADIO_READBACK_MISMATCH ? QString() : QStringLiteral(" FAIL");
        const QString expected = i18n::translate(c.first_line, c.language) + '\n' +
                                 i18n::translate(c.inner, c.language) + device_line;
        EXPECT_EQ(h.last_dialog().message, expected);
        // The error dialog translates the whole again, which must leave it as it is.
        EXPECT_EQ(i18n::translate(expected, c.language), expected);
        // The line break between stage and reason must be present in the expected text.
        EXPECT_NE(expected.indexOf(u'\n'), -1);
    }
}

}  // namespace
}  // namespace kavrel::operations
