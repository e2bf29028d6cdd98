// An output stream for generated source text. It re-indents what it is given, keeps it in memory, and at close writes
// a file only if its content has changed. Streams share their static state without a lock: use them from one thread.
#pragma once

#include "basekit/Export.h"
#include "basekit/codegen/GeneratedFile.h"
#include "basekit/codegen/SourceFormatter.h"
#include "basekit/codegen/SourceLanguage.h"
#include "basekit/codegen/SourceText.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PartialFileApply;

class BASEKIT_API CIStreamImpl {
public:
    using eFileType = SourceLanguage;

    // Expands the text between two percent signs by streaming into the stream, and says so through `handled`. If it
    // sets `user`, it is called once more with no fragment; if it sets the id of `info`, a leave marker follows.
    using TemplateCallBack =
        std::function<void(CIStreamImpl& stream, CISrcInfo& info, const wchar_t* fragment, bool& handled, void*& user)>;

    explicit CIStreamImpl(eFileType type = eFileType::NotSet);
    CIStreamImpl(const CIStreamImpl&) = delete;
    CIStreamImpl& operator=(const CIStreamImpl&) = delete;
    // Closes, but abandons text that an exception cut short.
    ~CIStreamImpl();

    // Starts a file; NotSet takes the type from the extension.
    bool open(const std::wstring& fileName, eFileType type = eFileType::NotSet, bool formatting = true);
    // Starts afresh in memory, with the default settings.
    bool open(eFileType type);
    // Carries over the text written to memory so far. With an insert location the text will replace what is between
    // the two lines of the file that hold this mark-up, once streamDelayedStreams runs.
    bool openFile(const std::wstring& fileName, const std::wstring& insertLocation = {});
    void setInsertLocation(const std::wstring& markUp) { m_state.insertLocation = markUp; }
    // False when the file needed no change or was refused, and for an insert location. The report tells whether it
    // was written.
    bool close(bool discard = false, StreamCloseInfo* report = nullptr);

    CIStreamImpl& operator<<(std::wstring_view text);
    CIStreamImpl& operator<<(const wchar_t* text) { return text ? *this << std::wstring_view(text) : *this; }
    CIStreamImpl& operator<<(int number);
    CIStreamImpl& operator<<(unsigned number);
    // A single unit is written without formatting.
    CIStreamImpl& operator<<(wchar_t unit);
    CIStreamImpl& operator<<(unsigned short unit) { return *this << static_cast<wchar_t>(unit); }
    CIStreamImpl& operator<<(const CISrcInfo& info);
    CIStreamImpl& operator<<(const CIStreamImpl& other);

    // Formats without looking for template fragments.
    void dumpString(std::wstring_view text);
    void fillLine(wchar_t unit, unsigned column);
    // The lines from one occurrence of the mark-up to the next are carried over from the existing file.
    void addProtectedRegion(const std::wstring& markUp);
    [[nodiscard]] bool streamFileContent(const std::wstring& fileName);

    // The text of a memory stream, without and with its source markers.
    std::wstring getString() const;
    std::wstring_view getBuffer() const;
    void removeLineInfo();
    void clear();
    void resetBuffers() { m_state.text = {}; }
    bool isEmpty() const { return m_state.text.units.empty(); }
    // Leaves `other` as a new stream.
    void moveContent(CIStreamImpl& other);

    void setMakeUnicode(bool on) { m_state.settings.makesUnicode = on; }
    void setForceNewLine(bool on) { m_state.settings.forcesNewLine = on; }
    void setRemoveComments(bool on) { m_state.settings.removesComments = on; }
    void setRemoveDoubleBlanks(bool on) { m_state.settings.removesDoubleBlanks = on; }
    void setUseTabs(bool on) { m_state.settings.usesTabs = on; }
    void setIndentSize(unsigned size) { m_state.settings.indentSize = size; }
    void enableFormatting(bool on) { m_state.settings.indents = on; }
    void enableFragmentChecking(bool on) { m_state.checksFragments = on; }
    void enableLineInfo(bool on) { m_state.hasLineInfo = on; }
    bool supportsLineInfo() const { return m_state.hasLineInfo; }

    // For streams made later.
    static void setTabAsDefaultIndent(bool on);
    static void setDefaultIndentSize(unsigned size);
    // Gives the previous one.
    static TemplateCallBack registerTemplateCallBack(TemplateCallBack callBack);
    // The flag is set when the callback throws.
    static void setExceptionFlagPointer(bool* flag);

    // While on, closing a file only queues it. Switching off runs streamDelayedStreams.
    static void setDelayedStreaming(bool on, bool discard = false);
    // Writes the files with insertions, whatever `discard` says, and then the queued ones.
    static void streamDelayedStreams(bool discard = false);
    // Hands over the reports of those files.
    static void getCloseInformation(std::vector<StreamCloseInfo>& reports);

    static unsigned getErrorCount();
    static const wchar_t* getErrorAt(unsigned index); // null beyond the end
    static void clearErrorList();
    static const std::set<std::wstring>& getLineFiles();
    static void cleanupLineFiles();

    static constexpr bool isCppWordSign(wchar_t unit) { return ::isWordSign(eFileType::Cpp, unit); }
    bool isWordSign(wchar_t unit) const { return ::isWordSign(m_state.settings.language, unit); }
    static constexpr bool isKeySign(wchar_t unit) { return ::isKeySign(unit); }

private:
    struct State {
        FormatSettings settings;
        FormatState format;
        SourceText text;
        std::wstring fileName;
        std::wstring insertLocation;
        bool writesFile = false;
        bool checksFragments = true;
        bool hasLineInfo = true;
    };

    static State initialState(eFileType type);
    static StreamCloseInfo writeApplied(const std::wstring& fileName, const PartialFileApply& target);

    void append(const SourceText& text);
    void appendVerbatim(std::string_view bytes);
    void expandFragment(const std::wstring& fragment);
    SourceText takeText();
    void closeDestination();

    State m_state;
    int m_exceptionsAtStart = std::uncaught_exceptions();
};
