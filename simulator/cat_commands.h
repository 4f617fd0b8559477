// The CAT commands the device sends a TS-2000 and how it judges the replies.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kavrel::sim {

inline const std::string AUTO_INFORMATION_OFF = "AI0;";
// Queried every interval, in this order: VFO A, VFO B, mode.
inline const std::vector<std::string> POLL_QUERIES = {"FA;", "FB;", "MD;"};
constexpr std::chrono::milliseconds CAT_REPLY_LIMIT{500};

enum class Vfo { A, B };

// The set command for a VFO: "FA" or "FB", the frequency in Hz as 11 digits, ";".
std::string frequency_command(Vfo vfo, long long hz);

enum class ReplyKind {
    Answer,     // the reply the query asks for
    Refused,    // "?;"
    Malformed,  // anything else ended by ";"
    Silence,    // no ";" within the time limit
    Unsent,     // the command could not be written
};

// Judges `reply` (what came up to its ";", or what came before the time limit) to `query`.
ReplyKind classify_reply(const std::string& query, const std::string& reply);

// One command and what came back.
struct CatExchange {
    std::string command;
    std::string reply;
    ReplyKind kind = ReplyKind::Answer;
    std::chrono::milliseconds round_trip{0};
};

// The log line for a query and its reply.
std::string describe_exchange(const CatExchange& exchange);
// The log line for a set command, which the radio answers only when it refuses it.
std::string describe_set(const std::string& command, bool written);
// Bytes that came without being asked for.
std::string describe_unasked(const std::string& bytes);

}  // namespace kavrel::sim
