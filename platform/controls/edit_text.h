// The text, caret and selection of a single-line edit field, kept apart from the window so that every
// editing rule can be checked on its own. Positions are byte offsets into UTF-8 text and always sit on
// the start of a code point; the caret moves, and Backspace and Delete remove, a whole user-perceived
// character (grapheme cluster) at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/text_segments.h"

namespace controls {

class EditText {
public:
    static constexpr std::size_t kDefaultLimit = 30000;  // code points, as a classic edit allows

    const std::string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string_view Selected() const { return std::string_view(text_).substr(SelStart(), SelEnd() - SelStart()); }

    // Replaces the whole text (cut to the limit); the caret goes to the start, nothing is selected.
    void SetText(std::string_view text);
    // Anchor and caret, each clamped into the text and moved back onto a code point start.
    void Select(std::size_t anchor, std::size_t caret);
    // Moves the caret; with `extend` the anchor stays where it was, otherwise it follows.
    void MoveCaret(std::size_t to, bool extend);

    // Puts `insert` in place of the selection, keeping only what the limit leaves room for (whole code
    // points; invalid UTF-8 bytes are dropped). The caret ends after the inserted text. Returns whether the
    // text changed.
    bool ReplaceSelection(std::string_view insert);
    // Backspace and Delete: the selection, or one character before / after the caret.
    bool DeleteBackward();
    bool DeleteForward();

    void SetLimit(std::size_t codePoints) { limit_ = codePoints == 0 ? kDefaultLimit : codePoints; }
    std::size_t Limit() const { return limit_; }

    // The next and previous grapheme cluster boundaries.
    std::size_t NextChar(std::size_t pos) const;
    std::size_t PrevChar(std::size_t pos) const;
    // Ctrl+Right: to the start of the next word; Ctrl+Left: to the start of this or the previous word. Words
    // are the Unicode word segments; a run of spaces or of other characters (punctuation) counts as one.
    std::size_t NextWordStart(std::size_t pos) const;
    std::size_t PrevWordStart(std::size_t pos) const;
    // The word, run of spaces or run of punctuation that holds `pos` (double click), as [first, second).
    std::pair<std::size_t, std::size_t> WordAt(std::size_t pos) const;

private:
    using Segment = gdi::WordSegment;
    std::size_t Snap(std::size_t pos) const;
    void TextChanged();
    const std::vector<std::size_t>& Clusters() const;
    const std::vector<Segment>& Words() const;
    // The word segment holding byte `pos` (pos < size).
    const Segment& WordHolding(std::size_t pos) const;

    mutable std::vector<std::size_t> clusters_;
    mutable std::vector<Segment> words_;
    mutable bool segmentsValid_ = false;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultLimit;
};

// UTF-8 helpers shared by the text controls.
std::size_t CountCodePoints(std::string_view text);
// The longest valid prefix of `text` holding at most `maxCodePoints` whole code points; invalid bytes are
// left out.
std::string SanitizeUtf8(std::string_view text, std::size_t maxCodePoints);
// The UTF-8 bytes of one code point; empty for surrogates and values beyond U+10FFFF.
std::string EncodeUtf8(char32_t cp);
// The code point that starts at `pos` (U+FFFD for a broken sequence).
char32_t DecodeUtf8At(std::string_view text, std::size_t pos);

}  // namespace controls
