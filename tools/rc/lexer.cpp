/*
 * Cuts a resource script into tokens in one pass from left to right. Tokenize looks at the
 * character at i, picks a branch by it, and the branch moves i past what it used. The line count
 * grows at newlines in the main loop and inside block comments, so a new branch that steps over a
 * newline must count it too. The first fault throws a CompileError, so no partial list is
 * returned; on success the list ends with one End token, which the parser relies on to stop.
 */
#include "lexer.h"

#include <cctype>

#include "shown.h"

namespace rc {
namespace {

// The character goes through unsigned char because the <cctype> functions are undefined for
// negative values, which bytes above 0x7F have where char is signed.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether only blanks stand between the start of the line and src[i].
bool StartsLine(const std::string& src, std::size_t i) {
    // Walks back from i until a newline or the start of the source. Anything but a blank on the
    // way means that the '#' is not a directive, and Tokenize then refuses it as an unexpected
    // character.
    while (i > 0 && src[i - 1] != '\n') {
        if (!std::isspace(static_cast<unsigned char>(src[i - 1]))) return false;
        --i;
    }
    return true;
}

// A directive's text from after its '#' to the end of the line, without a trailing comment.
std::string DirectiveText(const std::string& src, std::size_t& i) {
    std::string text;
    bool quoted = false;
    for (; i < src.size() && src[i] != '\n'; ++i) {
        // Inside quotes a "//" belongs to the text, as in a file name, and does not start a
        // comment.
        if (src[i] == '"') quoted = !quoted;
        if (!quoted && src[i] == '/' && i + 1 < src.size() && (src[i + 1] == '/' || src[i + 1] == '*')) {
            while (i < src.size() && src[i] != '\n') ++i;
            break;
        }
        text += src[i];
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // i is left on the newline or at the end of the source, so the main loop still counts the
    // line.
    return text;
}

}  // namespace

std::vector<Token> Tokenize(const std::string& src, const std::string& fileName) {
    std::vector<Token> out;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = src.size();
    auto fail = [&](int at, const std::string& message) { throw CompileError(fileName, at, message); };

    while (i < n) {
        char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            // Kept so that an unterminated comment is reported where it opens and not at the end
            // of the file.
            int start = line;
            i += 2;
            // Two characters are needed to see the closing mark, so the loop stops one short of
            // the end. Arriving there without a match is the unterminated case tested below.
            while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) {
                if (src[i] == '\n') ++line;
                ++i;
            }
            if (i + 1 >= n) fail(start, "unterminated comment");
            i += 2;
        } else if (c == '#' && StartsLine(src, i)) {
            ++i;
            out.push_back({TokenKind::Directive, DirectiveText(src, i), 0, line});
        } else if (c == ',' || c == '|' || c == '(' || c == ')') {
            TokenKind k = c == ','   ? TokenKind::Comma
                          : c == '|' ? TokenKind::Bar
                          : c == '(' ? TokenKind::LParen
                                     : TokenKind::RParen;
            out.push_back({k, std::string(1, c), 0, line});
            ++i;
        } else if (c == '"') {
            int start = line;
            std::string text;
            ++i;
            for (;;) {
                // A string must close on the line it opens on, so a forgotten quote is reported
                // there and does not swallow the statements after it.
                if (i >= n || src[i] == '\n') fail(start, "unterminated string");
                char d = src[i++];
                if (d == '"') {
                    // A doubled quote stands for one quote and the string goes on: "a""b" gives
                    // a"b. A single quote ends it.
                    if (i < n && src[i] == '"') {
                        text += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                if (d == '\\') {
                    if (i >= n) fail(start, "unterminated string");
                    char e = src[i++];
                    switch (e) {
                        case 'n':
                            text += '\n';
                            break;
                        case 't':
                            text += '\t';
                            break;
                        case '\\':
                            text += '\\';
                            break;
                        case '"':
                            text += '"';
                            break;
                        default:
                            fail(start, "unknown escape \\" + Shown(std::string_view(&e, 1)) + " in string");
                    }
                    continue;
                }
                text += d;
            }
            out.push_back({TokenKind::String, text, 0, start});
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < n && std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
            std::size_t start = i;
            // A minus counts as a sign only with a digit right after it; there is no arithmetic,
            // so a lone '-' is an unexpected character.
            bool negative = c == '-';
            if (negative) ++i;
            int base = 10;
            if (src[i] == '0' && i + 1 < n && (src[i + 1] == 'x' || src[i + 1] == 'X')) {
                base = 16;
                i += 2;
            }
            long long value = 0;
            std::size_t digits = 0;
            while (i < n && std::isxdigit(static_cast<unsigned char>(src[i]))) {
                int d =
                    std::isdigit(static_cast<unsigned char>(src[i])) ? src[i] - '0' : std::tolower(src[i]) - 'a' + 10;
                // isxdigit also accepts a to f, so a decimal number has to stop here. The letter
                // left behind is then refused below: 12ab is a malformed number, not 12 and a
                // name.
                if (d >= base) break;
                value = value * base + d;
                // Tested after each digit, so value never grows past sixteen times the 32-bit
                // limit and cannot overflow. 4294967295 is accepted and 4294967296 fails at its
                // last digit.
                if (value > 0xFFFFFFFFLL) fail(line, "number too large: " + Shown(src.substr(start, i - start + 1)));
                ++i;
                ++digits;
            }
            // Happens when nothing usable follows the prefix, as in "0x" alone.
            if (digits == 0) fail(line, "malformed number");
            while (i < n && (src[i] == 'L' || src[i] == 'l' || src[i] == 'U' || src[i] == 'u')) ++i;
            if (i < n && IsNameChar(src[i])) fail(line, "malformed number: " + Shown(src.substr(start, i - start + 1)));
            // The text keeps the spelling with its prefix and suffix, while number holds the
            // value: 0x10L is stored as 16.
            out.push_back({TokenKind::Number, src.substr(start, i - start), negative ? -value : value, line});
        } else if (IsNameStart(c)) {
            std::size_t start = i;
            while (i < n && IsNameChar(src[i])) ++i;
            out.push_back({TokenKind::Name, src.substr(start, i - start), 0, line});
        } else {
            fail(line, "unexpected character '" + Shown(std::string_view(&src[i], 1)) + "'");
        }
    }
    out.push_back({TokenKind::End, "", 0, line});
    return out;
}

}  // namespace rc
