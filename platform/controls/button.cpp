#include "platform/controls/button.h"
BOOL RegisterButtonClass() { return FALSE; }
