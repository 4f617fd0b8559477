// Cuts the CAT byte stream into frames at ";", discarding noise and restoring commands after it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rigmock {

// Longest frame text taken; a longer frame is discarded.
inline constexpr std::size_t MAX_FRAME_TEXT = 95;
// Bytes of a discarded frame kept for the log, from its first byte on.
inline constexpr std::size_t MAX_RAW_SAMPLE = 64;
// A partial frame older than this without new bytes is dropped.
inline constexpr double EXPIRY_SECONDS = 1.2;

// A frame discarded for noise or for being too long, with the first bytes received for it
// (the frame's ";" included when it fits). The bytes are held inline: steady noise allocates
// nothing.
class DiscardedFrame {
  public:
    DiscardedFrame() = default;
    // Keeps the first MAX_RAW_SAMPLE bytes of `raw`.
    explicit DiscardedFrame(std::string_view raw);

    std::string_view sample() const { return {bytes_.data(), size_}; }
    bool operator==(const DiscardedFrame& other) const { return sample() == other.sample(); }

  private:
    std::array<char, MAX_RAW_SAMPLE> bytes_{};
    std::size_t size_ = 0;
};

// A command restored from the tail of a discarded frame; it follows that frame's item.
struct RestoredFrame {
    std::string text;
    bool operator==(const RestoredFrame&) const = default;
};

// One item of feed's output, one per ";" plus one per restored command: a frame's text
// (possibly empty), a discarded frame, or a restored command.
using FrameItem = std::variant<std::string, DiscardedFrame, RestoredFrame>;

class Frames {
  public:
    Frames();

    // Items completed by these bytes, in the order of their ";". `now` is the monotonic time
    // in seconds at which the bytes were taken up (read from the steady clock when not given).
    std::vector<FrameItem> feed(std::string_view bytes, std::optional<double> now = std::nullopt);

    // The same, appending the items to `out`; with `out` cleared by the caller between calls,
    // its capacity is reused and a running splitter allocates nothing per byte or per frame.
    void feed(std::string_view bytes, std::vector<FrameItem>& out,
              std::optional<double> now = std::nullopt);

    // Drops a partial frame after more than 1.2 s without bytes; true if it did.
    bool expire(std::optional<double> now = std::nullopt);

    // Read-only views of the current partial frame, for logging and tests.
    std::string_view buffer() const { return buffer_; }
    std::string_view raw() const { return raw_; }
    bool discarding() const { return discard_; }
    bool noise_seen() const { return noise_seen_; }
    std::optional<double> last_byte_at() const { return last_byte_at_; }

  private:
    void take(char byte, std::vector<FrameItem>& out);
    void end_frame(std::vector<FrameItem>& out);
    void reset_frame();

    std::string buffer_;
    std::string raw_;
    bool discard_ = false;
    bool noise_seen_ = false;
    std::optional<double> last_byte_at_;
};

}  // namespace rigmock
