// The one setter rule of the model, and attributes as text.
#include "planstore/model/impl/ModelObject.h"

#include "basekit/Calendar.h"
#include "planstore/model/impl/ValueText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rounds to the nearest minute. Clamping comes before the cast, since converting a double outside
// the range of unsigned is undefined; negative days give 0.
unsigned daysToMinutes(double days)
{
    constexpr double Largest = std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(std::clamp(std::floor(days * MinutesPerWorkingDay + 0.5), 0.0, Largest));
}

// Halves go upwards: 0.125 becomes 0.13 and -0.125 becomes -0.12. An amount so large that the
// multiplication overflows is returned unrounded.
double roundToHundredths(double amount)
{
    const double rounded = std::floor(amount * 100 + 0.5) / 100;
    return std::isfinite(rounded) ? rounded : amount;
}

} // namespace

// Every setValue overload ends here. An equal value returns before anything is stored or reported,
// and the report follows the assignment, so that a listener reads the new value. Check results are
// reported as a structure change instead.
template <class T, class Value>
void ModelObject::change(const Member& attribute, const Value& value)
{
    if (attribute.role == MemberRole::Edited && !m_writable) return;
    T& current = stored<T>(attribute);
    if (current == value) return;
    current = value;
    if (attribute.role == MemberRole::CheckResult)
        notifyStructureChange(attribute.code);
    else
        notifyChange(attribute.code);
}

void ModelObject::setValue(const Member& attribute, bool flag)
{
    change<bool>(attribute, flag);
}

void ModelObject::setValue(const Member& attribute, unsigned number)
{
    // The limit is applied before the comparison: with a limit of 100 and 100 stored, setting 150
    // changes and reports nothing.
    change<unsigned>(attribute, std::min(number, attribute.limit));
}

void ModelObject::setValue(const Member& attribute, double number)
{
    // A NaN is unequal even to itself, so once stored it would count as a change at each call.
    if (!std::isfinite(number)) return;
    if (attribute.kind == MemberKind::Work)
        change<unsigned>(attribute, daysToMinutes(number));
    else
        change<double>(attribute, roundToHundredths(number));
}

void ModelObject::setValue(const Member& attribute, std::wstring_view text)
{
    // A record ends a text at its first zero, so undo would not bring back more.
    change<std::wstring>(attribute, text.substr(0, text.find(L'\0')));
}

void ModelObject::setValue(const Member& attribute, const ByteVector& bytes)
{
    change<ByteVector>(attribute, bytes);
}

void ModelObject::setValue(const Member& attribute, const CheckRuleSet& rules)
{
    change<CheckRuleSet>(attribute, rules);
}

// Passes stored values straight to change, so work stays in minutes and is not converted through
// days. The writable flag and the reports apply as for a setter. The source's values are read by
// this class's members, so its slots must match them. Types that cannot be compared for equality
// are not copied.
void ModelObject::copyAttributes(const ModelObject& source)
{
    const Values sourceValues = source.values();
    for (const Member& attribute : m_class.attributes()) {
        visitValue(sourceValues, attribute, [&]<class T>(const T& value) {
            if constexpr (std::equality_comparable<T>) change<T>(attribute, value);
        });
    }
}

void ModelObject::setInitialValues()
{
    // Writes past change, so nothing is reported and the writable flag does not matter. Whole
    // numbers, enumerations and work share this one array, in which their slots are counted
    // together. Attributes of other types are left as they are.
    unsigned* const words = std::get<unsigned*>(values());
    for (const Member& attribute : m_class.attributes()) {
        if (storeOf(attribute.kind) == Store::Word)
            words[attribute.slot] = attribute.startsToday ? Calendar::today() * MinutesPerDay : attribute.initial;
    }
}

const wchar_t* ModelObject::getAttributeName(unsigned index) const
{
    const auto attributes = m_class.attributes();
    return index < attributes.size() ? attributes[index].name.data() : L"";
}

std::wstring ModelObject::getAttributeValue(unsigned index) const
{
    // The span does not check its index, so this test must come first. Byte and rule attributes
    // also give an empty text, through the default case.
    if (index >= m_class.attributes().size()) return {};
    const Member& attribute = m_class.attributes()[index];
    switch (attribute.kind) {
    case MemberKind::Flag: return stored<bool>(attribute) ? L"1" : L"0";
    case MemberKind::Whole: return std::to_wstring(stored<unsigned>(attribute));
    case MemberKind::Enumeration: return attribute.enumText(stored<unsigned>(attribute));
    case MemberKind::Work: return formatFixedValue(minutesToDays(stored<unsigned>(attribute)));
    case MemberKind::Amount: return formatFixedValue(stored<double>(attribute));
    case MemberKind::Text: return stored<std::wstring>(attribute);
    default: return {};
    }
}
