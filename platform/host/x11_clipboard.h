// The X clipboard's text read by the host itself, over a connection of its own, when SDL cannot: SDL 2.26 reads
// only what an owner hands over at once, and an owner hands a large text (above about 256 KiB with most
// toolkits) over in pieces, the incremental transfer (INCR), which SDL answers with nothing.
#pragma once

#include <cstddef>
#include <string>

namespace host::x11 {

struct ClipboardText {
    std::string text;        // UTF-8, whole, or empty
    bool tooLarge = false;   // the owner offered more than the bound: nothing is kept, and the bell rang
    bool answered = false;   // an owner answered (with text, with nothing, or with too much) in time
    bool ownOwner = false;   // the clipboard is the program's own (SDL's window): nothing was asked
};

// The clipboard's text, incremental transfers included, at most `mostBytes` and within `mostMilliseconds` in
// all; past either bound it gives up and keeps nothing. `ownOwner` is the window ClipboardOwner named after the
// program last copied: SDL answers for it, on the thread that would wait here, so it is not asked. Only where
// DISPLAY names an X server Xlib can reach.
ClipboardText ReadClipboardText(std::size_t mostBytes, int mostMilliseconds, unsigned long ownOwner);

// The window that owns the clipboard now (0 for none), for ReadClipboardText once the program has copied.
unsigned long ClipboardOwner();

}  // namespace host::x11
