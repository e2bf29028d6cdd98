// The entry point of every suite: private folders, OLE, and a crash that counts as a failure.
#include "tests/support/CrashReport.h"
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>

namespace {

void redirectFolder(const wchar_t* variable, const std::wstring& folder)
{
    // The result is ignored because TEMP and TMP share a folder, which exists by the second call.
    CreateDirectoryW(folder.c_str(), nullptr);
    _wputenv_s(variable, folder.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // With the variable set, GoogleTest leaves exceptions uncaught, so that they get as far as the
    // crash handler.
    GTEST_FLAG_SET(catch_exceptions, !std::getenv("VUTA_BACKTRACE"));
    test::reportCrashes();

    const test::TempFolder home;
    redirectFolder(L"APPDATA", home / L"AppData");
    redirectFolder(L"TEMP", home / L"Temp");
    redirectFolder(L"TMP", home / L"Temp");

    if (FAILED(OleInitialize(nullptr))) return EXIT_FAILURE;
    const int result = RUN_ALL_TESTS();
    OleUninitialize();

    // A filter that matches nothing makes RUN_ALL_TESTS return 0, which would pass for success.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::puts("No test was found.");
        return EXIT_FAILURE;
    }
    return result;
}
