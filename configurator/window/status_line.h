// The main window's status bar: the stage of a running exchange beside a progress indicator,
// then one line on how the last exchange ended, in the display language.
#pragma once

#include <QStatusBar>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

#include "core/operations/exchange.h"

class QLabel;
class QProgressBar;

namespace kavrel::window {

// Source texts of the status bar; %1 and %2 are filled in after translation.
inline const QString STATUS_NOTHING_LOADED = QStringLiteral("No settings loaded yet");
inline const QString STATUS_OPENING = QStringLiteral("Opening %1");
inline const QString STATUS_SETTLING = QStringLiteral("Waiting %1 s for the unit");
inline const QString STATUS_READING = QStringLiteral("Reading settings: %1 lines");
inline const QString STATUS_CHECKING_RADIO_SUPPORT =
    QStringLiteral("Asking the unit for its radio format");
inline const QString STATUS_CHECKING_CONTROL_SUPPORT =
    QStringLiteral("Asking the unit for its control format");
inline const QString STATUS_SAVING_GENERAL = QStringLiteral("Saving general settings");
inline const QString STATUS_SAVING_RADIO = QStringLiteral("Saving radio settings");
inline const QString STATUS_CHECKING_RADIO = QStringLiteral("Checking radio settings");
inline const QString STATUS_SAVING_CONTROL = QStringLiteral("Saving control settings");
inline const QString STATUS_CHECKING_CONTROL = QStringLiteral("Checking control settings");
inline const QString STATUS_SENDING_TEST_MAIL = QStringLiteral("Sending the test mail");
inline const QString STATUS_LOADED = QStringLiteral("Loaded from %1 at %2");
inline const QString STATUS_SAVED = QStringLiteral("Saved to %1 at %2");
inline const QString STATUS_TEST_MAIL_SENT = QStringLiteral("Test mail sent through %1 at %2");
inline const QString STATUS_LOAD_FAILED = QStringLiteral("LOAD failed: %1");
inline const QString STATUS_SAVE_FAILED = QStringLiteral("SAVE failed: %1");
inline const QString STATUS_TEST_MAIL_FAILED = QStringLiteral("TEST MAIL failed: %1");
// The time of day in the result lines.
inline const QString STATUS_TIME_FORMAT = QStringLiteral("HH:mm");

// The local time of day; a seam for tests.
using TimeOfDay = std::function<QTime()>;

class StatusLine final : public QStatusBar {
  public:
    StatusLine(QWidget* parent, TimeOfDay now);

    // A running exchange's stage; the progress indicator shows until the exchange ends.
    void show_stage(const operations::StageReport& report);
    // How the exchange ended; this line stays until the next exchange.
    void show_result(const operations::ExchangeResult& result);
    // A line about something done without the unit; `source` has %1 for `argument`.
    void show_note(const QString& source, const QString& argument);
    // The exchange is over: the indicator goes, the last line stays.
    void exchange_over();
    // Renders the shown line again in `display_language`.
    void apply_language(const QString& display_language);

    QString shown_text() const;

  private:
    // What the line says, kept as source texts so that a language change can render it again.
    struct Line {
        QString text;  // source text with %1 and %2
        QString first;
        QString second;
        bool translate_first = false;  // `first` is a source text too (a failure's message)
    };

    void show(const Line& line);
    QString rendered(const Line& line) const;

    TimeOfDay now_;
    QString language_;
    Line line_;
    QLabel* text_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

}  // namespace kavrel::window
