// Runs at 144 DPI: the sizes that the settings store are 96-DPI units, which read 1.5 times as many pixels here and
// are written back as they came.
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/controls/list/ListColumnStore.h"
#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Splitter.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using Numbers = std::vector<int>;

constexpr int TestDpi = 144;

/// Where the program keeps its settings below the fixture's AppData.
std::wstring settingsFile(const test::TempFolder& folder)
{
    return folder / L"AppData\\tarvik-software\\vu-ta\\vu-ta.cfg";
}

/// The settings text with the widths of one list's columns replaced, in their order.
std::string withColumnWidths(std::string settings, std::string_view list, const Numbers& widths)
{
    const std::string name = "<Name>" + std::string(list) + "</Name>";
    std::size_t at = settings.find(name);
    EXPECT_NE(at, std::string::npos) << "The settings do not name " << list;
    const std::size_t end = settings.find("</ListSetting>", at);
    for (const int width : widths) {
        at = settings.find("<ColumnWidth>", at);
        if (at == std::string::npos || at > end) {
            ADD_FAILURE() << list << " stores fewer widths";
            break;
        }
        at += std::string_view("<ColumnWidth>").size();
        const std::size_t close = settings.find('<', at);
        settings.replace(at, close - at, std::to_string(width));
    }
    return settings;
}

class StoredSizes : public testing::Test, public test::ShellFixture {
protected:
    /// Of the first `count` columns shown.
    Numbers shownWidths(PaneId pane, std::size_t count)
    {
        Numbers widths;
        for (const DataListColumn& column : shell().panes.find<PlanView>(pane)->list().getColumns().visible())
            if (widths.size() < count) widths.push_back(column.width);
        return widths;
    }
};

TEST_F(StoredSizes, TheResolutionIsTheOneThatTheseTestsAreFor)
{
    EXPECT_EQ(win::screenDpi(), win::Size(TestDpi, TestDpi));
}

TEST_F(StoredSizes, SettingsWrittenAt96DpiShowOneAndAHalfTimesWiderAndAreWrittenBackAsTheyWere)
{
    stop();
    const std::string written = test::readFile(settingsFile(folder));
    ASSERT_FALSE(written.empty());

    // As at 96 DPI: the first five task columns shown and two hidden, and the first four resource columns.
    const Numbers taskUnits{180, 60, 44, 71, 50, -90, -60};
    const Numbers resourceUnits{150, 41, 66, 70};
    const std::string at96 =
        withColumnWidths(withColumnWidths(written, "ProjectTaskList", taskUnits), "ResourceList", resourceUnits);
    test::writeFile(settingsFile(folder), at96);

    start();
    EXPECT_EQ(shownWidths(PaneId::Project, 5), (Numbers{270, 90, 66, 107, 75}));
    EXPECT_EQ(shownWidths(PaneId::Resources, 4), (Numbers{225, 62, 99, 105}));
    EXPECT_EQ(win::Splitter::barThickness(win::Splitter::Orientation::Vertical), 6);
    EXPECT_EQ(win::Splitter::barThickness(win::Splitter::Orientation::Horizontal), 6);

    stop();
    EXPECT_EQ(test::readFile(settingsFile(folder)), at96);
}

TEST_F(StoredSizes, DefaultColumnsCutNeitherTitlesNorTexts)
{
    test::Plan plan;
    plan.task(L"Gather requirements", 2, plan.resource(L"Ann", plan.calendar()));
    open(plan);
    const CITask task = findTask(L"Gather requirements");
    for (const PaneId pane : {PaneId::Project, PaneId::Resources}) {
        const CDataList& list = shell().panes.find<PlanView>(pane)->list();
        const UiResources& ui = list.getUi();
        for (const auto columns : {list.getColumns().visible(), list.getColumns().hidden()}) {
            for (const DataListColumn& column : columns) {
                const int space = column.width - 1 - 2 * ui.getGap3();
                for (const std::wstring& text :
                     {std::wstring(getColumnTitle(column.id)), getTaskCellText(task, column.id)})
                    EXPECT_LE(win::textExtent(ui.getFont(), text).cx, space) << text;
            }
        }
    }
}

TEST(StoredListColumns, ComeOneAndAHalfTimesWiderAndGoBackInTheirUnits)
{
    test::TestHost host{{600, 200}};
    CColorList list;
    ASSERT_TRUE(list.create({.parent = host.window, .bounds = host.window.clientRect()}));
    list.addColumn(L"Name", 120);
    list.addColumn(L"Key", 80);

    saveListColumns(L"Stored", {101, 47});
    list.restoreColumns(L"Stored");
    EXPECT_EQ((Numbers{list.getColumnWidth(0), list.getColumnWidth(1)}), (Numbers{152, 71}));
    list.storeColumns(L"Stored");
    EXPECT_EQ(loadListColumns(L"Stored"), (Numbers{101, 47}));

    list.setColumnWidth(1, 90);
    list.storeColumns(L"Stored");
    EXPECT_EQ(loadListColumns(L"Stored"), (Numbers{101, 60}));

    // Nothing stored: the defaults are pixels already.
    list.restoreColumns(L"Unknown", {200, 30});
    EXPECT_EQ((Numbers{list.getColumnWidth(0), list.getColumnWidth(1)}), (Numbers{200, 30}));
}

} // namespace
