// The base of every dialog and dialog page of the program.
#pragma once

#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/win/Dialog.h"
#include "vu-ta/win/DialogResize.h"
#include "vu-ta/win/ToolCloseBox.h"

#include <span>
#include <string_view>

/// The texts and the table are constants, since only views of them are kept.
struct DialogDescription {
    win::Id templateId;
    /// The name under which the dialog's rectangle is stored; without one the dialog opens centred on its owner.
    std::wstring_view positionName = {};
    /// What F1 and the Help button show.
    std::wstring_view helpPage = {};
    std::span<const win::Anchor> anchors = {};
    bool sizeGrip = false;
    /// A dialog that can be resized opens in proportion to the screen. One with a form that fills its height grows only
    /// in width: the form keeps the height of its dialog units, and would leave a band of nothing below it.
    bool opensTaller = true;
};

/// Looks after the open-dialog stack, the icon, the anchors, the stored rectangle and help, so that a derived class
/// overrides only what is its own: `onInit`, `onCommand`, `onNotify`, `onOk`.
class AppDialog : public win::Dialog {
public:
    explicit AppDialog(const DialogDescription& description);
    ~AppDialog() override;

    /// Over `getModalOwner()` unless given another owner.
    int doModal(HWND owner = getModalOwner()) { return Dialog::doModal(owner); }

    /// False when there is no help here.
    virtual bool showHelp();

protected:
    win::Result onMessage(const win::Message& message) override;
    /// The dialog has become the visible page of a `TabbedDialog`.
    virtual void onPageShown() {}

    const DialogDescription& description() const { return m_description; }

private:
    win::Result initialize(const win::Message& message);
    void restorePosition();
    /// Texts grow by the DPI, and the dialog units by less, so a dialog that can be resized makes up the difference.
    void growInProportionToTheScreen();
    void leave();

    DialogDescription m_description;
    DialogStackEntry m_stackEntry;
    win::CDialogResize m_resize;
    win::ToolCloseBox m_closeBox;
};
