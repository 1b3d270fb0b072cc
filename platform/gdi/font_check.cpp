// Whether the machine has a font to draw the dialogs' text with.
#include <cstring>

#include "platform/gdi/device.h"
#include "platform/gdi/font_face.h"

namespace gdi {

bool HasUsableFont(std::string* why) {
    // The dialog face: the one every dialog needs, and the one the substitution table maps first.
    LOGFONT lf{};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    const auto face = detail::FontFace::Resolve(lf);
    if (!face) {
        if (why) *why = "fontconfig offers no font it can open";
        return false;
    }
    // A face opens, but it must also draw the dialogs' letters: an emoji or symbol font alone would draw every
    // caption blank. Fallback faces count, as they do when text is drawn.
    const auto shaped = face->Shape("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    bool whole = shaped && !shaped->glyphs.empty();
    if (shaped)
        for (const detail::PlacedGlyph& g : shaped->glyphs) whole = whole && g.face && g.glyph != 0;
    if (!whole && why)
        *why = "Liberation Sans, the dialog font, is not installed, and " + face->FamilyName() +
               ", the font fontconfig offers in its place, has no Latin letters";
    return whole;
}

}  // namespace gdi
