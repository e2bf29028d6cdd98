/*
 * Runs the options dialog of an HTML export and then the export itself. The check boxes are tied
 * to settings fields by one table, which onInit walks to fill them and onOk walks to store them.
 * onExportHtml picks the settings to start from, runs the dialog on a scratch object and, after an
 * OK, copies the outcome to both the project and the program before it calls exportHtml.
 */
#include "vu-ta/charts/export/HtmlExportDlg.h"

#include "basekit/Text.h"
#include "vu-ta/charts/export/ExportIds.h"
#include "vu-ta/charts/export/HtmlExporter.h"
#include "vu-ta/charts/export/SelectExportRootDialog.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/dialog/StoreDefaultFileDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <utility>

namespace {

// Applied only in onOk: a typed 120 is stored as 300, while 1200 stays as it is. There is no upper
// limit here.
constexpr int NarrowestTypedWidth = 300;

struct Option {
    int checkBox;
    bool HtmlExportCfg::*setting;
};

// A new check box needs one row here and its control in the dialog template; the loops in onInit
// and onOk then cover it.
constexpr Option Options[] = {
    {IDC_EXPORT_PROJECT_WHOLE, &HtmlExportCfg::totalProject},
    {IDC_EXPORT_PROJECT_30_DAYS, &HtmlExportCfg::thirtyDayProject},
    {IDC_EXPORT_PROJECT_90_DAYS, &HtmlExportCfg::ninetyDayProject},
    {IDC_EXPORT_PROJECT_YEAR, &HtmlExportCfg::oneYearProject},
    {IDC_EXPORT_LOADS, &HtmlExportCfg::resourceLoads},
    {IDC_EXPORT_VACATIONS, &HtmlExportCfg::resourceVacations},
    {IDC_EXPORT_RESOURCE_WHOLE, &HtmlExportCfg::automaticResource},
    {IDC_EXPORT_RESOURCE_30_DAYS, &HtmlExportCfg::thirtyDayResource},
    {IDC_EXPORT_RESOURCE_90_DAYS, &HtmlExportCfg::ninetyDayResource},
    {IDC_EXPORT_RESOURCE_YEAR, &HtmlExportCfg::oneYearResource},
    {IDC_EXPORT_USED_RESOURCES_ONLY, &HtmlExportCfg::affectedResourcesOnly},
    {IDC_EXPORT_OPEN_AFTERWARDS, &HtmlExportCfg::openAfterExport},
};

} // namespace

CHtmlExportDlg::CHtmlExportDlg(CIHtmlExportCfg config)
    : AppDialog(
          {.templateId = IDD_HTML_EXPORT, .helpPage = helpPageOf(L"HID_Main_ProjectFunctions_ProjectHtmlExport_")}),
      m_config(std::move(config))
{}

void CHtmlExportDlg::onInit()
{
    for (const Option& option : Options)
        item<win::Button>(option.checkBox).setChecked((*m_config).*option.setting);
    item(IDC_EXPORT_FILE).setText(m_config->exportDirectory);
    item(IDC_EXPORT_IMAGE_WIDTH).setText(std::to_wstring(m_config->imageWidth));
    showRootTask();
}

win::Result CHtmlExportDlg::onCommand(int id, int)
{
    switch (id) {
    case IDC_EXPORT_CHOOSE_FILE: chooseFile(); return win::Handled;
    case IDC_EXPORT_CHOOSE_ROOT: chooseRootTask(); return win::Handled;
    default: return win::Declined;
    }
}

// No setting is touched until the file check has passed. The early return skips the base class's
// onOk, so the user can correct the path and press OK again.
void CHtmlExportDlg::onOk()
{
    // Without a file the whole export would run and only then fail to be copied anywhere.
    if (trim(item(IDC_EXPORT_FILE).text()).empty()) {
        win::messageBox(hwnd(), L"Choose the HTML file that the export is to write.", L"HTML export",
                        MB_ICONEXCLAMATION);
        focusItem(IDC_EXPORT_FILE);
        return;
    }
    for (const Option& option : Options)
        (*m_config).*option.setting = item<win::Button>(option.checkBox).isChecked();
    m_config->exportDirectory = item(IDC_EXPORT_FILE).text();
    m_config->imageWidth = std::max(leadingInt(item(IDC_EXPORT_IMAGE_WIDTH).text()), NarrowestTypedWidth);
    AppDialog::onOk();
}

// The chosen path goes only into the edit field. It reaches the settings in onOk, together with
// whatever the user types over it.
void CHtmlExportDlg::chooseFile()
{
    CStoreDefaultFileDialog dialog({.kind = win::FileDialogKind::Save,
                                    .title = L"Select target html file",
                                    .filter = L"html files (*.html)|*.html|All Files (*.*)|*.*",
                                    .defaultExtension = L"html",
                                    .fileName = item(IDC_EXPORT_FILE).text(),
                                    .flags = OFN_HIDEREADONLY},
                                   getAppConfig()->recentSettings->directories->htmlExportDir);
    if (dialog.DoModal(hwnd()) == IDOK) item(IDC_EXPORT_FILE).setText(dialog.path());
}

void CHtmlExportDlg::chooseRootTask()
{
    CSelectExportRootDialog dialog(findExportRoot(*m_config));
    if (dialog.doModal(hwnd()) != IDOK) return;
    // The reference points into the local dialog object, so the task must be read before this
    // method returns. The tree's top item yields an empty handle, for which the id of a default
    // DBUID is stored.
    const CITask& task = dialog.getChosenTask();
    m_config->rootTask = uidToHexString(task ? task->getUID() : DBUID{});
    showRootTask();
}

// Looks the stored id up again instead of keeping a handle, so the field shows what the export
// itself will find. An id that leads to no task appears as the full project.
void CHtmlExportDlg::showRootTask() const
{
    const CITask task = findExportRoot(*m_config);
    item(IDC_EXPORT_ROOT).setText(task ? std::wstring_view(task->getName()) : L"<full project>");
}

void onExportHtml(bool untitled)
{
    finishInplaceEdit();
    if (!getDatabaseManager()->getDatabase()) return;
    const win::FocusKeeper focus;
    const CIHtmlExportCfg ofProgram = getAppConfig()->htmlExportSettings;
    const CIHtmlExportCfg ofProject = getDatabaseManager()->getProjectSetting()->htmlExportSettings;
    // The dialog edits a copy, so that a cancel leaves both settings as they were.
    const CIHtmlExportCfg chosen = makeCounted<HtmlExportCfg>();
    // A project without an export file of its own starts from the program's settings, which hold
    // the choices last confirmed in any project. Once it has a file, its own settings win.
    chosen->copyFrom(ofProject->exportDirectory.empty() ? ofProgram : ofProject);
    if (CHtmlExportDlg(chosen).doModal(getMainWindow()) != IDOK) return;

    const win::WaitCursor wait;
    // Stored before the export starts, so the choices are kept even if the export then fails or is
    // cancelled.
    ofProject->copyFrom(chosen);
    ofProgram->copyFrom(chosen);
    exportHtml(ofProgram, untitled);
}
