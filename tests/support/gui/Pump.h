// Lets the windows of a test get on with their messages.
#pragma once

#include <chrono>
#include <functional>

namespace test {

/// Handles all waiting messages, through the loop's filters, and then runs the idle handlers.
void pump();

/// Pumps until the condition holds; false when the time ran out.
[[nodiscard]] bool pumpUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace test
