// One place that registers every system window class, called at start-up and on every fresh test desktop.
#include "platform/controls/register.h"

#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/edit.h"
#include "platform/controls/listbox.h"
#include "platform/controls/static.h"
#include "platform/controls/tab.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/trackbar.h"

void RegisterSystemControlClasses() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClasses();
    RegisterComboBoxClass();
    RegisterTabControlClass();
    RegisterTrackbarClass();
    RegisterTooltipClass();
}
