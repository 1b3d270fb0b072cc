// The shaping's default language, settled once on the thread that starts the program.
#include <hb.h>

#include "platform/gdi/device.h"

namespace gdi {

void SettleShapingLanguage() {
    // HarfBuzz reads the locale's name the first time a buffer's language is guessed and keeps it. Reading it
    // here, before any other thread runs, takes the name the program starts with; read later, on the fonts
    // thread, it would race with the display's set-up, which switches the locale while it opens an input method.
    hb_language_get_default();
}

}  // namespace gdi
