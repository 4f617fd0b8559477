// The one Qt application object of a test program, made before the first test and destroyed after
// the last, so that Qt and its font libraries release what they hold before the leak check runs.
// Include it in every test file that needs an application: the program gets exactly one, a
// QApplication where the program links Qt Widgets and a QCoreApplication elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

namespace kavrel::testing {

#ifdef QT_WIDGETS_LIB
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

class QtApplicationEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<TestApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[12] = "kavrel_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<TestApplication> app_;
};

// Registered once per program however many files include this header.
inline ::testing::Environment* const QT_APPLICATION =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace kavrel::testing
