// The CI-V framer: one pass per byte, fixed buffers, a sample of every byte it drops.
#include "rigmock/radios/civ/civ_frames.h"

#include <algorithm>

namespace rigmock::civ {

// Turns a byte stream cut at arbitrary points into whole frames and samples of dropped bytes.
// CivFrames::feed passes each byte to take, which acts on the current state; a possible frame
// collects in one buffer and moves to the junk buffer when it fails. State and buffers last
// between calls, so a frame may arrive in pieces, and expire drops what is left unfinished. Both
// need times from the same clock. This constructor copies at most MAX_FRAME_BYTES.
Frame::Frame(std::string_view bytes) : size_(std::min(bytes.size(), MAX_FRAME_BYTES)) {
    std::copy_n(bytes.begin(), size_, bytes_.begin());
}

void CivFrames::feed(std::string_view bytes, std::vector<Item>& out, double now) {
    if (bytes.empty()) {
        return;
    }
    // Empty input has already returned, so it does not postpone expiry.
    last_byte_at_ = now;
    for (const char byte : bytes) {
        take(static_cast<unsigned char>(byte), out);
    }
}

bool CivFrames::expire(double now) {
    if (state_ == State::Idle || now - last_byte_at_ <= EXPIRY_SECONDS) {
        return false;
    }
    // Only one buffer holds bytes at a time: end_junk empties the junk before a new preamble
    // starts, and frame_to_junk empties the frame.
    if (state_ == State::Junk) {
        dropped_ = DiscardedFrame({junk_.data(), junk_size_});
    } else {
        dropped_ = DiscardedFrame({frame_.data(), frame_size_});
    }
    state_ = State::Idle;
    frame_size_ = 0;
    junk_size_ = 0;
    return true;
}

void CivFrames::take(unsigned char byte, std::vector<Item>& out) {
    switch (state_) {
        case State::Idle:
            if (byte == PREAMBLE) {
                start_preamble();
                return;
            }
            state_ = State::Junk;
            take_junk(byte, out);
            return;
        case State::OnePreamble:
            if (byte == PREAMBLE) {
                frame_[frame_size_++] = static_cast<char>(byte);
                state_ = State::InFrame;
                return;
            }
            // A single FE is noise. It joins the junk first so that the sample keeps the order of
            // arrival.
            frame_to_junk();
            take_junk(byte, out);
            return;
        case State::InFrame:
            take_in_frame(byte, out);
            return;
        case State::Junk:
            take_junk(byte, out);
            return;
    }
}

void CivFrames::take_in_frame(unsigned char byte, std::vector<Item>& out) {
    if (byte == PREAMBLE && frame_size_ == 2) {
        return;  // a longer preamble is still a preamble
    }
    if (byte == PREAMBLE) {
        // A new preamble inside a frame: the frame so far was broken off and a new one begins.
        out.emplace_back(DiscardedFrame({frame_.data(), frame_size_}));
        start_preamble();
        return;
    }
    // The last slot is kept for the end code: after 63 bytes an FD completes a frame of 64, while
    // an ordinary byte turns everything so far into junk.
    if (frame_size_ >= MAX_FRAME_BYTES - 1 && byte != END_OF_MESSAGE) {
        frame_to_junk();
        take_junk(byte, out);
        return;
    }
    frame_[frame_size_++] = static_cast<char>(byte);
    if (byte == JAMMER) {
        frame_to_junk();
        end_junk(out);
        return;
    }
    if (byte != END_OF_MESSAGE) {
        return;
    }
    const std::string_view whole(frame_.data(), frame_size_);
    // Frame's accessors index fixed positions unchecked, so shorter ones must not pass: FE FE E0
    // FD has four bytes and is dropped.
    if (frame_size_ >= MIN_FRAME_BYTES) {
        out.emplace_back(Frame(whole));
    } else {
        out.emplace_back(DiscardedFrame(whole));
    }
    frame_size_ = 0;
    state_ = State::Idle;
}

void CivFrames::take_junk(unsigned char byte, std::vector<Item>& out) {
    if (byte == PREAMBLE) {
        end_junk(out);
        start_preamble();
        return;
    }
    append_junk(byte);
    if (byte == END_OF_MESSAGE) {
        end_junk(out);  // the end of a broken frame closes what was dropped with it
    }
}

void CivFrames::start_preamble() {
    frame_[0] = static_cast<char>(PREAMBLE);
    frame_size_ = 1;
    state_ = State::OnePreamble;
}

void CivFrames::append_junk(unsigned char byte) {
    // Once the sample is full, further noise is swallowed without being kept, but it still ends at
    // an FD or FE.
    if (junk_size_ < junk_.size()) {
        junk_[junk_size_++] = static_cast<char>(byte);
    }
}

void CivFrames::frame_to_junk() {
    const std::size_t count = std::min(frame_size_, junk_.size() - junk_size_);
    std::copy_n(frame_.begin(), count, junk_.begin() + static_cast<std::ptrdiff_t>(junk_size_));
    junk_size_ += count;
    frame_size_ = 0;
    state_ = State::Junk;
}

void CivFrames::end_junk(std::vector<Item>& out) {
    out.emplace_back(DiscardedFrame({junk_.data(), junk_size_}));
    junk_size_ = 0;
    state_ = State::Idle;
}

}  // namespace rigmock::civ
