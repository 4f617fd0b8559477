// Pseudo-terminals kavrel-sim makes for itself (POSIX).
#include "simulator/own_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace kavrel::sim {

// Opens a pseudo-terminal pair, keeps the controlling side and sets raw mode through a short-lived
// open of the device side.
void make_raw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

OwnPty open_own_pty() {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) {
        return {};
    }
    // Both calls must succeed before the device side can be opened; ptsname returns static
    // storage, so OwnPty keeps its own copy.
    const char* name = grantpt(fd) == 0 && unlockpt(fd) == 0 ? ptsname(fd) : nullptr;
    if (name == nullptr) {
        ::close(fd);
        return {};
    }
    OwnPty pty{fd, name};
    const int device = ::open(name, O_RDWR | O_NOCTTY);
    if (device >= 0) {
        make_raw(device);
        ::close(device);
    }
    return pty;
}

}  // namespace kavrel::sim
