// The dressed sample's picture drawn with cairo on an image surface, the yardstick for our own paint: the face
// fill, the two frames of a raised 2-pixel border, the same 40 x 40 picture with its corner colour see-through
// and the same constant alpha, the caption through cairo's FreeType backend, and the dotted focus frame.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/res/resources.h"
#include "resources/resource.h"

namespace {

constexpr int kWidth = 90, kHeight = 52;
constexpr double kAlpha = 128 / 255.0;
constexpr const char* kCaption = "I'm a Orvel Button";

// The file fontconfig gives for the dialog font's stand-in, as our own text drawing finds it.
std::string LiberationSansFile()
{
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The demo's picture 173 as premultiplied ARGB, its corner colour made fully transparent.
cairo_surface_t* PictureSurface()
{
    HBITMAP bitmap = ::LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_PICTURE_173));
    if (bitmap == nullptr)
        return nullptr;
    BITMAP info{};
    ::GetObject(bitmap, sizeof info, &info);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, info.bmWidth, info.bmHeight);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const COLORREF crCorner = ::GetPixel(dc, 0, 0);
    for (int y = 0; y < info.bmHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < info.bmWidth; ++x) {
            const COLORREF cr = ::GetPixel(dc, x, y);
            row[x] = cr == crCorner ? 0u : 0xFF000000u | (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        }
    }
    cairo_surface_mark_dirty(surface);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return surface;
}

void SetColor(cairo_t* cr, int r, int g, int b) { cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0); }

// One frame of single-pixel lines: top and left in one colour, bottom and right in the other.
void Frame(cairo_t* cr, int inset, int lr, int lg, int lb, int dr, int dg, int db)
{
    const double l = inset + 0.5, t = inset + 0.5, r = kWidth - inset - 0.5, b = kHeight - inset - 0.5;
    SetColor(cr, lr, lg, lb);
    cairo_move_to(cr, l, b);
    cairo_line_to(cr, l, t);
    cairo_line_to(cr, r, t);
    cairo_stroke(cr);
    SetColor(cr, dr, dg, db);
    cairo_move_to(cr, r, t);
    cairo_line_to(cr, r, b);
    cairo_line_to(cr, l, b);
    cairo_stroke(cr);
}

void Cairo_SamplePicture(benchmark::State& state)
{
    // cairo may keep the font face in its caches after we let go of it, so the FreeType library stays for the
    // whole run and the face is closed by cairo itself when it drops the font face.
    static FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::string fontFile = LiberationSansFile();
    if ((library == nullptr && FT_Init_FreeType(&library) != 0) || fontFile.empty() ||
        FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        state.SkipWithError("no FreeType face for Liberation Sans");
        return;
    }
    cairo_surface_t* picture = PictureSurface();
    if (picture == nullptr) {
        state.SkipWithError("picture 173 is missing");
        FT_Done_Face(face);
        return;
    }
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    static cairo_user_data_key_t faceKey;
    cairo_font_face_set_user_data(font, &faceKey, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);

    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        // Face fill.
        SetColor(cr, 192, 192, 192);
        cairo_paint(cr);
        // Raised 2-pixel border: the outer and the inner frame.
        cairo_set_line_width(cr, 1.0);
        Frame(cr, 0, 255, 255, 255, 0, 0, 0);
        Frame(cr, 1, 223, 223, 223, 128, 128, 128);
        // The picture in the middle, one pixel up and left as a raised button shows it, half transparent.
        cairo_set_source_surface(cr, picture, (kWidth - 40) / 2 - 1, (kHeight - 40) / 2 - 1);
        cairo_paint_with_alpha(cr, kAlpha);
        // The caption, centred.
        cairo_set_font_face(cr, font);
        cairo_set_font_size(cr, 11.0);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, kCaption, &extents);
        SetColor(cr, 0, 0, 0);
        cairo_move_to(cr, (kWidth - extents.width) / 2 - extents.x_bearing,
                      (kHeight - extents.height) / 2 - extents.y_bearing);
        cairo_show_text(cr, kCaption);
        // The dotted focus frame, three pixels in.
        const double dash[1] = {1.0};
        cairo_set_dash(cr, dash, 1, 0.0);
        cairo_rectangle(cr, 3.5, 3.5, kWidth - 7, kHeight - 7);
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }

    cairo_surface_destroy(target);
    cairo_font_face_destroy(font);
    cairo_surface_destroy(picture);
}
BENCHMARK(Cairo_SamplePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
