// Text that the machine's input method sends as UTF-8, into the characters a window receives.
#pragma once

#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace host {

// Well-formed UTF-8 gives its characters. Every maximal run of bytes that does not form a character gives one
// U+FFFD, so overlong forms, surrogates and values above U+10FFFF never reach a window.
std::vector<char32_t> DecodeTextInput(std::string_view utf8);

// What the input method is composing in `window` (SDL_TEXTEDITING), its cursor `start` characters in.
Event CompositionEvent(WindowId window, const char* utf8, int start);

}  // namespace host
