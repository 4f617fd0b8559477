// callgrind writes its counts when the first paint is flushed; the count is read from that file.
#include "bench/first_frame/callgrind_count.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/first_frame/child_process.h"

namespace kavrel::bench {
namespace {

constexpr auto CALLGRIND_TIMEOUT = std::chrono::minutes(3);
constexpr auto FILE_POLL = std::chrono::milliseconds(50);
// Qt's widgets hand each painted area to the window system in this function.
constexpr char FIRST_PAINT_END[] = "--dump-after=QWidgetRepaintManager::paintAndFlush*";

// The "totals:" line ends a complete dump; until it is there the file is still being written.
std::optional<double> read_totals(const std::filesystem::path& dump) {
    std::ifstream file(dump);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("totals:", 0) == 0) {
            return std::stod(line.substr(7));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> instructions_to_first_paint(const std::vector<std::string>& program) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kavrel-first-paint-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path output = folder / "callgrind.out";
    std::vector<std::string> arguments{"valgrind", "--tool=callgrind", "--quiet",
                                       "--callgrind-out-file=" + output.string(), FIRST_PAINT_END};
    arguments.insert(arguments.end(), program.begin(), program.end());
    std::optional<double> result;
    {
        ChildProcess child(arguments);
        const auto until = std::chrono::steady_clock::now() + CALLGRIND_TIMEOUT;
        while (child.started() && !result && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(FILE_POLL);
            result = read_totals(output.string() + ".1");
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

}  // namespace kavrel::bench
