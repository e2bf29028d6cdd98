#include "vu-ta/charts/export/ProgressDlg.h"

#include "vu-ta/charts/export/ExportIds.h"
#include "vu-ta/win/Controls.h"

#include <utility>

CProgressDlg::CProgressDlg() : AppDialog({.templateId = IDD_EXPORT_PROGRESS}) {}

bool CProgressDlg::show(HWND owner)
{
    if (!create(owner)) return false;
    if (::IsWindowEnabled(owner)) m_disabledOwner = owner;
    m_disabledOwner.setEnabled(false);
    setVisible(true);
    return true;
}

void CProgressDlg::hide()
{
    // In this order, or another program would come to the front.
    std::exchange(m_disabledOwner, {}).setEnabled(true);
    destroy();
}

void CProgressDlg::setSteps(int steps)
{
    m_position = steps / 10;
    item<win::ProgressBar>(IDC_EXPORT_PROGRESS_BAR).setRange(0, m_position + steps);
    item<win::ProgressBar>(IDC_EXPORT_PROGRESS_BAR).setPosition(m_position);
}

bool CProgressDlg::report(std::wstring_view text)
{
    item(IDC_EXPORT_PROGRESS_TEXT).setText(text);
    return pumpMessages();
}

bool CProgressDlg::step()
{
    // A step can take less time than a look at the queue and the painting of the bar.
    constexpr int StepsPerUpdate = 16;
    if (++m_position % StepsPerUpdate != 0) return !m_cancelled;
    item<win::ProgressBar>(IDC_EXPORT_PROGRESS_BAR).setPosition(m_position);
    return pumpMessages();
}

void CProgressDlg::onCancel()
{
    m_cancelled = true;
    item(IDCANCEL).setEnabled(false);
    item(IDCANCEL).setText(L"Please wait...");
}

// Past the filters of the main loop, which would run accelerators and macro keys.
bool CProgressDlg::pumpMessages()
{
    for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            m_cancelled = true;
            break;
        }
        if (!translateDialogMessage(message)) ::DispatchMessageW(&message);
    }
    return !m_cancelled;
}
