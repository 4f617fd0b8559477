// The two ways to the radio: a serial port, or the controlling side of kavrel-sim's own pty.
#include "simulator/cat_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace kavrel::sim {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Carries CAT bytes to and from the radio over a pty or a QSerialPort, both behind the CatLine
// interface. Each line keeps what has arrived in its own pending_ buffer: read_reply cuts one
// reply ending in ";" from it and leaves the rest for the next call, while take_waiting hands over
// everything unparsed. Writes and reply reads run against a deadline fixed at entry, so partial
// progress never extends them. The serial line also remembers a failure text; once that is set,
// write refuses and read_reply stops waiting.
constexpr milliseconds WRITE_LIMIT{1000};
constexpr milliseconds HUNG_UP_PAUSE{10};  // a pty nobody holds open polls ready at once
constexpr int TWO_STOP_BITS_SPEED = 4800;
constexpr char TERMINATOR = ';';

// Moves the bytes up to and including the first ";" out of `pending`; empty without one.
std::string take_reply(std::string& pending) {
    const std::size_t end = pending.find(TERMINATOR);
    if (end == std::string::npos) {
        return {};
    }
    // With "ID019;FA" pending, the ";" is at index 5, so six characters leave as "ID019;" and "FA"
    // stays for the next call.
    std::string reply = pending.substr(0, end + 1);
    pending.erase(0, end + 1);
    return reply;
}

std::string take_all(std::string& pending) {
    std::string all;
    all.swap(pending);
    return all;
}

// Clamped at zero because poll and Qt's wait calls take a negative timeout as "wait forever". The
// cast truncates, so 0.9 ms left becomes a wait of 0.
milliseconds left_until(Clock::time_point deadline) {
    return std::max(milliseconds{0},
                    std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

}  // namespace

bool PtyCatLine::write(const std::string& bytes) {
    std::size_t done = 0;
    const Clock::time_point deadline = Clock::now() + WRITE_LIMIT;
    while (done < bytes.size() && Clock::now() < deadline) {
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left_until(deadline).count())) <= 0) {
            // A timeout or an interrupted poll is not a failure in itself; the loop condition
            // decides whether time is left.
            continue;
        }
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        // The pty may accept only part of the bytes, so the next round continues at `done`; EAGAIN
        // and EINTR add nothing and are retried.
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    return done == bytes.size();
}

bool PtyCatLine::is_open() {
    pollfd p{fd_, POLLIN, 0};
    // poll reports hang-up and error flags even though only POLLIN is requested, and the zero
    // timeout keeps this from blocking.
    return ::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

bool PtyCatLine::read_some(milliseconds wait) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) {
        return false;
    }
    if ((p.revents & POLLIN) == 0) {
        // A hung-up pty makes poll return at once, so without this pause read_reply would spin
        // until its deadline. Capping it at `wait` keeps take_waiting, which passes 0, from
        // sleeping.
        std::this_thread::sleep_for(std::min(wait, HUNG_UP_PAUSE));
        return false;
    }
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0) {
        std::this_thread::sleep_for(std::min(wait, HUNG_UP_PAUSE));
        return false;
    }
    pending_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::string PtyCatLine::read_reply(milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        // The buffer is searched before the pty is read, since one read can bring several replies.
        std::string reply = take_reply(pending_);
        if (!reply.empty()) {
            return reply;
        }
        if (Clock::now() >= deadline) {
            // Past the deadline an unfinished reply is given as it is, without its ";", and an
            // empty string means nothing came.
            return take_all(pending_);
        }
        read_some(left_until(deadline));
    }
}

std::string PtyCatLine::take_waiting() {
    while (read_some(milliseconds{0})) {
    }
    return take_all(pending_);
}

SerialCatLine::SerialCatLine(const QString& port, int speed, bool two_stop_bits)
    : port_(std::make_unique<QSerialPort>()) {
    port_->setPortName(port);
    port_->setBaudRate(speed);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    // A speed of 4800 gives two stop bits even when the flag is false; 9600 gives one unless the
    // flag is set.
    port_->setStopBits(two_stop_bits || speed == TWO_STOP_BITS_SPEED ? QSerialPort::TwoStop
                                                                     : QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        failure_ = port_->errorString().toStdString();
    }
}

void SerialCatLine::fail_unless_timeout() {
    // A vanished port makes every wait return at once with an error: that line is gone.
    if (port_->error() != QSerialPort::NoError && port_->error() != QSerialPort::TimeoutError) {
        failure_ = port_->errorString().toStdString();
    }
    // Clearing lets the next check see only a newer error; failure_ is kept, so a lost line stays
    // lost.
    port_->clearError();
}

bool SerialCatLine::write(const std::string& bytes) {
    if (!failure_.empty()) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (port_->write(bytes.data(), size) != size) {
        fail_unless_timeout();
        return false;
    }
    const Clock::time_point deadline = Clock::now() + WRITE_LIMIT;
    // QSerialPort::write only queues the bytes, so this loop waits until the queue has drained or
    // the time is up.
    while (port_->bytesToWrite() > 0 && Clock::now() < deadline) {
        if (!port_->waitForBytesWritten(static_cast<int>(left_until(deadline).count()))) {
            fail_unless_timeout();
        }
        if (!failure_.empty()) {
            return false;
        }
    }
    return port_->bytesToWrite() == 0;
}

std::string SerialCatLine::read_reply(milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        pending_ += port_->readAll().toStdString();
        std::string reply = take_reply(pending_);
        // A recorded failure ends the wait early, but only after the bytes that had already
        // arrived were searched for a reply.
        if (!reply.empty() || !failure_.empty() || Clock::now() >= deadline) {
            return reply.empty() ? take_all(pending_) : reply;
        }
        if (!port_->waitForReadyRead(static_cast<int>(left_until(deadline).count()))) {
            fail_unless_timeout();
        }
    }
}

std::string SerialCatLine::take_waiting() {
    if (failure_.empty()) {
        // Lets Qt fetch what the system holds without an event loop; readAll alone returns just
        // what Qt has already buffered.
        port_->waitForReadyRead(0);
        port_->clearError();
    }
    pending_ += port_->readAll().toStdString();
    return take_all(pending_);
}

}  // namespace kavrel::sim
