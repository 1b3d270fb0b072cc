/*
 * Cuts UTF-8 text into characters, words and lines, with offsets counted in code points. Each
 * public call first builds a table of byte offsets, one per code point plus the end, then does its
 * arithmetic in code points and goes back to bytes only to copy the piece out. Nothing is kept
 * between calls, so each one costs a pass over the whole text.
 */
#include "platform/host/atspi_text.h"

#include <algorithm>
#include <vector>

namespace host::atspi {

namespace {

// Byte offsets where each code point starts, and the text's length at the end.
std::vector<std::size_t> Starts(const std::string& s) {
    // A byte of the form 10xxxxxx continues a code point, and others start one. "a" followed by a
    // two-byte letter gives {0, 1, 3}. The closing entry makes the count size() - 1 and lets a
    // piece end at the last code point; empty text gives {0}.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

bool IsSpace(const std::string& s, const std::vector<std::size_t>& starts, int i) {
    const char c = s[starts[std::size_t(i)]];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsBreak(const std::string& s, const std::vector<std::size_t>& starts, int i) {
    return s[starts[std::size_t(i)]] == '\n';
}

TextPiece Make(const std::string& s, const std::vector<std::size_t>& starts, int start, int end) {
    return TextPiece{s.substr(starts[std::size_t(start)], starts[std::size_t(end)] - starts[std::size_t(start)]),
                     start, end};
}

// [start, end) of the word around `offset`: the word and the spaces after it.
TextPiece Word(const std::string& s, const std::vector<std::size_t>& starts, int count, int offset) {
    // The spaces after a word belong to it, so neighbouring words meet without a gap: in "ab  cd"
    // offset 1 gives [0, 4) and offset 4 gives [4, 6).
    int start = offset, end = offset;
    while (start > 0 && !IsSpace(s, starts, start - 1)) --start;
    if (start == offset && offset > 0 && IsSpace(s, starts, offset) && IsSpace(s, starts, offset - 1))
        while (start > 0 && IsSpace(s, starts, start - 1)) --start;
    while (end < count && !IsSpace(s, starts, end)) ++end;
    while (end < count && IsSpace(s, starts, end)) ++end;
    return Make(s, starts, start, end);
}

TextPiece Line(const std::string& s, const std::vector<std::size_t>& starts, int count, int offset) {
    int start = offset, end = offset;
    while (start > 0 && !IsBreak(s, starts, start - 1)) --start;
    while (end < count && !IsBreak(s, starts, end)) ++end;
    // The newline stays with the line it ends. In "a\nb" offset 1 gives [0, 2) and offset 2 gives
    // [2, 3).
    if (end < count) ++end;
    return Make(s, starts, start, end);
}

}  // namespace

int CodePointCount(const std::string& utf8) { return int(Starts(utf8).size()) - 1; }

std::string CodePointRange(const std::string& utf8, int start, int end) {
    const std::vector<std::size_t> starts = Starts(utf8);
    const int count = int(starts.size()) - 1;
    // The end is settled first because std::clamp needs its lower bound not above its upper one. A
    // start past the end then yields empty text.
    if (end < 0 || end > count) end = count;
    start = std::clamp(start, 0, end);
    return Make(utf8, starts, start, end).text;
}

TextPiece PieceAt(const std::string& utf8, int offset, unsigned granularity) {
    const std::vector<std::size_t> starts = Starts(utf8);
    const int count = int(starts.size()) - 1;
    // An offset equal to the count is valid: it is the caret after the last character.
    if (offset < 0 || offset > count) return TextPiece{};
    switch (granularity) {
        case 0:
            return offset < count ? Make(utf8, starts, offset, offset + 1) : TextPiece{"", offset, offset};
        case 1:
            return Word(utf8, starts, count, offset);
        default:
            return Line(utf8, starts, count, offset);
    }
}

TextPiece PieceByBoundary(const std::string& utf8, int offset, unsigned boundary, int shift) {
    const unsigned granularity = boundary == 0 ? 0 : boundary <= 2 ? 1 : 3;
    TextPiece piece = PieceAt(utf8, offset, granularity);
    // Pieces touch, so the code point just before this one lies in the previous piece. For words
    // in "ab cd", offset 4 finds [3, 5), and looking up 2 gives "ab ".
    if (shift < 0) return piece.start > 0 ? PieceAt(utf8, piece.start - 1, granularity) : TextPiece{"", 0, 0};
    if (shift > 0) {
        const int count = CodePointCount(utf8);
        return piece.end < count ? PieceAt(utf8, piece.end, granularity) : TextPiece{"", count, count};
    }
    return piece;
}

}  // namespace host::atspi
