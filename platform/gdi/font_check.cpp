// Whether the machine has a font to draw text with.
#include <cstring>

#include "platform/gdi/device.h"
#include "platform/gdi/font_face.h"

namespace gdi {

bool HasUsableFont() {
    // The dialog face: the one every dialog needs, and the one the substitution table maps first.
    LOGFONT lf{};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return detail::FontFace::Resolve(lf) != nullptr;
}

}  // namespace gdi
