// A control of a dialog template built in a test, in dialog units; every item is a child window.
#pragma once

#include "platform/res/dialog_template.h"
#include "platform/user/user.h"

namespace desktop {

inline res::DialogItemTemplate Item(UINT id, const char* className, DWORD style, const char* text, int x, int y, int cx,
                                    int cy) {
    res::DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.style = style | WS_CHILD;
    item.text = text;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace desktop
