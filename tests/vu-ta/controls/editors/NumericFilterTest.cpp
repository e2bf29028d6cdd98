/*
 * Checks which texts pass as a number under given cell flags, and what negating a number's text
 * gives together with the shift of the caret.
 */
#include "vu-ta/controls/editors/NumericFilter.h"

#include <gtest/gtest.h>

namespace {

using enum ListCellFlag;

TEST(NumericFilter, AcceptsOnlyTheFormThatTheFlagsAllow)
{
    constexpr ListCellFlag Comparison = Integer | ComparisonOperators;
    const struct {
        const wchar_t* text;
        ListCellFlag flags;
        bool accepted;
    } cases[] = {
        {L"-12", Integer, true},     {L"12.", Integer, false},   {L"1-", Integer, false},    {L"1a", Integer, false},
        {L">5", Integer, false},     {L"-.5", Real, true},       {L"1.2.", Real, false},     {L">=5", Comparison, true},
        {L"=>5", Comparison, false}, {L"5>", Comparison, false}, {L"<<", Comparison, false},
    };
    for (const auto& [text, flags, accepted] : cases)
        EXPECT_EQ(isAcceptedNumberText(text, flags), accepted) << text;
}

TEST(NumericFilter, NegatesTheWholeNumber)
{
    EXPECT_EQ(negateNumberText(L"12", Integer).text, L"-12");
    EXPECT_EQ(negateNumberText(L"2.5", Real).text, L"-2.500000");
    // The smallest 32-bit integer has no positive counterpart in an int, so this result cannot
    // pass through one.
    EXPECT_EQ(negateNumberText(L"-2147483648", Integer).text, L"2147483648");
    // Losing the minus sign moves the caret one character to the left.
    EXPECT_EQ(negateNumberText(L"-3", Integer).caretShift, -1);
}

} // namespace
