// A program started for one measurement: its figures read from /proc while it is held stopped.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace kavrel::bench {

class ChildProcess {
  public:
    // Starts `arguments[0]` (a path, or a name looked up in PATH) with the rest as its
    // arguments, in the current folder, with the benchmark's environment but the X platform.
    // `started()` is false when it could not start.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    // Ends the program if it still runs and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Stops the program where it is, so that what is read next belongs to this moment.
    void freeze();
    // The processor time of all its threads so far, in milliseconds.
    double cpu_milliseconds() const;
    // The largest resident memory it has had, in KiB.
    long peak_resident_kib() const;

  private:
    pid_t pid_ = -1;
};

}  // namespace kavrel::bench
