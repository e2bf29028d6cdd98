// The base of the docked dialogs: one control that fills the pane and follows the view model.
#pragma once

#include "vu-ta/controls/DockPane.h"
#include "vu-ta/document/viewmodel/ListCallbackInterface.h"
#include "vu-ta/win/Dialog.h"

#include <string_view>

class DataModel;

/// With a single control there is nothing to navigate, so that control gets all keys.
class ModelPane : public win::Dialog, public DockPane, ListCallbackInterface {
public:
    ~ModelPane() override;

    bool createPane(HWND parent) final;
    win::WindowRef paneWindow() const final { return hwnd(); }

protected:
    /// `windowText` names the pane to tools that read window texts; the dock shows a caption of its own.
    ModelPane(win::Id templateId, win::Id controlId, std::wstring_view windowText = {});

    [[nodiscard]] virtual bool attachControl(HWND control) = 0;
    /// Reads everything anew. It is so little that telling one kind of change from another would gain nothing.
    virtual void refresh() = 0;

    DataModel& model() const { return m_model; }
    win::Result onMessage(const win::Message& message) override;

private:
    void onListChanged(eViewUpdate, const IdSet&) final;
    /// None, since the control repaints by itself and must not be held back meanwhile.
    HWND getWindow() const final { return nullptr; }
    void onOk() final {}
    void onCancel() final {}

    DataModel& m_model;
    win::Id m_controlId;
    std::wstring_view m_windowText;
};
