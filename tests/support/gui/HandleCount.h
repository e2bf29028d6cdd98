// Finds leaked GDI objects, windows, menus and kernel handles.
#pragma once

#include <functional>

namespace test {

/// Of this process. Icons and image lists count through the bitmaps that they hold.
int countGuiHandles();

/// Files, events, threads and the like of this process.
int countKernelHandles();

/// How many more handles there are after `times` runs. A first run, which may fill caches, is not counted.
int leakedHandles(int times, const std::function<void()>& action);

} // namespace test
