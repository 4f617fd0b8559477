// fake_kavrel: a stand-in Kavrel device on a pseudo-terminal, for trying the configurator by hand.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/fake_kavrel.h"

namespace {

using kavrel::testing::FakeBoot;
using kavrel::testing::FakeKavrel;

// Runs a fake device on a terminal until a signal asks it to stop. The switches fill two places:
// port and boot settings go into Options, TESTMAIL behaviour goes straight into the device. main
// then opens a new pty or the given path and hands the descriptor to serve_fake_kavrel, which
// blocks until this flag is set. The flag is shared by the signal handler and the serving loop,
// hence atomic.
std::atomic<bool> stop_requested{false};

// Does no more than set the flag, since little else is allowed in a signal handler; closing the
// port is left to main once serving returns.
void request_stop(int) {
    stop_requested = true;
}

constexpr char USAGE[] =
    "usage: fake_kavrel (--pty | --port PATH) [--answer WORD] [--progress LINE]...\n"
    "                   [--silent] [--delay-ms N] [--reset-ms N] [--banner TEXT]\n"
    "  --pty          make a pseudo-terminal and print the path to open as the serial port\n"
    "  --port PATH    serve on PATH (for example one end of a socat pty pair)\n"
    "  --answer WORD  TESTMAIL result word (default MAIL_OK)\n"
    "  --progress L   a line sent before the TESTMAIL result (repeatable)\n"
    "  --silent       answer TESTMAIL with nothing\n"
    "  --delay-ms N   wait before each TESTMAIL reply line\n"
    "  --reset-ms N   time after the port opens during which input is lost (default 1000)\n"
    "  --banner TEXT  line sent while resetting (default \"Kavrel boot\")\n";

struct Options {
    bool own_pty = false;
    std::string port;
    FakeBoot boot;
};

// Raw mode turns off echo, line editing and newline translation, so protocol bytes pass unchanged.
// If the attributes cannot be read, the descriptor is left as it is.
void make_raw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

// Parses the switches into `options` and `device`; false on anything unknown or incomplete.
bool parse(int argc, char** argv, Options& options, FakeKavrel& device) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Switches without a value are tested before this is consulted, so --pty or --silent may
        // come last, while a closing --port is refused.
        const bool has_value = i + 1 < argc;
        if (arg == "--pty") {
            options.own_pty = true;
        } else if (arg == "--silent") {
            device.test_mail.silent = true;
        } else if (!has_value) {
            return false;
        } else if (arg == "--port") {
            options.port = argv[++i];
        } else if (arg == "--answer") {
            device.test_mail.answer = argv[++i];
        } else if (arg == "--progress") {
            device.test_mail.progress.emplace_back(argv[++i]);
        } else if (arg == "--delay-ms") {
            device.test_mail.delay = std::chrono::milliseconds(std::atoi(argv[++i]));
        } else if (arg == "--reset-ms") {
            options.boot.reset_time = std::chrono::milliseconds(std::atoi(argv[++i]));
        } else if (arg == "--banner") {
            options.boot.banner = argv[++i];
        } else {
            return false;
        }
    }
    // Exactly one source must be chosen: --pty alone gives true != false and passes, while both
    // together (true != true) or neither (false != false) fail.
    return options.own_pty != !options.port.empty();
}

// A new pty whose device side has been opened once, so that its hang-up marks "not open yet".
int open_own_pty() {
    // O_NOCTTY keeps the pty from becoming this process's controlling terminal.
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname(fd) == nullptr) {
        return -1;
    }
    const int device = ::open(ptsname(fd), O_RDWR | O_NOCTTY);
    if (device >= 0) {
        make_raw(device);
        ::close(device);
    }
    std::printf("%s\n", ptsname(fd));
    // Piped output is normally buffered in blocks, so without the flush a script waiting for the
    // path would not see it while the device is serving.
    std::fflush(stdout);
    return fd;
}

}  // namespace

// Exits with 2 for bad switches, 1 when the port cannot be opened and 0 after a requested stop.
int main(int argc, char** argv) {
    Options options;
    FakeKavrel device;
    if (!parse(argc, argv, options, device)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const int fd =
        options.own_pty ? open_own_pty() : ::open(options.port.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        std::fprintf(stderr, "fake_kavrel: cannot open the port: %s\n", std::strerror(errno));
        return 1;
    }
    // A pty made here was already set raw through its device side.
    if (!options.own_pty) {
        make_raw(fd);
    }
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    // own_pty doubles as wait_for_open: on its own pty the device resets at each opening, on a
    // given path just once at the start.
    kavrel::testing::serve_fake_kavrel(device, fd, options.boot, options.own_pty, stop_requested);
    ::close(fd);
    return 0;
}
