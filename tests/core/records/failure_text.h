// Test helpers for the records: readable QString output and the text of an expected failure.
#pragma once

#include <QString>
#include <ostream>
#include <typeinfo>

#include "core/common/failures.h"
#include "tests/support/qstring_printer.h"

namespace kavrel::testing {

// The message of the `Expected` failure that `action` throws; a marker text when it throws
// nothing or another kind, so that a comparison with the expected message fails visibly.
template <class Expected, class Action>
QString failure_text(Action&& action) {
    try {
        action();
    } catch (const Expected& failure) {
        return failure.message();
    } catch (const Failure& other) {
        return QStringLiteral("<other failure: %1>").arg(other.message());
    }
    return QStringLiteral("<no failure>");
}

}  // namespace kavrel::testing
