// A pseudo-terminal pair for end-to-end serial tests.
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kavrel::testing {

PtyPair::PtyPair() {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) {
        throw std::runtime_error("cannot make a pseudo-terminal");
    }
    const char* name = ptsname(fd_);
    if (name == nullptr) {
        throw std::runtime_error("pseudo-terminal has no name");
    }
    path_ = name;
    // Raw mode on the device side so bytes pass unchanged in both directions.
    const int device = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    if (device >= 0) {
        termios tio{};
        if (tcgetattr(device, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(device, TCSANOW, &tio);
        }
        ::close(device);
    }
}

PtyPair::~PtyPair() {
    hang_up();
}

void PtyPair::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            throw std::runtime_error("pty write failed");
        }
        done += static_cast<std::size_t>(n);
    }
}

std::size_t PtyPair::write_while_taken(const std::string& bytes) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) {
        throw std::runtime_error("pty cannot be made non-blocking");
    }
    std::size_t taken = 0;
    for (;;) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n <= 0) {
            break;
        }
        taken += static_cast<std::size_t>(n);
    }
    ::fcntl(fd_, F_SETFL, flags);
    return taken;
}

std::string PtyPair::read_some(int timeout_ms) {
    std::string out;
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&p, 1, timeout_ms) <= 0 || (p.revents & POLLIN) == 0) {
        return out;
    }
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
        out.assign(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

std::string PtyPair::read_exactly(std::size_t count, int timeout_ms) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    std::string out;
    while (out.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) {
            break;
        }
        out += read_some(static_cast<int>(left));
    }
    return out;
}

void PtyPair::hang_up() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace kavrel::testing
