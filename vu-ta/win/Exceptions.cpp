#include "vu-ta/win/Exceptions.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace win {
namespace {

// Allocates nothing, since the likeliest exception is that memory has run out.
void showInMessageBox(std::string_view what)
{
    // The box pumps messages, and the failing handler may well run again.
    static bool showing = false;
    if (std::exchange(showing, true)) return;
    char text[512];
    std::snprintf(text, sizeof text, "The last action could not be completed (%.*s).\nPlease save your work.",
                  static_cast<int>(what.size()), what.data());
    ::MessageBoxA(::GetActiveWindow(), text, nullptr, MB_OK | MB_ICONERROR);
    showing = false;
}

ExceptionReporter currentReporter = &showInMessageBox;

} // namespace

ExceptionReporter setExceptionReporter(ExceptionReporter reporter)
{
    return std::exchange(currentReporter, reporter);
}

void reportException() noexcept
{
    try {
        throw;
    } catch (const std::exception& exception) {
        currentReporter(exception.what());
    } catch (...) {
        currentReporter("unknown error");
    }
}

} // namespace win
