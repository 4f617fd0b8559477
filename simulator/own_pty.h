// Pseudo-terminals kavrel-sim makes for itself (POSIX).
#pragma once

#include <string>

namespace kavrel::sim {

// The controlling side and the path of the device side that another program opens.
struct OwnPty {
    int fd = -1;
    std::string path;
};

// A new raw pty whose device side has been opened once, so that its hang-up marks "not open
// yet" and no echo is ever made. fd is -1 when none could be made.
OwnPty open_own_pty();

// Raw mode on a terminal: no echo, no line editing, no translation.
void make_raw(int fd);

}  // namespace kavrel::sim
