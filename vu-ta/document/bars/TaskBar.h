// The bar of a task: its span, its progress, the marker of a fixed start and a label.
#pragma once

#include "planstore/model/CIITask.h"
#include "vu-ta/document/bars/ChartBar.h"

#include <string>
#include <string_view>

class CachedTask;
class UiResources;

/// Where the bar of a task lies, in content coordinates: whole days, and at least one.
win::Rect getTaskBarRect(const CachedTask& task, const TimeScale& scale, int row, const UiResources& ui);

/// Replaces the keywords of a template such as "$(Name) : $(Work)". An unknown one stays as it is.
std::wstring buildLabelText(const CachedTask& task, std::wstring_view labelTemplate);

class TaskBar final : public ChartBar<CITask> {
public:
    using ChartBar::ChartBar;

    void draw(const BarContext& context, win::Point scroll) const override;

private:
    Shape measure(const BarContext& context, int row) override;
    void refreshData(const CachedTask& task, const BarContext& context);

    std::wstring m_label;
    COLORREF m_color = 0;
    COLORREF m_textColor = 0;
    int m_progress = 0;
    bool m_hasMarker = false;
    bool m_isSummary = false;
};
