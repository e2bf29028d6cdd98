/*
 * Turns XML text into projects and back, and checks what survives, what is repaired and what is
 * refused. Most tests build a document from a few tasks, open it through the fixture and then
 * examine the objects, the saved text or the list of errors. The later ones damage documents, nest
 * them up to the limit, merge objects of another project and pass a project through the clipboard.
 * EveryMemberXml serves as the reference text that must come back unchanged.
 */
#include "basekit/Clipboard.h"
#include "basekit/EventLogger.h"
#include "basekit/FileSystem.h"
#include "basekit/UniqueHandle.h"
#include "tests/planstore/EveryMember.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using test::namesOf;

// Wraps task elements in a plan with one project. An id such as #02 is shorthand for 30 zeros
// followed by 02.
std::string withTasks(const std::wstring& tasks)
{
    return projectXml(L"<Plan><ProjectRoot UUID='#01' Type='5'>" + tasks + L"</ProjectRoot></Plan>");
}

std::wstring repeated(std::wstring_view text, std::size_t times)
{
    std::wstring result;
    while (times-- != 0)
        result += text;
    return result;
}

// Opening tasks leaves their document at path, so a second call replaces the file of the first.
struct Xml : testing::Test, ProjectFolder {
    test::Plan openTasks(const std::wstring& tasks) { return test::Plan{openText(withTasks(tasks))}; }
};

TEST_F(Xml, EveryMemberIsSavedAsItWasRead)
{
    const sptr<CIDB> db = openText(EveryMemberXml);
    ASSERT_TRUE(db);
    // Filling the objects from the file must not count as an edit, or a project would ask to be
    // saved right after opening.
    EXPECT_FALSE(db->isModified());
    EXPECT_EQ(db->getUndoCount(), 0U);
    EXPECT_EQ(savedText(db), EveryMemberXml);

    const test::Plan plan{db};
    const CIResource ann = plan.resources->getResource(0);
    EXPECT_EQ(ann->getReferrerCount(), 3U);
    // The predecessor is a task held by the resource, so the link crosses from the project's tree
    // into that of the resources.
    EXPECT_EQ(plan.project->getTask(0)->getDependency(0)->getPredecessor(), ann->getTask(0));
    EXPECT_TRUE(plan.root->checkReferences(true));

    // A copy is made member by member, so it shows any that copying misses.
    const sptr<CIDB> copy = createZintraDb();
    copy->getRoot()->copyFrom(plan.root.get());
    EXPECT_EQ(savedText(copy), EveryMemberXml);
}

// What the program changes between reading a project and storing it (repairs, the first calculation) is stored with
// what was read: no step to undo, not modified, and the state that undoing the first edit comes back to.
TEST_F(Xml, ChangesBeforeTheOpenedProjectIsStoredArePartOfIt)
{
    test::writeFile(path, withTasks(L"<Task UUID='#02' Type='3' Name='Read'/>"));
    const sptr<CIDB> db = openZintraDbPending(path, false, errors);
    ASSERT_TRUE(db);
    const test::Plan plan{db};
    const CITask task = plan.project->getTask(0);
    // This edit falls between reading and storing, so it must leave no undo step of its own.
    task->setName(L"Calculated");
    ASSERT_TRUE(storeOpenedProject(*db, errors));
    EXPECT_EQ(db->getUndoCount(), 0U);
    EXPECT_FALSE(db->isModified());

    task->setName(L"Edited");
    // The commit closes the undo step. Undoing it must lead back to Calculated, not to Read, the
    // name in the file.
    ASSERT_TRUE(db->commitChanges());
    EXPECT_EQ(db->getUndoCount(), 1U);
    db->undo();
    EXPECT_EQ(task->getName(), L"Calculated");
    EXPECT_FALSE(db->isModified());
    db->redo();
    EXPECT_EQ(task->getName(), L"Edited");
}

TEST_F(Xml, ANewProjectIsOneLine)
{
    EXPECT_FALSE(createZintraDb(path)); // its folder is missing
    // The %20 must be taken as plain characters. Decoding it would create a file under another
    // name, and the single folder entry below rules out such a file as well as leftovers.
    const std::wstring file = folder / L"a%20b.px";
    const sptr<CIDB> db = createZintraDb(file);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->getVersion(), ProjectDataVersion);
    EXPECT_EQ(test::readFile(file), projectXml(LR"(<Root Version="260" UUID="#root" Type="8"/>)"));
    EXPECT_EQ(folder.entries().size(), 1U);
}

TEST_F(Xml, TextsAndTodaySurviveTwoRoundTrips)
{
    // The name is saved as an attribute, where an XML reader turns unescaped tabs and line breaks
    // into blanks, so these have to be written as character references. The emoji needs a
    // surrogate pair in a Windows string.
    const std::wstring name = L"R&D \"'<\u00E9\U0001F600>\t\r\n" + std::wstring(40'000, L'n');
    const std::wstring file = folder / L"plan.px";
    {
        const test::Plan plan{file};
        const CITask task = plan.project->createTask();
        task->setName(name);
        // Mixes leading and repeated line breaks, a bare line feed, a control character and half a
        // surrogate pair. XML can hold neither of the last two, so each comes back as U+FFFD, and
        // the bare line feed comes back as a full line break.
        task->setDocumentation(L"\r\n one\r\n\r\n\r\n&two\nthree\x01\xD800 ");
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
        // A new task starts on the current day by default. The value must be written although
        // nobody set it, or the task would move when the project is opened on another day.
        EXPECT_NE(test::readFile(file).find("<StartTime>"), std::string::npos);
    }
    // The second trip shows that the text has settled: line breaks are not doubled and replaced
    // characters are not changed again.
    for (int trip = 0; trip < 2; ++trip) {
        const test::Plan plan = test::Plan::open(file);
        EXPECT_EQ(plan.project->getTask(0)->getName(), name);
        EXPECT_EQ(plan.project->getTask(0)->getDocumentation(), L"\r\n one\r\n\r\n\r\n&two\r\nthree\uFFFD\uFFFD ");
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    }
}

TEST_F(Xml, ValuesAreReadLeniently)
{
    // Each entry gives the content of a task, the index of the attribute to look at and its
    // expected text. Numbers are read as far as they go: 0x1f is 31, " 010 days" is 10 and not
    // octal, 1,5 stops at the comma. Negative values become 0, and 99999999999 stops at
    // 4294967295. If an element is repeated, the last one counts, even when it cannot be read.
    const struct {
        const wchar_t* elements;
        unsigned attribute;
        const wchar_t* value;
    } cases[] = {
        {L"<EndTime>0x1f</EndTime>", 12, L"31"},
        {L"<EndTime> 010 days</EndTime>", 12, L"10"},
        {L"<EndTime>-1</EndTime>", 12, L"0"},
        {L"<StartTime> -1000000</StartTime>", 11, L"0"},
        {L"<EndTime>0x-1f</EndTime>", 12, L"0"},
        {L"<EndTime>99999999999</EndTime>", 12, L"4294967295"},
        {L"<EndTime>3</EndTime><EndTime>abc</EndTime>", 12, L"0"},
        {L"<Work>1,5</Work>", 7, L"1.000000"},
        {L"<IsMileStone>False</IsMileStone>", 8, L"1"},
        {L"<IsMileStone>false</IsMileStone>", 8, L"0"},
        {L"<Priority>High</Priority>", 24, L"High"},
        {L"<AllocationType>high</AllocationType>", 13, L"None"},
        {L"<Name>Inner</Name>", 5, L"Inner"},
        {L"<Effort ElementID='6F7E6B5D74A6164D85F346A41E0BA8AC'>2</Effort>", 7, L"2.000000"},
        {L"<Identifier ElementID='6F7E6B5D74A6164D85F346A41E0BA8AC'>2</Identifier>", 10, L"2"},
        {L"<CalculatedStartTime>5</CalculatedStartTime>", 17, L"0"},
        {L"<Other><Progress>5</Progress><Task/></Other>", 9, L"0"},
        {L"<Progress><Task/>5</Progress>", 9, L"5"},
    };
    // A Name element wins over the Name attribute. ElementID helps only where the element's name
    // is unknown: Effort ends up as attribute 7, while Identifier with the same ElementID keeps
    // its own place. Calculated values are ignored, and an unknown element is skipped with all it
    // contains.
    std::wstring tasks;
    for (const auto& entry : cases)
        tasks += L"<Task Type='3' Name='Outer'>" + std::wstring(entry.elements) + L"</Task>";
    const test::Plan plan = openTasks(tasks + L"<CheckoutInformation>0aG1F</CheckoutInformation>");

    ASSERT_EQ(plan.project->getTaskCount(), std::size(cases));
    // The tasks were appended in the order of the table, so one index serves both.
    for (unsigned index = 0; const auto& [elements, attribute, value] : cases)
        EXPECT_EQ(plan.project->getTask(index++)->getAttributeValue(attribute), value) << elements;
    // The digits are taken in pairs: 0a gives 0x0A, G1 gives 0x01 because the G counts as 0, and
    // the single F left over is dropped.
    EXPECT_EQ(plan.project->getCheckoutInformation(), (ByteVector{0x0A, 0x01}));
    EXPECT_EQ(plan.db->getVersion(), 0U);
}

TEST_F(Xml, EveryObjectEndsUpWithAnIdOfItsOwn)
{
    // The log is shared by the whole process, so it must be empty for the count of 1 to refer to
    // this document.
    EventLogger::clear();
    // Duplicate repeats the id of First and is dropped with its dependency, so First has no
    // referrer. Impostor uses the root's id but stays, along with its child. Twice has two
    // assignments where one fits, and the later one is kept.
    const test::Plan plan = openTasks(LR"(
        <Task UUID='#02' Type='3' Name='First'/>
        <Task UUID='#02' Type='3' Name='Duplicate'>
            <Dependency UUID='#03' Type='30'><Predecessor>#02</Predecessor></Dependency>
        </Task>
        <Task UUID='#root' Type='3' Name='Impostor'><Task Type='3' Name='Child'/></Task>
        <Task Type='3' Name='Twice'>
            <Assignment UUID='#04' Type='7'/>
            <Assignment UUID='#05' Type='7'><Resource>#77</Resource></Assignment>
        </Task>)");
    const auto idOf = [](const wchar_t* digits) { return hexStringToUid(std::wstring(30, L'0') + digits); };

    ASSERT_EQ(namesOf(plan.project->tasks()), L"First Impostor Twice");
    EXPECT_EQ(EventLogger::getNoOfItems(EventClass::DatabaseError), 1U);
    EXPECT_EQ(plan.project->getTask(0)->getReferrerCount(), 0U);
    EXPECT_FALSE(plan.db->containsId(idOf(L"03")));
    EXPECT_FALSE(plan.db->containsId(idOf(L"04")));
    EXPECT_EQ(plan.project->getTask(1)->getTask(0)->getParent(), plan.project->getTask(1));
    EXPECT_EQ(plan.project->getParent(), plan.root);
    // No object has the id 77. The reference stays unresolved but keeps its target's id instead of
    // losing it.
    EXPECT_EQ(plan.project->getTask(2)->getAssignment()->getResourceRef()->getTargetUID(), idOf(L"77"));
}

// The links of a file are resolved target by target, whatever the order of their referrers in the file.
TEST_F(Xml, EachTargetCountsItsReferrersInTheOrderOfTheirIds)
{
    // First is referred to by 0F and then by 0B in the order of the file, yet must list 0B before
    // 0F. The issue 0E names Ann as sender and as recipient, so it counts twice. The link to 77
    // has no target and must not disturb the others.
    const test::Plan plan{openText(projectXml(LR"(<Plan>
        <ProjectRoot UUID='#01' Type='5'>
            <Task UUID='#02' Type='3' Name='First'/>
            <Task UUID='#03' Type='3' Name='Second'>
                <Dependency UUID='#0F' Type='30'><Predecessor>#02</Predecessor></Dependency>
                <Issue UUID='#0E' Type='13'><Sender>#12</Sender><Recipient>#12</Recipient></Issue>
            </Task>
            <Task UUID='#04' Type='3' Name='Third'>
                <Dependency UUID='#0B' Type='30'><Predecessor>#02</Predecessor></Dependency>
                <Dependency UUID='#0D' Type='30'><Predecessor>#77</Predecessor></Dependency>
                <Assignment UUID='#0C' Type='7'><Resource>#12</Resource></Assignment>
            </Task>
        </ProjectRoot>
        <ResourceRoot UUID='#0A' Type='11'><Resource UUID='#12' Type='2' Name='Ann'/></ResourceRoot>
    </Plan>)"))};
    // Ids have 32 digits, and leaving out the first 30 keeps the two that differ.
    const auto referrersOf = [](const CIObject& target) {
        std::wstring ids;
        for (unsigned index = 0; index < target->getReferrerCount(); ++index)
            ids += uidToHexString(target->getReferrerUID(index)).substr(30) + L' ';
        return ids;
    };
    const CITask first = plan.project->getTask(0);
    const CIResource ann = plan.resources->getResource(0);
    EXPECT_EQ(referrersOf(first), L"0B 0F ");
    EXPECT_EQ(referrersOf(ann), L"0C 0E 0E ");

    // Removing Third takes its dependency 0B and its assignment 0C along, so both must vanish from
    // the lists of their targets.
    plan.project->removeTask(plan.project->getTask(2));
    EXPECT_EQ(referrersOf(first), L"0F ");
    EXPECT_EQ(referrersOf(ann), L"0E 0E ");
}

TEST_F(Xml, BadDocumentsAreRefusedWithTheirPlace)
{
    const std::string documents[] = {
        withTasks(L"\n<Task Type='3'></Tsak>"),
        withTasks(L"\n<Task/>"),
        withTasks(L"\n<Task Type='14'/>"),
        withTasks(L"\n<Task Type='2'/>"),
        withTasks(L"\n" + repeated(L"<Task Type='3'>", 100'000) + repeated(L"</Task>", 100'000)),
        withTasks(L"\n" + repeated(L"<Other>", 100'000) + repeated(L"</Other>", 100'000)),
        "\n<!DOCTYPE Root [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;&a;'>]><Root><ClientGuid>&b;</ClientGuid></Root>",
    };
    // Lists the working stores in the temporary folder. The same list before and after shows that
    // a refused document leaves none behind.
    const auto workingStores = [] { return FileSystem::findFiles(FileSystem::getTempFileName(L"*.bin", L"")); };
    const auto storesBefore = workingStores();
    for (const std::string& document : documents) {
        // The list starts full of blank entries, so a reader that merely appended its error would
        // not have it in front.
        errors.assign(200, {});
        EXPECT_FALSE(openText(document));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().line, 2) << document.substr(0, 120);
        EXPECT_GT(errors.front().column, 0);
        EXPECT_EQ(test::readFile(path), document);
    }
    EXPECT_EQ(workingStores(), storesBefore);

    errors.clear();
    // A missing file yields no project but also no error entry, which sets it apart from a file
    // that is there and cannot be read.
    EXPECT_FALSE(openFile(folder / L"missing.px"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Xml, DamageEndsInARefusalOrInAProjectThatCanBeSaved)
{
    // Cuts the document at every 97th byte, beginning with nothing at all. No incomplete document
    // may pass as a smaller project.
    for (std::size_t length = 0; length < EveryMemberXml.size(); length += 97)
        EXPECT_FALSE(openText(EveryMemberXml.substr(0, length))) << length;

    constexpr std::string_view Replacements = "0123F<>/\"& x\xFF";
    // The fixed seed yields the same damage on each run, so a failing round can be repeated.
    std::mt19937 random{1};
    for (int round = 0; round < 150; ++round) {
        std::string text = EveryMemberXml;
        // The right side of the assignment is evaluated first, so the replacement is drawn before
        // the position. Splitting the line the other way round would change all rounds.
        text[random() % text.size()] = Replacements[random() % Replacements.size()];
        // Both outcomes are fine, refusal or a project. A project that was accepted, however, must
        // give a text that can be opened again.
        if (const sptr<CIDB> db = openText(text)) {
            const std::string saved = savedText(db);
            ASSERT_TRUE(openText(saved)) << round;
        }
    }
}

TEST_F(Xml, WhatCouldNotBeOpenedAgainIsNotSaved)
{
    const std::wstring deepest = L"<Task Type='3' Name='Deepest'><Work>1</Work></Task>";
    // There are 999 tasks inside one another, and the Work element of the innermost one adds
    // another level. This depth can still be saved and opened.
    const test::Plan plan = openTasks(repeated(L"<Task Type='3'>", 998) + deepest + repeated(L"</Task>", 998));
    ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    ASSERT_TRUE(openFile(path));
    const std::string saved = test::readFile(path);

    CITask task = plan.project->getTask(0);
    // Follows the first child down to Deepest, the one task without subtasks.
    while (task->getTaskCount() != 0)
        task = task->getTask(0);
    // The new task sits at the depth of the Work element, and its own elements, such as its start
    // time, lie one level deeper. The save has to refuse this and leave the earlier file
    // untouched.
    task->createTask();
    EXPECT_FALSE(saveDistributedDatabase(plan.db.get()));
    EXPECT_EQ(test::readFile(path), saved);
}

TEST_F(Xml, ACachedObjectIsWrittenInPlaceOfItsNamesake)
{
    const test::Plan ours = openTasks(L"<Task UUID='#02' Type='3' Name='Ours'/><Task Type='3' Name='Other'/>");
    const test::Plan theirs = openTasks(L"<Task UUID='#02' Type='3' Name='Theirs'><Task Type='3' Name='New'/></Task>");
    // The two tasks match by their id, not by name. The foreign one takes the place of Ours in the
    // saved text and brings its subtask along.
    ours.db->cacheObject(theirs.project->getTask(0).get());
    // Caching an object of the same project must not write it twice.
    ours.db->cacheObject(ours.project->getTask(1).get());

    const test::Plan merged{openText(savedText(ours.db))};
    EXPECT_EQ(namesOf(merged.project->tasks()), L"Theirs Other");
    EXPECT_EQ(namesOf(merged.project->getTask(0)->tasks()), L"New");
}

TEST_F(Xml, TheClipboardCarriesAProjectOrNothing)
{
    const UINT format = ::RegisterClipboardFormatW(L"planstore test");
    // The database is a temporary and is gone after this line, so the clipboard must hold a
    // complete copy of its own.
    ASSERT_TRUE(openText(EveryMemberXml)->copyToClipboard(nullptr, format));
    const sptr<CIDB> pasted = loadDatabaseFromClipboard(nullptr, format);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->getVersion(), 0U);
    // The version is not carried over and reads as 0. It has to be set before the text can equal
    // the reference.
    pasted->setVersion(ProjectDataVersion);
    EXPECT_EQ(savedText(pasted), EveryMemberXml);
    EXPECT_FALSE(loadDatabaseFromClipboard(nullptr, ::RegisterClipboardFormatW(L"planstore test, absent")));

    // Puts exactly the bytes of the text on the clipboard, with no zero at the end, and tells
    // whether they load. The reader must therefore take its limit from the size of the block.
    const auto loadsUnterminated = [&](std::string_view text) {
        UniqueGlobal block{::GlobalAlloc(GMEM_MOVEABLE, text.size())};
        std::memcpy(::GlobalLock(block.get()), text.data(), text.size());
        ::GlobalUnlock(block.get());
        // Once the clipboard accepts the block, the system owns it, hence the release. If the
        // clipboard cannot be opened or emptied, the handle still frees it. The session ends with
        // this statement, so the load below can open the clipboard again.
        if (const ClipboardSession clipboard{nullptr}; clipboard && ::EmptyClipboard())
            ::SetClipboardData(format, block.release());
        return loadDatabaseFromClipboard(nullptr, format) != nullptr;
    };
    EXPECT_TRUE(loadsUnterminated("<Root></Root>   "));
    EXPECT_FALSE(loadsUnterminated("<Root><StartDay>"));
}

} // namespace
