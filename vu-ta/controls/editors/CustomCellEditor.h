// An editor of the owner's choice for the CellCustom cells of a list column.
#pragma once

#include "objstore/CIIObject.h"
#include "vu-ta/controls/editors/CustomControlParent.h"

#include <windows.h>

#include <string>

/// It edits the object that the list names for the cell; the cell only shows the resulting text.
class CustomCellEditor {
public:
    virtual ~CustomCellEditor() = default;

    virtual std::wstring getText(const CIObject& object) const = 0;
    virtual HWND getWindow() const = 0;
    /// An empty handle unbinds the editor.
    virtual void bindObject(const CIObject& object) = 0;
    /// The host is told when editing ends; null for none.
    virtual void setHost(CustomControlParent* host) = 0;
};
