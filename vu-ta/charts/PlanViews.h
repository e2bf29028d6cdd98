// The project view and the resource view: a list beside its chart, as a pane of the main window.
#pragma once

#include "config/AppViewSettings.h"
#include "vu-ta/charts/ChartView.h"
#include "vu-ta/controls/CustomColorSplitter.h"
#include "vu-ta/controls/DockPane.h"
#include "vu-ta/lists/DataList.h"

#include <memory>

// A pane made in two steps: the constructor only takes ownership of the list and the chart, and
// createPane makes the windows. Layout and zoom are stored and applied by separate calls, so
// either can be restored without the other.
class PlanView : public CCustomColorSplitter, public DockPane {
public:
    // Runs before the members are released, so the window goes while the list and chart objects
    // still exist.
    ~PlanView() override { destroy(); }

    CDataList& list() const { return *m_list; }
    ChartView& chart() const { return *m_chart; }

    [[nodiscard]] bool createPane(HWND parent) override;
    win::WindowRef paneWindow() const override { return m_hwnd; }
    void storeLayout(AppViewSettings& layout) override;
    void applyLayout(const AppViewSettings& layout) override;
    void storeZoom(AppViewSettings& layout) override;
    void applyZoom(const AppViewSettings& layout) override;
    void updateFont() override;

protected:
    PlanView(std::unique_ptr<CDataList> list, std::unique_ptr<ChartView> chart);

private:
    const CIChartViewConfig& settingsIn(const AppViewSettings& layout) const;

    // Members are released in reverse order: the chart goes before the list that has it as partner
    // window.
    std::unique_ptr<CDataList> m_list;
    std::unique_ptr<ChartView> m_chart;
};

class CTaskView final : public PlanView {
public:
    CTaskView(const UiResources& ui, DatabaseManager& manager, DataModel& model);
};

class CResourceView final : public PlanView {
public:
    CResourceView(const UiResources& ui, DatabaseManager& manager, DataModel& model);
};
