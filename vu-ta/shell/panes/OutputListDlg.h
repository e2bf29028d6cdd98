// A pane that consists of an output list and shows the object or the file that a chosen line names.
#pragma once

#include "vu-ta/controls/DockPane.h"
#include "vu-ta/controls/OutputListView.h"
#include "vu-ta/win/Dialog.h"

#include <optional>
#include <string>
#include <string_view>

struct FileLine {
    std::wstring path;
    int line = 0;
};

/// Reads a text that is the path of an existing file followed by a number in parentheses.
std::optional<FileLine> parseFileLineSuffix(std::wstring_view text);

class COutputListDlg final : public win::Dialog, public DockPane {
public:
    COutputListDlg();

    COutputListView& list() { return m_list; }
    void setOwner(OutputListOwner* owner) { m_list.setOwner(owner); }
    /// Of the selected line; empty without one.
    std::wstring getLineText() const;

    bool createPane(HWND parent) override;
    win::WindowRef paneWindow() const override { return hwnd(); }
    void updateFont() override { m_list.updateFont(); }

protected:
    win::Result onMessage(const win::Message& message) override;
    win::Result onNotify(NMHDR& header) override;
    void onOk() override {}
    void onCancel() override {}

private:
    void onChildSelect() const;
    void onDoubleClick();

    COutputListView m_list;
};
