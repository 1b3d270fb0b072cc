// CBitmap's loaders live with the application framework because they read the program's resources.
#include "platform/drawing/gdiobj.h"
#include "platform/res/resources.h"

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    if (!name) return FALSE;
    return Attach(::LoadBitmap(res::ModuleHandle(), name));
}
