// A pseudo-terminal pair for end-to-end serial tests (POSIX only; tests never open real ports).
#pragma once

#include <string>

#include "pty/raw_pty.h"

namespace kavrel::testing {

// Owns the controlling side of a pty; `device_path()` names the other side, which the program
// under test opens as its serial port (through KAVREL_EXTRA_PORTS or directly).
class PtyPair {
  public:
    PtyPair();  // throws std::runtime_error, leaving no descriptor open, when no pty can be made
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& device_path() const { return path_; }
    int controller_fd() const { return controller_.get(); }

    // Writes all bytes to the device side's input.
    void write(const std::string& bytes);
    // Writes `bytes` over and over without ever waiting, as long as the device side's input takes
    // them, as a client that sends without reading would; gives the number of bytes taken.
    std::size_t write_while_taken(const std::string& bytes);
    // Reads what the program wrote: waits up to `timeout_ms` for the first byte, then takes what
    // is there. Empty on time-out.
    std::string read_some(int timeout_ms);
    // Reads until `count` bytes have come or `timeout_ms` has passed.
    std::string read_exactly(std::size_t count, int timeout_ms);
    // Closes the controlling side, as an unplugged adapter would vanish.
    void hang_up();

  private:
    pty::Descriptor controller_;
    std::string path_;
};

}  // namespace kavrel::testing
