// The framework's drawing objects: CPoint, CSize, CRect, the graphics object wrappers and CDC.
#pragma once

#include "platform/framework/core/cstring.h"
#include "platform/framework/drawing/dc.h"
#include "platform/framework/drawing/gdiobj.h"
#include "platform/framework/drawing/geometry.h"
