// Where the members of a model object are kept: one array for each Store, sized for the object's class.
#pragma once

#include "objstore/DBRef.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/impl/ChildEntries.h"
#include "planstore/model/impl/ClassInfo.h"

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// The arrays of one object, as code that serves all classes sees them.
using Values =
    std::tuple<bool*, unsigned*, double*, std::wstring*, ByteVector*, CheckRuleSet*, ChildEntries*, DBRef*, RefArray*>;

// Calls the function with the member's value, in its own type.
template <std::size_t Index = 0, class Function>
void visitValue(const Values& values, const Member& member, Function&& function)
{
    if (static_cast<std::size_t>(storeOf(member.kind)) == Index)
        function(std::get<Index>(values)[member.slot]);
    else if constexpr (Index + 1 < std::tuple_size_v<Values>)
        visitValue<Index + 1>(values, member, function);
}

template <SlotCounts Counts, class Indexes = std::make_index_sequence<std::tuple_size_v<Values>>>
struct Storage;

template <SlotCounts Counts, std::size_t... Index>
struct Storage<Counts, std::index_sequence<Index...>> {
    static constexpr std::size_t Count = sizeof...(Index);
    template <std::size_t Store>
    using ArrayOf = std::array<std::remove_pointer_t<std::tuple_element_t<Store, Values>>, Counts[Store]>;

    Values view() { return {array<Index>().data()...}; }

    template <std::size_t Store>
    auto& array()
    {
        return std::get<Count - 1 - Store>(arrays);
    }
    template <std::size_t Store>
    const auto& array() const
    {
        return std::get<Count - 1 - Store>(arrays);
    }

    // In reverse, since the tuple lays out its last element first: the numbers, which most reads are for, then lie
    // next to the object's own members.
    std::tuple<ArrayOf<Count - 1 - Index>...> arrays;
};
