/*
 * Joins a list and a chart over the same model into one splitter pane, and carries its divider
 * position, zoom and list settings to and from the application's view settings. The two
 * constructors at the end choose the pair; everything else works on either pair and asks the list
 * for its side where the settings differ.
 */
#include "vu-ta/charts/PlanViews.h"

#include "vu-ta/charts/GantChartView.h"
#include "vu-ta/charts/ResourceChartView.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/ResourceList.h"
#include "vu-ta/lists/TaskList.h"

#include <utility>

PlanView::PlanView(std::unique_ptr<CDataList> list, std::unique_ptr<ChartView> chart)
    : CCustomColorSplitter(Orientation::Vertical), m_list(std::move(list)), m_chart(std::move(chart))
{}

bool PlanView::createPane(HWND parent)
{
    if (!create({.parent = parent, .exStyle = WS_EX_CLIENTEDGE})) return false;
    if (!m_list->create(m_hwnd) || !m_chart->create(m_hwnd)) return false;
    // Possible only now that the chart has its window, and before the splitter takes both as its
    // panes.
    m_list->setPartnerWindow(*m_chart);
    setPanes(*m_list, *m_chart);
    return true;
}

void PlanView::storeLayout(AppViewSettings& layout)
{
    settingsIn(layout)->dividerPosition = splitterRatio();
    m_list->saveListSettings();
}

void PlanView::applyLayout(const AppViewSettings& layout)
{
    setSplitterRatio(settingsIn(layout)->dividerPosition);
    m_list->loadListSettings();
}

void PlanView::storeZoom(AppViewSettings& layout)
{
    // In 96-DPI units, as every stored size.
    settingsIn(layout)->zoom = m_chart->getUi().unscaleX(static_cast<int>(m_chart->getTimeScale().dayWidth16));
}

void PlanView::applyZoom(const AppViewSettings& layout)
{
    // A stored zoom of 0 leaves the chart's day width as it is.
    if (const int zoom = settingsIn(layout)->zoom) m_chart->setDayWidth(m_chart->getUi().scaleX(zoom));
}

void PlanView::updateFont()
{
    // Sent through the shared model rather than to the list alone; the splitter itself is then
    // repainted separately.
    m_list->getModel().smartUpdate(eViewUpdate::SettingsChanged);
    invalidate();
}

const CIChartViewConfig& PlanView::settingsIn(const AppViewSettings& layout) const
{
    // The handle is const, yet the settings behind it can be written, which storeLayout and
    // storeZoom rely on.
    return m_list->getSide() == RowSide::Tasks ? layout.projectView : layout.resourceView;
}

CTaskView::CTaskView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
    : PlanView(std::make_unique<TaskList>(ui, manager, model), std::make_unique<CGantChartView>(ui, manager, model))
{}

CResourceView::CResourceView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
    : PlanView(std::make_unique<ResourceList>(ui, manager, model),
               std::make_unique<CResourceChartView>(ui, manager, model))
{}
