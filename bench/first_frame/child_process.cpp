// Starting, stopping and reading a measured program through the process interfaces of Linux.
#include "bench/first_frame/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace kavrel::bench {
namespace {

// The benchmark's environment with the Qt platform set to X, whatever the caller chose.
std::vector<std::string> x_environment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) {
            entries.emplace_back(*entry);
        }
    }
    entries.emplace_back("QT_QPA_PLATFORM=xcb");
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> argument_texts = arguments;
    std::vector<std::string> environment = x_environment();
    const auto argv = pointers(argument_texts);
    const auto envp = pointers(environment);
    // The programs' own diagnostics would only clutter the report.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void ChildProcess::freeze() {
    kill(pid_, SIGSTOP);
    int status = 0;
    waitpid(pid_, &status, WUNTRACED);
}

double ChildProcess::cpu_milliseconds() const {
    // schedstat's first field is each thread's time on a processor in nanoseconds.
    double nanoseconds = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stats(task.path() / "schedstat");
        double on_cpu = 0;
        if (stats >> on_cpu) {
            nanoseconds += on_cpu;
        }
    }
    return nanoseconds / 1e6;
}

long ChildProcess::peak_resident_kib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

}  // namespace kavrel::bench
