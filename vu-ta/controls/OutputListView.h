// A read-only list of coloured text lines, each of which may name an object of the plan.
#pragma once

#include "basekit/DBUID.h"
#include "vu-ta/controls/IconContextMenu.h"
#include "vu-ta/win/Window.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <string>
#include <vector>

/// Sent to the list's parent when the user steps to a line or confirms one; lParam is the list's window.
inline const win::RegisteredMessage ChildSelectMessage{L"Zintra::ChildSelectNotification"};

struct OutputLine {
    std::wstring text;
    DBUID object = {};
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
};

class COutputListView;

class OutputListOwner {
public:
    virtual void onOutputListFocused(COutputListView& list) = 0;

protected:
    ~OutputListOwner() = default;
};

/// Without a window it takes no lines.
class COutputListView : public win::Window {
public:
    /// Takes over a list view with the styles LVS_REPORT, LVS_SINGLESEL, LVS_SHOWSELALWAYS, LVS_OWNERDRAWFIXED,
    /// LVS_OWNERDATA and LVS_NOCOLUMNHEADER. Its parent has to be a `win::Window`.
    [[nodiscard]] bool attach(HWND listView);
    void setOwner(OutputListOwner* owner) { m_owner = owner; }
    /// The selected line is then the place in a history: a new line replaces all that follow it, unless it repeats
    /// the selected line or the next one.
    void setHistoryMode(bool on) { m_historyMode = on; }
    void updateFont();

    /// Scrolls to the new line and paints at once, so that a long operation can report as it goes. A flood of lines
    /// is painted only a few times a second.
    void addLine(OutputLine line, bool takesFocusMark = false);
    /// Any number of lines with one repaint.
    void addLines(std::vector<OutputLine> lines);
    void clear();

    const std::vector<OutputLine>& lines() const { return m_lines; }
    /// Of the widest line since the last `clear`, with its margin, in pixels.
    int widestLine() const { return m_widest; }
    /// What the text takes as a line, with its margin.
    static int lineWidth(std::wstring_view text);
    /// -1 and null without a selection.
    int selection() const;
    const OutputLine* selectedLine() const;
    /// Goes one line up (negative) or down and tells the parent. Between the last line and the first lies no selection.
    void selectRelative(int direction);
    /// Scrolls to a line and gives it the focus mark without selecting it.
    void markLine(int index);

    void copyAllToClipboard() const;
    void showContextMenu(win::Point client);

protected:
    win::Result onMessage(const win::Message& message) override;
    win::Result onReflected(const win::Message& message) override;

private:
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    bool followHistory(const std::wstring& text);
    void appendLines(std::vector<OutputLine> lines);
    void announceNewLines();
    void showLastLine();
    void endBurst();
    void measureFrom(size_t first);
    void fitColumn();
    void setState(int index, UINT state);
    void select(int index);
    void ensureVisible(int index);
    void onKeyDown(UINT key);
    void drawLine(const DRAWITEMSTRUCT& request) const;
    void measureLine(MEASUREITEMSTRUCT& request) const;

    std::vector<OutputLine> m_lines;
    OutputListOwner* m_owner = nullptr;
    bool m_historyMode = false;
    /// Of the texts since the last `clear`, in pixels and with their margin.
    int m_widest = 0;
    int m_linesInBurst = 0;
    /// The control does not know of them yet.
    bool m_hasNewLines = false;
    std::chrono::steady_clock::time_point m_lastShown;
    CIconContextMenu m_iconMenu;
};
