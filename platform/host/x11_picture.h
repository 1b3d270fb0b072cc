// A window's pictures put from the program's own surface straight into its X window, over SDL's connection.
// SDL's way, the window surface, keeps a second copy of every window's pixels in shared memory, which the
// program would only copy its surface into before the server reads it.
#pragma once

#include <memory>

#include "platform/host/host.h"

struct SDL_Window;

namespace host::x11 {

class PicturePutter {
public:
    // Nothing off X, or where the window's visual does not take the surface's x8r8g8b8 pixels as they are (the
    // host then shows pictures through SDL's window surface).
    static std::unique_ptr<PicturePutter> For(SDL_Window* window);
    ~PicturePutter();
    PicturePutter(const PicturePutter&) = delete;
    PicturePutter& operator=(const PicturePutter&) = delete;

    // `dirty` of `picture` (device pixels, within it) to the same place of the window.
    void Put(PixelsRef picture, RECT dirty);

private:
    struct Connection;
    explicit PicturePutter(std::unique_ptr<Connection> x);
    std::unique_ptr<Connection> x_;
};

}  // namespace host::x11
