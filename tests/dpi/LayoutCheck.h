// Judges what a window shows by measuring it: texts that do not fit their controls or cells, and controls that
// overlap one another.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <string>
#include <vector>

namespace test {

struct LayoutFinding {
    std::wstring window;  ///< Where it was seen, as "Preferences / Appearance".
    std::wstring control; ///< Its class, id and text, as "Button 1012 \"Underline\"".
    std::wstring problem; ///< What is wrong, with the sizes.

    /// Window, control and problem on one line.
    std::wstring line() const;
};

/// Everything that is wrong in the window and its visible descendants. `place` names the window in the findings.
/// Owner-drawn windows are painted again, and each text that their painters shorten with "..." is a finding.
std::vector<LayoutFinding> checkLayout(win::WindowRef window, const std::wstring& place);

} // namespace test
