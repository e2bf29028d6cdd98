/*
 * Checks how DayNodeArray reads its six byte encodings, answers questions by day, refuses damaged
 * bytes and survives a round trip through packAllocations(). Most inputs are built by packed(),
 * which puts a plain encoding byte before a stream of nibble numbers, so a case can be read as a
 * list of numbers. From encoding 3 on, the list is the day count, the first day, the entry count,
 * the entries and then one key per day that picks an entry.
 */
#include "schedcore/DayNodeArray.h"
#include "schedcore/NibbleStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Pieces = std::vector<DayPiece>;

// Encoding 0 stores no day of its own, so its first day is the one passed to unpackAllocations().
constexpr unsigned ReferenceDay = 500;

// A nibble carries three bits of the number, and its top bit says that more follow: 9 becomes the
// nibbles 9 and 1.
Bytes packed(unsigned char encoding, const std::vector<unsigned>& numbers)
{
    Bytes bytes{encoding};
    NibbleWriter writer{bytes};
    for (const unsigned number : numbers)
        writer.writeVarInt(number);
    return bytes;
}

// Days that all have one node of so many pieces.
Bytes crowdedDays(unsigned days, unsigned piecesPerDay)
{
    // One entry is shared by the days. Its closing 0 and the keys are not written, because numbers
    // missing at the end read as 0, which ends the entry and makes each day use entry 0.
    std::vector<unsigned> numbers{days, 100, 1};
    for (unsigned start = 0; start < piecesPerDay; ++start)
        numbers.insert(numbers.end(), {1, start});
    return packed(5, numbers);
}

// A std::span has no comparison operator, so the pieces are copied into a vector for EXPECT_EQ.
Pieces piecesOf(std::span<const DayPiece> pieces)
{
    return {pieces.begin(), pieces.end()};
}

TEST(DayNodeArray, ReadsEveryEncoding)
{
    // Pieces read {day, start, minutes}. In encoding 2 each gap counts from the day before: from
    // 100, the gaps 1 and 3 give the days 101 and 104. In encoding 5 an entry is a list of minutes
    // and start pairs ended by 0, so a lone 0 is an empty day.
    const struct {
        const char* what;
        Bytes bytes;
        unsigned firstDay;
        unsigned dayCount;
        Pieces pieces;
    } cases[] = {
        {"nothing", {}, 0, 0, {}},
        {"no days", packed(5, {0}), 0, 0, {}},
        {"0 with an odd byte", {0, 0xE0, 1, 0, 0, 60, 0, 7}, ReferenceDay, 3, {{500, 0, 480}, {502, 0, 60}}},
        {"1 out of order, with a partial record",
         {1, 10, 0, 0, 0, 1, 0, 9, 9, 13, 0, 0, 0, 0, 1, 9, 9, 10, 0, 0, 0, 5, 0, 9, 9, 11, 0, 0, 0, 7},
         10,
         4,
         {{10, 0, 5}, {13, 0, 256}}},
        {"2 with gaps", packed(2, {2, 100, 2, 60, 90, 1, 1, 3, 0}), 100, 5, {{101, 0, 90}, {104, 0, 60}}},
        {"2 ending early", {2, 0x31, 0x41, 0x10, 0}, 1, 1, {{1, 0, 1}}},
        {"3 with an unknown key", packed(3, {3, 100, 1, 60, 0, 7, 0}), 100, 3, {{100, 0, 60}, {102, 0, 60}}},
        {"3 keeping 16 bits", packed(3, {1, 100, 1, 0x10005}), 100, 1, {{100, 0, 5}}},
        {"4", packed(4, {2, 9, 2, 60, 30, 15, 45, 1, 0}), 9, 2, {{9, 45, 15}, {10, 30, 60}}},
        {"5", packed(5, {2, 9, 2, 0, 120, 30, 60, 0, 0, 1, 0}), 9, 2, {{9, 30, 120}, {9, 0, 60}}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        // The array starts out filled, so pieces left over from before the unpacking would show
        // up.
        DayNodeArray array{crowdedDays(2, 2)};
        ASSERT_TRUE(array.unpackAllocations(expected.bytes, ReferenceDay));
        EXPECT_EQ(array.getFirstDay(), expected.firstDay);
        EXPECT_EQ(array.getDayCount(), expected.dayCount);
        EXPECT_EQ(piecesOf(array.getPieces()), expected.pieces);
    }
}

TEST(DayNodeArray, AnswersByDay)
{
    const DayNodeArray array{packed(5, {3, 9, 2, 0, 120, 30, 60, 0, 0, 1, 0, 1})};
    // The start is that of the first stored piece, 30, although the second one begins at 0.
    // getNode() counts from the first day, so 1 means day 10, while getPiecesOn() takes the day
    // number itself.
    EXPECT_EQ(array.getStartMinute(), 9U * 1440 + 30);
    EXPECT_EQ(array.getTotal(), 360);
    EXPECT_TRUE(array.getNode(1).empty());
    EXPECT_EQ(piecesOf(array.getPiecesOn(11)), (Pieces{{11, 30, 120}, {11, 0, 60}}));
}

TEST(DayNodeArray, DamagedBytesGiveAnEmptyArray)
{
    // In each nibble of 0x88 the continuation bit is set, so the number has no last nibble.
    Bytes endlessNumber(10'000, 0x88);
    endlessNumber.front() = 5;
    const std::pair<const char*, Bytes> cases[] = {
        {"unknown encoding", {6, 0x11}},
        {"a number of 33 bits", {3, 0x11, 0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0xF4}},
        {"an endless number", endlessNumber},
        {"a day before the first", {1, 10, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0}},
        {"a day beyond the minute range", packed(3, {2, 2'982'615, 1, 60})},
        {"a gap that wraps around", packed(2, {2, 100, 1, 60, 0, 0, UINT32_MAX, 0})},
        {"too many days", packed(3, {120'001, 100, 1, 60})},
        {"too many days by a gap", packed(2, {2, 100, 1, 60, 0, 0, 120'000, 0})},
        {"too many entries", packed(3, {1, 100, 120'001, 60})},
        {"too many pieces in a day", crowdedDays(1, 1441)},
        {"too many pieces in all", crowdedDays(120'000, 1440)},
    };
    for (const auto& [what, bytes] : cases) {
        DayNodeArray array{crowdedDays(2, 2)};
        EXPECT_FALSE(array.unpackAllocations(bytes)) << what;
        EXPECT_TRUE(array.empty() && array.getPieces().empty()) << what;
    }

    // The largest values that still pass, next to the refused ones above. Day 2'982'615 is the
    // last whose 1440 minutes all fit into 32 bits: the next starts at 4'294'967'040, less than a
    // day below the limit.
    EXPECT_EQ(DayNodeArray{packed(3, {120'000, 100, 120'000, 1})}.getTotal(), 120'000);
    EXPECT_EQ(DayNodeArray{packed(3, {1, 2'982'615, 1, UINT32_MAX})}.getTotal(), 0xFFFF);
    EXPECT_EQ(DayNodeArray{crowdedDays(1, 1440)}.getTotal(), 1440);
}

TEST(DayNodeArray, PacksEqualDaysIntoOneEntry)
{
    // The old content must be replaced, not appended to.
    Bytes bytes{0xFF};
    packAllocations(Pieces{{9, 0, 7}, {11, 0, 7}}, bytes);
    // 3 days from day 9; 2 entries, (7 at 0) and the empty one; the keys 0, 1, 0.
    EXPECT_EQ(bytes, (Bytes{5, 0x39, 0x12, 0x70, 0x00, 0x01, 0x00}));

    packAllocations({}, bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST(DayNodeArray, RandomBookingsSurvivePackingAndMutationsAreHarmless)
{
    std::mt19937 random{1};
    for (int round = 0; round < 100; ++round) {
        Pieces pieces;
        // The day grows by 0 to 2, which gives days with several pieces as well as empty days. The
        // minutes are at least 1, since 0 would end an entry.
        for (unsigned day = random() % 100'000; pieces.size() < 200; day += random() % 3)
            pieces.push_back(
                {day, static_cast<std::uint16_t>(random() % 9), static_cast<std::uint16_t>(1 + random() % 9)});
        Bytes bytes;
        packAllocations(pieces, bytes);
        ASSERT_EQ(piecesOf(DayNodeArray{bytes}.getPieces()), pieces);

        // Stays within the known encodings, so that the damage reaches their readers instead of
        // being refused at the first byte.
        bytes.front() = random() % 6;
        bytes[1 + random() % 8] = static_cast<unsigned char>(random());
        bytes.resize(random() % bytes.size());
        const DayNodeArray mutated{bytes};
        ASSERT_TRUE(std::ranges::is_sorted(mutated.getPieces(), {}, &DayPiece::day));
        // The subtraction is unsigned, so a day before the first would wrap to a huge number and
        // fail too.
        for (const DayPiece& piece : mutated.getPieces())
            ASSERT_LT(piece.day - mutated.getFirstDay(), mutated.getDayCount());
    }
}

} // namespace
