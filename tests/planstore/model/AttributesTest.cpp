/*
 * Sets attributes of model objects and checks the value that is kept, the change events and the
 * text form. The fixture is itself a plan with one task, and its recorder returns events as the
 * object's name and a change code, emptied by each take. The ModelTables tests need no plan and
 * probe the factory and the tables of names with numbers and texts inside and outside their
 * ranges.
 */
#include "basekit/Calendar.h"
#include "planstore/model/Factory.h"
#include "tests/support/Plan.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct Attributes : testing::Test, test::Plan {
    CITask design = task(L"Design");
    // Declared after design, so creating and naming that task leaves no events in the recorder.
    test::ChangeRecorder events{db};
};

TEST_F(Attributes, ASetterReportsOnlyARealChange)
{
    design->setWork(1.5);
    // A working day has 480 minutes, so 1.5 days are 720.
    EXPECT_EQ(design->getWork() * MinutesPerWorkingDay, 720);
    EXPECT_EQ(events.take(), L"Design:41");

    design->setWork(1.5);
    // 1.5001 days are 720.048 minutes and round to the 720 already stored, so there is no change
    // to report.
    design->setWork(1.5001);
    design->setName(L"Design");
    design->setCheckoutInformation({});
    EXPECT_EQ(events.take(), L"");

    // The event is recorded after the change and so carries the new name.
    design->setName(std::wstring_view{design->getName()}.substr(2));
    EXPECT_EQ(events.take(), L"sign:71");
}

TEST_F(Attributes, WorkIsRoundedToMinutesAndNeverWraps)
{
    // 0.003125 days are 1.5 minutes and round to 2, while 0.001 days are 0.48 and round to 0.
    // Results too large for 32 bits stop at the maximum. NaN and infinity are ignored, which
    // leaves the 480 set just before. 1e308 is finite but overflows when multiplied, so finiteness
    // has to be tested on the argument and not on the product.
    const std::pair<double, double> cases[] = {{0.003125, 2},        {0.001, 0},        {-1, 0},
                                               {1e12, 4294967295.0}, {NotANumber, 480}, {Infinity, 480},
                                               {1e308, 4294967295.0}};
    for (const auto& [days, minutes] : cases) {
        design->setWork(1);
        design->setWork(days);
        EXPECT_DOUBLE_EQ(design->getWork() * MinutesPerWorkingDay, minutes) << days;
    }
}

TEST_F(Attributes, MoneyIsRoundedToHundredthsAndStaysFinite)
{
    const CIResource ann = resource(L"Ann");
    // Negative amounts are allowed. NaN and infinity leave the 7 in place, and 1e308 must come
    // back unchanged although multiplying it by 100 would overflow.
    const std::pair<double, double> cases[] = {{12.3449, 12.34}, {12.3451, 12.35}, {0.005, 0.01}, {-3, -3},
                                               {NotANumber, 7},  {-Infinity, 7},   {1e308, 1e308}};
    for (const auto& [given, kept] : cases) {
        ann->setCostPerHour(7);
        ann->setCostPerHour(given);
        EXPECT_EQ(ann->getCostPerHour(), kept) << given;
    }
}

TEST_F(Attributes, OnlyFourSettersClamp)
{
    const CIResourceAssignment assignment = test::assign(design, {}, 150);
    const CIDailyAvailability monday = calendar()->getAvailability(0);
    design->setProgress(150);
    monday->setWorkingTime(2000);
    root->setStartDay(50000);
    EXPECT_EQ(design->getProgress(), 100U);
    EXPECT_EQ(assignment->getPercentage(), 100U);
    EXPECT_EQ(monday->getWorkingTime(), 1440U);
    EXPECT_EQ(root->getStartDay(), 44195U);

    // The calculated progress and the project's start day take the same values unclamped, unlike
    // their namesakes above.
    design->setCalculatedProgress(150);
    project->setStartDay(50000);
    EXPECT_EQ(design->getCalculatedProgress(), 150U);
    EXPECT_EQ(project->getStartDay(), 50000U);
}

TEST_F(Attributes, AReadOnlyTaskTakesOnlyCalculatedValuesAndCheckResults)
{
    design->setWritable(false, false);
    commit();
    db->enableUndo(true);

    design->setStartTime(5);
    // A refused setter gives no error; it simply leaves the value alone.
    EXPECT_NE(design->getStartTime(), 5U);
    design->setCheckState(eCheckState::Error);
    design->setCheckErrors({7, 3});
    EXPECT_EQ(events.take(), L"Design:77 Design:78");
    // Check results are reported as events but do not mark the project as modified, whereas the
    // calculated start below does both.
    EXPECT_FALSE(db->isModified());

    design->setCalculatedStartTime(5);
    EXPECT_EQ(events.take(), L"Design:51");
    EXPECT_TRUE(db->isModified());
}

TEST_F(Attributes, NewObjectsHaveTheirDefaults)
{
    const CITask fresh = project->createTask();
    // The day of tolerance covers a test that runs across midnight, when today has moved on since
    // the task was created.
    EXPECT_GE(fresh->getStartTime() + MinutesPerDay, Calendar::today() * MinutesPerDay);
    EXPECT_EQ(fresh->getStartTime() % MinutesPerDay, 0U);
    EXPECT_EQ(fresh->getAllocationType(), eAllocationType::Full);
    EXPECT_EQ(fresh->getScheduleType(), eScheduleType::Dynamic);
    EXPECT_EQ(fresh->createIssue()->getState(), eIssueState::Open);
    EXPECT_EQ(resource(L"Ann")->getTaskColor(), 0xB0FFFFU);
}

TEST_F(Attributes, AreListedAsText)
{
    design->setWork(1.5);
    design->setPriority(ePriority::High);
    design->setCheckoutInformation({1, 2});
    const auto entry = [&](unsigned index) {
        return std::wstring(design->getAttributeName(index)) + L'=' + design->getAttributeValue(index);
    };
    EXPECT_EQ(design->getAttributeCount(), 27U);
    // The attribute holds two bytes at this point, but it has no text form and is listed as empty.
    EXPECT_EQ(entry(0), L"CheckoutInformation=");
    EXPECT_EQ(entry(5), L"Name=Design");
    EXPECT_EQ(entry(7), L"Work=1.500000");
    EXPECT_EQ(entry(8), L"IsMileStone=0");
    EXPECT_EQ(entry(20), L"CalculatedCost=0.000000");
    EXPECT_EQ(entry(24), L"Priority=High");
    // Index 27 is one past the last attribute and gives an empty name and value instead of
    // failing.
    EXPECT_EQ(entry(27), L"=");
    EXPECT_STREQ(root->getAttributeName(0), L"StartDay");
}

TEST(ModelTables, TheFactoryMakesTheSeventeenConcreteClasses)
{
    const auto factory = createFactory();
    std::wstring made;
    // Runs from -1 to 39 so that numbers without a class are tried as well; the factory answers
    // those with null.
    for (int number = -1; number < 40; ++number) {
        const auto type = static_cast<eCIObjectType>(number);
        const CIObject object = factory->createObject(type);
        if (!object) continue;
        EXPECT_EQ(object->getClassType(), type);
        EXPECT_EQ(object->isKindOf(eCIObjectType::Item), type != eCIObjectType::Root);
        // Kinds 32 apart must not be confused, as would happen if the number were used to shift
        // within a 32-bit word.
        EXPECT_FALSE(object->isKindOf(static_cast<eCIObjectType>(number + 32)));
        made += std::to_wstring(number) + (object->isNamedItem() ? L"n " : L" ");
    }
    // The n marks classes whose objects have a name.
    EXPECT_EQ(made, L"1n 2n 3n 5 6n 7 8 9n 10n 11 12 13n 24n 27n 28 29 30 ");
    EXPECT_STREQ(factory->getClassName(eCIObjectType::Collection), L"Collection");
    EXPECT_STREQ(factory->getClassName(eCIObjectType::None), L"");
}

TEST(ModelTables, EveryChangeCodeHasItsText)
{
    const auto textOf = [](int code) { return std::wstring(getChangeTypeFromEnum(static_cast<eChangeType>(code))); };
    // Code 0 is left out because its text, Reference, has no class and member part. The others
    // contain exactly one pair of colons.
    for (int code = 1; code < static_cast<int>(ChangeTypeCount); ++code)
        EXPECT_EQ(std::ranges::count(textOf(code), L':'), 2) << code;
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"Reference"},           {6, L"Item::delete"},     {26, L"Item::delete"},
        {40, L"Issue::delete"},      {71, L"NamedItem::Name"}, {129, L"SprintAssignment::Reservation"},
        {130, L"Root::ClientSends"}, {131, L"Unknown"},        {-1, L"Unknown"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(textOf(code), text);
}

TEST(ModelTables, EnumerationsAreReadByExactNameOrNumber)
{
    // The first argument selects the enumeration by its type. A number must be written exactly as
    // 1, without a blank or leading zero, and whatever does not match yields Standard.
    for (const wchar_t* text : {L"Sprint", L"1"})
        EXPECT_EQ(getEnumValueByString(eTaskType{}, text), eTaskType::Sprint);
    for (const wchar_t* text : {L"sprint", L" 1", L"01", L"", L"3"})
        EXPECT_EQ(getEnumValueByString(eTaskType{}, text), eTaskType::Standard);
    // Dynamic is a schedule type, so for the allocation type it is unknown and yields Full.
    EXPECT_EQ(getEnumValueByString(eAllocationType{}, L"Dynamic"), eAllocationType::Full);
    EXPECT_EQ(getEnumValueByIndex(eClassType{}, 0), eClassType::Task);
    EXPECT_STREQ(getEnumStringByIndex(eClassType{}, 14), L"");
    EXPECT_STREQ(getEnumStringByValue(eIssueState{}), L"");
}

} // namespace
