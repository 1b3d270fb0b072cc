#include "platform/controls/static.h"
BOOL RegisterStaticClass() { return FALSE; }
