/*
 * Turns the state of a plan item into small marks, and each mark into an icon and a tooltip text.
 * `getRowMarks` collects the marks, and the caller hands them back one at a time together with the
 * same item, because a mark holds just its kind and a rule number. Texts and icons are looked up
 * at that moment and not stored.
 */
#include "vu-ta/lists/RowMarks.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "planstore/model/CIITask.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/server/LockRecord.h"

namespace {

constexpr const wchar_t* ConflictText =
    L"Correlated resource usage.\nTask scheduling will change when calculating the full project.";

std::wstring getDocumentation(const CIItem& item)
{
    const CINamedItem named{item};
    return named ? named->getDocumentation() : std::wstring();
}

// Counts in whole days and allows a week of grace: a task that ends on day 100 is far behind from
// day 108 on, since 100 + 7 must be less than the reference day. A null task is not far behind.
bool isFarBehind(const CITask& task, unsigned referenceDay)
{
    return task && task->getCalculatedEndTime() / MinutesPerDay + DaysPerWeek < referenceDay;
}

// Three rules have icons of their own, whatever their level. The others fall back to the level
// that ProjectCheck gives them, with Information for anything that is neither a warning nor an
// error.
Icon getCheckErrorIcon(unsigned rule, const CIItem& item, unsigned referenceDay)
{
    switch (CheckErrorNumber{rule}) {
    case CheckErrorNumber::FixedStartMissed: return Icon::StartDiffers;
    case CheckErrorNumber::TargetDateMissed: return Icon::TargetDateViolated;
    case CheckErrorNumber::ProgressInsufficient:
        return isFarBehind(CITask{item}, referenceDay) ? Icon::ProgressFarBehind : Icon::ProgressBehind;
    default: break;
    }
    switch (ProjectCheck::getErrorInfo(rule).level) {
    case eCheckState::Warning: return Icon::Warning;
    case eCheckState::Error: return Icon::Error;
    default: return Icon::Information;
    }
}

} // namespace

// The order of the pushes is the order on screen, from the right edge inwards. Each check error
// gets a mark of its own, so an item with two errors and a note has three marks. A null item has
// none.
std::vector<RowMark> getRowMarks(const CIItem& item, bool serverProject)
{
    using enum RowMark::Kind;
    std::vector<RowMark> marks;
    if (!item) return marks;

    if (item->getCheckState() != eCheckState::None) {
        for (const unsigned rule : item->getCheckErrors())
            marks.push_back({CheckError, rule});
    }
    if (!getDocumentation(item).empty()) marks.push_back({Documentation});
    if (!item->getCheckoutInformation().empty()) marks.push_back({Lock});
    if (serverProject && item->getConflictDetected()) marks.push_back({Conflict});
    return marks;
}

int getRowMarkStep(const UiResources& ui)
{
    return ui.getIconSize() + ui.scaleX(1);
}

Icon getRowMarkIcon(RowMark mark, const CIItem& item, unsigned referenceDay)
{
    switch (mark.kind) {
    case RowMark::Kind::CheckError: return getCheckErrorIcon(mark.rule, item, referenceDay);
    case RowMark::Kind::Documentation: return Icon::Note;
    case RowMark::Kind::Lock: return Icon::Lock;
    default: return Icon::Conflict;
    }
}

std::wstring getRowMarkText(RowMark mark, const CIItem& item)
{
    switch (mark.kind) {
    case RowMark::Kind::CheckError: return formatCheckErrorText(mark.rule);
    case RowMark::Kind::Documentation: return getDocumentation(item);
    case RowMark::Kind::Lock: return buildLockTooltipText(item);
    default: return ConflictText;
    }
}

// The number is printed in hexadecimal with at least four digits, so 0x2A appears as 002A.
std::wstring formatCheckErrorText(unsigned rule)
{
    const CheckErrorStruct& info = ProjectCheck::getErrorInfo(rule);
    return formatText(L"%s %04X: %s", getEnumStringByValue(info.level), info.number, info.text);
}
