// What the user sees while a server job runs: its messages, its questions and a Cancel button.
#pragma once

#include "vu-ta/controls/OutputListView.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/document/server/ServerJobs.h"

class UpdateHelper;

/// Modeless. It closes by itself, except after a failure that the user is to read.
class CServerProgressDialog final : public AppDialog {
public:
    explicit CServerProgressDialog(UpdateHelper& record);

    /// Lists what the job has posted since the last call, and puts its question if it has one.
    void serveJob();

    /// After the job: Cancel becomes Close, which the user presses once the messages are read.
    void offerClose();
    bool isClosed() const { return m_isClosed; }

private:
    void onInit() override;
    void onOk() override {}
    void onCancel() override;
    /// The widest that the list can be, with the dialog as wide as the screen.
    int widestList() const;
    void widenToFit();

    UpdateHelper& m_record;
    bool m_isClosing = false;
    bool m_isClosed = false;
    COutputListView m_messages;
    DialogStackEntry m_stackEntry;
};

/// Whether the dialog stays a while after the job, so that its last lines can be read. After a failed job it stays
/// until the user closes it, or for a script that calls from outside, which may have no user, a few seconds.
enum class Linger { No, Yes, Timed };

/// Runs the job on a worker thread and returns when it has ended, true when it succeeded. Meanwhile `owner` is
/// disabled, but the messages of all windows are served.
[[nodiscard]] bool runServerJobModal(HWND owner, ServerJob job, UpdateHelper& record, Linger linger);
