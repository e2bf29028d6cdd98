// For developers: times and stresses the road from an edit through the calculation to the screen.
#pragma once

#include "vu-ta/controls/dialog/AppDialog.h"

#include <string>

/// Both tests work on the current task, leave it where it was, and hold the program up until they are done.
class CTestSequenceDialog final : public AppDialog {
public:
    CTestSequenceDialog();

    /// The result of "Move Task" for the time that all its moves took.
    static std::wstring describeMoveTime(double seconds);

private:
    win::Result onCommand(int id, int code) override;

    void onMoveTask() const;
};
