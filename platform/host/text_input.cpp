#include "platform/host/text_input.h"

namespace host {

std::vector<char32_t> DecodeTextInput(std::string_view utf8) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte says how many bytes follow and narrows the range of the first of them: that is what
        // rules out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
        std::size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k <= extra && i + k < utf8.size(); ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) break;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(k > extra ? cp : kReplacement);
        i += k;
    }
    return out;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
        return;
    }
    const int extra = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out += char(kLead[extra] | (cp >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k) out += char(0x80 | ((cp >> (6 * k)) & 0x3F));
}

}  // namespace

Event CompositionEvent(WindowId window, const char* utf8, int start) {
    Event e;
    e.kind = Event::Kind::Composition;
    e.window = window;
    // Cleaned as typed text is, so that what shows is what would be typed.
    for (char32_t cp : DecodeTextInput(utf8 ? utf8 : "")) AppendUtf8(e.composition, cp);
    e.compositionCursor = start < 0 ? 0 : start;
    return e;
}

}  // namespace host
