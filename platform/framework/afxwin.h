// Everything an application built on the framework includes: the window, dialog and control classes, the
// drawing objects, CString, the containers, and the window and common-control constants beneath them.
#pragma once

#include "platform/base/i18n.h"  // LibraryText, ProgramText
#include "platform/base/version.h"
#include "platform/controls/button.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/static.h"
#include "platform/framework/app.h"
#include "platform/framework/collections.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/controls.h"
#include "platform/core/cstring.h"
#include "platform/framework/dcs.h"
#include "platform/framework/dialog.h"
#include "platform/drawing/afxdraw.h"
#include "platform/framework/object.h"
#include "platform/framework/wnd.h"
#include "platform/res/resources.h"
#include "platform/user/user.h"
