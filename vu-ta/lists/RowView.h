// The base of the lists and the charts: a window that shows one side of the view model as rows below a header. It
// scrolls in step with its partner and takes part in the smart update.
#pragma once

#include "vu-ta/controls/IconContextMenu.h"
#include "vu-ta/document/viewmodel/ListCallbackInterface.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/lists/TooltipWindow.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/ScrollWindow.h"

#include <string>

class DatabaseManager;
class DataModel;
class UiResources;

/// The rows from `first` up to, but not including, `end`.
struct RowRange {
    int first = 0;
    int end = 0;
};

/// Registered with the view model for as long as it lives. Points and rectangles are in client coordinates.
///
/// Suspending its redrawing (`RedrawLock`, a smart update) only holds `paintNow` back. Whatever is invalidated, before
/// or meanwhile, stays so; a derived class therefore invalidates as soon as it knows of a change.
class RowView : public win::ScrollWindow, public ListCallbackInterface {
public:
    ~RowView() override;

    [[nodiscard]] bool create(HWND parent, const win::Rect& bounds = {});

    const UiResources& getUi() const { return m_ui; }
    DatabaseManager& getManager() const { return m_manager; }
    DataModel& getModel() const { return m_model; }
    RowSide getSide() const { return m_side; }
    RowNodeList& getRows() const { return m_rows; }

    // Geometry

    int headerHeight() const final;
    int rowHeight() const;
    /// Across the client area, and without the grid line that starts the next row.
    win::Rect getRowRect(int row) const;
    /// NoRow in the header and below the rows; with `clamp` the nearest row, if there is any.
    int rowAtY(int y, bool clamp = false) const;
    /// The rows that exist and reach into the area.
    RowRange getRowsIn(const win::Rect& area) const;

    // The current row. It belongs to the view model, which tells all views of a change.

    int getCurrentRow() const { return m_rows.getCurrentRow(); }
    /// NoRow selects nothing.
    void setCurrentRow(int row);
    void toggleRowExpanded(int row);

    // Scrolling. `scrollTo` and `setScrollOffset` bring the partner along and paint both.

    /// Pairs the two windows, crosswise, until one of them goes.
    void setPartnerWindow(RowView& partner);
    /// Null without a partner.
    win::WindowRef getPartnerWindow() const { return m_partner ? m_partner->hwnd() : nullptr; }
    void setVerticalPosition(int position) { scrollTo(win::Axis::Vertical, position); }
    void ensureRowVisible(int row);
    /// Brings the drop target, else the current row, else the highlighted resource into view.
    void showRowOfInterest();

    // Painting

    /// Paints the clip box of a device context whose origin is that of the client area, as for an off-screen picture.
    void doPaint(HDC dc);
    /// Paints what is invalid, unless redrawing is suspended.
    void paintNow() const;

    // The pointer

    /// For a pointer that has come to rest. Nothing is shown when it is outside the window.
    void showHoverTooltip(win::Point point);
    TooltipWindow& getTooltip() { return m_tooltip; }
    /// Opens the menu for a right click or the context-menu key.
    virtual void onContextClick(win::Point point) = 0;

    /// Runs `updateLayout` and invalidates the window when `areRowsRebuilt`, and otherwise gives a tip that is up the
    /// present values. An override calls it.
    void onListChanged(eViewUpdate changes, const IdSet& changedObjects) override;
    HWND getWindow() const final { return hwnd(); }

protected:
    RowView(const UiResources& ui, DatabaseManager& manager, DataModel& model, RowSide side);

    /// An override ends with this one, which also paints and draws the icons of the window's menus.
    win::Result onMessage(const win::Message& message) override;
    void onScrolled(win::Point previousOffset) override;

    /// Has to cover all of `area`. The device context is restored afterwards.
    virtual void paint(HDC dc, const win::Rect& area) = 0;
    /// Sets the scroll sizes through `setContentWidth`. Runs on WM_CREATE and whenever the rows were rebuilt.
    virtual void updateLayout() = 0;
    /// Empty for no tip.
    virtual std::wstring getTooltipText(win::Point point) = 0;
    void refreshTooltip();

    /// The step of a smart update between `onListChanged` of all views and the first scrolling or painting. This one
    /// calls `invalidateRow` for the changed rows in view.
    virtual void invalidateChanges(win::InvalidArea& area);
    /// Without `wholeRow` only the row's object has changed. This one adds the row and the lines around it.
    virtual void invalidateRow(int row, bool wholeRow, win::InvalidArea& area);

    /// Whether the number, order or height of the rows may have changed.
    bool areRowsRebuilt(eViewUpdate changes) const;
    /// Also takes the height of the content from the rows. Invalidates nothing unless the offset has to change.
    void setContentWidth(int width, int lineStep);
    /// The whole rows that fit below the header, at least one.
    int getRowsPerPage() const;

private:
    win::Result onSmartUpdate(const win::Message& message);
    void updatePageSize();

    const UiResources& m_ui;
    DatabaseManager& m_manager;
    DataModel& m_model;
    RowSide m_side;
    RowNodeList& m_rows;

    RowView* m_partner = nullptr;
    bool m_inSync = false; // the partner is following, and must not push back
    int m_redrawSuspensions = 0;

    TooltipWindow m_tooltip;
    CIconContextMenu m_menuIcons;
};
