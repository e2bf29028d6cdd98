// Messages that a script cannot answer: while a call of a script runs, a box that only tells of a failure becomes a
// line of the Output pane and the reason that the call fails with.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

/// While one lives, the messages go to the Output pane rather than into a box, and the innermost scope keeps the
/// first one. A question stays a box: the user's answer is part of the call.
class [[nodiscard]] QuietMessages {
public:
    QuietMessages();
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
    ~QuietMessages();

    /// Empty while nothing was told.
    const std::wstring& first() const { return m_first; }

    /// True when a scope has taken the message, which then needs no box. `flags` are those of the box.
    static bool take(std::wstring_view text, UINT flags);
    /// A failure that an operation reports in its own window, such as an exchange's list of messages.
    static void note(std::wstring_view text);
    /// A notice that fails nothing, such as a warning that the call goes on after: while a scope lives it becomes a
    /// line of the Output pane, and true tells that it needs no box.
    static bool tell(std::wstring_view text);

private:
    QuietMessages* const m_outer;
    std::wstring m_first;
};
