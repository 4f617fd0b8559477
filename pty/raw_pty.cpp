// Raw pseudo-terminals: the one maker kavrel-sim and the tests share (POSIX only).
#include "pty/raw_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kavrel::pty {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::reset() {
    if (fd_ >= 0) {
        const int saved = errno;  // a failure being reported keeps its reason
        ::close(fd_);
        errno = saved;
        fd_ = -1;
    }
}

void make_raw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

std::optional<RawPty> open_raw_pty() {
    Descriptor controller(posix_openpt(O_RDWR | O_NOCTTY));
    if (controller.get() < 0 || grantpt(controller.get()) != 0 || unlockpt(controller.get()) != 0) {
        return std::nullopt;
    }
    const char* name = ptsname(controller.get());
    if (name == nullptr) {
        return std::nullopt;
    }
    // Without this one opening the device side would echo and never report its hang-up.
    const Descriptor device(::open(name, O_RDWR | O_NOCTTY));
    if (device.get() < 0) {
        return std::nullopt;
    }
    make_raw(device.get());
    return RawPty{std::move(controller), name};
}

}  // namespace kavrel::pty
