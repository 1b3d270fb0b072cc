// The editing rules of the single-line edit, without a window.
#include "platform/controls/edit_text.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

TEST(EditText, ReplacingTheSelectionNeverSplitsACodePoint) {
    EditText t;
    t.SetText("a\xC3\xA9z");  // a é z
    t.Select(2, 2);           // inside é: snaps back onto its start
    EXPECT_EQ(t.Caret(), 1u);
    EXPECT_TRUE(t.DeleteForward());
    EXPECT_EQ(t.Text(), "az");
}

TEST(EditText, BackspaceRemovesAWholeMultiByteCharacter) {
    EditText t;
    t.SetText("x\xF0\x9F\x98\x80");  // x + U+1F600
    t.MoveCaret(t.Text().size(), false);
    EXPECT_TRUE(t.DeleteBackward());
    EXPECT_EQ(t.Text(), "x");
    EXPECT_TRUE(t.DeleteBackward());
    EXPECT_FALSE(t.DeleteBackward()) << "nothing left to delete must not report a change";
}

TEST(EditText, InvalidBytesAreDroppedNotStored) {
    EditText t;
    t.SetText("ok\xFF\xC3");
    EXPECT_EQ(t.Text(), "ok");
    t.MoveCaret(2, false);
    EXPECT_TRUE(t.ReplaceSelection("\xE2\x82\xAC\x80!"));  // € then a stray continuation byte
    EXPECT_EQ(t.Text(), "ok\xE2\x82\xAC!");
}

TEST(EditText, LimitCountsCharactersAndKeepsWholeOnes) {
    EditText t;
    t.SetLimit(3);
    t.SetText("ab");
    t.MoveCaret(2, false);
    EXPECT_TRUE(t.ReplaceSelection("\xC3\xA9\xC3\xA9"));  // only one é fits
    EXPECT_EQ(t.Text(), "ab\xC3\xA9");
    EXPECT_FALSE(t.ReplaceSelection("z")) << "a full field refuses input";
    t.Select(0, 2);
    EXPECT_TRUE(t.ReplaceSelection("xyz")) << "replacing a selection frees its room first";
    EXPECT_EQ(t.Text(), "xy\xC3\xA9");
}

TEST(EditText, WordMovesStopWhereCtrlArrowsStop) {
    EditText t;
    t.SetText("one, two  three");
    struct Case {
        std::size_t from, next, prev;
    } cases[] = {
        {0, 3, 0},     // "one" -> ","
        {3, 5, 0},     // "," + space -> "two"
        {5, 10, 3},    // "two" + spaces -> "three"
        {12, 15, 10},  // inside "three"
        {15, 15, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.NextWordStart(c.from), c.next) << "from " << c.from;
        EXPECT_EQ(t.PrevWordStart(c.from), c.prev) << "from " << c.from;
    }
}

TEST(EditText, WordMovesFollowTheUnicodeWordRules) {
    struct Case {
        const char* text;
        std::size_t from, next;
    } cases[] = {
        {"don't stop", 0, 6},                           // an apostrophe inside a word keeps it whole
        {"3.14 pi", 0, 5},                              // so does a decimal point between digits
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 0, 3},             // 你好: one ideograph at a time
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok", 0, 9},  // an emoji with its skin tone, then the space
    };
    for (const Case& c : cases) {
        EditText t;
        t.SetText(c.text);
        EXPECT_EQ(t.NextWordStart(c.from), c.next) << c.text;
        EXPECT_EQ(t.PrevWordStart(c.next), c.from) << c.text;
    }
}

TEST(EditText, DoubleClickWordCoversTheRunUnderThePoint) {
    EditText t;
    t.SetText("h\xC3\xA9llo world");
    EXPECT_EQ(t.WordAt(2), (std::pair<std::size_t, std::size_t>{0, 6}));
    EXPECT_EQ(t.WordAt(6), (std::pair<std::size_t, std::size_t>{6, 7}));
    EXPECT_EQ(t.WordAt(100), (std::pair<std::size_t, std::size_t>{7, 12})) << "past the end takes the last word";
}

TEST(EditText, ShiftSelectionKeepsTheAnchor) {
    EditText t;
    t.SetText("abcdef");
    t.MoveCaret(4, false);
    t.MoveCaret(1, true);
    EXPECT_EQ(t.SelStart(), 1u);
    EXPECT_EQ(t.SelEnd(), 4u);
    EXPECT_EQ(t.Selected(), "bcd");
    t.MoveCaret(6, true);
    EXPECT_EQ(t.Selected(), "ef");
}

}  // namespace
}  // namespace controls
