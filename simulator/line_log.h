// kavrel-sim's log on standard error: one time-stamped line per event, passwords masked.
#pragma once

#include <mutex>
#include <string>

namespace kavrel::sim {

// A device line as the log shows it: the value of a password setting ("PASS=..." or
// "SMTP_PASSWORD=...", as the configurator's trace masks them) and the password fields of a
// SAVEALL line are masked.
std::string masked_device_line(const std::string& line);

// Writes whole lines to standard error with the local time to the millisecond; safe to use from
// the device's and the CAT side's threads at once.
class LineLog {
  public:
    void write(const std::string& text);

  private:
    std::mutex mutex_;
};

}  // namespace kavrel::sim
