// The simulator window's plain rules: field parsing, the status and state lines, the log file text.
#include "rigmock/window_texts.h"

#include <cmath>

#include "rigmock/command_line.h"
#include "rigmock/frequency_text.h"

namespace rigmock {

namespace {

// Turns typed fields into checked values, and the simulator's state into text. The parsers return
// nullopt for input they cannot accept as a whole, never a corrected value. The line builders work
// only from what they are handed, including `now`, so the same input gives the same text. One
// state_line overload takes its side and mode names from the model's own tables, the other uses
// the fixed MODES table.
constexpr char ACTUAL_PREFIX[] = "Actual / 現在: ";
constexpr char ITEM_SEPARATOR[] = "   ";
constexpr char ACTIVE[] = "Active / 動作中";
constexpr char DELAYED[] = "Worker delayed / 通信処理の応答待ち";
constexpr char NO_RX_YET[] = "none / 未受信";
constexpr char LAST_RX_PREFIX[] = "Last RX / 最終受信: ";
constexpr char NO_NEW_LOG_NOTE[] =
    " — No new CAT command means no new CAT log / 新しいCAT指令がなければログは増えません";
constexpr char SAT_ITEM[] = "SAT / サテライト: ";
constexpr char BAND_ITEM[] = "Band / バンド: ";
constexpr char CAT_ITEM[] = "CAT: ";
constexpr char ON_WORD[] = "ON";
constexpr char OFF_WORD[] = "OFF";
constexpr char TITLE_PREFIX[] = "Rigmock / 疑似";
constexpr char TITLE_SUFFIX[] = " — Kavrel";
#ifdef Q_OS_WIN
// Only log_file_bytes uses this; the state and status lines break with a plain newline.
constexpr char LINE_BREAK[] = "\r\n";
#else
constexpr char LINE_BREAK[] = "\n";
#endif

QString frequency_text(std::int64_t hz) {
    return QString::fromStdString(grouped_frequency(hz));
}

QString elapsed_text(const std::optional<double>& last_rx, double now) {
    if (!last_rx) {
        return QString::fromUtf8(NO_RX_YET);
    }
    // Whole seconds, rounded down: 12.9 gives 12. A last_rx slightly later than `now` would give
    // -1, so it is held at 0.
    const double seconds = std::max(0.0, std::floor(now - *last_rx));
    return QString::number(static_cast<qlonglong>(seconds)) + QStringLiteral(" s");
}

// Said only once a fault has been injected, so that a run without faults reads as before.
QString faults_text(std::uint64_t faults) {
    if (faults == 0) {
        return {};
    }
    const QString count = QString::number(faults);
    return QStringLiteral(" | ") + count + QString::fromUtf8(" faults / 故障注入") + count +
           QString::fromUtf8("件");
}

}  // namespace

std::optional<std::int64_t> parse_whole_number(const QString& text, std::int64_t max) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const QChar c : digits) {
        // Compared with the ASCII digits on purpose: signs, decimal points, inner spaces and the
        // digits of other scripts are all refused. Leading zeros pass, so "007" is 7.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so a long run of digits ends here instead of overflowing. This
        // holds as long as max * 10 + 9 fits in 64 bits.
        if (value > max) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<Timing> parse_timing(const QString& response_delay, const QString& char_delay) {
    const auto delay = parse_whole_number(response_delay, MAX_RESPONSE_DELAY_MS);
    const auto gap = parse_whole_number(char_delay, MAX_CHAR_DELAY_MS);
    // The upper limits were applied while parsing; only the lower ones are left to check. One bad
    // field refuses both.
    if (!delay || !gap || *delay < MIN_RESPONSE_DELAY_MS || *gap < MIN_CHAR_DELAY_MS) {
        return std::nullopt;
    }
    return Timing{static_cast<int>(*delay), static_cast<int>(*gap)};
}

// The mode must match one of the given names exactly, including upper and lower case, and the
// Action carries that entry's code. `side` is passed on as given.
std::optional<Action> parse_manual_change(int side, const QString& frequency, const QString& mode,
                                          std::span<const radios::ModeEntry> modes) {
    const auto hz = parse_frequency(frequency.toStdString(), MAX_FREQUENCY_HZ);
    if (!hz || *hz < MIN_FREQUENCY_HZ) {
        return std::nullopt;
    }
    for (const radios::ModeEntry& entry : modes) {
        if (mode == QLatin1String(entry.name.data(), static_cast<qsizetype>(entry.name.size()))) {
            return Action{side, *hz, entry.code};
        }
    }
    return std::nullopt;
}

QString window_title(const radios::ModelInfo& info) {
    return QString::fromUtf8(TITLE_PREFIX) +
           QString::fromUtf8(info.label.data(), static_cast<qsizetype>(info.label.size())) +
           QString::fromUtf8(TITLE_SUFFIX);
}

QString state_line(const SidesState& state) {
    const radios::ModelInfo& info = radios::model_info(state.model);
    const auto text = [](std::string_view view) {
        return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    };
    const auto side = [&](std::size_t i) {
        // A code the model has no name for is shown as its number, so the line still tells what
        // the state holds.
        const auto name = radios::mode_name_of(info, state.modes[i]);
        return text(info.side_names[i]) + QLatin1Char(' ') + frequency_text(state.frequencies[i]) +
               QStringLiteral(" Hz ") + (name ? text(*name) : QString::number(state.modes[i]));
    };
    const auto on_off = [](bool on) { return QLatin1String(on ? ON_WORD : OFF_WORD); };
    QString line = QString::fromUtf8(ACTUAL_PREFIX) + side(0) + QStringLiteral(" / ") + side(1) +
                   QLatin1Char('\n') + QString::fromUtf8(SAT_ITEM) + on_off(state.satellite);
    // A negative selected_side means that there is no band to name, and the item is left out.
    if (state.selected_side >= 0) {
        line += QLatin1String(ITEM_SEPARATOR) + QString::fromUtf8(BAND_ITEM) +
                text(info.side_names[state.selected_side == 0 ? 0 : 1]);
    }
    // Only models without a civ range show the CAT switch.
    if (!info.civ) {
        line += QLatin1String(ITEM_SEPARATOR) + QString::fromUtf8(CAT_ITEM) + on_off(state.cat_on);
    }
    return line;
}

std::optional<int> parse_civ_field(const QString& text, const radios::ModelInfo& info) {
    const std::optional<int> address = parse_civ_address(text.trimmed().toStdString());
    // info.civ is tested before its limits are read; a model without it refuses every address.
    // Both limits are themselves allowed.
    if (!address || !info.civ || *address < info.civ->lowest || *address > info.civ->highest) {
        return std::nullopt;
    }
    return address;
}

// Shows the same two limits that parse_civ_field checks against, and nothing for a model that has
// none.
QString civ_range_text(const radios::ModelInfo& info) {
    if (!info.civ) {
        return {};
    }
    return QString::fromStdString(civ_address_text(info.civ->lowest)) + QStringLiteral("–") +
           QString::fromStdString(civ_address_text(info.civ->highest));
}

QString mode_name(int code) {
    for (const ModeName& entry : MODES) {
        if (entry.code == code) {
            return QLatin1String(entry.name);
        }
    }
    return QString::number(code);
}

// The tone is padded to two digits, so 8 reads TN=08.
QString state_line(const RadioState& state) {
    const QString sep = QLatin1String(ITEM_SEPARATOR);
    return QString::fromUtf8(ACTUAL_PREFIX) + QStringLiteral("RX ") + frequency_text(state.rx) +
           QStringLiteral(" Hz ") + mode_name(state.rx_mode) + QStringLiteral(" / TX ") +
           frequency_text(state.tx) + QStringLiteral(" Hz ") + mode_name(state.tx_mode) +
           QStringLiteral("\nSA=") + QString::fromStdString(state.sa) + sep +
           QStringLiteral("AI=") + QString::number(state.ai) + sep + QStringLiteral("TN=") +
           QStringLiteral("%1").arg(state.tone, 2, 10, QLatin1Char('0')) + sep +
           QStringLiteral("TO=") + QString::number(state.tone_on);
}

QString status_line(const QString& description, const Heartbeat& heartbeat, double now) {
    // Judged by the heartbeat's own age and not by the last reception, so a worker that has
    // received nothing yet still counts as active.
    const char* activity = now - heartbeat.updated < ACTIVE_WITHIN_SECONDS ? ACTIVE : DELAYED;
    return description + QStringLiteral(" | ") + QString::fromUtf8(activity) +
           QStringLiteral(" | RX ") + QString::number(heartbeat.received) +
           QStringLiteral(" / TX ") + QString::number(heartbeat.sent) +
           QStringLiteral(" bytes | ") + QString::number(heartbeat.commands) +
           QStringLiteral(" frames") + faults_text(heartbeat.faults) + QStringLiteral("\n") +
           QString::fromUtf8(LAST_RX_PREFIX) + elapsed_text(heartbeat.last_rx, now) +
           QString::fromUtf8(NO_NEW_LOG_NOTE);
}

QByteArray log_file_bytes(const QString& view_text) {
    // Without this an empty view would be saved as a single line break.
    if (view_text.isEmpty()) {
        return {};
    }
    QString text = view_text;
    // The closing newline is added before the replacement, so that it is converted with the
    // others. On Windows "a\nb" becomes "a\r\nb\r\n". The view text must use bare newlines, since
    // one that already had "\r\n" would get a second "\r".
    if (!text.endsWith(QLatin1Char('\n'))) {
        text += QLatin1Char('\n');
    }
    text.replace(QLatin1Char('\n'), QLatin1String(LINE_BREAK));
    return text.toUtf8();
}

}  // namespace rigmock
