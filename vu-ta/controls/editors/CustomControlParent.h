// The host of an in-place editor that ends itself by a call instead of a notification.
#pragma once

#include <string>

enum class EditorEndReason {
    Finished = 0, ///< Enter, Escape or loss of the focus.
    NextCell = 1,
    PreviousCell = 2,
    NextRow = 3,
    PreviousRow = 4,
};

class CustomControlParent {
public:
    virtual void onEditorEnd(const std::wstring& text, EditorEndReason reason) = 0;

protected:
    ~CustomControlParent() = default;
};
