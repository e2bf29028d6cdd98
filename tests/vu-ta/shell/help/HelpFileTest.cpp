// The built help file, read through the system's own storage for compiled help (itss.dll), holds a page for every
// topic that the program can ask for.
#include "basekit/ComPtr.h"
#include "basekit/FilePathString.h"
#include "basekit/Text.h"
#include "comkit/Module.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/shell/help/Help.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>

namespace {

// What htmlhelp's headers do not declare: the storage of compiled help files (ITStorage of itss.dll).
constexpr CLSID ClsidITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
constexpr IID IidITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

// A COM call goes by a method's position in the table, so the order and signatures here must match
// the system's interface. Only StgOpenStorage is called, but the four methods before it must be
// declared to give it the right slot.
struct ITStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR* name, DWORD mode, DWORD reserved,
                                                       IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved,
                                                                   IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes* bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                                                     DWORD reserved, IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorageOnILockBytes(ILockBytes* bytes, IStorage* priority, DWORD mode,
                                                                 SNB exclude, DWORD reserved, IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgSetTimes(const WCHAR* name, const FILETIME* created, const FILETIME* accessed,
                                                  const FILETIME* modified) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetControlData(void* data) = 0;
    virtual HRESULT STDMETHODCALLTYPE DefaultControlData(void** data) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compact(const WCHAR* name, int level) = 0;
};

/// Where the build puts the file: in "help" beside the program folder "dist/bin", which lies beside "tests".
FilePathString builtHelpFile()
{
    // The path of vu-ta.exe is worked out from the running test program, because findHelpFile
    // expects a program's path and derives the help file's from it.
    FilePathString program(getModulePath());
    program << L".." << L".." << L"dist" << L"bin" << L"vu-ta.exe";
    return findHelpFile(program);
}

class HelpFileTest : public testing::Test {
protected:
    // Opens the file anew for each test. A failed ASSERT here makes GoogleTest skip the test body,
    // so the tests can rely on m_file being set.
    void SetUp() override
    {
        const std::wstring file = builtHelpFile().str();
        ASSERT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES) << "The build makes " << toUtf8(file);
        // COM must already be initialised on this thread. This object is needed only to open the
        // file, and the storage in m_file outlives it through its own reference.
        ComPtr<ITStorage> system;
        ASSERT_HRESULT_SUCCEEDED(
            CoCreateInstance(ClsidITStorage, nullptr, CLSCTX_INPROC_SERVER, IidITStorage, system.putVoid()));
        ASSERT_HRESULT_SUCCEEDED(
            system->StgOpenStorage(file.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, m_file.put()));
    }

    /// The text of a page given as the program gives it ("::/Files/....html"), or nothing when the file lacks it.
    std::optional<std::string> readPage(std::wstring_view page) const
    {
        constexpr std::wstring_view Prefix = L"::/";
        if (!page.starts_with(Prefix)) return std::nullopt;
        // The copy supplies the terminating null that OpenStream needs and a view does not
        // promise. "::/Files/x.html" becomes "Files/x.html".
        const std::wstring path(page.substr(Prefix.size()));
        ComPtr<IStream> stream;
        // Structured storage asks for exclusive sharing when an element inside a storage is
        // opened, even for reading.
        if (FAILED(m_file->OpenStream(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put())))
            return std::nullopt;
        std::string text;
        char buffer[4096];
        // Reads in blocks until one comes back empty. The count is passed to append because the
        // buffer has no terminator and the last block is usually shorter.
        for (ULONG read = 0; SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0;)
            text.append(buffer, read);
        return text;
    }

    // Reports a missing page without stopping the test and returns empty text, so a loop over many
    // topics goes on to name the other gaps too.
    std::string readExistingPage(std::wstring_view page) const
    {
        std::optional<std::string> text = readPage(page);
        EXPECT_TRUE(text.has_value()) << "The help file has no page " << toUtf8(page);
        return text.value_or(std::string());
    }

    /// The names that a walk of the file's directory finds in one of its folders, as the contents pane walks it.
    std::set<std::wstring> listFolder(const wchar_t* folder) const
    {
        std::set<std::wstring> names;
        ComPtr<IStorage> storage;
        EXPECT_HRESULT_SUCCEEDED(
            m_file->OpenStorage(folder, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.put()));
        ComPtr<IEnumSTATSTG> entries;
        // When the folder cannot be opened the failure is already recorded, and the empty set
        // makes the caller report its pages as not listed.
        if (!storage || FAILED(storage->EnumElements(0, nullptr, 0, entries.put()))) return names;
        STATSTG entry{};
        // The enumerator allocates each name and the caller has to free it. The set takes its own
        // copy first, as the view points into that memory.
        for (ULONG fetched = 0; entries->Next(1, &entry, &fetched) == S_OK && fetched == 1; entry = {}) {
            const std::wstring_view name = entry.pwcsName; // with its folder under Wine
            // Keeps what follows the last slash: "Files/x.html" gives "x.html". Without a slash
            // the search returns npos, and adding 1 wraps to 0, which keeps the whole name.
            names.emplace(name.substr(name.find_last_of(L'/') + 1));
            CoTaskMemFree(entry.pwcsName);
        }
        return names;
    }

    ComPtr<IStorage> m_file;
};

/// The finding without its advice: "Task has no resource".
std::string findingOf(const CheckErrorStruct& rule)
{
    // Without a full stop, find returns npos and substr takes the text to its end.
    const std::wstring_view text = rule.text;
    return toUtf8(text.substr(0, text.find(L'.')));
}

TEST_F(HelpFileTest, EveryTopicHasAPageOfItsOwn)
{
    for (const HelpTopic& topic : HelpTopics) {
        const std::string page = readExistingPage(topic.page);
        EXPECT_NE(page.find("<h1"), std::string::npos) << toUtf8(topic.name);
        // The closing tag comes at the end of a page, so finding it shows that the page was read
        // through and not cut short.
        EXPECT_NE(page.find("</html>"), std::string::npos) << toUtf8(topic.name);
    }
    // The name has the usual form of 32 hexadecimal digits, so the refusal comes from the file's
    // lack of the page and not from the prefix check.
    EXPECT_FALSE(readPage(L"::/Files/00000000000000000000000000000000.html")) << "A missing page must not be found";
}

TEST_F(HelpFileTest, TheDirectoryListsEveryPageOfTheContents)
{
    const std::string contents = readExistingPage(L"::/vu-ta.hhc");
    // The group captures the file name without "Files/", to match what listFolder returns.
    const std::regex local(R"re(<param name="Local" value="Files/([0-9A-F]{32}\.html)">)re");
    const std::set<std::wstring> listed = listFolder(L"Files");
    int pages = 0;
    // The iterators refer to the contents string and the expression without copying them, so both
    // must be named objects that outlive the loop.
    for (auto match = std::sregex_iterator(contents.begin(), contents.end(), local); match != std::sregex_iterator();
         ++match, ++pages) {
        const std::wstring page = fromUtf8((*match)[1].str());
        EXPECT_TRUE(listed.contains(page)) << "The directory does not list " << toUtf8(page);
    }
    // Entries are counted and not collected in a set, so a page listed twice counts twice and
    // would upset the total.
    EXPECT_EQ(pages, static_cast<int>(std::size(HelpTopics))) << "The contents hold a page for every topic";
}

TEST_F(HelpFileTest, EveryCheckMessageLeadsToAPageThatExplainsItsRule)
{
    const std::string chapter = readExistingPage(helpPageOf(L"HID_Main_ErrorReference_"));
    for (const CheckErrorStruct& rule : ProjectCheck::m_checkErrorArray) {
        // This entry stands for no error and has no message to look up.
        if (rule.number == CheckErrorNumber::None) continue;
        const auto number = static_cast<unsigned>(rule.number);
        // Builds the line in the form "Error 800A: text", from which getOutputLineHelpTopic takes
        // the number that selects the page.
        const std::wstring line =
            formatText(L"%s %04X: %s", ProjectCheck::getLevelString(rule.level), number, rule.text);
        const std::wstring_view page = getOutputLineHelpTopic(line);
        const std::string text = readExistingPage(page);
        // A rule without a page of its own leads to the Output pane's page, and the chapter describes it.
        const bool hasOwnPage = page != helpPageOf(L"HID_Main_MainViewWindows_OutputWindow_");
        // The two places write a rule differently: its own page has "800A: " before the finding,
        // the chapter has only a space after the number.
        const std::wstring_view separator = hasOwnPage ? L": " : L" ";
        const std::string described = toUtf8(formatText(L"%04X%s", number, separator)) + findingOf(rule);
        EXPECT_NE((hasOwnPage ? text : chapter).find(described), std::string::npos) << toUtf8(line);
        if (hasOwnPage) {
            EXPECT_NE(text.find("<strong>Cure.</strong>"), std::string::npos) << toUtf8(line);
        }
    }
}

} // namespace
