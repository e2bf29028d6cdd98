// Where an exception ends up that would otherwise unwind through the platform's own code.
#pragma once

#include <string_view>

namespace win {

using ExceptionReporter = void (*)(std::string_view what);

/// Replaces the message box that is shown by default, and returns the previous reporter.
ExceptionReporter setExceptionReporter(ExceptionReporter reporter);

/// Reports the exception being handled. For the `catch (...)` of a callback that the platform calls.
void reportException() noexcept;

} // namespace win
