// The base of the two sprint views: a docking pane that scrolls up and down and follows the view model.
#pragma once

#include "vu-ta/controls/DockPane.h"
#include "vu-ta/document/viewmodel/ListCallbackInterface.h"
#include "vu-ta/win/ScrollWindow.h"

class DatabaseManager;
class DataModel;
class UiResources;

/// Registered with the view model for as long as it lives. It invalidates what has changed itself, in `onListChanged`.
class SprintView : public win::ScrollWindow, public DockPane, public ListCallbackInterface {
public:
    ~SprintView() override;

    const UiResources& getUi() const { return m_ui; }
    DatabaseManager& getManager() const { return m_manager; }
    DataModel& getModel() const { return m_model; }

    [[nodiscard]] bool createPane(HWND parent) final;
    win::WindowRef paneWindow() const final { return hwnd(); }
    void updateFont() final { updateLayout(); }
    HWND getWindow() const final { return hwnd(); }

protected:
    SprintView(const UiResources& ui, DatabaseManager& manager, DataModel& model);

    /// An override ends with this one.
    win::Result onMessage(const win::Message& message) override;

    /// Has to cover all of `area`. The appearance font is selected, and texts have no background.
    virtual void paint(HDC dc, const win::Rect& area) const = 0;
    /// Sets the scroll sizes and invalidates the window. Runs whenever its size or the font has changed.
    virtual void updateLayout() = 0;

private:
    const UiResources& m_ui;
    DatabaseManager& m_manager;
    DataModel& m_model;
};
