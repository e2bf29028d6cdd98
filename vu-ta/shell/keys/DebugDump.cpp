#include "vu-ta/shell/keys/DebugDump.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "schedcore/DayNodeArray.h"

#include <cstdint>

namespace {

constexpr std::size_t IndentPerLevel = 3;

void dumpRecord(const CIITask& task, std::wstring& text, unsigned depth)
{
    const std::wstring indent(IndentPerLevel * depth, L' ');
    const auto field = [&](const wchar_t* label, const auto& value) {
        text += formatText(L"%s%-21s%s\n", indent, label, value);
    };
    const auto number = [&](const wchar_t* label, auto value) {
        field(label, std::to_wstring(static_cast<std::int32_t>(value)));
    };

    const CIResourceAssignment assignment = task.getAssignment();
    const DayNodeArray days = assignment ? DayNodeArray{assignment->getAllocations()} : DayNodeArray{};
    const double work = task.getWork();

    text += formatText(L"%s ** Name                      \"%s (%s)\"\n", indent, task.getName(),
                       uidToHexString(task.getUID()));
    field(L"Type", getEnumStringByValue(task.getType()));
    field(L"ScheduleType", getEnumStringByValue(task.getScheduleType()));
    field(L"AllocationType", getEnumStringByValue(task.getAllocationType()));
    number(L"StartTime", task.getStartTime());
    number(L"CalculatedStartTime", task.getCalculatedStartTime());
    number(L"EndTime", task.getEndTime());
    number(L"CalculatedEndTime", task.getCalculatedEndTime());
    number(L"AllocStartTime", task.getAllocationStartTime());
    number(L"AllocEndTime", task.getAllocationEndTime());
    number(L"AllocArrayStart", days.getStartMinute());
    number(L"AllocArrayAmount", days.getTotal());
    field(L"Work", formatText(L"%d (%d, %f)", static_cast<std::int64_t>(work * MinutesPerWorkingDay),
                              static_cast<std::int64_t>(work * MinutesPerDay), work));
}

void dumpTask(const CITask& task, std::wstring& text, unsigned depth)
{
    dumpRecord(*task, text, depth);
    for (const CITask& child : task->tasks())
        dumpTask(child, text, depth + 1);
    for (const CISprintAssignment& assignment : task->sprintAssigns())
        if (const CITask reservation = assignment->getReservation()) dumpTask(reservation, text, depth + 1);
}

void dumpProjectTasks(const CIProjectRoot& project, std::wstring& text)
{
    for (const CITask& task : project->tasks())
        dumpTask(task, text, 0);
}

void dumpResources(const CIResourceRoot& resources, std::wstring& text)
{
    for (const CIResource& resource : resources->resources()) {
        text += formatText(L"Resource : %s\n", resource->getName());
        for (const CITask& task : resource->tasks())
            dumpTask(task, text, 0);
    }
}

} // namespace

std::wstring dumpProject(const CIRoot& root)
{
    std::wstring text;
    if (const CIProjectRoot project = root->getProjectRoot()) dumpProjectTasks(project, text);
    if (const CIResourceRoot resources = root->getResourceRoot()) dumpResources(resources, text);
    return text;
}
