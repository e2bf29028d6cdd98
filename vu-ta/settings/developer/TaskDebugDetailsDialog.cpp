#include "vu-ta/settings/developer/TaskDebugDetailsDialog.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/settings/developer/DeveloperDialogIds.h"
#include "vu-ta/win/Controls.h"

#include <string>
#include <vector>

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_DETAILS_GRID, Grow}, {IDC_DEBUG_ALLOCATION, MoveDown}, {IDOK, MoveWithCorner}, {IDCANCEL, MoveWithCorner}};

constexpr unsigned LabelColumnEdge = 400;

struct Detail {
    const wchar_t* label;
    std::wstring value;
};

std::wstring timeText(unsigned minute)
{
    const unsigned day = minute / MinutesPerDay;
    return formatText(L"%s (%d): + %d", Calendar::getString(day), day, minute % MinutesPerDay);
}

std::vector<Detail> detailsOf(const CITask& task)
{
    const CachedTask cached{task};
    return {
        {L"Name", task->getName()},
        {L"UID", uidToHexString(task->getUID())},
        {L"Progress", formatText(L"%d%%", task->getProgress())},
        {L"Start type", cached.getScheduleTypeText()},
        {L"Allocation type", cached.getAllocationTypeText()},
        {L"StartTime", timeText(task->getStartTime())},
        {L"EndTime", timeText(task->getEndTime())},
        {L"AllocationStartTime", timeText(task->getAllocationStartTime())},
        {L"AllocationEndTime", timeText(task->getAllocationEndTime())},
        {L"Work", formatText(L"%f ", task->getWork())},
        {L"Percent allocation", cached.getAssignmentPercentageText()},
        {L"CalculatedWork", formatText(L"%f ", task->getCalculatedWork())},
        {L"CalculatedStartTime", timeText(task->getCalculatedStartTime())},
        {L"Calculated Progress", formatText(L"%d%%", task->getCalculatedProgress())},
        {L"Calculated Cost", formatText(L"%f ", task->getCalculatedCost())},
        {L"CalculatedEndTime", timeText(task->getCalculatedEndTime())},
    };
}

} // namespace

CTaskDebugDetailsDialog::CTaskDebugDetailsDialog(CITask task)
    : AppDialog({.templateId = IDD_TASK_DEBUG_DETAILS, .anchors = Anchors}),
      m_task(std::move(task)),
      m_grid(getUiResources())
{}

void CTaskDebugDetailsDialog::onInit()
{
    item<win::Button>(IDC_DEBUG_ALLOCATION).setChecked(g_debugTasks.contains(m_task->getUID()));
    if (!m_grid.subclassWindow(item(IDC_DETAILS_GRID))) return;
    m_grid.setColumnEdges({LabelColumnEdge, GridFullWidth});
    for (const auto& [label, value] : detailsOf(m_task))
        m_grid.addRow({GridCell::ofText(label, GridCell::NoId), GridCell::ofText(value, GridCell::NoId)});
    m_grid.updateLayout();
}

void CTaskDebugDetailsDialog::onDestroy()
{
    if (item<win::Button>(IDC_DEBUG_ALLOCATION).isChecked())
        g_debugTasks.insert(m_task->getUID());
    else
        g_debugTasks.erase(m_task->getUID());
}
