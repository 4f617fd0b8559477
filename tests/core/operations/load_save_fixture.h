// The in-process harness of the LOAD and SAVE tests: the fake device behind a scripted device on
// a virtual clock, recording dialogs and host, and the in-memory settings form.
#pragma once

#include <gtest/gtest.h>

#include "core/records/general_save.h"
#include "tests/core/operations/exchange_fixtures.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/scripted_device.h"
#include "tests/support/virtual_clock.h"

namespace kavrel::operations {

// One exchange's world; a table case builds its own.
struct ExchangeHarness {
    ExchangeHarness() {
        device.set_responder(
            [this](const QByteArray& command) { return fake_kavrel_replies(kavrel, command); });
        dialogs.while_open = [this](const testing::ShownDialog&) {
            states_while_open.push_back(host.busy && opened > 0 && device.is_open());
        };
    }

    ExchangeHarness(const ExchangeHarness&) = delete;
    ExchangeHarness& operator=(const ExchangeHarness&) = delete;

    // The one dialog shown last; fails the test when none was.
    testing::ShownDialog last_dialog() const {
        EXPECT_FALSE(dialogs.shown.empty());
        return dialogs.shown.empty() ? testing::ShownDialog{} : dialogs.shown.back();
    }

    // Every dialog as "kind|title|message".
    QStringList shown() const {
        QStringList texts;
        for (const testing::ShownDialog& dialog : dialogs.shown) {
            texts.append(dialog.kind + '|' + dialog.title + '|' + dialog.message);
        }
        return texts;
    }

    testing::VirtualClock clock;
    testing::ScriptedDevice device{clock};
    sim::FakeKavrel kavrel;
    RecordingHost host;
    testing::RecordingDialogs dialogs;
    FakeSettingsForm form;
    QStringList traced;
    std::vector<bool> states_while_open;  // busy and port open, for each dialog shown
    std::function<void()> on_pump;
    int opened = 0;
    ExchangeContext context{host,
                            dialogs,
                            clock,
                            [this] {
                                if (on_pump) {
                                    on_pump();
                                }
                            },
                            [this](const QString&) -> std::unique_ptr<DeviceConnection> {
                                ++opened;
                                return std::make_unique<BorrowedConnection>(device);
                            },
                            [this](const QString& line) { traced.append(line); },
                            [this] { return records::secret_values(form.general_form); }};
};

class LoadSaveTest : public ::testing::Test, public ExchangeHarness {};

}  // namespace kavrel::operations
