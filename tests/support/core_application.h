// A QCoreApplication for the whole test program, for tests of Qt classes that need one
// (QSerialPort).
#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <memory>

namespace kavrel::testing {

class CoreApplicationEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "kavrel_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// Registers the environment when the test program starts: include once in one test file.
inline ::testing::Environment* const CORE_APPLICATION =
    ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

}  // namespace kavrel::testing
