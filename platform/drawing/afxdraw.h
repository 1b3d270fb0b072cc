// The framework's drawing objects: CPoint, CSize, CRect, the graphics object wrappers and CDC.
#pragma once

#include "platform/core/cstring.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdiobj.h"
#include "platform/drawing/geometry.h"
