/*
 * Keeps a stack of scopes through a static pointer to the innermost; while there is one, messages
 * go to the Output pane as single lines.
 */
#include "vu-ta/document/QuietMessages.h"

#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DocumentHost.h"

#include <utility>

namespace {

QuietMessages* theQuietMessages = nullptr;

bool asksQuestion(UINT flags)
{
    // Looks at the buttons alone: an MB_OK box with an error icon asks nothing, MB_YESNO does.
    return (flags & MB_TYPEMASK) != MB_OK;
}

/// A box breaks its lines, a line of the Output pane and a script's error read on.
std::wstring asOneLine(std::wstring_view text)
{
    std::wstring line;
    for (const wchar_t character : text) {
        const bool breaks = character == L'\n' || character == L'\r';
        if (!breaks)
            line += character;
        else if (!line.empty() && line.back() != L' ')
            line += L' ';
    }
    while (!line.empty() && line.back() == L' ')
        line.pop_back();
    return line;
}

} // namespace

QuietMessages::QuietMessages() : m_outer(std::exchange(theQuietMessages, this)) {}

QuietMessages::~QuietMessages()
{
    // Scopes must end in the reverse order of their making.
    theQuietMessages = m_outer;
}

bool QuietMessages::take(std::wstring_view text, UINT flags)
{
    if (!theQuietMessages || asksQuestion(flags)) return false;
    note(text);
    return true;
}

void QuietMessages::note(std::wstring_view text)
{
    if (!theQuietMessages) return;
    const std::wstring line = asOneLine(text);
    // Kept even without a main window to write to.
    if (theQuietMessages->m_first.empty()) theQuietMessages->m_first = line;
    if (DocumentHost* const frame = getMainFrame()) frame->writeOutput(line);
}

bool QuietMessages::tell(std::wstring_view text)
{
    if (!theQuietMessages) return false;
    if (DocumentHost* const frame = getMainFrame()) frame->writeOutput(asOneLine(text));
    return true;
}
