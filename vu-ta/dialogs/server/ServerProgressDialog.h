// What the user sees while a server job runs: its messages, its questions and a Cancel button.
#pragma once

#include "vu-ta/controls/OutputListView.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/document/server/ServerJobs.h"

class UpdateHelper;

/// Modeless, and never closes by itself.
class CServerProgressDialog final : public AppDialog {
public:
    explicit CServerProgressDialog(UpdateHelper& record);

    /// Lists what the job has posted since the last call, and puts its question if it has one.
    void serveJob();

private:
    void onInit() override;
    void onOk() override {}
    void onCancel() override;

    UpdateHelper& m_record;
    COutputListView m_messages;
    DialogStackEntry m_stackEntry;
};

/// Whether the dialog stays a while after the job, so that its last lines can be read.
enum class Linger { No, Yes };

/// Runs the job on a worker thread and returns when it has ended, true when it succeeded. Meanwhile `owner` is
/// disabled, but the messages of all windows are served.
[[nodiscard]] bool runServerJobModal(HWND owner, ServerJob job, UpdateHelper& record, Linger linger);
