/*
 * Moves two paths, of an editor and of a macro folder, between the configuration and two text
 * fields. Each field can be typed into or filled by a chooser, and apply reads only the fields, so
 * both ways end up in the same place.
 */
#include "vu-ta/settings/preferences/ConnectionSettingsDialog.h"

#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"
#include "vu-ta/win/CommonDialogs.h"

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {{IDC_EDITOR_PATH, Widen},
                                   {IDC_CHOOSE_EDITOR, MoveRight},
                                   {IDC_MACRO_PATH, Widen},
                                   {IDC_CHOOSE_MACRO_FOLDER, MoveRight}};

} // namespace

CConnectionSettingsDialog::CConnectionSettingsDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_SYSTEM_SETTINGS,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_SystemSetup_"),
                       .anchors = Anchors},
                      config)
{}

void CConnectionSettingsDialog::onInit()
{
    item(IDC_EDITOR_PATH).setText(config().editorPath);
    item(IDC_MACRO_PATH).setText(config().macroPath);
}

void CConnectionSettingsDialog::apply()
{
    config().editorPath = item(IDC_EDITOR_PATH).text();
    config().macroPath = item(IDC_MACRO_PATH).text();
}

// Notifications of the text fields themselves are declined: nothing has to follow a keystroke, as
// the text is read in apply.
win::Result CConnectionSettingsDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_CHOOSE_EDITOR: chooseEditor(); break;
    case IDC_CHOOSE_MACRO_FOLDER: chooseMacroFolder(); break;
    default: return win::Declined;
    }
    return win::Handled;
}

void CConnectionSettingsDialog::chooseEditor() const
{
    // The chooser accepts only a file that exists. A path typed into the field does not pass
    // through here and is not checked.
    const win::FileDialogOptions options{.filter = L"Executables (*.exe)|*.exe|All files (*.*)|*.*",
                                         .defaultExtension = L"exe",
                                         .flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY};
    // Cancelling yields no path, and the field keeps its text. A chosen path is still pending and
    // can be edited before Apply.
    if (const std::optional<std::wstring> path = win::chooseFile(parent(), options))
        item(IDC_EDITOR_PATH).setText(*path);
}

void CConnectionSettingsDialog::chooseMacroFolder() const
{
    // As with the editor, no choice leaves the field alone.
    if (const std::optional<std::wstring> path = win::chooseFolder(parent(), L"Select additional macro folder"))
        item(IDC_MACRO_PATH).setText(*path);
}
