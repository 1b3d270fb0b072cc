/*
 * Keeps one line of UTF-8 text with a caret and an anchor, and turns edits, character steps and
 * word steps into byte positions. New text passes through SanitizeUtf8, in SetText and
 * ReplaceSelection, so the stored bytes stay valid UTF-8 and the scans for code point starts can
 * rely on it. Grapheme and word boundaries are cached together, marked stale by TextChanged and
 * rebuilt at the next query. Backspace and Delete without a selection first select one character,
 * then share ReplaceSelection with the other edits.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

namespace controls {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence starting at text[pos], or 0 when the bytes there are not valid UTF-8.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    std::size_t len = 0;
    // Smallest code point that needs this many bytes, used to refuse overlong forms: C0 80 decodes
    // to 0, below 0x80, and is rejected.
    char32_t minimum = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > text.size()) return 0;
    // The shift keeps just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
    // four bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = c & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto d = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(d)) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

// Counts the bytes that are not continuations, which equals the number of code points only while
// the text is valid UTF-8.
std::size_t CountCodePoints(std::string_view text) {
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

std::string SanitizeUtf8(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size() && count < maxCodePoints;) {
        const std::size_t len = SequenceLength(text, pos);
        if (len == 0) {
            // Skips a single byte, so a good character right after a broken one survives: E2 82 41
            // yields just 41.
            ++pos;
            continue;
        }
        out.append(text.substr(pos, len));
        pos += len;
        ++count;
    }
    return out;
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return {};
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

char32_t DecodeUtf8At(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const std::size_t len = SequenceLength(text, pos);
    if (len == 0) return 0xFFFD;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (len == 1) return c;
    char32_t cp = c & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return cp;
}

std::size_t EditText::Snap(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos > 0 && pos < text_.size() && IsContinuation(static_cast<unsigned char>(text_[pos]))) --pos;
    return pos;
}

void EditText::TextChanged() { segmentsValid_ = false; }

const std::vector<std::size_t>& EditText::Clusters() const {
    if (!segmentsValid_) {
        clusters_ = gdi::GraphemeBoundaries(text_);
        // Runs of spaces and runs of other characters are one stop each, as Ctrl+arrows take them.
        words_.clear();
        for (const Segment& s : gdi::WordSegments(text_)) {
            // Neighbouring Word segments stay separate even though their kinds match; only spaces
            // and other characters are merged into runs.
            if (!words_.empty() && words_.back().kind == s.kind && s.kind != Segment::Kind::Word)
                words_.back().end = s.end;
            else words_.push_back(s);
        }
        segmentsValid_ = true;
    }
    return clusters_;
}

const std::vector<EditText::Segment>& EditText::Words() const {
    // Clusters() refreshes both caches, so it has to run before words_ is read.
    Clusters();
    return words_;
}

// Finds the first segment that ends after `pos`: with ends at 5, 6 and 11, position 5 falls in the
// second. Callers must rule out empty text first, because the fallback takes back() of the list.
const EditText::Segment& EditText::WordHolding(std::size_t pos) const {
    const std::vector<Segment>& words = Words();
    const auto it =
        std::upper_bound(words.begin(), words.end(), pos, [](std::size_t p, const Segment& s) { return p < s.end; });
    return it == words.end() ? words.back() : *it;
}

void EditText::SetText(std::string_view text) {
    text_ = SanitizeUtf8(text, limit_);
    caret_ = anchor_ = 0;
    TextChanged();
}

void EditText::Select(std::size_t anchor, std::size_t caret) {
    anchor_ = Snap(anchor);
    caret_ = Snap(caret);
}

void EditText::MoveCaret(std::size_t to, bool extend) {
    caret_ = Snap(to);
    if (!extend) anchor_ = caret_;
}

bool EditText::ReplaceSelection(std::string_view insert) {
    const std::size_t start = SelStart(), end = SelEnd();
    const std::size_t kept =
        CountCodePoints(text_) - CountCodePoints(std::string_view(text_).substr(start, end - start));
    // SetLimit does not shorten existing text, so more may be kept than the limit allows; the test
    // stops the unsigned subtraction from wrapping.
    const std::size_t room = kept < limit_ ? limit_ - kept : 0;
    const std::string clean = SanitizeUtf8(insert, room);
    if (start == end && clean.empty()) return false;
    text_.replace(start, end - start, clean);
    TextChanged();
    caret_ = anchor_ = start + clean.size();
    return true;
}

bool EditText::DeleteBackward() {
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        anchor_ = PrevChar(caret_);
    }
    return ReplaceSelection({});
}

bool EditText::DeleteForward() {
    if (!HasSelection()) {
        if (caret_ >= text_.size()) return false;
        anchor_ = NextChar(caret_);
    }
    return ReplaceSelection({});
}

// upper_bound gives the first boundary strictly after `pos`, so a position inside a cluster moves
// to that cluster's end.
std::size_t EditText::NextChar(std::size_t pos) const {
    const std::vector<std::size_t>& clusters = Clusters();
    const auto it = std::upper_bound(clusters.begin(), clusters.end(), Snap(pos));
    return it == clusters.end() ? text_.size() : *it;
}

// lower_bound gives the first boundary at or after `pos`; the one before it is strictly smaller,
// so a position inside a cluster moves to that cluster's start.
std::size_t EditText::PrevChar(std::size_t pos) const {
    const std::vector<std::size_t>& clusters = Clusters();
    const auto it = std::lower_bound(clusters.begin(), clusters.end(), Snap(pos));
    return it == clusters.begin() ? 0 : *std::prev(it);
}

std::size_t EditText::NextWordStart(std::size_t pos) const {
    pos = Snap(pos);
    if (pos >= text_.size()) return text_.size();
    // Leaves the current word or punctuation run, then the spaces behind it: in "ab  cd", position
    // 1 goes to 2 and then to 4.
    if (WordHolding(pos).kind != Segment::Kind::Space) pos = WordHolding(pos).end;
    if (pos < text_.size() && WordHolding(pos).kind == Segment::Kind::Space) pos = WordHolding(pos).end;
    return pos;
}

std::size_t EditText::PrevWordStart(std::size_t pos) const {
    pos = Snap(pos);
    // Looks at the byte before `pos`, so a caret already at a word start goes on to the previous
    // word: in "ab  cd", 4 goes to 2 over the spaces and then to 0.
    if (pos > 0 && WordHolding(pos - 1).kind == Segment::Kind::Space) pos = WordHolding(pos - 1).start;
    if (pos > 0) pos = WordHolding(pos - 1).start;
    return pos;
}

std::pair<std::size_t, std::size_t> EditText::WordAt(std::size_t pos) const {
    pos = Snap(pos);
    if (text_.empty()) return {0, 0};
    // The end of the text lies in no segment, so it counts as part of the last character.
    if (pos >= text_.size()) pos = PrevChar(text_.size());
    const Segment& word = WordHolding(pos);
    return {word.start, word.end};
}

}  // namespace controls
