#include "basekit/FileFault.h"
#include "config/ConfigBase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

// A tree in which every class occurs and every list has an entry.
CIAppConfig makeFullTree()
{
    const CIAppConfig config = makeCounted<AppConfig>();
    config->toolbarCommands = {57600, AppConfig::ToolbarSeparator};
    config->disabledChecks = {0x8002};
    config->commands.create();
    config->createWindowsPosition();

    const CIAppViewSettings layout = config->storedViewSettings.create();
    layout->frameConfig->childFrames.create()->tabbedWindows = {6};
    const CIListSetting list = layout->listSettings.create();
    list->columnNames = {L"Name"};
    list->columnWidths = {-80};

    const CIRecentSettings recent = config->recentSettings;
    recent->findSettings->findStrings = {L"find"};
    recent->findSettings->replaceStrings = {L"replace"};
    recent->dialogPositions.create();
    recent->columnSizes.create()->columns = {300};
    const CIProjectSetting project = recent->projectSettings.create();
    project->expandedItems = {L"AB"};
    project->recentAssignments = {L"CD"};
    project->taskFilter->filterResources = {L"EF"};
    return config;
}

// Another value of the same kind.
std::string changedValue(const std::string& value)
{
    if (value == "true") return "false";
    if (value == "false") return "true";
    if (value.starts_with('#')) return "#123456";
    return value == "0" ? "7" : value + "7";
}

class ConfigFile : public testing::Test {
protected:
    CIAppConfig load(std::string_view xml) const
    {
        test::writeFile(m_path, xml);
        const sptr<ConfigBase> base = createConfigBase();
        if (!base->load(m_path, getFactory())) throw std::runtime_error("The configuration does not load.");
        return base->getRoot();
    }

    // Goes through copyFrom.
    std::string toXml(const CIAppConfig& config) const
    {
        const sptr<ConfigBase> base = createConfigBase();
        base->create(m_path, getFactory());
        base->getRoot()->copyFrom(config);
        EXPECT_TRUE(base->save());
        return test::readFile(m_path);
    }

    test::TempFolder m_folder;
    const std::wstring m_path = m_folder / L"vu-ta.cfg";
};

// Changing one value at a time also finds two rows that share a member or a name.
TEST_F(ConfigFile, EverySettingSurvivesLoadCopyAndSave)
{
    const std::string xml = std::regex_replace(toXml(makeFullTree()), std::regex(R"(<(\w+)/>)"), "<$1></$1>");
    const auto shortened = [](const std::string& text) {
        return std::regex_replace(text, std::regex(R"(<(\w+)></\1>)"), "<$1/>");
    };

    size_t values = 0;
    for (size_t end = xml.find("</"); end != std::string::npos; end = xml.find("</", end + 1)) {
        const size_t start = xml.rfind('>', end) + 1;
        const std::string value = xml.substr(start, end - start);
        if (value.starts_with("\r\n")) continue;
        const std::string changed = shortened(std::string(xml).replace(start, value.size(), changedValue(value)));
        ASSERT_EQ(toXml(load(changed)), changed);
        ++values;
    }
    EXPECT_GT(values, 200u);
}

TEST_F(ConfigFile, TextsNumbersAndListsComeBackExactly)
{
    const Texts texts = {L"", L"b", L"", L"  <a> & \"\u00E4\U0001F600\"\t", L" ", L"two\r\nlines", L"b", L""};
    const CIAppConfig config = makeFullTree();
    config->recentSettings->findSettings->findStrings = texts;
    config->editorPath.clear();
    config->objectDefaults->taskDefaultWork = 1.0 / 3;
    config->disabledChecks = {0xFFFFFFFF, 0, 1};
    config->windowsPosition->x = -1920;

    const CIAppConfig loaded = load(toXml(config));
    EXPECT_EQ(loaded->recentSettings->findSettings->findStrings, texts);
    EXPECT_EQ(loaded->editorPath, L"");
    EXPECT_EQ(loaded->objectDefaults->taskDefaultWork, 1.0 / 3);
    EXPECT_EQ(loaded->disabledChecks, config->disabledChecks);
    EXPECT_EQ(loaded->windowsPosition->x, -1920);

    const CIAppViewSettings layout = loaded->storedViewSettings.at(0);
    EXPECT_EQ(layout->frameConfig->childFrames.at(0)->tabbedWindows, std::vector{6});
    EXPECT_EQ(layout->listSettings.at(0)->columnWidths, std::vector{-80});
    EXPECT_EQ(loaded->recentSettings->projectSettings.at(0)->taskFilter->filterResources, Texts{L"EF"});
}

TEST_F(ConfigFile, UnknownElementsAreSkippedAndUnreadableValuesKeepTheirDefaults)
{
    const CIAppConfig config = load(R"(<?xml version="1.0"?>
        <Root Future="1">
            <Future><ShowToolbar>false</ShowToolbar><Command/></Future>
            <ShowStatusbar>perhaps</ShowStatusbar>
            <AutoSaveLayout> 1 </AutoSaveLayout>
            <ServerCheckTimer>99999999999</ServerCheckTimer>
            <MouseMoveDelta>-1</MouseMoveDelta>
            <ToolbarCommand>5</ToolbarCommand><ToolbarCommand>x</ToolbarCommand><ToolbarCommand>-1</ToolbarCommand>
            <Appearance>
                <FontSize><FontWeight>700</FontWeight></FontSize>
                <ListGridColor>#12345G</ListGridColor>
                <ListTextColor>#ff8001</ListTextColor>
            </Appearance>
            <ViewSettings><ProjectView><DividerPosition>nan</DividerPosition></ProjectView></ViewSettings>
        </Root>)");

    const CIAppConfig expected = makeCounted<AppConfig>();
    expected->autoSaveLayout = true;
    expected->toolbarCommands = {5, 0, -1};
    expected->appearance->listTextColor = RGB(255, 128, 1);
    EXPECT_EQ(toXml(config), toXml(expected));
    EXPECT_FALSE(config->windowsPosition);
}

TEST_F(ConfigFile, AFailedLoadChangesNothing)
{
    const sptr<ConfigBase> base = createConfigBase();
    EXPECT_FALSE(base->load(m_path, getFactory()));
    EXPECT_FALSE(base->getRoot());
    EXPECT_FALSE(base->save());

    const std::wstring ownPath = m_folder / L"own.cfg";
    const sptr<ConfigObject> root = base->create(ownPath, getFactory());
    std::string endless = "<Root><ViewSettings><FrameConfig>";
    for (int depth = 0; depth < 100'000; ++depth)
        endless += "<ChildFrames>";
    const std::string damaged[] = {"", "<Root><ShowToolbar>false</ShowToolbar>", "<Project/>", "<Root Type=\"8\"/>",
                                   endless};
    for (const std::string& xml : damaged) {
        SCOPED_TRACE(xml.substr(0, 40));
        test::writeFile(m_path, xml);
        EXPECT_FALSE(base->load(m_path, getFactory()));
        EXPECT_EQ(base->getRoot(), root);
        EXPECT_TRUE(base->getRoot()->showToolbar);
        EXPECT_EQ(base->getFile().str(), ownPath);
    }
}

TEST_F(ConfigFile, SavingMakesTheFoldersAndAFailureKeepsTheOldFile)
{
    const std::wstring path = m_folder / L"maker\\program\\vu-ta.cfg";
    const sptr<ConfigBase> base = createConfigBase();
    base->create(path, getFactory());
    EXPECT_FALSE(test::exists(path));
    ASSERT_TRUE(base->save());
    const std::string old = test::readFile(path);

    base->getRoot()->macroPath = L"X:\\macros";
    unsigned failures = 0;
    for (;; ++failures) {
        const FileFault fault(failures + 1, FileFault::Duration::Lasting);
        if (base->save()) break;
        ASSERT_TRUE(fault.struck());
        EXPECT_EQ(test::readFile(path), old);
    }
    EXPECT_GT(failures, 0u);
    EXPECT_EQ(load(test::readFile(path))->macroPath, L"X:\\macros");
}

TEST_F(ConfigFile, TheShippedDefaultsLoad)
{
    wchar_t library[MAX_PATH] = {};
    ASSERT_TRUE(::GetModuleFileNameW(::GetModuleHandleW(L"config.dll"), library, MAX_PATH));
    FilePathString shipped(library);
    shipped << L".." << L".." << L"Default.cfg";
    const CIAppConfig expected = makeCounted<AppConfig>();
    expected->objectDefaults->taskDefaultWork = 1;
    EXPECT_EQ(toXml(load(test::readFile(shipped))), toXml(expected));
}

TEST(ConfigCopy, SharesNothingAndKeepsHeldChildrenLive)
{
    const CIAppConfig source = makeFullTree();
    source->appearance->fontSize = 14;
    const CIAppConfig target = makeFullTree();
    const CIAppearance held = target->appearance;

    target->copyFrom(source);
    source->appearance->fontSize = 20;
    source->windowsPosition->x = 5;
    source->storedViewSettings[0]->name = L"changed";

    EXPECT_EQ(held->fontSize, 14);
    EXPECT_EQ(Appearance::getDefault(&Appearance::fontSize), 9);
    EXPECT_EQ(target->windowsPosition->x, 0);
    ASSERT_EQ(target->storedViewSettings.size(), 1u);
    EXPECT_EQ(target->storedViewSettings[0]->name, L"");

    target->copyFrom(makeCounted<AppConfig>());
    EXPECT_FALSE(target->windowsPosition);
    EXPECT_TRUE(target->storedViewSettings.empty());
}

TEST(ConfigCopy, TheSourceMayBeTheTargetOrLieInsideIt)
{
    const CIFrameWindowCfg frame = makeCounted<FrameWindowCfg>();
    frame->childFrames.create()->tabbedWindows = {1, 3};
    frame->childFrames[0]->childFrames.create()->defaultWindow = 5;

    frame->copyFrom(frame);
    frame->copyFrom({});
    frame->copyFrom(frame->childFrames.at(0));
    EXPECT_EQ(frame->tabbedWindows, (std::vector{1, 3}));
    EXPECT_EQ(frame->childFrames.at(0)->defaultWindow, 5);
}

TEST(ConfigList, FindsMovesAndRemovesEntries)
{
    ConfigList<ListColumns> list;
    const auto names = [&] {
        std::wstring all;
        for (const CIListColumns& entry : list)
            all += entry->name;
        return all;
    };
    for (const wchar_t* name : {L"a", L"b", L"a", L"A", L"c"})
        list.findOrCreate(name);
    EXPECT_EQ(names(), L"abAc");

    list.move(0, 2);
    EXPECT_EQ(names(), L"bAac");
    list.move(3, 1);
    list.move(0, 4);
    EXPECT_EQ(names(), L"bcAa");

    const CIListColumns held = list.find(L"c");
    list.remove(held);
    list.remove(list[0]);
    EXPECT_EQ(names(), L"Aa");
    EXPECT_EQ(held->name, L"c");
    EXPECT_FALSE(list.find(L"c"));
}

TEST(ConfigFactory, MakesEveryClassByItsNumber)
{
    for (unsigned number = 0; number <= 40; ++number) {
        const auto type = static_cast<eConfigType>(number);
        const bool named = (number > 0 && type <= eConfigType::DatabaseDefaults) || type == eConfigType::Command;
        const sptr<ConfigObject> object = getFactory().createObject(type);
        EXPECT_EQ(object && object->getType() == type, named) << number;
    }
}

} // namespace
