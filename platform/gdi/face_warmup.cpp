// The dialog face made ready ahead of the first paint.
#include <string>

#include "platform/gdi/device.h"
#include "platform/gdi/face_file.h"
#include "platform/gdi/font_face.h"

namespace gdi {

void PrepareDialogFace() {
    // The face every dialog asks for (8-point MS Sans Serif at 96 dpi, as HasUsableFont resolves it); a
    // start's first paint draws most of its captions in it.
    LOGFONT lf{};
    lf.lfHeight = -11;
    std::string("MS Sans Serif").copy(lf.lfFaceName, LF_FACESIZE - 1);
    const auto face = detail::FontFace::Resolve(lf);
    if (!face) return;
    // Shaping once sets up HarfBuzz's plan for the face; the printable ASCII characters' glyphs are rendered
    // into the face file's glyph cache, where every later paint of them finds them.
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    if (const auto shaped = face->Shape(ascii))
        for (const detail::PlacedGlyph& g : shaped->glyphs)
            if (g.face) g.face->Render(g.glyph);
}

}  // namespace gdi
