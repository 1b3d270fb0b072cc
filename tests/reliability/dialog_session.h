// The main dialog on the headless desktop, made and destroyed when the test says, so that a test can compare
// what the graphics objects were before the dialog existed with what they are after it is gone.
#pragma once

#include "support/main_dialog.h"

namespace reliability {

using DialogSession = desktop::MainDialogSession;

}  // namespace reliability
