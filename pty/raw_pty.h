// Raw pseudo-terminals: the one maker kavrel-sim and the tests share (POSIX only).
#pragma once

#include <optional>
#include <string>

namespace kavrel::pty {

// An open file descriptor, closed when its owner is dropped; moves, never copies.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up without closing it; -1 afterwards.
    int release();
    // Closes the descriptor, if any.
    void reset();

  private:
    int fd_ = -1;
};

// The controlling side of a pty and the path of its device side, which another program opens as
// its serial port.
struct RawPty {
    Descriptor controller;
    std::string device_path;
};

// A new pty in raw mode whose device side has been opened and closed once, so that no echo is
// ever made and its hang-up marks "not open yet". Nothing when none can be made; errno then
// tells why, and no descriptor is left open.
std::optional<RawPty> open_raw_pty();

// Raw mode on a terminal: no echo, no line editing, no translation.
void make_raw(int fd);

}  // namespace kavrel::pty
