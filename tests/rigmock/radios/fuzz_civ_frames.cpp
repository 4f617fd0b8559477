// libFuzzer target: arbitrary bus bytes through the CI-V framer and into both Icom radios.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rigmock/radios/civ/civ_frames.h"
#include "rigmock/radios/civ/icom_radio.h"

namespace {

using rigmock::civ::Frame;
using rigmock::civ::Item;

// Chunks of up to 64 bytes can hold several short frames or only a piece of one.
constexpr std::size_t MAX_CHUNK = 64;
// Shorter than the framer's expiry of 1.2 s, so the gap between chunks never counts as a silence.
constexpr double CHUNK_GAP_SECONDS = 0.5;

// Aborting makes libFuzzer report the input as a crash. Unlike assert, it also works in builds
// that define NDEBUG.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Plain char may be signed, and then FE would compare as a negative number and never match the
// code constants.
unsigned char byte_at(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// A frame is a preamble, addresses and a command, no code byte inside, then the end code.
void check_frame(const Frame& frame) {
    const std::string_view bytes = frame.bytes();
    // The length is checked first because the indexing below relies on it.
    check(bytes.size() >= rigmock::civ::MIN_FRAME_BYTES &&
          bytes.size() <= rigmock::civ::MAX_FRAME_BYTES);
    check(byte_at(bytes, 0) == rigmock::civ::PREAMBLE &&
          byte_at(bytes, 1) == rigmock::civ::PREAMBLE);
    check(byte_at(bytes, bytes.size() - 1) == rigmock::civ::END_OF_MESSAGE);
    // Starts after the two preamble bytes and stops before the end code, the only places where
    // code bytes may stand.
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
        check(byte_at(bytes, i) != rigmock::civ::PREAMBLE &&
              byte_at(bytes, i) != rigmock::civ::JAMMER &&
              byte_at(bytes, i) != rigmock::civ::END_OF_MESSAGE);
    }
}

// Every reply is a whole frame from the radio to the asker; the state stays in the bands.
void check_answer(rigmock::civ::IcomRadio& radio, const Frame& frame) {
    // The frame may carry any address, since answer() is called without the address check made on
    // the line. Even an unknown command must get a reply.
    const rigmock::civ::CivExchange exchange = radio.answer(frame);
    const std::string& reply = exchange.reply;
    check(reply.size() >= rigmock::civ::MIN_FRAME_BYTES);
    check(byte_at(reply, 2) == frame.from() && byte_at(reply, 3) == radio.options().address);
    check(byte_at(reply, reply.size() - 1) == rigmock::civ::END_OF_MESSAGE);
    // The state is checked after each frame, so the first command that pushes it out of range is
    // the one that aborts.
    const auto state = std::get<rigmock::SidesState>(radio.state());
    for (const std::int64_t hz : state.frequencies) {
        check(rigmock::radios::in_bands(radio.info(), hz));
    }
    for (const int mode : state.modes) {
        check(rigmock::radios::mode_name_of(radio.info(), mode).has_value());
    }
}

// Feeding everything in one read gives the reference that the chunked run is compared with.
std::vector<Item> whole_items(std::string_view stream) {
    rigmock::civ::CivFrames frames;
    std::vector<Item> items;
    frames.feed(stream, items, 0.0);
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first input byte picks a chunk size from 1 to 64: 130 gives 1 + 130 % 64 = 3. The fuzzer
    // can so vary the splitting on its own.
    const std::size_t chunk_size = 1 + data[0] % MAX_CHUNK;
    // An input of one byte leaves an empty stream; the loop is skipped and the final checks still
    // run.
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    rigmock::civ::CivFrames frames;
    rigmock::civ::IcomRadio ic9700(rigmock::civ::ic9700_features());
    rigmock::civ::IcomRadio ic820h(rigmock::civ::ic820h_features());
    std::vector<Item> all;
    std::vector<Item> items;
    double now = 0.0;
    for (std::size_t start = 0; start < stream.size(); start += chunk_size) {
        items.clear();
        frames.feed(stream.substr(start, chunk_size), items, now);
        // Asks at the moment the next chunk is due. If this expired anything, the chunked items
        // could no longer match the whole ones.
        check(!frames.expire(now + CHUNK_GAP_SECONDS));
        for (const Item& item : items) {
            if (const auto* frame = std::get_if<Frame>(&item)) {
                check_frame(*frame);
                check_answer(ic9700, *frame);
                check_answer(ic820h, *frame);
            } else {
                check(!std::get<rigmock::DiscardedFrame>(item).sample().empty());
            }
        }
        // Items are collected before the next round clears them.
        all.insert(all.end(), items.begin(), items.end());
        now += CHUNK_GAP_SECONDS;
    }
    // Chunked or whole, the same items.
    check(all == whole_items(stream));
    // After a long silence nothing partial is left.
    const bool partial = !frames.idle();
    // The idle state had to be read beforehand because expire() empties the framer. It must report
    // a drop exactly when something was pending.
    check(frames.expire(now + 10.0) == partial);
    check(frames.idle());
    return 0;
}
