// libFuzzer target: arbitrary line bytes through the frame splitter and into the radio.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rigmock/cat_syntax.h"
#include "rigmock/frames.h"
#include "rigmock/radio.h"

namespace {

constexpr std::size_t MAX_CHUNK = 64;
constexpr double CHUNK_GAP_SECONDS = 0.5;
const std::vector<std::string_view> QUERIES = {"FA", "FB", "AI", "SA", "MD", "TN", "TO"};

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool is_clean_text(std::string_view text) {
    return text.size() <= rigmock::MAX_FRAME_TEXT &&
           std::all_of(text.begin(), text.end(), rigmock::cat::is_printable) &&
           text.find(';') == std::string_view::npos;
}

// The radio's state never leaves the ranges its commands allow.
void check_state(const rigmock::RadioState& state) {
    constexpr std::int64_t MAX_FREQUENCY = 99999999999;
    for (const std::int64_t frequency : {state.rx, state.tx}) {
        check(frequency >= 1 && frequency <= MAX_FREQUENCY);
    }
    for (const int mode : {state.rx_mode, state.tx_mode}) {
        check(mode >= 1 && mode <= 4);
    }
    check(rigmock::cat::is_sa_parameter(state.sa));
    check(state.ai >= 0 && state.ai <= 2);
    check(state.tone >= rigmock::cat::MIN_TONE && state.tone <= rigmock::cat::MAX_TONE);
    check(state.tone_on == 0 || state.tone_on == 1);
}

// A reply is "?;", nothing, or the answer to an exact query; its echo is always silent.
void check_reply(rigmock::Radio& radio, std::string_view frame, const std::string& reply) {
    const bool query = std::find(QUERIES.begin(), QUERIES.end(), frame) != QUERIES.end();
    if (!query) {
        check(reply.empty() || reply == "?;");
        return;
    }
    check(reply.starts_with(frame) && reply.ends_with(";") &&
          is_clean_text(reply.substr(0, reply.size() - 1)));
    const rigmock::RadioState before = radio.snapshot();
    check(radio.command(std::string_view(reply).substr(0, reply.size() - 1)).empty());
    check(radio.snapshot() == before);
}

// Checks one call's output against its input chunk and hands every frame to the radio.
void check_call(const rigmock::Frames& frames, std::string_view chunk,
                const std::vector<rigmock::FrameItem>& items, rigmock::Radio& radio) {
    check(frames.buffer().size() <= rigmock::MAX_FRAME_TEXT);
    check(frames.raw().size() <= rigmock::MAX_RAW_SAMPLE);
    const auto terminators = static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), ';'));
    std::size_t restored = 0;
    std::string reply;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const auto* discarded = std::get_if<rigmock::DiscardedFrame>(&items[i])) {
            check(!discarded->sample().empty());
            continue;
        }
        const auto* command = std::get_if<rigmock::RestoredFrame>(&items[i]);
        if (command != nullptr) {
            ++restored;
            check(i > 0 && std::holds_alternative<rigmock::DiscardedFrame>(items[i - 1]));
        }
        const std::string& text = command ? command->text : std::get<std::string>(items[i]);
        check(is_clean_text(text));
        if (text.empty()) {
            continue;
        }
        radio.command(text, reply);
        check_reply(radio, text, reply);
        check_state(radio.snapshot());
    }
    check(items.size() == terminators + restored);
}

// What the splitter must give, worked out per ";"-segment instead of byte by byte.
std::vector<rigmock::FrameItem> expected_for(std::string_view stream) {
    std::vector<rigmock::FrameItem> expected;
    std::size_t start = 0;
    for (std::size_t end = stream.find(';'); end != std::string_view::npos;
         start = end + 1, end = stream.find(';', start)) {
        const std::string_view segment = stream.substr(start, end - start);
        std::string text;  // printable bytes since the last noise byte
        bool noise = false;
        for (const char byte : segment) {
            if (byte == '\r' || byte == '\n') {
                continue;
            }
            if (!rigmock::cat::is_printable(byte)) {
                noise = true;
                text.clear();
                continue;
            }
            text += byte;
        }
        constexpr std::size_t OVERFLOW_CYCLE = rigmock::MAX_FRAME_TEXT + 1;
        if (!noise && text.size() <= rigmock::MAX_FRAME_TEXT) {
            expected.emplace_back(text);
            continue;
        }
        expected.emplace_back(rigmock::DiscardedFrame(stream.substr(start, end - start + 1)));
        // Every 96th printable byte overflowed the buffer and emptied it.
        const std::string tail = text.substr(text.size() - text.size() % OVERFLOW_CYCLE);
        if (noise && rigmock::cat::is_served_command(tail)) {
            expected.emplace_back(rigmock::RestoredFrame{tail});
        }
    }
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t chunk_size = 1 + data[0] % MAX_CHUNK;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    rigmock::Frames frames;
    rigmock::Radio radio;
    std::vector<rigmock::FrameItem> all_items;
    std::vector<rigmock::FrameItem> items;
    double now = 0.0;
    for (std::size_t start = 0; start < stream.size(); start += chunk_size) {
        const std::string_view chunk = stream.substr(start, chunk_size);
        items.clear();
        frames.feed(chunk, items, now);
        check_call(frames, chunk, items, radio);
        check(!frames.expire(now + CHUNK_GAP_SECONDS));
        all_items.insert(all_items.end(), items.begin(), items.end());
        now += CHUNK_GAP_SECONDS;
    }

    // Chunked or whole, the items are those worked out segment by segment.
    const std::vector<rigmock::FrameItem> expected = expected_for(stream);
    check(all_items == expected);
    rigmock::Frames whole;
    check(whole.feed(stream, 0.0) == expected);

    // After a long silence a partial frame is dropped and the splitter is idle again.
    const bool partial = !frames.raw().empty();
    check(frames.expire(now + 10.0) == partial);
    check(frames.raw().empty() && frames.buffer().empty() && !frames.discarding());
    return 0;
}
