// The system "Button" class: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
#pragma once

#include "platform/base/types.h"

#define WC_BUTTON "Button"

BOOL RegisterButtonClass();
