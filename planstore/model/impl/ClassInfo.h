// The description of a model class. It drives the setters, records, XML, copying, remapping and generic access.
#pragma once

#include "planstore/model/impl/Member.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// How many members a class keeps in each Store.
using SlotCounts = std::array<unsigned, static_cast<std::size_t>(Store::Count)>;

class ClassInfo {
public:
    // The members come in the order of the binary record and of the XML: attributes, containers, references.
    constexpr ClassInfo(eCIObjectType type, const wchar_t* name, const ClassInfo* base,
                        std::initializer_list<Member> ownMembers)
    {
        if (base) *this = *base;
        m_type = type;
        m_name = name;
        m_kinds |= 1U << static_cast<unsigned>(type);
        m_inheritedCount = m_memberCount;
        for (const Member& member : ownMembers)
            append(member);
    }

    constexpr eCIObjectType type() const { return m_type; }
    constexpr const wchar_t* name() const { return m_name; }
    constexpr bool isKindOf(eCIObjectType type) const
    {
        const auto number = static_cast<unsigned>(type);
        return number < KindBits && ((m_kinds >> number) & 1U) != 0;
    }

    // All of these include what is inherited, except ownMembers.
    constexpr std::span<const Member> members() const { return {m_members.data(), m_memberCount}; }
    constexpr std::span<const Member> ownMembers() const { return members().subspan(m_inheritedCount); }
    constexpr std::span<const Member> attributes() const { return members().first(m_attributeCount); }
    constexpr std::span<const Member> containers() const
    {
        return members().subspan(m_attributeCount, containerCount());
    }
    constexpr std::span<const Member> references() const
    {
        return members().subspan(m_attributeCount + containerCount());
    }

    // The class must have a member with this code.
    constexpr const Member& member(eChangeType code) const
    {
        return m_members[m_positions[static_cast<std::size_t>(code)] - 1U];
    }

    constexpr SlotCounts slotCounts() const { return m_slotCounts; }

private:
    static constexpr std::size_t MaxMembers = 40;
    static constexpr unsigned KindBits = 32;

    constexpr std::size_t containerCount() const { return m_slotCounts[static_cast<std::size_t>(Store::Children)]; }

    constexpr void append(Member member)
    {
        member.slot = m_slotCounts[static_cast<std::size_t>(storeOf(member.kind))]++;
        m_members[m_memberCount++] = member;
        m_positions[static_cast<std::size_t>(member.code)] = static_cast<std::uint8_t>(m_memberCount);
        if (member.isAttribute()) ++m_attributeCount;
    }

    eCIObjectType m_type{};
    const wchar_t* m_name = nullptr;
    std::uint32_t m_kinds = 0;
    std::size_t m_memberCount = 0;
    std::size_t m_inheritedCount = 0;
    std::size_t m_attributeCount = 0;
    SlotCounts m_slotCounts{};
    std::array<std::uint8_t, ChangeTypeCount> m_positions{}; // counted from 1
    std::array<Member, MaxMembers> m_members{};
};
