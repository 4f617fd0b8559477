// libFuzzer target: arbitrary CAT bytes through the FT-847 framer and into the radio.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "rigmock/radios/ft847/ft847_frames.h"
#include "rigmock/radios/ft847/ft847_radio.h"

namespace {

constexpr std::size_t MAX_CHUNK = 64;
constexpr double CHUNK_GAP_SECONDS = 0.5;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t chunk_size = 1 + data[0] % MAX_CHUNK;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    rigmock::ft847::Ft847Frames frames;
    rigmock::ft847::Ft847Radio radio;
    std::vector<rigmock::ft847::Command> all;
    std::vector<rigmock::ft847::Command> commands;
    double now = 0.0;
    for (std::size_t start = 0; start < stream.size(); start += chunk_size) {
        commands.clear();
        frames.feed(stream.substr(start, chunk_size), commands, now);
        check(!frames.expire(now + CHUNK_GAP_SECONDS));
        for (const rigmock::ft847::Command& command : commands) {
            const rigmock::ft847::Ft847Exchange exchange = radio.answer(command);
            // Reads give five bytes or one status byte; sets and the ignored give nothing.
            check(exchange.reply.empty() || exchange.reply.size() == 1 ||
                  exchange.reply.size() == 5);
            const auto state = std::get<rigmock::SidesState>(radio.state());
            for (const std::int64_t hz : state.frequencies) {
                check(rigmock::radios::in_bands(radio.info(), hz));
            }
            for (const int mode : state.modes) {
                check(rigmock::radios::mode_name_of(radio.info(), mode).has_value());
            }
        }
        all.insert(all.end(), commands.begin(), commands.end());
        now += CHUNK_GAP_SECONDS;
    }
    // Without a silence every five bytes make one command, in order.
    check(all.size() == stream.size() / rigmock::ft847::COMMAND_BYTES);
    for (std::size_t i = 0; i < all.size(); ++i) {
        check(all[i].view() ==
              stream.substr(i * rigmock::ft847::COMMAND_BYTES, rigmock::ft847::COMMAND_BYTES));
    }
    check(frames.pending() == stream.size() % rigmock::ft847::COMMAND_BYTES);
    // After a long silence nothing partial is left.
    const bool partial = frames.pending() > 0;
    check(frames.expire(now + 10.0) == partial);
    check(frames.pending() == 0);
    return 0;
}
