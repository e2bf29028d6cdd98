// The small enumerations of the model, and the conversions between their values, positions and English names.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

// Gives each enumeration one table of values and names, returned by an enumTexts overload, and
// builds all conversions on it. The templates take an enumeration value mostly to pick the
// overload at compile time; ModelEnum admits just the types that have one. Position, number and
// name are three different things: in eIssueState, Open has position 0 and number 1. A new
// enumerator needs a table row too, or the conversions do not know it. Failed look-ups give an
// empty text or 0 and never throw.
enum class eAllocationType : int { None = 0, Full = 1, FixedDays = 2, FixedDuration = 3 };
enum class eCheckState : int { None = 0, Warning = 1, Error = 2 };
enum class eDateType : int { Absolute = 0, AfterStart = 1, AfterEnd = 2, BeforeStart = 3, BeforeEnd = 4 };
enum class eIssueState : int { Open = 1, Closed = 2, InProcess = 3, Hold = 4 };
enum class eIssueType : int { Todo = 1, Question = 2, Comment = 3 };
enum class ePriority : int { Normal = 0, Medium = 1, High = 2 };
enum class eScheduleType : int { Dynamic = 1, FixedStart = 2 };
enum class eTaskType : int { Standard = 0, Sprint = 1, Reservation = 2 };

// The classes that users get to see, under their eCIObjectType numbers.
enum class eClassType : int {
    // The numbers follow eCIObjectType and not the order of the list, so a position must not be
    // cast to this type: position 0 is Task, whose number is 3.
    Task = 3,
    Resource = 2,
    Calendar = 1,
    ResourceRoot = 11,
    Root = 8,
    ResourceAssignment = 7,
    ProjectRoot = 5,
    CalendarEntry = 27,
    DailyAvailability = 28,
    CalendarReference = 29,
    Dependency = 30,
    FreeDaySet = 6,
    SprintAssignment = 12,
    Issue = 13,
};

template <class E>
struct EnumText {
    E value;
    // Points to a string literal in the tables here, so the pointer stays valid after the table,
    // which is returned by value, is gone.
    const wchar_t* text;
};

// The values of an enumeration in the order in which they are offered to users. The argument only selects the table.
constexpr auto enumTexts(eAllocationType)
{
    using enum eAllocationType;
    // to_array takes the length from the rows, so getEnumCount follows when a row is added.
    return std::to_array<EnumText<eAllocationType>>(
        {{None, L"None"}, {Full, L"Full"}, {FixedDays, L"FixedDays"}, {FixedDuration, L"FixedDuration"}});
}

constexpr auto enumTexts(eCheckState)
{
    using enum eCheckState;
    return std::to_array<EnumText<eCheckState>>({{None, L"None"}, {Warning, L"Warning"}, {Error, L"Error"}});
}

constexpr auto enumTexts(eDateType)
{
    using enum eDateType;
    return std::to_array<EnumText<eDateType>>({{Absolute, L"Absolute"},
                                               {AfterStart, L"AfterStart"},
                                               {AfterEnd, L"AfterEnd"},
                                               {BeforeStart, L"BeforeStart"},
                                               {BeforeEnd, L"BeforeEnd"}});
}

constexpr auto enumTexts(eIssueState)
{
    using enum eIssueState;
    return std::to_array<EnumText<eIssueState>>(
        {{Open, L"Open"}, {Closed, L"Closed"}, {InProcess, L"InProcess"}, {Hold, L"Hold"}});
}

constexpr auto enumTexts(eIssueType)
{
    using enum eIssueType;
    return std::to_array<EnumText<eIssueType>>({{Todo, L"Todo"}, {Question, L"Question"}, {Comment, L"Comment"}});
}

constexpr auto enumTexts(ePriority)
{
    using enum ePriority;
    return std::to_array<EnumText<ePriority>>({{Normal, L"Normal"}, {Medium, L"Medium"}, {High, L"High"}});
}

constexpr auto enumTexts(eScheduleType)
{
    using enum eScheduleType;
    return std::to_array<EnumText<eScheduleType>>({{Dynamic, L"Dynamic"}, {FixedStart, L"FixedStart"}});
}

constexpr auto enumTexts(eTaskType)
{
    using enum eTaskType;
    return std::to_array<EnumText<eTaskType>>(
        {{Standard, L"Standard"}, {Sprint, L"Sprint"}, {Reservation, L"Reservation"}});
}

constexpr auto enumTexts(eClassType)
{
    using enum eClassType;
    // Reordering these rows changes what getEnumValueByIndex gives for a stored position, though
    // the numbers stay the same.
    return std::to_array<EnumText<eClassType>>({{Task, L"Task"},
                                                {Resource, L"Resource"},
                                                {Calendar, L"Calendar"},
                                                {ResourceRoot, L"ResourceRoot"},
                                                {Root, L"Root"},
                                                {ResourceAssignment, L"ResourceAssignment"},
                                                {ProjectRoot, L"ProjectRoot"},
                                                {CalendarEntry, L"CalendarEntry"},
                                                {DailyAvailability, L"DailyAvailability"},
                                                {CalendarReference, L"CalendarReference"},
                                                {Dependency, L"Dependency"},
                                                {FreeDaySet, L"FreeDaySet"},
                                                {SprintAssignment, L"SprintAssignment"},
                                                {Issue, L"Issue"}});
}

template <class E>
concept ModelEnum = requires(E value)
{
    // Scoped enumerations do not convert to one another, so only an overload for exactly this type
    // satisfies the concept.
    enumTexts(value);
};

template <ModelEnum E>
constexpr unsigned getEnumCount(E)
{
    return static_cast<unsigned>(enumTexts(E{}).size());
}

// Empty past the end.
template <ModelEnum E>
constexpr const wchar_t* getEnumStringByIndex(E, unsigned index)
{
    return index < getEnumCount(E{}) ? enumTexts(E{})[index].text : L"";
}

// 0 past the end.
template <ModelEnum E>
constexpr E getEnumValueByIndex(E, unsigned index)
{
    // For eIssueType, index 1 gives Question, number 2. Index 3 is past the end and gives 0, which
    // is no eIssueType value, so check against getEnumCount first.
    return index < getEnumCount(E{}) ? enumTexts(E{})[index].value : E{};
}

// Empty for a number that is not a value of the enumeration.
template <ModelEnum E>
constexpr const wchar_t* getEnumStringByValue(E value)
{
    // Searches by number, as a value is not a position: ePriority 2 gives "High", and eIssueState
    // 0 matches no row.
    for (const auto& entry : enumTexts(value))
        if (entry.value == value) return entry.text;
    return L"";
}

// The value with exactly this name or decimal number. Any other text gives 0, even where 0 is not a value.
template <ModelEnum E>
E getEnumValueByString(E, std::wstring_view text)
{
    // Limited to eAllocationType because "Dynamic" is a current name in eScheduleType, where it
    // must go on giving 1. Reading is one-way: the value is written back as "Full".
    if constexpr (std::is_same_v<E, eAllocationType>) {
        if (text == L"Dynamic") return eAllocationType::Full; // its name in older files
    }
    // For eIssueState, "Closed" and "2" both give Closed, while "closed" and "02" match nothing,
    // as case and digits must agree exactly.
    for (const auto& entry : enumTexts(E{}))
        if (text == entry.text || text == std::to_wstring(static_cast<int>(entry.value))) return entry.value;
    // For ePriority this equals Normal, so an unknown text cannot be told from a real "Normal" by
    // the result alone.
    return E{};
}
