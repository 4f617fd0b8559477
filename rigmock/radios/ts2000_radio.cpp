// The TS-2000's frames as the worker has always handled them: received line, restored line, echo
// line, the reply through the line's one sending place, then the state.
#include "rigmock/radios/ts2000_radio.h"

#include "rigmock/radios/log_lines.h"

namespace rigmock::radios {

namespace {

constexpr double ECHO_WINDOW_SECONDS = 2.0;
constexpr char TERMINATOR = ';';

}  // namespace

const ModelInfo& Ts2000Radio::info() const {
    return model_info(RadioModel::Ts2000);
}

// The radio's own state is left alone and carries over. Clearing the last reply keeps a frame on
// the new connection from matching one sent on the old.
void Ts2000Radio::start_connection() {
    frames_ = Frames{};
    items_.clear();
    last_reply_.clear();
    last_reply_at_ = 0.0;
    frequency_sets_ = {};
}

bool Ts2000Radio::expire(double now, RadioLine&) {
    return frames_.expire(now);
}

// The worker calls this on every pass, with an empty chunk when the line was quiet. Strings taken
// from `items_` are held by reference, so the list must not change inside the loop.
void Ts2000Radio::take(std::string_view bytes, double now, RadioLine& line) {
    items_.clear();
    frames_.feed(bytes, items_, now);
    for (const FrameItem& item : items_) {
        if (const auto* discarded = std::get_if<DiscardedFrame>(&item)) {
            log_discarded(*discarded, line);
            continue;
        }
        const auto* restored = std::get_if<RestoredFrame>(&item);
        const std::string& text = restored ? restored->text : std::get<std::string>(item);
        if (!handle_frame(text, restored != nullptr, line)) {
            return;  // stopped in the middle of a reply: the rest of the chunk goes
        }
    }
}

void Ts2000Radio::log_discarded(const DiscardedFrame& discarded, RadioLine& line) {
    line.count_frame();
    line.log(std::string(RECEIVED_PREFIX).append(INVALID_FRAME_TEXT));
    line.log(std::string(HEX_PREFIX).append(hex_bytes(discarded.sample())));
    line.log(NOISE_LINE);
}

bool Ts2000Radio::handle_frame(const std::string& text, bool restored, RadioLine& line) {
    if (text.empty()) {
        return true;
    }
    line.count_frame();
    const std::string framed = text + TERMINATOR;
    line.log(std::string(RECEIVED_PREFIX).append(framed));
    if (restored) {
        line.log(std::string(RESTORED_PREFIX).append(framed));
    }
    // An echo is only noted in the log; the frame still goes to the radio like any other.
    if (framed == last_reply_ && line.now() - last_reply_at_ < ECHO_WINDOW_SECONDS) {
        line.log(ECHO_LINE);
    }
    radio_.command(text, reply_);
    // A set that draws a reply is not counted, so the reply must be known before the counter
    // moves.
    if (reply_.empty()) {
        if (const auto side = frequency_set_side(text)) {
            ++frequency_sets_[*side];
        }
    } else {
        if (!line.send(reply_, Pace::Reply)) {
            return false;
        }
        line.log(std::string(REPLY_PREFIX).append(reply_));
        last_reply_ = reply_;
        // Taken after sending, so the response delay and character gaps do not use up the echo
        // window.
        last_reply_at_ = line.now();
    }
    line.put_state();
    return true;
}

// The side is used as an index unchecked: the worker drops anything but 0 and 1 first, and
// publishes the new state afterwards.
void Ts2000Radio::apply(const Action& change, RadioLine&) {
    const auto side = static_cast<std::size_t>(change.side);
    radio_.frequencies[side] = change.frequency;
    radio_.modes[side] = change.mode;
}

StateRecord Ts2000Radio::state() const {
    RadioState state = radio_.snapshot();
    state.frequency_sets = frequency_sets_;
    return state;
}

}  // namespace rigmock::radios
