// Xlib is SDL's: SDL loads it for its x11 video driver, and the host, which does not link it, takes the few
// functions it calls from that same library.
#pragma once

#include <dlfcn.h>

namespace host::x11 {

// The libX11 already loaded in the process (SDL's), or nullptr where none is.
inline void* LoadedXlib() { return dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD); }

// Points `fn` at the function `name` of `library`; false where the library has none of that name.
template <class F>
bool Take(void* library, F*& fn, const char* name) {
    fn = reinterpret_cast<F*>(dlsym(library, name));
    return fn != nullptr;
}

}  // namespace host::x11
