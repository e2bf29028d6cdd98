// The status icons at the right end of a row's first cell, and what their tooltips say.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/resources/Icon.h"

#include <string>
#include <vector>

class UiResources;

struct RowMark {
    enum class Kind { CheckError, Documentation, Lock, Conflict };

    Kind kind;
    unsigned rule = 0; ///< of a check error
};

/// From right to left. Conflicts show only in a project that is shared through a server file.
std::vector<RowMark> getRowMarks(const CIItem& item, bool serverProject);
/// From the edge of one icon to that of the next.
int getRowMarkStep(const UiResources& ui);

Icon getRowMarkIcon(RowMark mark, const CIItem& item, unsigned referenceDay);
std::wstring getRowMarkText(RowMark mark, const CIItem& item);

/// As in "Error 8010: " and the rule's message.
std::wstring formatCheckErrorText(unsigned rule);
