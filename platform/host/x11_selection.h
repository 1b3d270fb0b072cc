// The clipboard outliving the program on X: what it owns on CLIPBOARD when it exits is handed to a running
// clipboard manager (the freedesktop CLIPBOARD_MANAGER / SAVE_TARGETS convention), which then serves it. Does
// nothing on any other video driver.
#pragma once

#include <string>

struct SDL_Window;

namespace host::x11 {

// The window that owns CLIPBOARD, asked over SDL's own connection (the one `window` is on), so that the answer
// comes after SDL's own request to own it; 0 when none or not on X.
unsigned long ClipboardOwnerAfterCopy(SDL_Window* window);

// When `owner` still owns CLIPBOARD and a clipboard manager runs, hands `utf8` over to it and serves its
// requests, for at most `timeoutMs`. Call on the way out, while SDL is still up.
void HandClipboardToManager(const std::string& utf8, unsigned long owner, int timeoutMs);

}  // namespace host::x11
