// kavrel-sim: a simulated Kavrel device on a pseudo-terminal, for trying the tools without one.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/store/ini_store.h"
#include "pty/raw_pty.h"
#include "simulator/cat_lines.h"
#include "simulator/line_log.h"
#include "simulator/link_file.h"
#include "simulator/options.h"
#include "simulator/state_file.h"

namespace {

using namespace kavrel::sim;
using kavrel::pty::Descriptor;
using kavrel::pty::make_raw;
using kavrel::pty::open_raw_pty;
using kavrel::pty::RawPty;

// Sets up the simulated device and its ports, then serves them until something asks for a stop. A
// serving thread answers the device's port, an optional second thread watches standard input, and
// the main thread runs the CAT client or waits. They share stop_requested, which a signal, the end
// of input or the end of serving sets. Setup runs in a fixed order: options, stored settings,
// device port, link, CAT port, and then the printed paths. At the end the threads are joined
// before the link is removed and the exit status chosen.
constexpr int EXIT_BAD_USAGE = 2;
// Returned after an otherwise normal run if any write of the state file failed. A later successful
// write does not clear the failure.
constexpr int EXIT_STATE_NOT_KEPT = 1;
// Limits how long the input watcher and the waiting main thread can take to notice a stop.
constexpr auto STOP_CHECK_INTERVAL = std::chrono::milliseconds(20);

std::atomic<bool> stop_requested{false};

// Runs as a signal handler, where little is allowed, so it just sets the flag; logging, joining
// and removing the link are left to main.
void request_stop(int) {
    stop_requested = true;
}

int refuse(const std::string& text, int status) {
    std::fprintf(stderr, "kavrel-sim: %s\n", text.c_str());
    return status;
}

void print_path(const std::string& path) {
    std::printf("%s\n", path.c_str());
    // Standard output is usually block-buffered when it is a pipe, so without the flush a script
    // waiting for the path might not see it until exit.
    std::fflush(stdout);
}

// Builds the device from the options and the state file; false with `problem` set on failure.
bool configure(FakeKavrel& device, const SimOptions& options, std::string& problem) {
    device.settings = options.settings;
    device.test_mail = options.test_mail;
    if (!options.state_file.empty()) {
        problem =
            load_state(QString::fromStdString(options.state_file), device.store).toStdString();
    }
    // Applied after the state file is loaded, so a --set value wins over a stored one with the
    // same key.
    for (const auto& [key, value] : options.set) {
        device.store[key] = value;
    }
    return problem.empty();
}

// Logs every line of the device and keeps the state file up to date (on the serving thread). A
// write that fails is reported each time the stored settings change, and remembered in `failed`.
FakeKavrel::Observer observe(LineLog& log, const std::string& state_file,
                             std::atomic<bool>& failed) {
    // The log and the failure flag are captured by reference and must outlive the observer. The
    // copy of the store starts empty, so the first line of a device with any settings writes the
    // state file even if nothing has changed.
    return [&log, &failed, state_file, saved = FakeKavrel::Store{}](
               const FakeKavrel& device, LineEvent event, const std::string& line) mutable {
        if (event == LineEvent::Opened) {
            log.write("port opened: the device resets");
            return;
        }
        log.write((event == LineEvent::Received ? "RX: " : "TX: ") + masked_device_line(line));
        if (state_file.empty() || device.store == saved) {
            return;
        }
        // Updated before the write is tried, so a failing write is not repeated for every line but
        // waits for the next change of the store.
        saved = device.store;
        try {
            save_state(QString::fromStdString(state_file), device.store);
        } catch (const kavrel::store::StoreError& error) {
            failed = true;
            log.write("stored settings not kept: " + error.message().toStdString());
        }
    };
}

// Sets the stop once standard input has reached its end or failed.
void stop_at_end_of_input() {
    while (!stop_requested) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(STOP_CHECK_INTERVAL.count()));
        char byte = 0;
        // A timeout (0) or an interrupted poll goes round again. When input is ready, one byte is
        // read and dropped; a read of 0 or less means end or failure and sets the stop.
        if (ready < 0 ? errno != EINTR : ready > 0 && ::read(STDIN_FILENO, &byte, 1) <= 0) {
            stop_requested = true;
        }
    }
}

void wait_for_stop() {
    while (!stop_requested) {
        std::this_thread::sleep_for(STOP_CHECK_INTERVAL);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const ParsedOptions parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        return refuse(parsed.error + " (kavrel-sim --help lists the switches)", EXIT_BAD_USAGE);
    }
    const SimOptions& options = parsed.options;
    if (options.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    FakeKavrel device;
    std::string problem;
    if (!configure(device, options, problem)) {
        return refuse(problem, EXIT_FAILURE);
    }
    RawPty own;
    if (options.port.empty()) {
        own = open_raw_pty().value_or(RawPty{});
    } else {
        // O_NOCTTY keeps the port from becoming the process's controlling terminal, whose hangup
        // or interrupt key could end the simulator.
        own.controller = Descriptor(::open(options.port.c_str(), O_RDWR | O_NOCTTY));
    }
    const int fd = own.controller.get();
    if (fd < 0) {
        return refuse("cannot open the port " + options.port + ": " + std::strerror(errno),
                      EXIT_FAILURE);
    }
    // A regular file, a FIFO or another device would take every setting as if it were a link.
    if (!options.port.empty() && ::isatty(fd) == 0) {
        ::close(fd);
        return refuse(options.port + ": not a terminal", EXIT_BAD_USAGE);
    }
    if (!options.port.empty()) {
        make_raw(fd);
    }
    // The link is made before the path is printed, so it already exists when a script reads that
    // line.
    if (const std::string failure =
            options.link.empty() ? std::string() : make_link(options.link, own.device_path);
        !failure.empty()) {
        return refuse(failure, EXIT_FAILURE);
    }
    // The CAT line gets just the descriptor number, so this object has to live as long as
    // cat_line. Being declared first, it is destroyed after it.
    const RawPty cat_pty = options.cat.own_pty ? open_raw_pty().value_or(RawPty{}) : RawPty{};
    std::unique_ptr<CatLine> cat_line;
    if (options.cat.own_pty && cat_pty.controller.get() >= 0) {
        cat_line = std::make_unique<PtyCatLine>(cat_pty.controller.get());
    } else if (!options.cat.port.empty()) {
        cat_line = std::make_unique<SerialCatLine>(QString::fromStdString(options.cat.port),
                                                   options.cat.speed,
                                                   options.cat.radio == CatRadio::Ft847);
    }
    if (options.cat.enabled() && (!cat_line || !cat_line->failure().empty())) {
        // This return skips the clean-up at the end of main, so the link made above has to be
        // removed here.
        remove_link(options.link, own.device_path);
        return refuse("cannot open the CAT port: " + (cat_line ? cat_line->failure() : "no pty"),
                      EXIT_FAILURE);
    }
    print_path(options.port.empty() ? own.device_path : options.port);
    if (options.cat.own_pty) {
        print_path(cat_pty.device_path);
    }

    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    LineLog log;
    std::atomic<bool> state_not_kept{false};
    // Set before the serving thread starts, because the observer is called on that thread.
    device.observer = observe(log, options.state_file, state_not_kept);
    std::thread input_watch;
    if (options.end_with_input) {
        input_watch = std::thread(stop_at_end_of_input);
    }
    std::thread serving([&] {
        serve_fake_kavrel(device, fd, options.boot, options.port.empty(), stop_requested);
        stop_requested = true;  // the port is gone: nothing is left to serve
    });
    if (cat_line) {
        run_cat_client(*cat_line, options.cat, stop_requested,
                       [&log](const std::string& line) { log.write(line); });
    }
    // Holds the main thread until a stop when there is no CAT client, or when the client returns
    // earlier.
    wait_for_stop();
    serving.join();
    if (input_watch.joinable()) {
        input_watch.join();
    }
    remove_link(options.link, own.device_path);
    // Read after the serving thread is joined, so a failure in its last write still counts.
    if (state_not_kept) {
        return refuse("the stored settings were not all kept in " + options.state_file,
                      EXIT_STATE_NOT_KEPT);
    }
    return 0;
}
