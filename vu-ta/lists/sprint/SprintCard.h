// A card of the sprint board: where its four fields lie, and how it is painted.
#pragma once

#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/win/Geometry.h"

#include <array>
#include <string_view>

class UiResources;
struct BoardCell;

/// In the order of the Tab key. The name has the first line; the others share the second from left to right.
inline constexpr std::array CardParts{TaskColumn::Name, TaskColumn::Resource, TaskColumn::Progress, TaskColumn::Work};

inline constexpr std::wstring_view NoResourceText = L" --- ";

/// Where a part lies in a cell of the board. Empty for a column that cards do not show.
win::Rect getSprintCellRect(TaskColumn part, const win::Rect& cell, const UiResources& ui);

/// In the font, the text colour and the background mode of the device context.
void paintSprintCard(HDC dc, const BoardCell& card, const win::Rect& cell, const UiResources& ui, bool selected);
