/*
 * Works out where a task's bar lies and what it looks like, and paints it. measure() has to come
 * first: it refreshes the label, colors, progress and flags from the task and the configuration,
 * then gives the bar's rectangle and the extra width for the label. draw() uses just those stored
 * values, so a change to the task or the configuration shows only after the next measure(). The
 * label comes from a configured template, whose keywords buildLabelText() looks up in a table of
 * functions.
 */
#include "vu-ta/document/bars/TaskBar.h"

#include "basekit/Calendar.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/drawing/BarDrawing.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int ShadePercent = 50;

// The minutes that the bar spans.
unsigned durationOf(const CachedTask& task)
{
    constexpr std::int64_t Day = MinutesPerDay;
    if (task.isMilestone()) return MinutesPerDay;

    // Signed 64-bit values let the end lie before the start without wrapping around. The end moves
    // to the last minute of its day: with 1440 minutes a day, a start of 4320 and an end of 6480
    // become 4320 and 7199, a span of 2879.
    const std::int64_t start = task.getCalculatedStartTime();
    std::int64_t end = task.getCalculatedEndTime() / Day * Day + Day - 1;
    if (task.isSprint()) {
        // The work of a sprint is its length in calendar days.
        const std::int64_t days = std::llrint(task.getDisplayWork());
        end = days == 0 ? end + Day - 1 : start + days * Day - 1;
    }
    // An end before the start, for instance one that is still 0, is replaced by the work counted
    // in days from the start. The clamp below then raises anything shorter to one full day.
    if (end < start) end = start + std::llround(task.getDisplayWork() * Day);
    return static_cast<unsigned>(std::clamp<std::int64_t>(end - start, Day, std::numeric_limits<unsigned>::max()));
}

std::wstring resourceName(const CachedTask& task)
{
    return getNameText(assignedResourceOf(task.getTask()));
}

std::wstring assignmentPercent(const CachedTask& task)
{
    // Without an assignment the keyword vanishes, rather than leaving a lone percent sign.
    return task.getTask()->hasAssignment() ? task.getAssignmentPercentageText() + L'%' : std::wstring();
}

std::wstring workWithUnit(const CachedTask& task)
{
    return formatWorkText(task.getDisplayWork()) + (getShowHoursAsWorkTime() ? L'h' : L'd');
}

std::wstring progressPercent(const CachedTask& task)
{
    return getTaskCellText(task, TaskColumn::Progress) + L'%';
}

template <TaskColumn Column>
std::wstring cellText(const CachedTask& task)
{
    return getTaskCellText(task, Column);
}

struct LabelKeyword {
    std::wstring_view text;
    std::wstring (*value)(const CachedTask&);
};

// Each keyword includes its closing parenthesis, so none is the beginning of another and their
// order does not matter. An empty text would match everywhere and keep buildLabelText() from
// ending.
constexpr LabelKeyword LabelKeywords[] = {
    {L"$(Name)", cellText<TaskColumn::Name>},
    {L"$(Resource)", resourceName},
    {L"$(ResourceName)", resourceName},
    {L"$(ResourceInitials)", cellText<TaskColumn::Resource>},
    {L"$(AssignmentPercent)", assignmentPercent},
    {L"$(Work)", workWithUnit},
    {L"$(StartDate)", cellText<TaskColumn::StartDate>},
    {L"$(EndDate)", cellText<TaskColumn::EndDate>},
    {L"$(Progress)", progressPercent},
};

COLORREF barColorOf(const CachedTask& task, const UiResources& ui)
{
    // The order decides: milestones and summaries keep their own color even when they have a
    // resource.
    if (task.isMilestone()) return ui.getColor(UiColor::Milestone);
    if (task.hasChildTasks()) return ui.getColor(UiColor::GroupTask);
    const CIResource resource = assignedResourceOf(task.getTask());
    return resource ? resource->getTaskColor() : ui.getColor(UiColor::UnassignedTask);
}

UiColor textColorOf(const CachedTask& task, const TimeScale& scale)
{
    // The read-only look wins over the warning for a late task. An end exactly on the target time
    // is not late.
    if (task.isReadOnly() && !scale.noReadOnlyLook) return UiColor::ListTextReadOnly;
    const CITask& object = task.getTask();
    const bool late = object->getCheckTargetTime() && task.getCalculatedEndTime() > object->getTargetTime();
    return late ? UiColor::TargetDateViolation : UiColor::TaskText;
}

} // namespace

win::Rect getTaskBarRect(const CachedTask& task, const TimeScale& scale, int row, const UiResources& ui)
{
    const unsigned start = task.getCalculatedStartTime();
    const int dayLeft = scale.dayToX(start / MinutesPerDay);
    const int width = scale.widthOfMinutes(durationOf(task));
    // Only a bar that is wide enough starts at its time of day. The right edge is counted from the
    // day's left edge either way, so a late start shortens the bar instead of shifting it. As the
    // span is at least a day, the start never passes the end.
    const bool showsTimeOfDay = width >= ui.getMetrics().gap10;
    const int left = dayLeft + (showsTimeOfDay ? scale.widthOfMinutes(start % MinutesPerDay) : 0);
    const int top = ui.getDoubleLineHeight() + row * ui.getLineHeight();
    return {left, top, dayLeft + width, top + ui.getLineHeight()};
}

std::wstring buildLabelText(const CachedTask& task, std::wstring_view labelTemplate)
{
    std::wstring label;
    while (!labelTemplate.empty()) {
        const auto keyword = std::ranges::find_if(
            LabelKeywords, [&](const LabelKeyword& candidate) { return labelTemplate.starts_with(candidate.text); });
        const bool known = keyword != std::end(LabelKeywords);
        if (known)
            label += keyword->value(task);
        else
            label += labelTemplate.front();
        // Only the template is consumed, so a task named "$(Work)" appears under just that name.
        // An unknown "$(Foo)" matches nothing and is copied one character at a time.
        labelTemplate.remove_prefix(known ? keyword->text.size() : 1);
    }
    return label;
}

GraficsObject::Shape TaskBar::measure(const BarContext& context, int row)
{
    const UiResources& ui = context.model.getUiResources();
    const CachedTask task(m_object);
    // A task that has left the project keeps its look until its row goes.
    if (m_object->getDB()) refreshData(task, context);

    // The extent depends on the font selected into the device context, so this must precede the
    // measuring.
    const win::Selection font(context.dc, ui.getFont());
    const int inset = ui.getLineHeight() / 5 + (m_hasMarker ? ui.getMetrics().arrowWidth : 0);
    return {getTaskBarRect(task, context.scale, row, ui),
            inset + static_cast<int>(win::textExtent(context.dc, m_label).cx)};
}

void TaskBar::refreshData(const CachedTask& task, const BarContext& context)
{
    const UiResources& ui = context.model.getUiResources();
    const CIAppConfig config = getAppConfig();
    m_label = buildLabelText(task, config->taskDisplayString);
    m_color = barColorOf(task, ui);
    m_textColor = ui.getColor(textColorOf(task, context.scale));
    m_progress = static_cast<int>(task.getDisplayProgress());
    m_hasMarker = config->appearance->fixedStartChartMarker && task.isAssignedOrFixedStart() && !task.isMilestone();
    m_isSummary = task.hasChildTasks();
}

void TaskBar::draw(const BarContext& context, win::Point scroll) const
{
    const UiResources& ui = context.model.getUiResources();
    const win::Rect body = getRect().moved(-scroll).deflated(0, ui.getMetrics().gap2);
    drawBarWithLabel(ui, context.dc, 0, body, {m_color, adjustColor(m_color, ShadePercent, 0)}, m_progress,
                     {.text = m_label, .color = m_textColor, .arrow = m_hasMarker, .shadow = m_isSummary});
}
