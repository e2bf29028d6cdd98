// Writes to the Output, Macro and Check panes, and knows the output list that F4 steps through.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/Text.h"
#include "vu-ta/controls/OutputListView.h"
#include "vu-ta/shell/panes/PaneTable.h"

#include <windows.h>

#include <string_view>

class MessageCollector;
class PaneManager;

/// What is written before the panes exist or after they are gone is dropped.
class OutputPanes final : public OutputListOwner {
public:
    explicit OutputPanes(PaneManager& panes) : m_panes(panes) {}

    /// Once the panes have been created: becomes the owner of their lists.
    void attach();
    /// The list of `PaneId::Output`, `Macro`, `Find` or `Check`.
    COutputListView& list(PaneId pane);

    /// The Output pane stays where it is.
    void writeOutput(std::wstring_view text);
    /// Only while ShowDebugMessages is on.
    void writeTraceOutput(const DBUID& object, std::wstring_view text);
    /// Brings the Macro pane to the front.
    void writeMacroOutput(std::wstring_view text, const DBUID& object = {});
    template <class... Arguments>
    void printMacroOutput(std::wstring_view format, const Arguments&... arguments)
    {
        writeMacroOutput(formatText(format, arguments...).substr(0, LongestPrintedLine));
    }
    /// Files each message with the document. With `show` they also replace the lines of the Check pane.
    void writeCheckOutput(const MessageCollector& messages, bool show);
    /// Brings an output pane to the front, leaves the focus where it is and lets F4 step through that pane.
    void present(PaneId pane);

    /// The list that was presented or had the focus last; null before there was one.
    COutputListView* messageListView() const { return m_messageListView; }
    /// F4 and Shift+F4, wherever the focus is.
    bool handleStepKey(const MSG& message);

    void onOutputListFocused(COutputListView& list) override { m_messageListView = &list; }

private:
    static constexpr size_t LongestPrintedLine = 8191;

    PaneManager& m_panes;
    COutputListView* m_messageListView = nullptr;
    /// Has no window, and so swallows the lines for a pane that is not there.
    COutputListView m_nowhere;
};
