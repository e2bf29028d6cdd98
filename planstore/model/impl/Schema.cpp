#include "planstore/model/impl/Schema.h"

#include <string>

namespace {

// The order of the classes in both series of "::delete" codes.
constexpr auto SeriesOrder = [] {
    using enum eCIObjectType;
    return std::array{Task,
                      Resource,
                      FreeDaySet,
                      ResourceRoot,
                      NamedItem,
                      Item,
                      Collection,
                      Root,
                      ResourceAssignment,
                      FileInclude,
                      Configuration,
                      ProjectRoot,
                      StoredObject,
                      CalendarEntry,
                      DailyAvailability,
                      CalendarReference,
                      Dependency,
                      Calendar,
                      SprintAssignment,
                      Issue};
}();

std::array<std::wstring, ChangeTypeCount> buildChangeTexts()
{
    std::array<std::wstring, ChangeTypeCount> texts;
    const auto textOf = [&](eChangeType code) -> std::wstring& { return texts[static_cast<std::size_t>(code)]; };

    textOf(eChangeType::Reference) = L"Reference";
    textOf(eChangeType::ItemClassType) = L"Item::ClassType";
    textOf(eChangeType::ItemIsWritable) = L"Item::IsWritable";
    for (const eChangeType first : {eChangeType::TaskDelete, eChangeType::TaskCreate}) {
        auto code = static_cast<std::size_t>(first);
        for (const eCIObjectType type : SeriesOrder)
            texts[code++] = std::wstring(getClassNameFromEnum(type)) + L"::delete";
    }
    for (const ClassInfo* info : schema::Classes)
        for (const Member& member : info->ownMembers())
            textOf(member.code).append(info->name()).append(L"::").append(member.name);
    return texts;
}

} // namespace

const wchar_t* getClassNameFromEnum(eCIObjectType type)
{
    if (type == eCIObjectType::Collection) return L"Collection";
    const ClassInfo* info = schema::findClass(type);
    return info ? info->name() : L"";
}

const wchar_t* getChangeTypeFromEnum(eChangeType code)
{
    static const auto texts = buildChangeTexts();
    const auto index = static_cast<unsigned>(code);
    return index < texts.size() ? texts[index].c_str() : L"Unknown";
}
