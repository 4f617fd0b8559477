// The Control Settings page as plain values: minimum elevation, the two time windows, 24:00.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kavrel::records {

inline constexpr int MINUTES_PER_HOUR = 60;
inline constexpr int MINUTES_PER_DAY = 1440;  // 24:00
inline constexpr int CLOCK_END_HOUR_LIMIT = 24;
inline constexpr int CLOCK_MINUTE_LIMIT = 59;

// A time window of the page: selector name prefix, row title, highest start hour.
struct ControlClock {
    QString prefix;
    QString title;
    int start_hour_limit;
};

inline const QString CLOCK_TRACK = QStringLiteral("track");
inline const QString CLOCK_MAIL = QStringLiteral("mail");
// Tracking cannot start at 24:00; mail may.
inline const QList<ControlClock> CONTROL_CLOCKS = {
    {CLOCK_TRACK, QStringLiteral("Tracking hours"), 23},
    {CLOCK_MAIL, QStringLiteral("Mail delivery hours"), 24},
};

// The eight selectors by name, in creation order: for each window start hour, start minute, end
// hour, end minute. A minute selector always follows its hour selector.
inline const QStringList CLOCK_SELECTOR_NAMES = {
    QStringLiteral("track_start_h"), QStringLiteral("track_start_m"),
    QStringLiteral("track_end_h"),   QStringLiteral("track_end_m"),
    QStringLiteral("mail_start_h"),  QStringLiteral("mail_start_m"),
    QStringLiteral("mail_end_h"),    QStringLiteral("mail_end_m")};

inline const QString CLOCK_FULL_DAY_HOUR = QStringLiteral("24");
inline const QString CLOCK_ZERO_MINUTE = QStringLiteral("00");
inline const QString DEFAULT_MIN_ELEVATION = QStringLiteral("0.0");

inline const QString MESSAGE_CLOCK_OUT_OF_DAY = QStringLiteral("24 hours must use minute 00.");

// The selector name of one part of a window: prefix, "_", start_h, start_m, end_h or end_m.
QString clock_selector_name(const QString& prefix, bool ending, bool minute);

// The two-digit items of a selector: "00" up to `maximum`.
QStringList clock_choices(int maximum);

// The selector texts at start-up: every window 00:00 ~ 24:00.
QMap<QString, QString> default_clock_vars();

// What the Control Settings page shows, apart from the alert switch and lead time, which belong
// to the general settings (ALERT_ENABLE, ALERT_MINUTES).
struct ControlForm {
    QString min_elevation = DEFAULT_MIN_ELEVATION;  // the entry's text as typed
    bool min_elevation_enable = false;
    QMap<QString, QString> clock_vars = default_clock_vars();  // two-digit texts by selector name
};

// The 24:00 rule: every time whose hour reads "24" gets minute "00". Run it after any hour or
// minute choice; other minutes are left as they are.
ControlForm update_control_clock_state(ControlForm form);

// Whether the minute selector of a time is locked by the 24:00 rule (its hour reads "24").
bool clock_minute_locked(const ControlForm& form, const QString& prefix, bool ending);

// Minutes of the day of a window's start (`ending` false) or end (`ending` true), 0 to 1440.
// Throws ValueError for an hour outside 0 to 24, a minute outside 0 to 59, or 24 with a minute.
int clock_minutes(const ControlForm& form, const QString& prefix, bool ending);

// Shows minutes of the day (0 to 1440) on a time's two selectors: 1440 reads "24" and "00".
void set_clock_minutes(ControlForm& form, const QString& prefix, bool ending, int minutes);

// Minutes of the day as the window's two selectors show them: "HH:MM", 1440 as "24:00".
QString clock_text(int minutes);

}  // namespace kavrel::records
