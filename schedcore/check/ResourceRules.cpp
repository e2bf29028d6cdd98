/*
 * Finds overlapping or invalid calendar periods and shared initials among the resources of a plan.
 * It first counts how many resources bear the same initials, then judges one resource at a time.
 */
#include "schedcore/check/Rules.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace sched {
namespace {

bool overlap(std::vector<CalendarPeriod> periods)
{
    std::erase_if(periods, [](const CalendarPeriod& period) { return !period.isValid(); });
    std::ranges::sort(periods, {}, &CalendarPeriod::firstDay);
    // Once sorted by first day, overlapping periods always include a pair of neighbours. Both end
    // days belong to a period, so 1 to 5 overlaps 5 to 9 but not 6 to 9.
    return std::ranges::adjacent_find(periods, [](const CalendarPeriod& earlier, const CalendarPeriod& later) {
               return later.firstDay <= earlier.lastDay;
           }) != periods.end();
}

} // namespace

Array<Findings> checkResources(const ModelPlan& source)
{
    using enum CheckErrorNumber;
    std::unordered_map<std::wstring_view, unsigned> bearers;
    for (const CIResource& resource : source.resources)
        ++bearers[resource->getInitials()];

    Array<Findings> findings(source.resources.size());
    for (Index index = 0; index < countOf(findings); ++index) {
        const std::vector<CalendarPeriod>& periods = source.plan.resources[index].periods;
        const std::wstring_view initials = source.resources[index]->getInitials();
        findings[index].addIf(overlap(periods), CalendarPeriodsOverlap);
        findings[index].addIf(!std::ranges::all_of(periods, &CalendarPeriod::isValid), CalendarPeriodInvalid);
        // Empty initials are counted too, but never reported.
        findings[index].addIf(!initials.empty() && bearers[initials] > 1, DuplicateInitials);
    }
    return findings;
}

} // namespace sched
