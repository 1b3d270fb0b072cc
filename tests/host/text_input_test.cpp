// Text input from the machine: well-formed UTF-8 arrives as its characters, anything else as U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/text_input.h"

namespace {

// Runs byte strings through DecodeTextInput and compares the code points that come out. A sequence
// cut short after a good start gives a single U+FFFD, and the character after it is kept: E2 82
// then "d" gives two results. Where the second byte cannot follow the lead, as in E0 80 AF, each
// byte gives its own.
TEST(TextInput, IllFormedBytesBecomeOneReplacementEachAndNeverASurrogateOrAValueAboveTheLast) {
    constexpr char32_t R = 0xFFFD;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> characters;
    };
    // Some literals are split because a letter such as "a" directly after \xAF would be read as
    // another hex digit.
    const Case cases[] = {
        {"ASCII", "Ab1", {'A', 'b', '1'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"the last character", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"overlong two bytes",
         "\xC0\xAF"
         "a",
         {R, R, 'a'}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"a low surrogate",
         "\xED\xBF\xBF"
         "b",
         {R, R, R, 'b'}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead bytes that start nothing", "\xF5\xFF\xFE", {R, R, R}},
        {"a lone continuation byte",
         "\x80"
         "c",
         {R, 'c'}},
        {"a sequence cut short, then a character",
         "\xE2\x82"
         "d",
         {R, 'd'}},
        {"a sequence cut short by the end", "\xF0\x9F\x98", {R}},
    };
    for (const Case& c : cases) EXPECT_EQ(host::DecodeTextInput(c.bytes), c.characters) << c.what;
}

}  // namespace
