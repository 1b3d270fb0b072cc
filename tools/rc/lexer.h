// Splits a resource script into tokens, each with the line it starts on.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct CompileError : std::runtime_error {
    std::string file;
    int line;
    CompileError(std::string f, int l, const std::string& message)
        : std::runtime_error(message), file(std::move(f)), line(l) {}
};

enum class TokenKind { Name, Number, String, Comma, Bar, LParen, RParen, Directive, End };

struct Token {
    TokenKind kind;
    std::string text;  // names as written; strings unescaped; a directive's line after its '#', comments cut
    long long number = 0;
    int line = 0;
};

// Comments are // to the end of the line and /* ... */. Strings take \" \\ \n \t escapes and "" for a quote. A
// line that starts with '#' is one Directive token.
std::vector<Token> Tokenize(const std::string& source, const std::string& fileName);

}  // namespace rc
