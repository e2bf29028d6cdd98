#include "vu-ta/shell/find/ProjectSearch.h"

#include "basekit/Text.h"
#include "planstore/model/Model.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t NotFound = std::wstring_view::npos;
constexpr std::size_t IdTextLength = 2 * sizeof(DBUID);
constexpr COLORREF NameHitColor = RGB(0, 0, 255);
constexpr COLORREF ExactHitBackground = RGB(192, 192, 192);

wchar_t foldCase(wchar_t unit)
{
    return unit >= L'a' && unit <= L'z' ? unit - L'a' + L'A' : unit;
}

std::size_t findOccurrence(std::wstring_view text, std::wstring_view pattern, bool matchCase, std::size_t from)
{
    if (matchCase) return text.find(pattern, from);
    const auto found = std::ranges::search(text.substr(from), pattern, {}, foldCase, foldCase);
    return found.empty() ? NotFound : found.begin() - text.begin();
}

bool isWholeWord(std::wstring_view text, std::size_t start, std::size_t end)
{
    return (start == 0 || !isWordCharacter(text[start - 1])) && (end == text.size() || !isWordCharacter(text[end]));
}

struct Reach {
    bool attributes = true;
    bool children = true;
};

Reach reachInto(const CIIObject& object, const FindSettings& settings)
{
    switch (object.getClassType()) {
    case eCIObjectType::Calendar:
    case eCIObjectType::FreeDaySet: return {settings.searchCalendars, settings.searchCalendars};
    case eCIObjectType::Resource: return {settings.searchResources, settings.searchResourceTasks};
    case eCIObjectType::Task:
        if (CIResource{object.getParent()}) return {settings.searchResourceTasks, true};
        return {settings.searchProjectTasks, settings.searchProjectTasks};
    default: return {};
    }
}

OutputLine describeHit(const CIIObject& object, std::wstring_view attribute, unsigned line)
{
    return {formatText(L"Found in \"%s\"of %s (%u)", attribute, object.getDisplayName(), line), object.getUID()};
}

void findInAttribute(const CIIObject& object, unsigned index, std::wstring_view pattern, const FindSettings& settings,
                     std::vector<OutputLine>& lines)
{
    const std::wstring value = object.getAttributeValue(index);
    const auto findFrom = [&](std::size_t from) {
        return findPatternInText(value, pattern, settings.matchCase, settings.wholeWords, from);
    };

    unsigned line = 1;
    for (std::size_t previous = 0, hit = findFrom(0); hit != NotFound; previous = hit, hit = findFrom(hit + 1)) {
        line += static_cast<unsigned>(std::count(&value[previous], &value[hit], L'\r'));
        const std::wstring_view attribute = object.getAttributeName(index);
        OutputLine& found = lines.emplace_back(describeHit(object, attribute, line));
        if (attribute == L"Name") found.textColor = NameHitColor;
        if (value == pattern) found.background = ExactHitBackground;
    }
}

bool isIdOf(const CIObject& object, std::wstring_view pattern, const FindSettings& settings)
{
    return pattern.size() == IdTextLength && CIItem{object} &&
           findPatternInText(uidToHexString(object->getUID()), pattern, settings.matchCase, false) != NotFound;
}

} // namespace

bool isWordCharacter(wchar_t unit)
{
    constexpr std::wstring_view Separators = L"\t\n\r \"%'+,-.:;\u00A7";
    return unit != 0 && Separators.find(unit) == NotFound;
}

std::size_t findPatternInText(std::wstring_view text, std::wstring_view pattern, bool matchCase, bool wholeWords,
                              std::size_t from)
{
    while (!pattern.empty() && from < text.size()) {
        const std::size_t start = findOccurrence(text, pattern, matchCase, from);
        if (start == NotFound || !wholeWords || isWholeWord(text, start, start + pattern.size())) return start;
        from = start + 1;
    }
    return NotFound;
}

void findInObject(const CIObject& object, std::wstring_view pattern, const FindSettings& settings,
                  std::vector<OutputLine>& lines)
{
    if (!object) return;
    const Reach reach = reachInto(*object, settings);

    if (reach.attributes) {
        for (unsigned index = 0; index < object->getAttributeCount(); ++index)
            findInAttribute(*object, index, pattern, settings, lines);
        if (isIdOf(object, pattern, settings)) lines.push_back(describeHit(*object, {}, 0));
    }
    if (reach.children) {
        for (unsigned list = 0; list < object->getChildListCount(); ++list)
            for (unsigned index = 0; index < object->getChildListSize(list); ++index)
                findInObject(object->getChildListItem(list, index), pattern, settings, lines);
    }
}
