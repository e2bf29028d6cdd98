/*
 * Checks the operators that an enum class gets by declaring a constexpr enableFlags that returns
 * true, either beside itself or as a friend in its class. Which enums qualify is settled at
 * compile time by static_assert; the resulting bit values are checked mostly at run time.
 */
#include "basekit/EnumFlags.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace paint {

// A narrow type, whose bits are promoted to int on the way.
enum class Layer : std::uint8_t { None = 0, Back = 0x1, Middle = 0x2, Front = 0x80 };
constexpr bool enableFlags(Layer)
{
    return true;
}

} // namespace paint

namespace {

struct Lamp {
    enum class State : std::uint32_t { Off = 0, On = 0x1, Dimmed = 0x2, Broken = 0x8000'0000 };
    friend constexpr bool enableFlags(State) { return true; }
};

enum class Colour { Red = 1, Green = 2 };
enum class Muted { Quiet = 1 };
constexpr bool enableFlags(Muted)
{
    return false;
}

// Turns "does | compile for E" into a bool, so that a missing operator can be asserted instead of
// stopping the build.
template <class E>
concept Combines = requires(E flags)
{
    flags | flags;
};

static_assert(FlagEnum<paint::Layer> && FlagEnum<Lamp::State>);
// Muted declares enableFlags but returns false, so the value counts and not the mere declaration.
static_assert(!FlagEnum<Colour> && !Combines<Colour> && !FlagEnum<Muted> && !Combines<Muted> && !FlagEnum<int>);

TEST(EnumFlags, CombineTestAndRemoveBits)
{
    using enum paint::Layer;
    paint::Layer layers = Back | Front;
    EXPECT_EQ(static_cast<int>(layers), 0x81);
    layers |= Middle;
    EXPECT_EQ(layers, static_cast<paint::Layer>(0x83));

    EXPECT_TRUE(hasAny(layers, Front));
    EXPECT_TRUE(hasAny(Back, Back | Front));
    EXPECT_FALSE(hasAny(Back, Middle | Front));
    // None shares no bit with anything, so hasAny is false for it, while hasAll is true because no
    // bit is missing.
    EXPECT_FALSE(hasAny(layers, None));

    EXPECT_TRUE(hasAll(layers, Back | Front));
    EXPECT_FALSE(hasAll(Back | Middle, Back | Front));
    EXPECT_TRUE(hasAll(Back, None));

    // 0x83 without 0x82 leaves 0x01, which is Back.
    EXPECT_EQ(without(layers, Front | Middle), Back);
    EXPECT_EQ(without(Back, Front), Back);
    EXPECT_EQ(without(layers, layers), None);
}

TEST(EnumFlags, HighBitOfAnEnumInAClass)
{
    using enum Lamp::State;
    constexpr Lamp::State state = On | Broken;
    static_assert(hasAll(state, Broken) && !hasAny(state, Dimmed));
    EXPECT_EQ(without(state, On), Broken);
    EXPECT_EQ(without(state, Broken), On);
    EXPECT_EQ(static_cast<std::uint32_t>(state | Dimmed), 0x8000'0003U);
}

} // namespace
