// The three in-place editors that a list or a grid owns and uses for all of its cells.
#pragma once

#include "vu-ta/controls/editors/ListCombo.h"
#include "vu-ta/controls/editors/ListDate.h"
#include "vu-ta/controls/editors/ListEdit.h"

#include <array>

struct InPlaceEditors {
    /// The editor that is open, or null.
    InPlaceEditor* active()
    {
        for (InPlaceEditor* editor : std::array<InPlaceEditor*, 3>{&edit, &combo, &date})
            if (editor->isOpen()) return editor;
        return nullptr;
    }

    /// Ends the open editor, which reports its value.
    void finish()
    {
        if (InPlaceEditor* editor = active()) editor->finish();
    }

    /// Ends the open editor and discards its value.
    void cancel()
    {
        if (InPlaceEditor* editor = active()) editor->cancel();
    }

    CListEdit edit;
    CListCombo combo;
    CListDate date;
};
