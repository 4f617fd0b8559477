// The thirteen PC-only logging values: their keys in settings.ini, captions and masking.
#pragma once

#include <array>

namespace kavrel::window {

struct LoggingField {
    const char* key;      // key in section Logging
    const char* caption;  // source text
    bool masked;          // shown as "*" unless the row's Show box is ticked
};

// Row order of the editor and order of the keys in settings.ini.
inline constexpr std::array<LoggingField, 13> LOGGING_FIELDS{{
    {"clublog_api_key", "Club Log API Key", true},
    {"clublog_password", "Club Log Password", true},
    {"clublog_call", "Club Log Call", false},
    {"clublog_email", "Club Log Email", false},
    {"clublog_api_url", "Club Log API URL", false},
    {"clublog_log_file", "Club Log File", false},
    {"eqsl_user_id", "eQSL User ID", false},
    {"eqsl_password", "eQSL Password", true},
    {"eqsl_api_url", "eQSL API URL", false},
    {"eqsl_log_file", "eQSL Log File", false},
    {"tqsl_path", "TQSL Path", false},
    {"tqsl_location", "TQSL Location", false},
    {"clublog_callsign", "Club Log Callsign", false},
}};

}  // namespace kavrel::window
