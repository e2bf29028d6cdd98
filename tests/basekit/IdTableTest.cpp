/*
 * Compares IdTable, which maps a DBUID to a value, with a std::map under random insertions and
 * erasures, then checks the null id as a key and the ownership of stored values. The values of the
 * last test are shared pointers, whose use counts reveal a copy too many or a value lost. All
 * tests but the one for the null id take their keys from idOf.
 */
#include "basekit/IdTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// Different numbers give different ids through the first word, while the third repeats every
// seven: 1 and 8 both have 1 there.
DBUID idOf(std::uint32_t number)
{
    return {{number, 0, number % 7, 0}};
}

// Erasing moves entries back along their runs; a slip there loses an entry or leaves a gap that ends a probe early.
TEST(IdTableTest, AgreesWithAnOrderedMapThroughInsertionsAndErasures)
{
    IdTable<int> table;
    std::map<DBUID, int> model;
    // The fixed seed repeats the same steps in every run. With 300 ids for 20,000 steps,
    // duplicates and erasures of absent ids occur often.
    std::mt19937 random(7);
    for (int step = 0; step < 20'000; ++step) {
        const DBUID id = idOf(random() % 300);
        if (random() % 3 == 0) {
            ASSERT_EQ(table.erase(id), model.erase(id) == 1);
        } else {
            // For an id already present, both must keep the old value and return it, so *value
            // need not be step.
            const auto [value, added] = table.tryEmplace(id, step);
            const auto [entry, inserted] = model.try_emplace(id, step);
            ASSERT_EQ(added, inserted);
            ASSERT_EQ(*value, entry->second);
        }
        ASSERT_EQ(table.size(), model.size());
        if (step % 1000 != 0) continue;
        // Goes through absent ids too, since a lookup must also end properly where there is
        // nothing to find.
        for (std::uint32_t number = 0; number < 300; ++number) {
            const auto expected = model.find(idOf(number));
            const int* found = table.find(idOf(number));
            ASSERT_EQ(found != nullptr, expected != model.end()) << number;
            if (found) {
                ASSERT_EQ(*found, expected->second);
            }
        }
        // The loop alone would not notice an entry left out; the count does.
        std::size_t visited = 0;
        for (const auto& [id, value] : table) {
            ASSERT_EQ(model.at(id), value);
            ++visited;
        }
        ASSERT_EQ(visited, model.size());
    }
}

TEST(IdTableTest, TheNullIdIsAKeyLikeAnyOther)
{
    // A null key must not be mistaken for an empty slot, and once erased it must not affect
    // equality.
    IdTable<int> table{{DBUID{}, 1}, {DBUID::root(), 2}};
    EXPECT_EQ(*table.find(DBUID{}), 1);
    EXPECT_TRUE(table.erase(DBUID{}));
    EXPECT_FALSE(table.contains(DBUID{}));
    EXPECT_EQ(table, (IdTable<int>{{DBUID::root(), 2}}));
}

// A value leaves the table only through take, and growing or erasing neither copies nor drops one.
TEST(IdTableTest, ValuesAreMovedAndHandedOutByTake)
{
    IdTable<std::shared_ptr<int>> table;
    std::vector<std::shared_ptr<int>> values;
    // Each number is now owned twice, by values and by the table.
    for (std::uint32_t number = 0; number < 100; ++number)
        table.tryEmplace(idOf(number), values.emplace_back(std::make_shared<int>(number)));
    for (const std::shared_ptr<int>& value : values)
        EXPECT_EQ(value.use_count(), 2);

    const std::shared_ptr<int> taken = table.take(idOf(5));
    EXPECT_EQ(*taken, 5);
    // Held by values and taken; a copy left in the table would make it 3.
    EXPECT_EQ(values[5].use_count(), 2);
    // An absent id yields an empty value, here a null pointer.
    EXPECT_EQ(table.take(idOf(5)), nullptr);
    for (std::uint32_t number = 0; number < 100; number += 2)
        table.erase(idOf(number));
    // Even numbers lost the table's reference. The odd ones keep two, 5 among them because taken
    // still holds it.
    for (std::uint32_t number = 0; number < 100; ++number)
        EXPECT_EQ(values[number].use_count(), number % 2 == 0 ? 1 : 2) << number;

    const IdTable<std::shared_ptr<int>> moved = std::move(table);
    // A table that was moved from must be empty and still answer lookups.
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(table.contains(idOf(1)));
    EXPECT_EQ(**moved.find(idOf(1)), 1);
}

} // namespace
