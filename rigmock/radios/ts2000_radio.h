// The simulated TS-2000 behind the served-radio interface: its ";" splitter, its text log lines
// and its echo check, exactly as the TS-2000 has always been served.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rigmock/frames.h"
#include "rigmock/radio.h"
#include "rigmock/radios/served_radio.h"

namespace rigmock::radios {

class Ts2000Radio final : public ServedRadio {
  public:
    // Serves `radio`, which outlives this object and keeps its state between connections.
    explicit Ts2000Radio(Radio& radio) : radio_(radio) {}

    const ModelInfo& info() const override;
    void start_connection() override;
    bool expire(double now, RadioLine& line) override;
    void take(std::string_view bytes, double now, RadioLine& line) override;
    void apply(const Action& change, RadioLine& line) override;
    StateRecord state() const override;

  private:
    void log_discarded(const DiscardedFrame& discarded, RadioLine& line);
    // False when the stop event cut the reply short.
    bool handle_frame(const std::string& text, bool restored, RadioLine& line);

    Radio& radio_;
    Frames frames_;
    // Kept from read to read for their capacity alone.
    std::vector<FrameItem> items_;
    std::string reply_;
    std::string last_reply_;
    double last_reply_at_ = 0.0;
    std::array<std::uint64_t, 2> frequency_sets_{};  // since the connection opened
};

}  // namespace rigmock::radios
