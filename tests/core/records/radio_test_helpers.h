// Helpers shared by the radio records tests: readable QString output and failure capture.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

#include "core/common/failures.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::testing {

inline const QString NO_FAILURE = QStringLiteral("<no failure>");

// The message of the failure of type `Expected` that `action` throws, or NO_FAILURE. A failure of
// another type escapes, so the test reports it.
template <typename Expected, typename Action>
QString failure_text(Action&& action) {
    try {
        action();
    } catch (const Expected& failure) {
        return failure.message();
    }
    return NO_FAILURE;
}

}  // namespace kavrel::testing
