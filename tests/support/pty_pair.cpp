// A pseudo-terminal pair for end-to-end serial tests.
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace kavrel::testing {

// Plays the far end of a serial line by holding the controlling side of a pty while the program
// under test opens the other side by path. The constructor takes both from open_raw_pty or throws.
// Writes go straight to the descriptor, reads poll it first so that a silent program costs a
// time-out and not a hang. hang_up releases the descriptor, and the destructor goes through the
// same call.
PtyPair::PtyPair() {
    std::optional<pty::RawPty> made = pty::open_raw_pty();
    if (!made) {
        throw std::runtime_error(std::string("cannot make a pseudo-terminal: ") +
                                 std::strerror(errno));
    }
    controller_ = std::move(made->controller);
    path_ = std::move(made->device_path);
}

PtyPair::~PtyPair() {
    hang_up();
}

void PtyPair::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so the next round continues after those
        // already taken.
        const ssize_t n = ::write(controller_.get(), bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            throw std::runtime_error("pty write failed");
        }
        done += static_cast<std::size_t>(n);
    }
}

std::size_t PtyPair::write_while_taken(const std::string& bytes) {
    // The original flags are kept so that blocking mode returns afterwards; write relies on it, as
    // it treats a full buffer's error as failure.
    const int flags = ::fcntl(controller_.get(), F_GETFL);
    if (flags < 0 || ::fcntl(controller_.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
        throw std::runtime_error("pty cannot be made non-blocking");
    }
    std::size_t taken = 0;
    for (;;) {
        const ssize_t n = ::write(controller_.get(), bytes.data(), bytes.size());
        if (n <= 0) {
            break;
        }
        // A partial write counts too, and the next round starts again at the first byte, so the
        // total need not be a multiple of the text's length.
        taken += static_cast<std::size_t>(n);
    }
    ::fcntl(controller_.get(), F_SETFL, flags);
    return taken;
}

std::string PtyPair::read_some(int timeout_ms) {
    std::string out;
    pollfd p{controller_.get(), POLLIN, 0};
    // The descriptor check comes first because poll ignores a negative descriptor and would sit
    // out the whole time-out.
    if (controller_.get() < 0 || ::poll(&p, 1, timeout_ms) <= 0 || (p.revents & POLLIN) == 0) {
        return out;
    }
    char chunk[4096];
    const ssize_t n = ::read(controller_.get(), chunk, sizeof chunk);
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
        // The time-out covers the whole call: with 1000 ms given and a first piece after 300, the
        // next read waits at most 700.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) {
            break;
        }
        // A read takes whatever is there, up to its chunk size, so the result can be longer than
        // count.
        out += read_some(static_cast<int>(left));
    }
    return out;
}

void PtyPair::hang_up() {
    controller_.reset();
}

}  // namespace kavrel::testing
