// A crash of a test program, on purpose: the tests of this program crash, so it is no suite. crashes-say-where runs
// each of them and reads what the program says as it ends.
#include "tests/support/CrashReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

using Procedure = void (*)();

/// Where no code is, as after a call through a pointer that is no longer valid.
const volatile std::uintptr_t nowhere = 0x1230;

void callNowhere()
{
    reinterpret_cast<Procedure>(nowhere)();
}

} // namespace

TEST(CrashReport, CallToNoCodeNamesItsCaller)
{
    const test::CrashNote note([] { std::fputs("The note of the test that crashed.\n", stderr); });
    callNowhere();
}

TEST(CrashReport, CrashOnAnotherThread)
{
    const test::CrashNote note([] { std::fputs("The note of the test that crashed.\n", stderr); });
    std::thread(callNowhere).join();
}
