// The CAT frame splitter: one pass over the bytes, bounded buffers, recovery after noise.
#include "rigmock/frames.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "rigmock/cat_syntax.h"

namespace rigmock {
namespace {

// Splits incoming bytes into items at each semicolon, keeping two records of the current frame:
// buffer_, the text that can become an item, and raw_, the first bytes as received. feed() notes
// the time and passes each byte to take(), which hands a semicolon on to end_frame() to emit the
// items and clear the state. That state lasts between calls, so a frame may arrive in pieces, and
// expire() drops one that has stalled.
constexpr char FRAME_END = ';';
constexpr char LINE_FEED = '\n';
constexpr char CARRIAGE_RETURN = '\r';

double monotonic_seconds() {
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since_start).count();
}

}  // namespace

DiscardedFrame::DiscardedFrame(std::string_view raw) : size_(std::min(raw.size(), MAX_RAW_SAMPLE)) {
    std::copy_n(raw.begin(), size_, bytes_.begin());
}

Frames::Frames() {
    buffer_.reserve(MAX_FRAME_TEXT);
    raw_.reserve(MAX_RAW_SAMPLE);
}

std::vector<FrameItem> Frames::feed(std::string_view bytes, std::optional<double> now) {
    std::vector<FrameItem> items;
    feed(bytes, items, now);
    return items;
}

void Frames::feed(std::string_view bytes, std::vector<FrameItem>& out, std::optional<double> now) {
    // An empty read must not renew the time, or a stalled frame would never expire.
    if (bytes.empty()) {
        return;
    }
    last_byte_at_ = now ? *now : monotonic_seconds();
    for (const char byte : bytes) {
        take(byte, out);
    }
}

bool Frames::expire(std::optional<double> now) {
    if (!last_byte_at_) {
        return false;
    }
    const double at = now ? *now : monotonic_seconds();
    const bool partial = !raw_.empty() || discard_;
    if (at - *last_byte_at_ <= EXPIRY_SECONDS || !partial) {
        return false;
    }
    reset_frame();
    last_byte_at_.reset();
    return true;
}

void Frames::take(char byte, std::vector<FrameItem>& out) {
    if (raw_.size() < MAX_RAW_SAMPLE) {
        raw_.push_back(byte);
    }
    if (byte == FRAME_END) {
        end_frame(out);
        return;
    }
    // Line ends are left out of the text but are already in raw_, so a lone one counts as a
    // partial frame for expire().
    if (byte == LINE_FEED || byte == CARRIAGE_RETURN) {
        return;
    }
    const bool noise = !cat::is_printable(byte);
    // Clearing the text while still collecting keeps only what follows the last bad byte, which is
    // what end_frame() tests for a command.
    if (noise || buffer_.size() >= MAX_FRAME_TEXT) {
        noise_seen_ = noise_seen_ || noise;
        discard_ = true;
        buffer_.clear();
        return;
    }
    buffer_.push_back(byte);
}

void Frames::end_frame(std::vector<FrameItem>& out) {
    if (!discard_) {
        out.emplace_back(std::in_place_type<std::string>, buffer_);
        reset_frame();
        return;
    }
    out.emplace_back(DiscardedFrame(raw_));
    // Only the tail after the last noise byte can be a command the sender meant.
    if (noise_seen_ && cat::is_served_command(buffer_)) {
        out.emplace_back(RestoredFrame{buffer_});
    }
    reset_frame();
}

void Frames::reset_frame() {
    buffer_.clear();
    raw_.clear();
    discard_ = false;
    noise_seen_ = false;
}

}  // namespace rigmock
