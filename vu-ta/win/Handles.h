// Owners of GDI and USER objects.
#pragma once

#include "basekit/UniqueHandle.h"

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

namespace win {

using UniqueFont = UniqueHandle<HFONT, &::DeleteObject>;
using UniqueBrush = UniqueHandle<HBRUSH, &::DeleteObject>;
using UniquePen = UniqueHandle<HPEN, &::DeleteObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, &::DeleteObject>;
using UniqueRegion = UniqueHandle<HRGN, &::DeleteObject>;
using UniqueDc = UniqueHandle<HDC, &::DeleteDC>;
using UniqueIcon = UniqueHandle<HICON, &::DestroyIcon>;
using UniqueMenu = UniqueHandle<HMENU, &::DestroyMenu>;
using UniqueAccelerators = UniqueHandle<HACCEL, &::DestroyAcceleratorTable>;
using UniqueImageList = UniqueHandle<HIMAGELIST, &::ImageList_Destroy>;
using UniqueTheme = UniqueHandle<HTHEME, &::CloseThemeData>;

} // namespace win
