// The system "Static" class: text labels (left, centred, right, with the mnemonic prefix), icons and bitmaps.
#pragma once

#include "platform/base/types.h"

#define WC_STATIC "Static"

namespace controls {
void RegisterStaticClass();
}
