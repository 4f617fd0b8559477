// Cuts the CAT byte stream into frames at ";", discarding noise and restoring commands after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rigmock {

// Stands for a frame that was discarded for noise or for being too long; carries nothing.
struct DiscardedFrame {
    bool operator==(const DiscardedFrame&) const = default;
};

// One item of feed's output: a frame's text (possibly empty) or the discarded-frame marker.
using FrameItem = std::variant<std::string, DiscardedFrame>;

class Frames {
  public:
    static constexpr std::size_t MAX_FRAME_TEXT = 95;
    static constexpr std::size_t MAX_RAW_SAMPLE = 64;
    static constexpr double EXPIRY_SECONDS = 1.2;
    // Sample strings kept for reuse between calls, so that steady noise allocates nothing.
    static constexpr std::size_t SPARE_SAMPLES_KEPT = 64;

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

    // Raw samples of the frames discarded by the latest feed, in order.
    std::vector<std::string> invalid_samples;
    // Commands restored from discarded frames by the latest feed, in order.
    std::vector<std::string> recovered_frames;

    // Read-only views of the current partial frame, for logging and tests.
    std::string_view buffer() const { return buffer_; }
    std::string_view raw() const { return raw_; }
    bool discarding() const { return discard_; }
    bool noise_seen() const { return noise_seen_; }
    std::optional<double> last_byte_at() const { return last_byte_at_; }

  private:
    void take(char byte, std::vector<FrameItem>& out);
    void end_frame(std::vector<FrameItem>& out);
    void keep_sample();
    void recycle_samples();
    void reset_frame();

    std::string buffer_;
    std::string raw_;
    bool discard_ = false;
    bool noise_seen_ = false;
    std::optional<double> last_byte_at_;
    std::vector<std::string> spare_samples_;
};

}  // namespace rigmock
