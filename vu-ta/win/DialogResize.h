// Lays the controls of a resizable dialog out from a table of anchors.
#pragma once

#include "basekit/EnumFlags.h"
#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <map>
#include <span>

namespace win {

enum class AnchorKind {
    // How a control follows the growth of the dialog; these combine with `|`.
    Widen = 1,
    Heighten = 2,
    MoveRight = 4,
    MoveDown = 8,
    Repaint = 16,
    CenterHorizontally = 0x20,
    CenterVertically = 0x40,
    Grow = Widen | Heighten,
    MoveWithCorner = MoveRight | MoveDown,

    // The right edge goes to `value` thousandths of the reference's width.
    RightAtPerMille = 256,
    // One edge of the control goes to an edge of the reference plus `value`; the opposite edge stays.
    LeftToRight = 257,
    RightToRight = 258,
    LeftToLeft = 259,
    RightToLeft = 260,
    BottomToBottom = 262,
    TopToBottom = 263,
    TopToTop = 264,
    BottomToTop = 265,
    // The same, but the control keeps its size.
    MoveTopToTop = 266,
    MoveBottomToTop = 267,
    MoveBottomToBottom = 268,
    MoveTopToBottom = 269,
    MoveLeftToLeft = 270,
    MoveRightToLeft = 271,
    MoveRightToRight = 272,
    MoveLeftToRight = 273,
    MoveMiddleToMiddle = 274,
};

constexpr bool enableFlags(AnchorKind)
{
    return true;
}

/// As a reference: the client area of the dialog.
inline constexpr int DialogArea = 0;

/// One rule; a table of them is applied in order. Distances are pixels at 96 DPI and are scaled to the screen.
struct Anchor {
    Id control;
    AnchorKind kind;
    Id reference = DialogArea;
    int value = 0;
};

/// Rectangles by control id, with the client area under `DialogArea`.
using ControlRects = std::map<int, Rect>;

/// Where the controls belong at a new client size. Rules that name a control missing from `initial` are skipped.
ControlRects applyAnchors(std::span<const Anchor> anchors, const ControlRects& initial, Size client, Size dpi);

/// A member of a dialog, which offers it its messages.
class CDialogResize {
public:
    struct Options {
        bool sizeGrip = false;
        bool keepMinimumSize = true;
    };

    /// Takes the present layout as the initial one and applies the anchors, which must outlive this object.
    void attach(WindowRef dialog, std::span<const Anchor> anchors, Options options);
    /// Handles WM_SIZE and WM_GETMINMAXINFO.
    Result onMessage(const Message& message);

private:
    void layout() const;

    WindowRef m_dialog;
    WindowRef m_grip;
    std::span<const Anchor> m_anchors;
    ControlRects m_initial;
    Size m_minimumSize;
};

} // namespace win
