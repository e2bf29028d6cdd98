// The description of one attribute, child container or reference of a model class: a row of Schema.h.
#pragma once

#include "planstore/model/ChangeType.h"
#include "planstore/model/Enumerations.h"
#include "planstore/model/ObjectType.h"

#include <limits>
#include <string_view>

enum class MemberKind {
    Flag,
    Whole,
    Enumeration,
    Work,   // days at the interface, whole minutes inside
    Amount, // rounded to hundredths
    Text,
    Bytes,
    Rules,
    List,
    Single,
    Reference,
    ReferenceList,
};

// The types in which members are kept, in the order of the Values tuple.
enum class Store { Flag, Word, Amount, Text, Bytes, Rules, Children, Reference, ReferenceList, Count };

constexpr Store storeOf(MemberKind kind)
{
    switch (kind) {
    case MemberKind::Flag: return Store::Flag;
    case MemberKind::Whole:
    case MemberKind::Enumeration:
    case MemberKind::Work: return Store::Word;
    case MemberKind::Amount: return Store::Amount;
    case MemberKind::Text: return Store::Text;
    case MemberKind::Bytes: return Store::Bytes;
    case MemberKind::Rules: return Store::Rules;
    case MemberKind::List:
    case MemberKind::Single: return Store::Children;
    case MemberKind::Reference: return Store::Reference;
    case MemberKind::ReferenceList: return Store::ReferenceList;
    }
    return Store::Count;
}

enum class MemberRole {
    Edited,      // guarded by the writable flag
    Calculated,  // set whatever that flag says
    CheckResult, // likewise, and no change to the project either
};

struct Member {
    MemberKind kind{};
    eChangeType code{};
    std::wstring_view name; // of a literal, so it ends in a zero
    // The "ElementID" by which a reader knows the XML element under any name. Empty for what XML leaves out.
    std::wstring_view elementId;
    eCIObjectType target = eCIObjectType::None;
    const wchar_t* (*enumText)(unsigned value) = nullptr;
    unsigned (*enumValue)(std::wstring_view text) = nullptr;
    MemberRole role = MemberRole::Edited;
    unsigned initial = 0;
    unsigned limit = std::numeric_limits<unsigned>::max();
    bool startsToday = false;
    bool isAlwaysWritten = false; // otherwise XML leaves out the initial value
    bool isHex = false;
    bool isInStartTag = false;
    bool isEssential = false; // a reference without which its object means nothing, so that it goes with the target
    bool isLate = false;      // added later, at the end of the binary record, which older records end before
    unsigned slot = 0;        // among the members of the class with the same Store; assigned by ClassInfo

private:
    // Defined ahead of its callers: clang evaluates a member template in a constant expression only once it has seen
    // the definition.
    template <class T>
    constexpr Member with(T Member::*field, T value) const
    {
        Member member = *this;
        member.*field = value;
        return member;
    }

public:
    constexpr bool isAttribute() const { return kind < MemberKind::List; }
    constexpr bool isContainer() const { return kind == MemberKind::List || kind == MemberKind::Single; }
    constexpr bool isInXml() const { return !elementId.empty(); }

    constexpr Member initially(auto value) const { return with(&Member::initial, static_cast<unsigned>(value)); }
    constexpr Member atMost(unsigned value) const { return with(&Member::limit, value); }
    // Left out of a file, such a value would be read back as the day of opening.
    constexpr Member initiallyToday() const { return with(&Member::startsToday, true).alwaysWritten(); }
    constexpr Member calculated() const { return with(&Member::role, MemberRole::Calculated); }
    constexpr Member checkResult() const { return with(&Member::role, MemberRole::CheckResult); }
    constexpr Member alwaysWritten() const { return with(&Member::isAlwaysWritten, true); }
    constexpr Member hex() const { return with(&Member::isHex, true); }
    constexpr Member inStartTag() const { return with(&Member::isInStartTag, true); }
    constexpr Member essential() const { return with(&Member::isEssential, true); }
    constexpr Member late() const { return with(&Member::isLate, true); }
    constexpr Member of(eCIObjectType type) const { return with(&Member::target, type); }

    template <ModelEnum E>
    constexpr Member of() const
    {
        Member member = *this;
        member.enumText = [](unsigned value) { return getEnumStringByValue(static_cast<E>(value)); };
        member.enumValue = [](std::wstring_view text) {
            return static_cast<unsigned>(getEnumValueByString(E{}, text));
        };
        return member;
    }
};
