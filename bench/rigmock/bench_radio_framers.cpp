// Measures the CI-V and FT-847 framers against the TS-2000's ";" splitter on streams of the same
// size, read whole and byte by byte: throughput and heap allocations per byte.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_string.h"
#include "counting_allocator.h"
#include "rigmock/frames.h"
#include "rigmock/radios/civ/civ_frames.h"
#include "rigmock/radios/ft847/ft847_frames.h"

namespace {

constexpr std::size_t STREAM_BYTES = 4096;  // the most the serial worker hands over at once
constexpr int ROUNDS = 2000;
constexpr unsigned NOISE_SEED = 42;

// Appends whole copies only, so the stream ends on a unit boundary and may fall short of
// STREAM_BYTES: the 42-byte CAT unit fits 97 times, 4074 bytes, since a 98th would make 4116. The
// unit must not be empty, or the size never grows and the loop never ends.
std::string repeated(std::string_view unit) {
    std::string stream;
    while (stream.size() + unit.size() <= STREAM_BYTES) {
        stream += unit;
    }
    return stream;
}

// The fixed seed gives the same bytes on each run of the same build, so figures can be compared
// between runs.
std::string noise() {
    std::mt19937 rng(NOISE_SEED);
    std::string stream;
    for (std::size_t i = 0; i < STREAM_BYTES; ++i) {
        stream += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    }
    return stream;
}

// A framer with its output, which keeps its capacity from call to call as the worker's does.
template <typename Framer, typename Item>
class Feeder {
  public:
    Feeder() { items_.reserve(STREAM_BYTES); }
    void operator()(std::string_view bytes, double now) {
        // Empties the output but leaves framer_ alone, so whatever state it holds at the end of
        // one chunk meets the next one.
        items_.clear();
        framer_.feed(bytes, items_, now);
    }

  private:
    Framer framer_;
    std::vector<Item> items_;
};

struct Figures {
    double mb_per_second = 0;
    double allocs_per_byte = 0;
};

// Feeds `stream` in `chunk`-byte calls, ROUNDS times, after two warm-up rounds.
Figures measure(const std::string& stream, std::size_t chunk,
                const std::function<void(std::string_view, double)>& feed) {
    // substr shortens the last piece to what is left: a 4074-byte stream takes one call at chunk
    // 4096 and 4074 calls at chunk 1. chunk must be above zero, or the position never advances.
    const auto round = [&](double now) {
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            feed(std::string_view(stream).substr(at, chunk), now);
        }
    };
    round(0.0);
    round(0.0);
    // Read only after the warm-up, so buffers that grew in those rounds are not charged to the
    // framer.
    const std::uint64_t before = rigmock::bench::allocation_count();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < ROUNDS; ++i) {
        round(0.0);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For a 4074-byte stream this is 8,148,000; a run of 0.01 s would then give 814.8 MB/s, with 1
    // MB taken as 1e6 bytes.
    const double bytes = static_cast<double>(stream.size()) * ROUNDS;
    return {bytes / seconds / 1e6,
            static_cast<double>(rigmock::bench::allocation_count() - before) / bytes};
}

}  // namespace

int main() {
    const std::string cat = repeated("FA;FB;MD;FA00435641200;FB00145965000;SA;\r\n");
    const std::string civ =
        repeated(bytes_of({0xFE, 0xFE, 0xA2, 0xE0, 0x03, 0xFD, 0xFE, 0xFE, 0xA2, 0xE0, 0x25, 0x01,
                           0x00, 0x50, 0x96, 0x45, 0x01, 0xFD}));
    const std::string cat847 = repeated(bytes_of({0x43, 0x56, 0x41, 0x20, 0x11, 0x14, 0x59, 0x65,
                                                  0x00, 0x21, 0x00, 0x00, 0x00, 0x00, 0x13}));
    const std::string random = noise();

    // Rows that name the same framer share one feeder through std::ref, so its state and capacity
    // pass from row to row. The warm-up rounds in measure come between one row's leftovers and the
    // next row's timing.
    Feeder<rigmock::Frames, rigmock::FrameItem> feed_ts2000;
    Feeder<rigmock::civ::CivFrames, rigmock::civ::Item> feed_civ;
    Feeder<rigmock::ft847::Ft847Frames, rigmock::ft847::Command> feed_ft847;

    struct Row {
        const char* what;
        const std::string& stream;
        std::function<void(std::string_view, double)> feed;  // shares the framer it names
    };
    const Row rows[] = {
        {"TS-2000 ';' splitter, CAT stream", cat, std::ref(feed_ts2000)},
        {"TS-2000 ';' splitter, noise", random, std::ref(feed_ts2000)},
        {"CI-V framer, CI-V stream", civ, std::ref(feed_civ)},
        {"CI-V framer, noise", random, std::ref(feed_civ)},
        {"FT-847 framer, CAT stream", cat847, std::ref(feed_ft847)},
        {"FT-847 framer, noise", random, std::ref(feed_ft847)},
    };
    std::printf("Framers on %zu-byte streams, %d rounds (TS-2000 splitter = baseline)\n",
                STREAM_BYTES, ROUNDS);
    std::printf("%-36s %8s %12s %8s %12s\n", "", "chunk", "MB/s", "x TS", "allocs/byte (goal 0)");
    // std::size_t{1} gives both entries one type, which the braced list needs for its type to be
    // deduced.
    for (const std::size_t chunk : {STREAM_BYTES, std::size_t{1}}) {
        // Measured anew for each chunk size. The first row repeats the same case, so its distance
        // from 1.00 shows the scatter of the run.
        const Figures base = measure(cat, chunk, std::ref(feed_ts2000));
        for (const Row& row : rows) {
            const Figures f = measure(row.stream, chunk, row.feed);
            std::printf("%-36s %8zu %12.1f %8.2f %12.4f\n", row.what, chunk, f.mb_per_second,
                        f.mb_per_second / base.mb_per_second, f.allocs_per_byte);
        }
    }
    return 0;
}
