// The dialog face: whether the machine can draw it, and making it ready ahead of the first paint.
#include <string>

#include "platform/gdi/device.h"
#include "platform/gdi/face_file.h"
#include "platform/gdi/font_face.h"

namespace gdi {
namespace {

// The face every dialog asks for (8-point MS Sans Serif at 96 dpi), and the one the substitution table maps
// first.
std::shared_ptr<detail::FontFace> ResolveDialogFace() {
    LOGFONT lf{};
    lf.lfHeight = -11;
    std::string("MS Sans Serif").copy(lf.lfFaceName, LF_FACESIZE - 1);
    return detail::FontFace::Resolve(lf);
}

}  // namespace

bool HasUsableFont(std::string* why) {
    const auto face = ResolveDialogFace();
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

void PrepareDialogFace() {
    // A start's first paint draws most of its captions in the dialog face. Shaping once sets up HarfBuzz's
    // plan for it; the printable ASCII characters' glyphs are rendered into the face file's glyph cache,
    // where every later paint of them finds them.
    const auto face = ResolveDialogFace();
    if (!face) return;
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    if (const auto shaped = face->Shape(ascii))
        for (const detail::PlacedGlyph& g : shaped->glyphs)
            if (g.face) g.face->Render(g.glyph);
}

}  // namespace gdi
