// Edit controls that show the documentation of a named item and write every keystroke straight back into it.
#pragma once

#include "planstore/model/CIINamedItem.h"
#include "vu-ta/controls/editors/CustomCellEditor.h"
#include "vu-ta/document/DbEventTarget.h"
#include "vu-ta/win/Window.h"

#include <string>

/// What is typed between gaining and losing the focus is one undo step. The parent must be a `win::Window` that
/// declines the control's notifications, so that they come back here.
class CommonDbView : public win::Window, public DbEventTarget, public CustomCellEditor {
public:
    /// Takes over a control of a dialog.
    [[nodiscard]] bool attach(HWND control);

    /// Anything but a named item leaves the control unbound and empty.
    void bindObject(const CIObject& object) override;
    std::wstring getText(const CIObject& object) const override;
    std::wstring getBoundText() const { return getText(m_boundItem); }
    /// Shows the model's text again.
    void refresh();

    HWND getWindow() const override { return hwnd(); }
    void setHost(CustomControlParent* host) override { m_host = host; }

    void onObjectChanged(CIIObject* object, eChangeType change) override;
    void showObjectLine(const CIObject& object, unsigned line) override;

protected:
    /// Sets up the control that was just attached.
    virtual void prepareControl() = 0;
    win::Result onMessage(const win::Message& message) override;
    win::Result onReflected(const win::Message& message) override;

    bool hasHost() const { return m_host != nullptr; }
    /// The host may destroy this object.
    void notifyHost(EditorEndReason reason);

private:
    void writeToModel();
    win::Result onKillFocus();

    CINamedItem m_boundItem;
    CustomControlParent* m_host = nullptr;
    std::wstring m_shownText;
    bool m_writingToModel = false;
    bool m_loadingFromModel = false;
};

/// Over a plain edit control. Enter, Escape, Tab, Up and Down end the edit for the host.
class CStringEditImpl final : public CommonDbView {
private:
    void prepareControl() override;
    win::Result onMessage(const win::Message& message) override;
};

/// Over a rich edit control, which it switches to plain text and whose change notifications it enables.
class CLongStringEditImpl final : public CommonDbView {
private:
    void prepareControl() override;
};
