#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "tests/planstore/EveryMember.h"

#include <gtest/gtest.h>

namespace {

using test::namesOf;
using test::readFile;

bool mentions(const std::wstring& file, std::string_view text)
{
    return readFile(file).find(text) != std::string::npos;
}

struct PartFiles : testing::Test, ProjectFolder {
    PartFiles() { include->appendObject(stored(L"Template")); }

    CIFileInclude includeOf(const std::wstring& fileName, const CIConfiguration& configuration = {}) const
    {
        CIFileInclude created = (configuration ? configuration : plan.root->createConfiguration())->createInclude();
        created->setFileName(fileName);
        return created;
    }

    CIStoredObject stored(std::wstring_view name) const
    {
        CIStoredObject object = plan.root->createStoredObject();
        object->setName(name);
        return object;
    }

    bool save(const std::wstring& target = {}) const { return saveDistributedDatabase(plan.db.get(), target); }
    std::wstring storedAfterReopening() const { return namesOf(test::Plan::open(path).root->storedObjects()); }

    test::Plan plan{openText("<Root/>")};
    CIFileInclude include = includeOf(L"parts\\one.px");
    std::wstring part = folder / L"project\\parts\\one.px";
};

TEST_F(PartFiles, AnIncludedObjectIsSavedThereOnlyAndRejoinsItsInclude)
{
    plan.root->setStartDay(7);
    const CIDependency dependency{plan.root->getStoredObject(0)->createContainedObject(eCIObjectType::Dependency)};
    dependency->setPredecessor(plan.task(L"Build"));
    ASSERT_TRUE(save());
    EXPECT_FALSE(plan.db->isModified());
    EXPECT_FALSE(mentions(path, "Template"));
    EXPECT_TRUE(mentions(part, "<StartDay>7<"));
    EXPECT_FALSE(mentions(part, "Build"));

    const test::Plan reopened = test::Plan::open(path);
    EXPECT_FALSE(reopened.db->isModified());
    EXPECT_EQ(reopened.root->getConfiguration(0)->getInclude(0)->getObject(0), reopened.root->getStoredObject(0));
    EXPECT_EQ(reopened.project->getTask(0)->getReferrerCount(), 1U);
    EXPECT_TRUE(reopened.root->checkReferences(true));

    reopened.root->getStoredObject(0)->setName(L"Renamed");
    ASSERT_TRUE(saveDistributedDatabase(reopened.db.get()));
    EXPECT_TRUE(mentions(part, "Renamed"));

    const sptr<CIDB> mainOnly = openZintraObjstore(path, errors);
    EXPECT_EQ(rootOf(*mainOnly)->getStoredObjectCount(), 0U);
    EXPECT_TRUE(addFileToZintraDb(mainOnly.get(), rootOf(*mainOnly)->getConfiguration(0)->getInclude(0)));
    EXPECT_EQ(namesOf(rootOf(*mainOnly)->storedObjects()), L"Renamed");
}

TEST_F(PartFiles, TheyFollowTheProjectToAnotherFolder)
{
    test::writeFile(folder / L"moved\\readme.txt", "");
    ASSERT_TRUE(save(folder / L"moved\\plan.px"));
    EXPECT_FALSE(test::exists(part));
    EXPECT_TRUE(mentions(folder / L"moved\\parts\\one.px", "Template"));
}

TEST_F(PartFiles, IncludesMayShareFilesAndObjectsAndFormCircles)
{
    const CIConfiguration nested = plan.root->createConfiguration();
    include->appendObject(nested);
    includeOf(L"PARTS\\..\\parts\\ONE.px", nested)->appendObject(stored(L"Shared"));
    includeOf(L"two.px", nested)->appendObject(plan.root->getStoredObject(0));
    include->appendObject(plan.root->getConfiguration(0)); // the only way to the part file
    ASSERT_TRUE(save());

    const test::Plan reopened = test::Plan::open(path);
    EXPECT_EQ(namesOf(reopened.root->storedObjects()), L"Template Shared");
    ASSERT_EQ(reopened.root->getConfigurationCount(), 2U);
    EXPECT_EQ(reopened.root->getConfiguration(1)->getInclude(0)->getObjectCount(), 4U);
    EXPECT_EQ(reopened.root->getConfiguration(1)->getInclude(1)->getObject(0), reopened.root->getStoredObject(0));
    EXPECT_TRUE(reopened.root->checkReferences(true));
}

TEST_F(PartFiles, ASaveNeverWritesWhereTheFileMerelySaysSo)
{
    const std::wstring outside = folder / L"outside.px";
    const std::wstring neighbour = folder / L"project2\\new.px";
    for (const std::wstring& name : {outside, neighbour, std::wstring{L"..\\outside.px"}, std::wstring{},
                                     std::wstring{L"PLAN.px"}, std::wstring{L"NUL"}, std::wstring{L"plan.px:stream"}}) {
        include->setFileName(name);
        ASSERT_TRUE(save()) << name;
        EXPECT_TRUE(mentions(path, "Template")) << name;
        const sptr<CIDB> reopened = openFile(path);
        ASSERT_TRUE(saveDistributedDatabase(reopened.get())) << name;
        EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"project"}) << name;
    }

    test::writeFile(part, "a letter");
    include->setFileName(part);
    ASSERT_TRUE(save());
    EXPECT_EQ(readFile(part), "a letter");
}

TEST_F(PartFiles, OutsideTheFolderOnlyAPartFileThatWasReadIsWritten)
{
    const std::wstring outside = folder / L"outside.px";
    include->setFileName(outside);
    ASSERT_TRUE(save());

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
    for (const char* text : {"<Root><StoredObject Type='24'/>", "<Settings/>", "a letter",
                             "<Root><ProjectRoot UUID='01' Type='5'/></Root>"}) {
        test::writeFile(part, text);
        errors.clear();
        EXPECT_FALSE(openFile(path)) << text;
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_TRUE(errors.front().text.starts_with(part));
    }
    FileSystem::deleteFile(part);
    EXPECT_EQ(storedAfterReopening(), L"");
}

TEST_F(PartFiles, WhicheverFileOperationFailsNothingIsLost)
{
    ASSERT_TRUE(save());
    bool struck = true;
    for (unsigned n = 1; struck; ++n) {
        plan.root->getStoredObject(0)->setDocumentation(std::to_wstring(n));
        std::vector<SaveFailure> failures;
        bool saved = false;
        {
            const FileFault fault{n};
            saved = saveDistributedDatabase(plan.db.get(), {}, &failures);
            struck = fault.struck();
        }
        EXPECT_TRUE(saved || struck);
        EXPECT_EQ(plan.db->isModified(), !saved) << n;
        EXPECT_EQ(failures.empty(), saved) << n;
        // Even the change is safe: one file failed at most, and the main file takes what a part file could not.
        const test::Plan reopened = test::Plan::open(path);
        ASSERT_EQ(namesOf(reopened.root->storedObjects()), L"Template") << n;
        EXPECT_EQ(reopened.root->getStoredObject(0)->getDocumentation(), std::to_wstring(n));
        ASSERT_TRUE(save());
    }
}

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
    EXPECT_EQ(savedText(plan.db), EveryMemberXml);
    EXPECT_EQ(readFile(path), before);
}

TEST_F(BlockFile, AnObjectThatCannotBeLoadedFailsTheExport)
{
    // Without its terminator, the name swallows the rest of the record.
    std::string bytes = readFile(path);
    const std::size_t name = bytes.find(std::string_view{"E\0a\0s\0t\0e\0r\0", 12});
    ASSERT_NE(name, std::string::npos);
    test::writeFile(path, bytes.replace(name + 12, 4, "xxxx"));

    const std::wstring target = folder / L"export.px";
    test::writeFile(target, "earlier");
    EXPECT_FALSE(saveDistributedDatabase(openZintraDb(path, true, errors).get(), target));
    EXPECT_EQ(readFile(target), "earlier");
}

} // namespace
