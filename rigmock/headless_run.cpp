// The headless run: one worker thread, the event queue drained here, the stop pipe watched.
#include "rigmock/headless_run.h"

#ifndef _WIN32
#include <poll.h>
#endif

#include <QFile>
#include <QTime>
#include <thread>

#include "rigmock/played_radios.h"
#include "rigmock/serial_worker.h"
#include "rigmock/window_texts.h"

namespace rigmock {

namespace {

// Runs serve_radio() on a second thread and does all the writing on the calling one. Each pass of
// the loop waits briefly for a stop request, passes it on through the stop event, then drains the
// event queue into LineOut. A request does not end the loop by itself: only a Closed event does,
// so the worker's last lines still get written. An Error event with text makes the exit status
// EXIT_PORT_FAILURE.
constexpr int POLL_MS = 50;
constexpr char LOG_TIME_FORMAT[] = "HH:mm:ss";
constexpr char LOG_FILE_ERROR[] = "Rigmock: error: --log-file: ";

// Also serves as the loop's pause, by poll or by sleep. The descriptor is never read, so once
// readable it keeps giving true. A poll interrupted by a signal returns -1 and counts as no
// request; the next pass sees the byte.
bool stop_requested(int fd) {
#ifndef _WIN32
    if (fd >= 0) {
        pollfd watched{fd, POLLIN, 0};
        return ::poll(&watched, 1, POLL_MS) > 0;
    }
#endif
    static_cast<void>(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    return false;
}

// Writes one line to the output and the log file, at once, so a script sees it as it happens.
class LineOut {
  public:
    LineOut(std::FILE* out, QFile* file) : out_(out), file_(file) {}
    void put(const std::string& text) {
        const std::string line = saved_log_line(text);
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
        if (file_ != nullptr) {
            file_->write(log_file_bytes(QString::fromStdString(line)));
            file_->flush();
        }
    }

  private:
    std::FILE* out_;
    QFile* file_;
};

}  // namespace

std::string saved_log_line(const std::string& text) {
    return QTime::currentTime().toString(QLatin1String(LOG_TIME_FORMAT)).toStdString() + ' ' + text;
}

int run_headless(const CommandLineOutcome& outcome, const HeadlessIo& io) {
    QFile file;
    if (outcome.log_file) {
        file.setFileName(QString::fromStdString(*outcome.log_file));
        // Opened before the thread starts, so a failure can return with nothing to join. Append
        // keeps the lines of earlier runs.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            std::fprintf(io.err, "%s%s: %s\n", LOG_FILE_ERROR, outcome.log_file->c_str(),
                         file.errorString().toLocal8Bit().constData());
            return EXIT_USAGE;
        }
    }
    LineOut lines(io.out, file.isOpen() ? &file : nullptr);
    const StartOptions& options = outcome.options;
    const radios::ModelInfo& info = radios::model_info(options.radio);
    PlayedRadios played;
    // The options are set before the worker starts, while no other thread uses the radio. info.civ
    // is read only for a model that has an Icom radio.
    if (civ::IcomRadio* icom = played.icom(options.radio)) {
        icom->set_options(
            {static_cast<unsigned char>(options.civ_address.value_or(info.civ->default_address)),
             options.echo.value_or(true), false});
    }
    radios::ServedRadio& radio = played.served(options.radio);
    EventQueue events;
    ActionQueue actions;
    StopEvent stop;
    const QString port = QString::fromStdString(options.port.value_or(std::string()));
    const int baud = options.speed.value_or(info.default_baud);
    // The lambda captures by reference, so the radios, queues and stop event are declared before
    // the thread and must outlive it.
    std::thread worker([&] {
        serve_radio(port, baud, events, actions, stop, radio, DEFAULT_RESPONSE_DELAY_MS,
                    DEFAULT_CHAR_DELAY_MS, nullptr, outcome.faults);
    });
    bool failed = false;
    bool closed = false;
    while (!closed) {
        if (stop_requested(io.stop_fd)) {
            stop.set();
        }
        // The drain goes on past a Closed event until the queue is empty.
        while (std::optional<Event> event = events.try_take()) {
            if (const auto* text = std::get_if<std::string>(&event->data)) {
                const bool error = event->kind == EventKind::Error;
                failed = failed || error;
                lines.put((error ? std::string(text::ERROR_PREFIX) : std::string()) + *text);
            }
            closed = closed || event->kind == EventKind::Closed;
        }
    }
    // Destroying a thread that is still joinable would terminate the program.
    worker.join();
    return failed ? EXIT_PORT_FAILURE : 0;
}

}  // namespace rigmock
