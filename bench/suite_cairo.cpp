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
std::string LiberationSansFile() {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The demo's picture 173 as premultiplied ARGB, its corner colour made fully transparent.
cairo_surface_t* PictureSurface() {
    HBITMAP bitmap = ::LoadBitmap(::GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_PICTURE_173));
    if (bitmap == nullptr) return nullptr;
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

// One frame of single-pixel lines as pixel-aligned boxes, the fast way through cairo's image backend: top
// and left in one colour, bottom and right in the other.
void Frame(cairo_t* cr, int inset, int lr, int lg, int lb, int dr, int dg, int db) {
    const int l = inset, t = inset, r = kWidth - inset, b = kHeight - inset;
    SetColor(cr, lr, lg, lb);
    cairo_rectangle(cr, l, t, r - l - 1, 1);
    cairo_rectangle(cr, l, t + 1, 1, b - t - 2);
    cairo_fill(cr);
    SetColor(cr, dr, dg, db);
    cairo_rectangle(cr, l, b - 1, r - l, 1);
    cairo_rectangle(cr, r - 1, t, 1, b - t - 1);
    cairo_fill(cr);
}

// A 2 x 2 checker repeated without end: filling a one-pixel line with it lights every other pixel, which is
// the quick way to a dotted frame in cairo (a dashed stroke is several times slower).
cairo_pattern_t* DotPattern() {
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_surface_flush(cell);
    unsigned char* data = cairo_image_surface_get_data(cell);
    const int stride = cairo_image_surface_get_stride(cell);
    reinterpret_cast<uint32_t*>(data)[0] = 0xFF000000u;
    reinterpret_cast<uint32_t*>(data)[1] = 0;
    reinterpret_cast<uint32_t*>(data + stride)[0] = 0;
    reinterpret_cast<uint32_t*>(data + stride)[1] = 0xFF000000u;
    cairo_surface_mark_dirty(cell);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cell);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_surface_destroy(cell);
    return pattern;
}

// One picture; out of line so that a profiler can count it alone (--toggle-collect=*DrawSamplePicture*).
[[gnu::noinline]] void DrawSamplePicture(cairo_surface_t* target, cairo_surface_t* picture, cairo_font_face_t* font,
                                         cairo_pattern_t* dots) {
    cairo_t* cr = cairo_create(target);
    // Face fill.
    SetColor(cr, 192, 192, 192);
    cairo_paint(cr);
    // Raised 2-pixel border: the outer and the inner frame.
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
    cairo_set_source(cr, dots);
    cairo_rectangle(cr, 3, 3, kWidth - 6, 1);
    cairo_rectangle(cr, 3, kHeight - 4, kWidth - 6, 1);
    cairo_rectangle(cr, 3, 4, 1, kHeight - 8);
    cairo_rectangle(cr, kWidth - 4, 4, 1, kHeight - 8);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
}

void Cairo_SamplePicture(benchmark::State& state) {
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

    cairo_pattern_t* dots = DotPattern();
    for (auto _ : state) DrawSamplePicture(target, picture, font, dots);
    cairo_pattern_destroy(dots);

    cairo_surface_destroy(target);
    cairo_font_face_destroy(font);
    cairo_surface_destroy(picture);
}
BENCHMARK(Cairo_SamplePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
