// The shaping's default language, settled once on the thread that starts the program.
#include <hb.h>

#include "platform/gdi/device.h"

namespace gdi {

void SettleShapingLanguage() {
    // HarfBuzz reads the locale's name the first time a buffer's language is guessed and keeps it. Reading it
    // here, before the display's set-up (which switches the locale while it opens an input method) and before
    // any other thread runs, takes the name the program starts with.
    hb_language_get_default();
}

}  // namespace gdi
