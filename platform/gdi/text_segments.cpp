// Grapheme clusters by the extended-cluster rules over HarfBuzz's character properties; words and line
// breaks from libunibreak.
#include "platform/gdi/text_segments.h"

#include <hb.h>
#include <linebreak.h>
#include <wordbreak.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "platform/gdi/utf8.h"

namespace gdi {
namespace {

enum class ClusterClass {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    Pictographic
};

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Emoji and pictographs that a joiner can attach to one another.
bool IsPictographic(char32_t c) {
    return c == 0xA9 || c == 0xAE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
           (c >= 0x2194 && c <= 0x21AA) || (c >= 0x231A && c <= 0x23FF) || c == 0x24C2 ||
           (c >= 0x25AA && c <= 0x25FE) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2934 && c <= 0x2935) ||
           (c >= 0x2B05 && c <= 0x2B55) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299 ||
           (c >= 0x1F000 && c <= 0x1F0FF) || (c >= 0x1F10D && c <= 0x1F1AD) || (c >= 0x1F201 && c <= 0x1F3FA) ||
           (c >= 0x1F400 && c <= 0x1FAFF) || (c >= 0x1FC00 && c <= 0x1FFFD);
}

ClusterClass ClassOf(char32_t c) {
    if (c == '\r') return ClusterClass::CR;
    if (c == '\n') return ClusterClass::LF;
    if (c == 0x200D) return ClusterClass::ZWJ;
    if (c == 0x200C || (c >= 0xFF9E && c <= 0xFF9F) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F))
        return ClusterClass::Extend;
    if (IsRegionalIndicator(c)) return ClusterClass::RegionalIndicator;
    if ((c >= 0x600 && c <= 0x605) || c == 0x6DD || c == 0x70F || c == 0x8E2 || c == 0x110BD)
        return ClusterClass::Prepend;
    if (c >= 0x1100 && c <= 0x115F) return ClusterClass::L;
    if (c >= 0xA960 && c <= 0xA97C) return ClusterClass::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return ClusterClass::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return ClusterClass::T;
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? ClusterClass::LV : ClusterClass::LVT;
    if (IsPictographic(c)) return ClusterClass::Pictographic;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return ClusterClass::Extend;
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
            return ClusterClass::SpacingMark;
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
            return ClusterClass::Control;
        default:
            return ClusterClass::Other;
    }
}

// Whether the rules keep `next` in the cluster that `previous` ends. `regionalRun` counts the regional
// indicators that end the cluster so far; `joinsPictograph` is set after a pictograph, its extenders and a
// joiner.
bool StaysTogether(ClusterClass previous, ClusterClass next, int regionalRun, bool joinsPictograph) {
    using C = ClusterClass;
    if (previous == C::CR && next == C::LF) return true;
    if (previous == C::CR || previous == C::LF || previous == C::Control) return false;
    if (next == C::CR || next == C::LF || next == C::Control) return false;
    if (previous == C::L && (next == C::L || next == C::V || next == C::LV || next == C::LVT)) return true;
    if ((previous == C::LV || previous == C::V) && (next == C::V || next == C::T)) return true;
    if ((previous == C::LVT || previous == C::T) && next == C::T) return true;
    if (next == C::Extend || next == C::ZWJ || next == C::SpacingMark) return true;
    if (previous == C::Prepend) return true;
    if (joinsPictograph && next == C::Pictographic) return true;
    if (previous == C::RegionalIndicator && next == C::RegionalIndicator) return regionalRun % 2 == 1;
    return false;
}

// libunibreak asks for UTF-32 and knows neither regional indicators nor U+FFFF (it stops on an assertion
// for them); both stand in as a letter, which breaks the same way a flag does within a run of text.
struct Utf32Text {
    std::vector<std::uint32_t> chars;
    std::vector<std::size_t> offsets;  // byte offset of each character, and the size at the end
};

Utf32Text ForUnibreak(std::string_view text) {
    Utf32Text out;
    out.chars.reserve(text.size());
    out.offsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        out.offsets.push_back(i);
        char32_t c = DecodeUtf8(text, i);
        if (IsRegionalIndicator(c) || c == 0xFFFF) c = 'A';
        out.chars.push_back(std::uint32_t(c));
    }
    out.offsets.push_back(text.size());
    return out;
}

void InitUnibreak() {
    static std::once_flag once;
    std::call_once(once, [] {
        init_linebreak();
        init_wordbreak();
    });
}

// Letters, digits, spaces and the ASCII marks that never open or close a line: in such text a line may end
// only after a run of spaces or tabs, as libunibreak would say, without asking it.
bool OnlyPlainWords(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view(" \t.,:;'\"#&*@^_`~=<>").find(c) != std::string_view::npos;
    });
}

WordSegment::Kind KindOf(char32_t c) {
    if (c == '\t') return WordSegment::Kind::Space;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
            return WordSegment::Kind::Space;
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION:
            return WordSegment::Kind::Word;
        default:
            return WordSegment::Kind::Other;
    }
}

}  // namespace

std::vector<std::size_t> GraphemeBoundaries(std::string_view text) {
    std::vector<std::size_t> out{0};
    if (text.empty()) return out;
    std::size_t i = 0;
    ClusterClass previous = ClassOf(DecodeUtf8(text, i));
    int regionalRun = previous == ClusterClass::RegionalIndicator ? 1 : 0;
    bool afterPictograph = previous == ClusterClass::Pictographic, joinsPictograph = false;
    while (i < text.size()) {
        const std::size_t at = i;
        const ClusterClass next = ClassOf(DecodeUtf8(text, i));
        if (!StaysTogether(previous, next, regionalRun, joinsPictograph)) {
            out.push_back(at);
            regionalRun = 0;
            afterPictograph = false;
        }
        regionalRun = next == ClusterClass::RegionalIndicator ? regionalRun + 1 : 0;
        if (next == ClusterClass::Pictographic) afterPictograph = true;
        else if (next != ClusterClass::Extend && next != ClusterClass::ZWJ) afterPictograph = false;
        joinsPictograph = afterPictograph && next == ClusterClass::ZWJ;
        previous = next;
    }
    out.push_back(text.size());
    return out;
}

std::vector<WordSegment> WordSegments(std::string_view text) {
    std::vector<WordSegment> out;
    if (text.empty()) return out;
    const std::vector<std::size_t> clusters = GraphemeBoundaries(text);
    InitUnibreak();
    const Utf32Text wide = ForUnibreak(text);
    std::vector<char> breaks(wide.chars.size());
    set_wordbreaks_utf32(wide.chars.data(), wide.chars.size(), "", breaks.data());
    // breaks[k] tells whether a word may end after character k; only cluster boundaries count.
    std::size_t start = 0;
    for (std::size_t k = 0; k < wide.chars.size(); ++k) {
        const std::size_t at = wide.offsets[k + 1];
        const bool last = k + 1 == wide.chars.size();
        if (!last && (breaks[k] != WORDBREAK_BREAK || !std::binary_search(clusters.begin(), clusters.end(), at)))
            continue;
        std::size_t i = start;
        out.push_back(WordSegment{start, at, KindOf(DecodeUtf8(text, i))});
        start = at;
    }
    return out;
}

std::vector<LineBreak> LineBreakOpportunities(std::string_view text) {
    std::vector<LineBreak> out;
    if (text.empty()) return {LineBreak{0, false}};
    if (OnlyPlainWords(text)) {
        // Plain words and spaces: a line may end after each run of spaces and tabs.
        for (std::size_t i = 1; i < text.size(); ++i)
            if ((text[i - 1] == ' ' || text[i - 1] == '\t') && text[i] != ' ' && text[i] != '\t')
                out.push_back({i, false});
        out.push_back({text.size(), false});
        return out;
    }
    InitUnibreak();
    const Utf32Text wide = ForUnibreak(text);
    std::vector<char> breaks(wide.chars.size());
    set_linebreaks_utf32(wide.chars.data(), wide.chars.size(), "", breaks.data());
    for (std::size_t k = 0; k + 1 < wide.chars.size(); ++k) {
        if (breaks[k] == LINEBREAK_MUSTBREAK) out.push_back({wide.offsets[k + 1], true});
        else if (breaks[k] == LINEBREAK_ALLOWBREAK) out.push_back({wide.offsets[k + 1], false});
    }
    out.push_back({text.size(), false});
    return out;
}

}  // namespace gdi
