// What a program that uses the control includes. The installed headers are these and every header of this tree
// that they include.
#include "control/OrvelButton.h"
#include "platform/base/version.h"
#include "platform/framework/afxwin.h"
#include "platform/res/generated_tables.h"
