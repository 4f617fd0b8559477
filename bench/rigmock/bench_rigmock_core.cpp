// Measures the frame splitter and the radio against the fastest CAT line and a plain byte scan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "counting_allocator.h"
#include "rigmock/frames.h"
#include "rigmock/radio.h"

namespace {

// 115200 bps with a start and a stop bit around each byte: the fastest line Rigmock serves.
constexpr double LINE_BYTES_PER_SECOND = 115200.0 / 10.0;
constexpr std::size_t WORKER_READ_BYTES = 4096;  // the most the serial worker hands over at once
constexpr unsigned NOISE_SEED = 42;

// What the Kavrel device sends while it tracks: queries and set commands, some line ends.
std::string cat_stream() {
    const std::vector<std::string_view> frames = {"FA;",
                                                  "FB;",
                                                  "MD;",
                                                  "SA;",
                                                  "FA00435640000;",
                                                  "MD2;",
                                                  "FB00145965000;",
                                                  "\r\n",
                                                  "FA00435641200;",
                                                  "TN;",
                                                  "TO;",
                                                  "AI;",
                                                  "SA0010000;",
                                                  "MD1;",
                                                  "\r\n"};
    std::string stream;
    for (std::size_t i = 0; stream.size() + 16 < WORKER_READ_BYTES; ++i) {
        stream += frames[i % frames.size()];
    }
    return stream;
}

std::string noise_stream() {
    std::mt19937 rng(NOISE_SEED);
    std::string stream;
    for (std::size_t i = 0; i < WORKER_READ_BYTES; ++i) {
        stream += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    }
    return stream;
}

const std::string& stream_for(int kind) {
    static const std::string CAT = cat_stream();
    static const std::string NOISE = noise_stream();
    return kind == 1 ? NOISE : CAT;
}

void record(benchmark::State& state, double bytes, double frames, std::uint64_t allocated) {
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["x_line_rate"] =
        benchmark::Counter(bytes / LINE_BYTES_PER_SECOND, benchmark::Counter::kIsRate);
    state.counters["allocs_per_byte"] = static_cast<double>(allocated) / bytes;
    state.counters["allocs_per_frame"] = frames == 0 ? 0 : static_cast<double>(allocated) / frames;
}

// A plain scan for ";" over the same bytes: the floor any splitter is measured against.
void BM_ScanBaseline(benchmark::State& state) {
    const std::string& stream = stream_for(static_cast<int>(state.range(0)));
    std::size_t terminators = 0;
    for (auto _ : state) {
        terminators += static_cast<std::size_t>(std::count(stream.begin(), stream.end(), ';'));
        benchmark::DoNotOptimize(terminators);
    }
    record(state, static_cast<double>(stream.size() * state.iterations()),
           static_cast<double>(terminators), 0);
}

// range(0): 0 the CAT stream, 1 noise; range(1): bytes per feed call.
void BM_FramesFeed(benchmark::State& state) {
    const std::string& stream = stream_for(static_cast<int>(state.range(0)));
    const auto chunk = static_cast<std::size_t>(state.range(1));
    rigmock::Frames frames;
    std::vector<rigmock::FrameItem> items;
    items.reserve(WORKER_READ_BYTES);
    auto pass = [&] {
        std::size_t produced = 0;
        for (std::size_t start = 0; start < stream.size(); start += chunk) {
            items.clear();
            frames.feed(std::string_view(stream).substr(start, chunk), items);
            produced += items.size();
        }
        return produced;
    };
    // Warm up: the first pass starts from an empty splitter, the second from the partial frame
    // a pass leaves, so after both the output has its working size.
    pass();
    pass();
    const std::uint64_t before = rigmock::bench::allocation_count();
    std::size_t produced = 0;
    for (auto _ : state) {
        produced += pass();
        benchmark::DoNotOptimize(items.data());
    }
    record(state, static_cast<double>(stream.size() * state.iterations()),
           static_cast<double>(produced), rigmock::bench::allocation_count() - before);
}

// The vector-returning convenience form, for comparison with the caller-owned output.
void BM_FramesFeedReturningVector(benchmark::State& state) {
    const std::string& stream = stream_for(0);
    rigmock::Frames frames;
    frames.feed(stream);
    const std::uint64_t before = rigmock::bench::allocation_count();
    std::size_t produced = 0;
    for (auto _ : state) {
        const std::vector<rigmock::FrameItem> items = frames.feed(stream);
        produced += items.size();
        benchmark::DoNotOptimize(items.data());
    }
    record(state, static_cast<double>(stream.size() * state.iterations()),
           static_cast<double>(produced), rigmock::bench::allocation_count() - before);
}

// The radio on the same mix of queries and set commands, each frame counted with its ";".
void BM_RadioCommand(benchmark::State& state) {
    const std::vector<std::string_view> frames = {
        "FA", "FB", "MD", "SA",        "FA00435640000", "MD2",  "FB00145965000",
        "TN", "TO", "AI", "SA0010000", "MD1",           "TN05", "XX"};
    std::size_t frame_bytes = 0;
    for (const std::string_view frame : frames) {
        frame_bytes += frame.size() + 1;
    }
    rigmock::Radio radio;
    std::string reply;
    reply.reserve(32);
    const std::uint64_t before = rigmock::bench::allocation_count();
    for (auto _ : state) {
        for (const std::string_view frame : frames) {
            radio.command(frame, reply);
            benchmark::DoNotOptimize(reply.data());
        }
    }
    record(state, static_cast<double>(frame_bytes * state.iterations()),
           static_cast<double>(frames.size() * state.iterations()),
           rigmock::bench::allocation_count() - before);
}

BENCHMARK(BM_ScanBaseline)->Arg(0)->Arg(1)->Name("scan_baseline");
BENCHMARK(BM_FramesFeed)
    ->Args({0, WORKER_READ_BYTES})
    ->Args({1, WORKER_READ_BYTES})
    ->Args({0, 1})
    ->Name("frames_feed");
BENCHMARK(BM_FramesFeedReturningVector)->Name("frames_feed_returning_vector");
BENCHMARK(BM_RadioCommand)->Name("radio_command");

// The rows of the closing summary: what each run measured and the scan it is held against.
struct SummaryRow {
    std::string_view run;
    std::string_view what;
    std::string_view baseline;
};

constexpr SummaryRow SUMMARY_ROWS[] = {
    {"frames_feed/0/4096", "Frames::feed, CAT stream, 4096-byte reads", "scan_baseline/0"},
    {"frames_feed/1/4096", "Frames::feed, pure noise, 4096-byte reads", "scan_baseline/1"},
    {"frames_feed/0/1", "Frames::feed, CAT stream, one byte per call", "scan_baseline/0"},
    {"frames_feed_returning_vector", "Frames::feed returning a vector, CAT stream",
     "scan_baseline/0"},
    {"radio_command", "Radio::command, query and set mix", ""},
};

// Prints the usual table, keeps each run's figures and ends with the summary against the line.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            figures_[run.benchmark_name()] = run.counters;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nAgainst the fastest CAT line (115200 bps = %.0f bytes/s):\n",
                    LINE_BYTES_PER_SECOND);
        std::printf("%-46s %10s %14s %12s %12s %12s\n", "measured", "MB/s", "x line rate",
                    "x scan time", "allocs/byte", "allocs/frame");
        for (const SummaryRow& row : SUMMARY_ROWS) {
            print_row(row);
        }
    }

  private:
    double figure(std::string_view run, const char* counter) const {
        const auto found = figures_.find(std::string(run));
        if (found == figures_.end() || found->second.count(counter) == 0) {
            return 0;
        }
        return found->second.at(counter).value;
    }

    void print_row(const SummaryRow& row) const {
        if (figures_.count(std::string(row.run)) == 0) {
            return;
        }
        const double rate = figure(row.run, "bytes_per_second");
        const double scan = row.baseline.empty() ? 0 : figure(row.baseline, "bytes_per_second");
        std::printf("%-46s %10.1f %14.0f %12s %12.4f %12.4f\n", std::string(row.what).c_str(),
                    rate / 1e6, figure(row.run, "x_line_rate"),
                    scan > 0 && rate > 0 ? std::to_string(scan / rate).substr(0, 6).c_str() : "-",
                    figure(row.run, "allocs_per_byte"), figure(row.run, "allocs_per_frame"));
    }

    std::map<std::string, benchmark::UserCounters> figures_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
