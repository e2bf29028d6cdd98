// The collaborators among which the list window shares its work. Private to the list's own source files.
#pragma once

#include "vu-ta/controls/list/ListColumnDrag.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/controls/list/ListEditing.h"
#include "vu-ta/controls/list/ListHover.h"
#include "vu-ta/controls/list/ListKeyboard.h"
#include "vu-ta/controls/list/ListMouse.h"
#include "vu-ta/controls/list/ListScroller.h"
#include "vu-ta/controls/list/ListStyle.h"

/// Each one uses only those above it.
struct CListImpl::Parts {
    Parts(CListImpl& list, ListModel& model)
        : scroller(list, model, style),
          hover(list, style),
          editing(list, model),
          columnDrag(list, model, style),
          mouse(list, model, scroller, columnDrag),
          keyboard(list, model, scroller)
    {}

    ListStyle style;
    ListScroller scroller;
    ListHover hover;
    ListEditing editing;
    ListColumnDrag columnDrag;
    ListMouse mouse;
    ListKeyboard keyboard;
};
