// kavrel-sim: a simulated Kavrel device on a pseudo-terminal, for trying the configurator by hand.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "simulator/fake_kavrel.h"

namespace {

using kavrel::sim::FakeBoot;
using kavrel::sim::FakeKavrel;

std::atomic<bool> stop_requested{false};

void request_stop(int) {
    stop_requested = true;
}

constexpr char USAGE[] =
    "usage: kavrel-sim (--pty | --port PATH) [switches]\n"
    "  --pty               make a pseudo-terminal and print the path to open as the serial port\n"
    "  --port PATH         serve on PATH (for example one end of a socat pty pair)\n"
    "settings commands (LOAD, SAVEALL, RADIOLOAD, RADIOSAVE*, CONTROLLOAD, CONTROLSAVE):\n"
    "  --radio-version N   radio format version 1 to 4 (default 4): what RADIOLOAD reports and\n"
    "                      the one RADIOSAVE form accepted\n"
    "  --no-radio          firmware without radio commands: they answer UNKNOWN\n"
    "  --no-control        firmware without control commands: they answer UNKNOWN\n"
    "  --set KEY=VALUE     a stored setting (repeatable), e.g. --set HOSTNAME=shack\n"
    "  --fail WORD=LINE    answer command WORD with LINE only, e.g. --fail SAVEALL=FAIL\n"
    "  --silent-to WORD    answer command WORD with nothing (repeatable)\n"
    "  --store-instead K=V a save stores V for key K instead of what was sent, so the\n"
    "                      read-back differs, e.g. --store-instead RADIO_IC820_BAUD=4800\n"
    "  --extra LINE        a line sent before every answer (repeatable)\n"
    "  --reply-delay-ms N  wait before each reply line\n"
    "TESTMAIL:\n"
    "  --answer WORD       result word (default MAIL_OK)\n"
    "  --progress L        a line sent before the result (repeatable)\n"
    "  --silent            answer TESTMAIL with nothing\n"
    "  --delay-ms N        wait before each TESTMAIL reply line\n"
    "start-up:\n"
    "  --reset-ms N        time after the port opens during which input is lost (default 1000)\n"
    "  --banner TEXT       line sent while resetting (default \"Kavrel boot\")\n";

struct Options {
    bool own_pty = false;
    std::string port;
    FakeBoot boot;
};

void make_raw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

// Splits "KEY=VALUE" at its first "="; false without one.
bool split_pair(const std::string& text, std::string& key, std::string& value) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    key = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

bool set_pair(std::map<std::string, std::string>& target, const std::string& text) {
    std::string key;
    std::string value;
    if (!split_pair(text, key, value)) {
        return false;
    }
    target[key] = value;
    return true;
}

std::chrono::milliseconds milliseconds_of(const std::string& text) {
    return std::chrono::milliseconds(std::atoi(text.c_str()));
}

using Flag = std::function<void(Options&, FakeKavrel&)>;
using Valued = std::function<bool(Options&, FakeKavrel&, const std::string&)>;

const std::map<std::string, Flag> FLAGS = {
    {"--pty", [](Options& o, FakeKavrel&) { o.own_pty = true; }},
    {"--silent", [](Options&, FakeKavrel& d) { d.test_mail.silent = true; }},
    {"--no-radio", [](Options&, FakeKavrel& d) { d.settings.radio_supported = false; }},
    {"--no-control", [](Options&, FakeKavrel& d) { d.settings.control_supported = false; }},
};

const std::map<std::string, Valued> VALUED = {
    {"--port",
     [](Options& o, FakeKavrel&, const std::string& v) {
         o.port = v;
         return true;
     }},
    {"--answer",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.test_mail.answer = v;
         return true;
     }},
    {"--progress",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.test_mail.progress.push_back(v);
         return true;
     }},
    {"--delay-ms",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.test_mail.delay = milliseconds_of(v);
         return true;
     }},
    {"--reset-ms",
     [](Options& o, FakeKavrel&, const std::string& v) {
         o.boot.reset_time = milliseconds_of(v);
         return true;
     }},
    {"--banner",
     [](Options& o, FakeKavrel&, const std::string& v) {
         o.boot.banner = v;
         return true;
     }},
    {"--radio-version",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.settings.radio_version = std::atoi(v.c_str());
         return d.settings.radio_version >= 1 && d.settings.radio_version <= 4;
     }},
    {"--set", [](Options&, FakeKavrel& d, const std::string& v) { return set_pair(d.store, v); }},
    {"--fail", [](Options&, FakeKavrel& d,
                  const std::string& v) { return set_pair(d.settings.fail_with, v); }},
    {"--silent-to",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.settings.silent_to.insert(v);
         return true;
     }},
    {"--store-instead", [](Options&, FakeKavrel& d,
                           const std::string& v) { return set_pair(d.settings.store_instead, v); }},
    {"--extra",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.settings.extra_lines.push_back(v);
         return true;
     }},
    {"--reply-delay-ms",
     [](Options&, FakeKavrel& d, const std::string& v) {
         d.settings.delay = milliseconds_of(v);
         return true;
     }},
};

// Parses the switches into `options` and `device`; false on anything unknown or incomplete.
bool parse(int argc, char** argv, Options& options, FakeKavrel& device) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (const auto flag = FLAGS.find(arg); flag != FLAGS.end()) {
            flag->second(options, device);
            continue;
        }
        const auto valued = VALUED.find(arg);
        if (valued == VALUED.end() || i + 1 >= argc ||
            !valued->second(options, device, argv[++i])) {
            return false;
        }
    }
    return options.own_pty != !options.port.empty();
}

// A new pty whose device side has been opened once, so that its hang-up marks "not open yet".
int open_own_pty() {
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
    std::fflush(stdout);
    return fd;
}

}  // namespace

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
        std::fprintf(stderr, "kavrel-sim: cannot open the port: %s\n", std::strerror(errno));
        return 1;
    }
    if (!options.own_pty) {
        make_raw(fd);
    }
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    kavrel::sim::serve_fake_kavrel(device, fd, options.boot, options.own_pty, stop_requested);
    ::close(fd);
    return 0;
}
