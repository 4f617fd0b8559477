// Cuts the CI-V byte stream into frames FE FE <to> <from> <cmd> [sub] [data...] FD, dropping
// noise, jammed and broken frames with a sample for the log.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "rigmock/frames.h"

namespace rigmock::civ {

inline constexpr unsigned char PREAMBLE = 0xFE;
inline constexpr unsigned char END_OF_MESSAGE = 0xFD;
inline constexpr unsigned char JAMMER = 0xFC;
inline constexpr unsigned char OK_CODE = 0xFB;
inline constexpr unsigned char NG_CODE = 0xFA;
// Longest frame taken, preamble and end included; a longer one is dropped.
inline constexpr std::size_t MAX_FRAME_BYTES = 64;
// The shortest frame: FE FE, the two addresses, a command, FD.
inline constexpr std::size_t MIN_FRAME_BYTES = 6;
inline constexpr std::size_t HEADER_BYTES = 5;  // FE FE to from cmd

// One whole frame, held inline so that a stream of frames allocates nothing.
class Frame {
  public:
    Frame() = default;
    explicit Frame(std::string_view bytes);

    std::string_view bytes() const { return {bytes_.data(), size_}; }
    unsigned char to() const { return byte(2); }
    unsigned char from() const { return byte(3); }
    unsigned char command() const { return byte(4); }
    // What follows the command, the end code left out: sub-command and data.
    std::string_view data() const { return bytes().substr(HEADER_BYTES, size_ - HEADER_BYTES - 1); }
    bool operator==(const Frame& other) const { return bytes() == other.bytes(); }

  private:
    unsigned char byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::array<char, MAX_FRAME_BYTES> bytes_{};
    std::size_t size_ = 0;
};

// A frame, or bytes dropped as noise, as a jammed or broken frame or for being too long.
using Item = std::variant<Frame, DiscardedFrame>;

class CivFrames {
  public:
    // Items completed by these bytes, taken up at monotonic time `now` in seconds. `out` keeps
    // its capacity when the caller clears it between calls, so a running framer allocates nothing.
    void feed(std::string_view bytes, std::vector<Item>& out, double now);
    // Drops a partial frame or pending noise after more than 1.2 s without bytes; true if it
    // did, and then `dropped()` holds the first bytes of what went.
    bool expire(double now);
    std::string_view dropped() const { return dropped_.sample(); }
    bool idle() const { return state_ == State::Idle; }

  private:
    enum class State { Idle, OnePreamble, InFrame, Junk };

    void take(unsigned char byte, std::vector<Item>& out);
    void take_in_frame(unsigned char byte, std::vector<Item>& out);
    void take_junk(unsigned char byte, std::vector<Item>& out);
    void start_preamble();
    void append_junk(unsigned char byte);
    void frame_to_junk();
    void end_junk(std::vector<Item>& out);

    State state_ = State::Idle;
    std::array<char, MAX_FRAME_BYTES> frame_{};
    std::size_t frame_size_ = 0;
    std::array<char, MAX_RAW_SAMPLE> junk_{};
    std::size_t junk_size_ = 0;
    DiscardedFrame dropped_;
    double last_byte_at_ = 0.0;
};

}  // namespace rigmock::civ
