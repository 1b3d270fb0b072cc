#include "platform/host/x11_picture.h"
#include "platform/host/x11_library.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace host::x11 {

// Xlib is SDL's own, already loaded on X; the host does not link it.
struct PicturePutter::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    int depth = 0;
    Visual* visual = nullptr;
    Status (*initImage)(XImage*) = nullptr;
    int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*freeGc)(Display*, GC) = nullptr;
};

std::unique_ptr<PicturePutter> PicturePutter::For(SDL_Window* window) {
    if (!window || SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return nullptr;
    void* xlib = x11::LoadedXlib();
    if (!xlib) return nullptr;
    auto x = std::make_unique<Connection>();
    auto* attributesOf = reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(
        dlsym(xlib, "XGetWindowAttributes"));
    auto* createGc = reinterpret_cast<GC (*)(Display*, Drawable, unsigned long, XGCValues*)>(dlsym(xlib, "XCreateGC"));
    x->initImage = reinterpret_cast<decltype(x->initImage)>(dlsym(xlib, "XInitImage"));
    x->putImage = reinterpret_cast<decltype(x->putImage)>(dlsym(xlib, "XPutImage"));
    x->flush = reinterpret_cast<decltype(x->flush)>(dlsym(xlib, "XFlush"));
    x->freeGc = reinterpret_cast<decltype(x->freeGc)>(dlsym(xlib, "XFreeGC"));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!attributesOf || !createGc || !x->initImage || !x->putImage || !x->flush || !x->freeGc ||
        !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    XWindowAttributes a{};
    if (!attributesOf(x->display, x->window, &a) || !a.visual) return nullptr;
    // The surface's pixels are 0x00RRGGBB words: a visual of those masks and no alpha takes them as they are
    // (Xlib swaps the bytes for a server of the other byte order). SDL prefers a direct-colour visual where there
    // is one, whose colour map it fills with straight ramps: the same words, as SDL's own pictures show them.
    const bool direct = a.visual->c_class == TrueColor || a.visual->c_class == DirectColor;
    if (!direct || a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 ||
        a.visual->blue_mask != 0xFF || a.depth != 24)
        return nullptr;
    x->depth = a.depth;
    x->visual = a.visual;
    x->gc = createGc(x->display, x->window, 0, nullptr);
    if (!x->gc) return nullptr;
    return std::unique_ptr<PicturePutter>(new PicturePutter(std::move(x)));
}

PicturePutter::PicturePutter(std::unique_ptr<Connection> x) : x_(std::move(x)) {}

PicturePutter::~PicturePutter() { x_->freeGc(x_->display, x_->gc); }

void PicturePutter::Put(PixelsRef picture, RECT dirty) {
    if (!picture.pixels || dirty.right <= dirty.left || dirty.bottom <= dirty.top) return;
    // An image over the surface's own pixels: Xlib sends the rectangle's rows from there.
    XImage image{};
    image.width = picture.width;
    image.height = picture.height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(picture.pixels));
    image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = x_->depth;
    image.bytes_per_line = picture.stride * 4;
    image.bits_per_pixel = 32;
    image.red_mask = x_->visual->red_mask;
    image.green_mask = x_->visual->green_mask;
    image.blue_mask = x_->visual->blue_mask;
    if (!x_->initImage(&image)) return;
    x_->putImage(x_->display, x_->window, x_->gc, &image, int(dirty.left), int(dirty.top), int(dirty.left),
                 int(dirty.top), unsigned(dirty.right - dirty.left), unsigned(dirty.bottom - dirty.top));
    x_->flush(x_->display);
}

}  // namespace host::x11
