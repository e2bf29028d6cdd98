/*
 * Saves small projects into a folder, reopens them and compares names, references and file
 * contents. The PartFiles tests spread a plan over a main file and the part files that its
 * includes name, then look at each file on its own and at the plan put together again. Two of them
 * repeat a save with a fault at one file operation after another, until a save runs through
 * without meeting its fault. The BlockFile tests do the same kind of check for a project kept in
 * the storage format instead of XML.
 */
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "planstore/files/PartFiles.h"
#include "tests/planstore/EveryMember.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>

namespace {

using test::namesOf;
using test::readFile;

bool mentions(const std::wstring& file, std::string_view text)
{
    // The search compares raw bytes, so the text has to be given as it is encoded in the file.
    return readFile(file).find(text) != std::string::npos;
}

// The members depend on their order: include is made from plan.root, so plan must be declared
// before it. The constructor body runs last and puts Template into the finished include.
struct PartFiles : testing::Test, ProjectFolder {
    PartFiles() { include->appendObject(stored(L"Template")); }

    // Without a configuration, a new one is created in the root at each call. The fixture's
    // include therefore belongs to configuration 0, and the next such call makes configuration 1,
    // which later tests rely on when they address includes by index.
    CIFileInclude includeOf(const std::wstring& fileName, const CIConfiguration& configuration = {}) const
    {
        CIFileInclude created = (configuration ? configuration : plan.root->createConfiguration())->createInclude();
        created->setFileName(fileName);
        return created;
    }

    // The object is listed in the root alone. A test that wants it in a part file must also append
    // it to an include; otherwise it stays in the main file.
    CIStoredObject stored(std::wstring_view name) const
    {
        CIStoredObject object = plan.root->createStoredObject();
        object->setName(name);
        return object;
    }

    bool save(const std::wstring& target = {}) const { return saveDistributedDatabase(plan.db.get(), target); }
    // Reads the names back from disk, so changes that exist only in the plan in memory do not
    // show.
    std::wstring storedAfterReopening() const { return namesOf(test::Plan::open(path).root->storedObjects()); }

    test::Plan plan{openText("<Root/>")};
    CIFileInclude include = includeOf(L"parts\\one.px");
    std::wstring part = folder / L"project\\parts\\one.px";
};

TEST_F(PartFiles, AnIncludedObjectIsSavedThereOnlyAndRejoinsItsInclude)
{
    plan.root->setStartDay(7);
    // The dependency goes to the part file with Template, while the task Build stays in the main
    // file. Reopening must therefore resolve a link from one file into the other, which the
    // referrer count of 1 confirms below.
    const CIDependency dependency{plan.root->getStoredObject(0)->createContainedObject(eCIObjectType::Dependency)};
    dependency->setPredecessor(plan.task(L"Build"));
    ASSERT_TRUE(save());
    EXPECT_FALSE(plan.db->isModified());
    EXPECT_FALSE(mentions(path, "Template"));
    EXPECT_TRUE(mentions(part, "<StartDay>7<"));
    EXPECT_FALSE(mentions(part, "Build"));

    const test::Plan reopened = test::Plan::open(path);
    EXPECT_FALSE(reopened.db->isModified());
    // The include and the root must hand out the same object; a second copy would let the two
    // drift apart.
    EXPECT_EQ(reopened.root->getConfiguration(0)->getInclude(0)->getObject(0), reopened.root->getStoredObject(0));
    EXPECT_EQ(reopened.project->getTask(0)->getReferrerCount(), 1U);
    EXPECT_TRUE(reopened.root->checkReferences(true));

    // The second save starts from a plan that was read, not built, so the link between object and
    // part file must have survived the reopening.
    reopened.root->getStoredObject(0)->setName(L"Renamed");
    ASSERT_TRUE(saveDistributedDatabase(reopened.db.get()));
    EXPECT_TRUE(mentions(part, "Renamed"));

    // The main file is loaded here without its parts, which shows that Template is absent from it.
    // Adding the include's file then brings the object in.
    const sptr<CIDB> mainOnly = openZintraObjstore(path, errors);
    EXPECT_EQ(rootOf(*mainOnly)->getStoredObjectCount(), 0U);
    EXPECT_TRUE(addFileToZintraDb(mainOnly.get(), rootOf(*mainOnly)->getConfiguration(0)->getInclude(0)));
    EXPECT_EQ(namesOf(rootOf(*mainOnly)->storedObjects()), L"Renamed");
}

TEST_F(PartFiles, TheyFollowTheProjectToAnotherFolder)
{
    // This provides the new project folder but not its parts subfolder, which the save has to
    // create itself.
    test::writeFile(folder / L"moved\\readme.txt", "");
    ASSERT_TRUE(save(folder / L"moved\\plan.px"));
    // The relative name is resolved against the target's folder, so nothing may appear beside the
    // old project file.
    EXPECT_FALSE(test::exists(part));
    EXPECT_TRUE(mentions(folder / L"moved\\parts\\one.px", "Template"));
}

TEST_F(PartFiles, IncludesMayShareFilesAndObjectsAndFormCircles)
{
    const CIConfiguration nested = plan.root->createConfiguration();
    include->appendObject(nested);
    // Once the dots are folded and case is ignored, this name means parts\one.px, so two includes
    // now share one file.
    includeOf(L"PARTS\\..\\parts\\ONE.px", nested)->appendObject(stored(L"Shared"));
    includeOf(L"two.px", nested)->appendObject(plan.root->getStoredObject(0));
    // Configuration 0 owns the include that names the part file and now also sits in that include.
    // If it were stored in the part file alone, nothing in the main file would lead there.
    include->appendObject(plan.root->getConfiguration(0)); // the only way to the part file
    ASSERT_TRUE(save());

    const test::Plan reopened = test::Plan::open(path);
    EXPECT_EQ(namesOf(reopened.root->storedObjects()), L"Template Shared");
    ASSERT_EQ(reopened.root->getConfigurationCount(), 2U);
    // After reading, an include lists what its file holds, whoever put it there: Template, the
    // nested configuration and configuration 0 from the first include, and Shared from the second,
    // which makes 4.
    EXPECT_EQ(reopened.root->getConfiguration(1)->getInclude(0)->getObjectCount(), 4U);
    EXPECT_EQ(reopened.root->getConfiguration(1)->getInclude(1)->getObject(0), reopened.root->getStoredObject(0));
    EXPECT_TRUE(reopened.root->checkReferences(true));
}

TEST_F(PartFiles, ASaveNeverWritesWhereTheFileMerelySaysSo)
{
    const std::wstring outside = folder / L"outside.px";
    const std::wstring neighbour = folder / L"project2\\new.px";
    // Saves and returns the parts that were left unwritten as "name -> file that took their
    // objects;". The save itself must still succeed, since the objects find a place in the main
    // file.
    const auto unwrittenBySave = [&] {
        std::vector<UnwrittenPart> unwritten;
        EXPECT_TRUE(saveDistributedDatabase(plan.db.get(), {}, nullptr, &unwritten));
        std::wstring names;
        for (const auto& [fileName, savedIn] : unwritten)
            names += fileName + L" -> " + savedIn + L";";
        return names;
    };
    // The names try different ways out of the project folder or onto a wrong target: an absolute
    // path, a folder whose name merely begins like the project's, a climb with dots, no name,
    // plan.px in other case, a device and a stream of a file. Comparing path prefixes as text
    // would let project2 through.
    for (const std::wstring& name : {outside, neighbour, std::wstring{L"..\\outside.px"}, std::wstring{},
                                     std::wstring{L"PLAN.px"}, std::wstring{L"NUL"}, std::wstring{L"plan.px:stream"}}) {
        include->setFileName(name);
        EXPECT_EQ(unwrittenBySave(), name + L" -> " + path + L";");
        EXPECT_TRUE(mentions(path, "Template")) << name;
        // Reading a project that names such a file must not count as having read the file itself,
        // so the save after reopening has to keep away from it too.
        const sptr<CIDB> reopened = openFile(path);
        ASSERT_TRUE(saveDistributedDatabase(reopened.get())) << name;
        EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"project"}) << name;
    }

    // This path lies inside the project folder, so the place is allowed. What bars the write is
    // the existing content, which is no part file and must stay as it is.
    test::writeFile(part, "a letter");
    include->setFileName(part);
    EXPECT_EQ(unwrittenBySave(), part + L" -> " + path + L";");
    EXPECT_EQ(readFile(part), "a letter");
}

TEST_F(PartFiles, OutsideTheFolderOnlyAPartFileThatWasReadIsWritten)
{
    const std::wstring outside = folder / L"outside.px";
    include->setFileName(outside);
    ASSERT_TRUE(save());

    // The object is written without an id. Finding UUID in the file after the next save proves
    // that the file was rewritten and not just left alone.
    test::writeFile(outside, "<Root><StoredObject Type='24' Name='Library'/></Root>");
    ASSERT_TRUE(saveDistributedDatabase(openFile(path).get()));
    EXPECT_TRUE(mentions(outside, "UUID"));
    EXPECT_EQ(storedAfterReopening(), L"Template Library");

    // A whole copy of the project reads as a part file, but must not be cut down to one.
    const std::string wholeProject = readFile(path);
    test::writeFile(outside, wholeProject);
    ASSERT_TRUE(saveDistributedDatabase(openFile(path).get()));
    EXPECT_EQ(readFile(outside), wholeProject);
}

TEST_F(PartFiles, OneThatCannotBeReadFailsTheOpenButAMissingOneDoesNot)
{
    ASSERT_TRUE(save());
    // The texts are a document cut short, a foreign root element, no XML at all, and a Root that
    // holds a ProjectRoot.
    for (const char* text : {"<Root><StoredObject Type='24'/>", "<Settings/>", "a letter",
                             "<Root><ProjectRoot UUID='01' Type='5'/></Root>"}) {
        test::writeFile(part, text);
        // Emptying the list makes sure that the first entry belongs to this round. It must begin
        // with the part's path, as the file being opened is a different one.
        errors.clear();
        EXPECT_FALSE(openFile(path)) << text;
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_TRUE(errors.front().text.starts_with(part));
    }
    // Template was stored in the part file alone, so without that file the project opens with no
    // stored objects.
    FileSystem::deleteFile(part);
    EXPECT_EQ(storedAfterReopening(), L"");
}

TEST_F(PartFiles, WhicheverFileOperationFailsNothingIsLost)
{
    // Puts the value for n - 1 on disk before round 1. The save at the end of each round does the
    // same for the next one.
    plan.root->getStoredObject(0)->setDocumentation(L"0");
    ASSERT_TRUE(save());
    bool struck = true;
    // Each round moves the fault one file operation further. The loop ends after the first round
    // in which the fault was not reached, so the last round is an undisturbed save.
    for (unsigned n = 1; struck; ++n) {
        plan.root->getStoredObject(0)->setDocumentation(std::to_wstring(n));
        std::vector<SaveFailure> failures;
        bool saved = false;
        {
            // The fault lives only in this block, so the reopening and the closing save below run
            // without it.
            const FileFault fault{n};
            saved = saveDistributedDatabase(plan.db.get(), {}, &failures);
            struck = fault.struck();
        }
        // A save may succeed despite a fault, but it may not fail without one.
        EXPECT_TRUE(saved || struck);
        EXPECT_EQ(plan.db->isModified(), !saved) << n;
        EXPECT_EQ(failures.empty(), saved) << n;
        // Even the change is safe when a part file fails, for the main file takes what the part could not. When the
        // main file fails first, nothing else is written.
        const bool mainFailed =
            std::ranges::any_of(failures, [&](const SaveFailure& failure) { return isSameFile(failure.path, path); });
        const test::Plan reopened = test::Plan::open(path);
        ASSERT_EQ(namesOf(reopened.root->storedObjects()), L"Template") << n;
        const std::wstring documentation = reopened.root->getStoredObject(0)->getDocumentation();
        // In round 3 the disk holds "2" beforehand. If the main file failed, "2" or "3" may be
        // found; if only a part file failed, it must be "3".
        if (mainFailed)
            EXPECT_TRUE(documentation == std::to_wstring(n) || documentation == std::to_wstring(n - 1)) << n;
        else
            EXPECT_EQ(documentation, std::to_wstring(n));
        ASSERT_TRUE(save());
    }
}

// A save that stops between two files leaves some new and the others old, which no order of writing can avoid. The
// project then opens sound, holds each object once, and keeps every object that both plans hold.
TEST_F(PartFiles, WhereverASaveStopsNoObjectIsLostOrDangles)
{
    const CIFileInclude two = includeOf(L"parts\\two.px");
    for (const wchar_t* name : {L"Leaving", L"Moving", L"Dropped"})
        include->appendObject(stored(name));
    two->appendObject(stored(L"Returning"));
    // Belongs to no include, so it starts out in the main file.
    stored(L"Joining");
    ASSERT_TRUE(save());
    const std::array files{path, part, folder / L"project\\parts\\two.px"};
    std::vector<std::string> saved;
    for (const std::wstring& file : files)
        saved.push_back(readFile(file));

    // Every way in which an object can change its file, and a new one that refers to a new task of the main file.
    const auto edit = [](const test::Plan& plan) {
        const CIFileInclude one = plan.root->getConfiguration(0)->getInclude(0);
        const CIFileInclude two = plan.root->getConfiguration(1)->getInclude(0);
        const auto named = [&](std::wstring_view name) { return plan.root->findStoredObject(name); };
        one->removeObject(named(L"Leaving"));
        one->appendObject(named(L"Joining"));
        // Leaving an include does not take the object out of the root, so the lookup by name on
        // the next line still finds it.
        one->removeObject(named(L"Moving"));
        two->appendObject(named(L"Moving"));
        two->removeObject(named(L"Returning"));
        one->appendObject(named(L"Returning"));
        plan.root->removeStoredObject(named(L"Dropped"));
        named(L"Template")->setDocumentation(L"edited");
        const CIStoredObject linked = plan.root->createStoredObject();
        linked->setName(L"Linked");
        const CIDependency dependency{linked->createContainedObject(eCIObjectType::Dependency)};
        // The new task goes to the main file and Linked to the second part file. If the part were
        // written and the main file were not, this link would have no target.
        dependency->setPredecessor(plan.task(L"Fresh"));
        two->appendObject(linked);
    };
    // The names found both before and after the edit. Dropped and Linked each belong to just one
    // of the two plans, so either outcome is right for them.
    const std::set<std::wstring> kept{L"Joining", L"Leaving", L"Moving", L"Returning", L"Template"};

    for (const FileFault::Duration duration : {FileFault::Duration::Once, FileFault::Duration::Lasting}) {
        bool struck = true;
        for (unsigned n = 1; struck; ++n) {
            // Restoring the files gives each round the same start, so that neither an earlier
            // partial save nor its edit can influence the next one.
            for (std::size_t index = 0; index < files.size(); ++index)
                test::writeFile(files[index], saved[index]);
            const test::Plan plan = test::Plan::open(path);
            edit(plan);
            {
                const FileFault fault{n, duration};
                // The result is ignored because both outcomes are allowed here. What counts is the
                // state of the files.
                static_cast<void>(saveDistributedDatabase(plan.db.get()));
                struck = fault.struck();
            }
            const std::wstring point = std::to_wstring(n) + (duration == FileFault::Duration::Once ? L" once" : L"");

            const sptr<CIDB> reopened = openFile(path);
            ASSERT_TRUE(reopened) << point;
            const CIRoot root = rootOf(*reopened);
            EXPECT_TRUE(root->checkReferences(true)) << point;
            std::set<std::wstring> names;
            // insert reports false for a name that is already there, which exposes an object
            // stored in two files and read twice.
            for (const CIStoredObject& object : root->storedObjects())
                EXPECT_TRUE(names.insert(object->getName()).second) << point << L": " << object->getName();
            std::set<std::wstring> missing;
            std::ranges::set_difference(kept, names, std::inserter(missing, missing.end()));
            // The message is built only when the expectation fails, so begin is dereferenced only
            // if something is missing.
            EXPECT_TRUE(missing.empty()) << point << L": " << missing.size() << L" lost, " << *missing.begin();
            // In the undisturbed last round the disk must match the edited plan exactly, with
            // Linked present and Dropped gone.
            if (!struck) {
                std::set<std::wstring> expected;
                for (const CIStoredObject& object : plan.root->storedObjects())
                    expected.insert(object->getName());
                EXPECT_EQ(names, expected);
            }
        }
    }
}

// Provides a project in the storage format at path. The XML is opened first, then the working
// store behind it is closed, copied over the XML file and deleted.
struct BlockFile : testing::Test, ProjectFolder {
    BlockFile()
    {
        const sptr<CIDB> db = openText(EveryMemberXml);
        const std::wstring store = db->getStorageFileName();
        db->close(true, false);
        test::writeFile(path, readFile(store));
        FileSystem::deleteFile(store);
    }
};

TEST_F(BlockFile, IsSavedInItsOwnFormatWithItsCalculatedValues)
{
    // An empty target and the project's own path both mean saving in place. Each round raises the
    // calculated progress by 1, so the value 2 below shows that both saves reached the file.
    for (const std::wstring& target : {std::wstring{}, path}) {
        const test::Plan plan = test::Plan::open(path);
        plan.project->getTask(0)->setCalculatedProgress(plan.project->getTask(0)->getCalculatedProgress() + 1);
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get(), target));
        EXPECT_FALSE(plan.db->isModified());
    }
    const std::string before = readFile(path);
    const test::Plan plan{openZintraDb(path, true, errors)};
    EXPECT_EQ(plan.project->getTask(0)->getCalculatedProgress(), 2U);
    EXPECT_TRUE(plan.root->checkReferences(true));

    plan.db->setVersion(ProjectDataVersion);
    EXPECT_FALSE(saveDistributedDatabase(plan.db.get()));
    // The text is the same as before the progress was raised, so this calculated value does not go
    // into the XML. Only the storage format keeps it.
    EXPECT_EQ(savedText(plan.db), EveryMemberXml);
    EXPECT_EQ(readFile(path), before);
}

TEST_F(BlockFile, AnObjectThatCannotBeLoadedFailsTheExport)
{
    // Without its terminator, the name swallows the rest of the record.
    std::string bytes = readFile(path);
    // The name is stored with two bytes per character. The length 12 must be given, because the
    // literal contains zero bytes and would otherwise end after the E.
    const std::size_t name = bytes.find(std::string_view{"E\0a\0s\0t\0e\0r\0", 12});
    ASSERT_NE(name, std::string::npos);
    // Four bytes replace four, so everything behind them keeps its position and the lost
    // terminator is the damage being tested.
    test::writeFile(path, bytes.replace(name + 12, 4, "xxxx"));

    const std::wstring target = folder / L"export.px";
    // A failed export must leave a file that already exists at the target as it was.
    test::writeFile(target, "earlier");
    EXPECT_FALSE(saveDistributedDatabase(openZintraDb(path, true, errors).get(), target));
    EXPECT_EQ(readFile(target), "earlier");
}

} // namespace
