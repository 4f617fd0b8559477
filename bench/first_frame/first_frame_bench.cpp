// Times Kavrel_Configurator and Rigmock from process start to their first frame on an X server
// (the first drawing the server reports on the root window), with their processor time and peak
// resident memory at that moment, against an empty window and a one-line Japanese label of the
// same size started in the same rounds:
// `bench_first_frame [--rounds N] [--callgrind]` with DISPLAY naming an X server (scripts/bench
// starts Xvfb for it). --callgrind adds the instructions each runs up to its first paint.
#include <unistd.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/first_frame/baseline_windows.h"
#include "bench/first_frame/callgrind_count.h"
#include "bench/first_frame/child_process.h"
#include "bench/first_frame/damage_watch.h"

namespace {

using namespace std::chrono_literals;
using kavrel::bench::ChildProcess;
using kavrel::bench::DamageWatch;

constexpr int DEFAULT_ROUNDS = 20;
constexpr int MAX_ROUNDS = 1000;
constexpr auto FRAME_TIMEOUT = 20s;
// A closed window's area is redrawn by the server; those reports must not count for the next run.
constexpr auto SETTLE = 150ms;
constexpr double FRAME_GOAL = 1.25;
constexpr double CPU_GOAL = 1.3;
constexpr double MEMORY_GOAL = 1.15;
constexpr double INSTRUCTION_GOAL = 1.3;
constexpr char CHILD_OPTION[] = "--window";

struct Program {
    const char* name;
    const char* binary;  // beside the benchmark
    int width;           // the program's start-up size, which its baselines take
    int height;
};

constexpr Program PROGRAMS[] = {
    {"Kavrel_Configurator", "Kavrel_Configurator", 560, 610},
    {"Rigmock", "Rigmock", 900, 650},
};

struct Kind {
    std::string name;
    std::vector<std::string> command;
    std::vector<double> frame_ms, cpu_ms, peak_kib;
    std::optional<double> instructions;
};

struct Sample {
    double frame_ms = 0;
    double cpu_ms = 0;
    double peak_kib = 0;
};

std::optional<Sample> measure(DamageWatch& watch, const std::vector<std::string>& command) {
    watch.reset(SETTLE);
    const auto started = std::chrono::steady_clock::now();
    ChildProcess child(command);
    if (!child.started() || !watch.wait_for_damage(FRAME_TIMEOUT)) {
        return std::nullopt;
    }
    const std::chrono::duration<double, std::milli> frame =
        std::chrono::steady_clock::now() - started;
    child.freeze();
    return Sample{frame.count(), child.cpu_milliseconds(),
                  static_cast<double>(child.peak_resident_kib())};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A count of rounds from 1 to MAX_ROUNDS, written in plain digits; nothing for anything else.
std::optional<int> rounds_from(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > MAX_ROUNDS) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

const char* verdict(double ratio, double goal) {
    return ratio <= goal ? "met" : "MISSED";
}

// Three kinds a program: its empty window, its label window, the program itself.
std::vector<Kind> kinds_for(const std::string& self, const std::string& folder) {
    std::vector<Kind> kinds;
    for (const Program& program : PROGRAMS) {
        const std::string size =
            std::to_string(program.width) + "x" + std::to_string(program.height);
        for (const QString& window : {kavrel::bench::EMPTY_WINDOW, kavrel::bench::LABEL_WINDOW}) {
            Kind kind;
            kind.name = window.toStdString() + " window " + size;
            kind.command = {self, CHILD_OPTION, window.toStdString(), std::to_string(program.width),
                            std::to_string(program.height)};
            kinds.push_back(kind);
        }
        Kind measured;
        measured.name = program.name;
        measured.command = {folder + "/" + program.binary};
        kinds.push_back(measured);
    }
    return kinds;
}

void report(const std::vector<Kind>& kinds, int rounds) {
    std::printf(
        "first frame under X, median of %d interleaved rounds: start to the first damage "
        "on the root window; processor time of all threads and peak resident memory "
        "then\n",
        rounds);
    std::printf("  %-28s %9s %9s %10s %12s\n", "", "frame ms", "CPU ms", "peak KiB",
                "instructions");
    for (const Kind& kind : kinds) {
        std::printf("  %-28s %9.1f %9.1f %10.0f", kind.name.c_str(), median(kind.frame_ms),
                    median(kind.cpu_ms), median(kind.peak_kib));
        if (kind.instructions) {
            std::printf(" %11.1fM", *kind.instructions / 1e6);
        }
        std::printf("\n");
    }
    for (std::size_t base = 0; base + 2 < kinds.size(); base += 3) {
        const Kind& empty = kinds[base];
        const Kind& label = kinds[base + 1];
        const Kind& program = kinds[base + 2];
        const double frame = median(program.frame_ms) / median(label.frame_ms);
        const double cpu = median(program.cpu_ms) / median(label.cpu_ms);
        const double memory = median(program.peak_kib) / median(label.peak_kib);
        std::printf(
            "  %s against the label: frame %.2fx (goal <= %.2fx) %s, CPU %.2fx (goal <= "
            "%.2fx) %s, peak memory %.2fx (goal <= %.2fx) %s",
            program.name.c_str(), frame, FRAME_GOAL, verdict(frame, FRAME_GOAL), cpu, CPU_GOAL,
            verdict(cpu, CPU_GOAL), memory, MEMORY_GOAL, verdict(memory, MEMORY_GOAL));
        if (program.instructions && label.instructions) {
            const double instructions = *program.instructions / *label.instructions;
            std::printf(", instructions %.2fx (goal <= %.2fx) %s", instructions, INSTRUCTION_GOAL,
                        verdict(instructions, INSTRUCTION_GOAL));
        }
        std::printf("; frame %.2fx the empty window\n",
                    median(program.frame_ms) / median(empty.frame_ms));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == CHILD_OPTION) {
        return kavrel::bench::run_baseline_window(argc, argv, QString::fromLocal8Bit(argv[2]),
                                                  std::atoi(argv[3]), std::atoi(argv[4]));
    }
    int rounds = DEFAULT_ROUNDS;
    bool callgrind = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--callgrind") {
            callgrind = true;
        } else if (argument == "--rounds" && index + 1 < argc && rounds_from(argv[index + 1])) {
            rounds = *rounds_from(argv[++index]);
        } else {
            // scripts/bench hands every benchmark the same arguments; the others' are not ours.
            std::fprintf(stderr, "%s: ignoring \"%s\" (usage: %s [--rounds N] [--callgrind])\n",
                         argv[0], argument.c_str(), argv[0]);
        }
    }
    DamageWatch watch;
    if (!watch.ready()) {
        std::fprintf(stderr, "%s: %s (scripts/bench starts Xvfb for this benchmark)\n", argv[0],
                     watch.problem().c_str());
        return 1;
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<Kind> kinds = kinds_for(self, std::filesystem::path(self).parent_path().string());
    // The programs start in an empty folder: no settings.ini, as on a first start.
    QTemporaryDir folder;
    if (!folder.isValid() || chdir(folder.path().toLocal8Bit().constData()) != 0) {
        std::fprintf(stderr, "%s: cannot make an empty folder to start the programs in\n", argv[0]);
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        for (Kind& kind : kinds) {  // interleaved, so a change of load falls on all alike
            const auto sample = measure(watch, kind.command);
            if (!sample) {
                std::fprintf(stderr, "%s: no frame from %s\n", argv[0], kind.name.c_str());
                return 1;
            }
            kind.frame_ms.push_back(sample->frame_ms);
            kind.cpu_ms.push_back(sample->cpu_ms);
            kind.peak_kib.push_back(sample->peak_kib);
        }
    }
    if (callgrind) {
        for (Kind& kind : kinds) {
            kind.instructions = kavrel::bench::instructions_to_first_paint(kind.command);
            if (!kind.instructions) {
                std::fprintf(stderr, "%s: no instruction count for %s (is valgrind installed?)\n",
                             argv[0], kind.name.c_str());
            }
        }
    }
    report(kinds, rounds);
    return 0;
}
