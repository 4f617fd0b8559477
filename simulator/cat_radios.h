// How the device talks to each radio model on its CAT line: the TS-2000's text commands, CI-V
// for the Icom radios, 5-byte binary CAT for the FT-847.
#pragma once

#include <memory>

#include "simulator/cat_client.h"
#include "simulator/options.h"

#include "simulator/doppler.h"

namespace kavrel::sim {

// One radio model's conversation: what is sent once when the line opens, and each interval's
// Doppler sets and polls.
class CatDialect {
  public:
    virtual ~CatDialect() = default;
    virtual void start(CatLine& line, const CatLog& log) = 0;
    virtual void cycle(CatLine& line, bool doppler, double pass_seconds, const CatLog& log) = 0;

    // The simulated pass's highest elevation in degrees (DEFAULT_PASS_ELEVATION until set).
    void set_pass_elevation(double degrees) { pass_elevation_ = degrees; }

  protected:
    double pass_elevation() const { return pass_elevation_; }

  private:
    double pass_elevation_ = DEFAULT_PASS_ELEVATION;
};

std::unique_ptr<CatDialect> cat_dialect(CatRadio radio);

}  // namespace kavrel::sim
