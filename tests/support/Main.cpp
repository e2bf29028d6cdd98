// The entry point of every suite: private folders, OLE, and a crash that counts as a failure.
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Left alone, Wine can end a crashed program with exit code 0.
LONG WINAPI failOnCrash(EXCEPTION_POINTERS* crash)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("Exception %08lX in %s.%s. Set VUTA_BACKTRACE=1 to see where.\n", crash->ExceptionRecord->ExceptionCode,
                test ? test->test_suite_name() : "", test ? test->name() : "");
    std::fflush(stdout);
    if (!std::getenv("VUTA_BACKTRACE")) TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return EXCEPTION_CONTINUE_SEARCH;
}

void redirectFolder(const wchar_t* variable, const std::wstring& folder)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    _wputenv_s(variable, folder.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(catch_exceptions, !std::getenv("VUTA_BACKTRACE"));
    SetUnhandledExceptionFilter(failOnCrash);

    const test::TempFolder home;
    redirectFolder(L"APPDATA", home / L"AppData");
    redirectFolder(L"TEMP", home / L"Temp");
    redirectFolder(L"TMP", home / L"Temp");

    if (FAILED(OleInitialize(nullptr))) return EXIT_FAILURE;
    const int result = RUN_ALL_TESTS();
    OleUninitialize();

    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::puts("No test was found.");
        return EXIT_FAILURE;
    }
    return result;
}
