// The edit control driven with real keys and mouse on the headless desktop.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// One single-line edit with id 101, made afresh for each test. Positions and selections are byte
// offsets into the UTF-8 text, so a character may span several of them.
class EditTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base has to run first, because MakeChild needs the parent window it creates.
        ControlsTest::SetUp();
        edit = MakeChild(WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 150, 21, 101);
    }
    void Chord(int modifier, int key) {
        KeyDown(modifier);
        Key(key);
        KeyUp(modifier);
    }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD a = 0, b = 0;
        // The offsets come back through the two pointers at full width, the lower one first,
        // whichever end the caret is on.
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    // The x is read as a signed 16-bit value, so it is negative for a character scrolled out on
    // the left.
    int XOfChar(int index) const { return GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, WPARAM(index), 0)); }
    int Changes() const { return Count(WM_COMMAND, EN_CHANGE); }

    HWND edit = nullptr;
};

TEST_F(EditTest, TypingSelectingAndPastingEachSendEnChange) {
    Click(edit, 5, 10);
    ASSERT_EQ(GetFocus(), edit);
    Type("hello");
    EXPECT_EQ(TextOf(edit), "hello");
    EXPECT_EQ(Changes(), 5) << "one EN_CHANGE per typed character";

    // With Shift held, Home extends from the caret at 5 back to 0.
    KeyDown(VK_SHIFT);
    Key(VK_HOME);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 5}));
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(user::GetClipboardText(), "hello");
    EXPECT_EQ(Changes(), 5) << "selecting and copying change nothing";

    // End drops the selection first. Otherwise the paste would replace "hello" with itself instead
    // of appending to it.
    Key(VK_END);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(edit), "hellohello");
    EXPECT_EQ(Changes(), 6) << "a paste is one change";

    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(TextOf(edit), "");
    EXPECT_EQ(user::GetClipboardText(), "hellohello");
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(TextOf(edit), "hellohello") << "undo brings the cut text back";
}

TEST_F(EditTest, TextInAnyScriptIsKeptWholeAndDeletedByCharacter) {
    Click(edit, 5, 10);
    Type("h\xC3\xA9llo \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80");  // héllo 世界 😀
    EXPECT_EQ(TextOf(edit), "h\xC3\xA9llo \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80");
    // Three presses remove the 4-byte emoji, the space and the last 3-byte character, one whole
    // character each.
    Key(VK_BACK);
    Key(VK_BACK);
    Key(VK_BACK);
    EXPECT_EQ(TextOf(edit), "h\xC3\xA9llo \xE4\xB8\x96");

    // A caller's buffer too small for the last character gets the whole characters that fit.
    char small[10];  // room for 9 bytes: the 3-byte character at 7..9 does not fit
    // The text is h, a 2-byte letter, "llo" and a space, 7 bytes in all, before the character that
    // does not fit. The returned length is therefore 7, although 9 bytes were free.
    const LRESULT got = SendMessage(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small));
    EXPECT_EQ(std::string(small, std::size_t(got)), "h\xC3\xA9llo ");
}

TEST_F(EditTest, KeysMoveByCharacterAndWordAndExtendWithShift) {
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one two three"));
    Click(edit, 2, 10);
    Key(VK_HOME);
    KeyDown(VK_CONTROL);
    Key(VK_RIGHT);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{4, 4})) << "Ctrl+Right goes to the next word";
    // From 4, Ctrl+Shift+Right selects up to the next word at 8, and Shift+Right alone adds one
    // character to reach 9. Delete then removes "two t", leaving the caret at 4 in "one hree".
    KeyDown(VK_SHIFT);
    KeyDown(VK_CONTROL);
    Key(VK_RIGHT);
    KeyUp(VK_CONTROL);
    Key(VK_RIGHT);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{4, 9}));
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(edit), "one hree");
    KeyDown(VK_CONTROL);
    Key(VK_BACK);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(TextOf(edit), "hree") << "Ctrl+Backspace deletes the word before the caret";
}

TEST_F(EditTest, MouseDragSelectsAndDoubleClickSelectsAWord) {
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("alpha beta"));
    Press(edit, XOfChar(1), 10);
    MoveTo(edit, XOfChar(4), 10);
    Release(edit, XOfChar(4), 10);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{1, 4}));
    EXPECT_EQ(GetCapture(), nullptr) << "the release gives the mouse back";

    // Lets the double-click time run out, so the press that began the drag is not taken as the
    // first click of the double-click.
    Advance(1000);
    // Halfway between offsets 7 and 8 is inside the "e" of "beta", clear of the word's edges. The
    // word runs from 6 to 10.
    DoubleClick(edit, (XOfChar(7) + XOfChar(8)) / 2, 10);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{6, 10}));
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
    Click(edit, 5, 10);
    Type("The quick brown fox jumps over the lazy dog and keeps on running");
    RECT client;
    GetClientRect(edit, &client);
    POINT caret;
    GetCaretPos(&caret);
    // The caret has to be in the right half as well as inside the field, so the view may not
    // scroll further than the text needs.
    EXPECT_GT(caret.x, client.right / 2);
    EXPECT_LT(caret.x, client.right);
    EXPECT_LT(XOfChar(0), 0) << "the start has scrolled out on the left";
    Key(VK_HOME);
    GetCaretPos(&caret);
    EXPECT_GE(caret.x, 0);
    EXPECT_LT(caret.x, 10);
}

TEST_F(EditTest, BackspaceAndArrowsTakeAUserPerceivedCharacterWhole) {
    // A flag (two regional indicators), e with a combining acute, a thumb with a skin tone.
    const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", accented = "e\xCC\x81",
                      thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
    for (const std::string& cluster : {flag, accented, thumb}) {
        SCOPED_TRACE(cluster);
        SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(("a" + cluster).c_str()));
        Click(edit, 5, 10);
        Key(VK_END);
        Key(VK_LEFT);
        EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{1, 1})) << "Left steps over the whole cluster";
        Key(VK_RIGHT);
        EXPECT_EQ(Selection().first, DWORD(1 + cluster.size()));
        Key(VK_BACK);
        EXPECT_EQ(TextOf(edit), "a") << "Backspace removes the whole cluster";
    }
}

// A line of `count` characters of mixed widths, so that rounding per character would drift.
std::string LongLine(std::size_t count) {
    const std::string pattern = "Wide and narrow: ilj WMW mmm. ";
    std::string out;
    while (out.size() < count) out += pattern;
    // The pattern is plain ASCII, so the cut cannot split a character and byte offsets equal
    // character counts. For 255, nine copies of 30 give 270, cut back to 255.
    out.resize(count);
    return out;
}

// Measures the whole string in one call on a separate memory DC, as an independent figure to hold
// against the control's own caret places.
int LineWidth(HWND edit, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0));
    // A control without a font of its own returns null, and the default GUI font stands in for it.
    const HGDIOBJ old = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    // The previous font goes back before the DC is deleted. The measured font belongs to the
    // control and is not deleted here.
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

TEST_F(EditTest, LinesOfAnyLengthAreMeasuredWhereTheyAreDrawn) {
    // The lengths sit just around 256 and far beyond it, so a line measured in pieces or with a
    // short limit would show up as a shifted caret.
    for (const std::size_t count : {255u, 256u, 257u, 400u, 30000u}) {
        SCOPED_TRACE(count);
        const std::string text = LongLine(count);
        SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        Click(edit, 5, 10);
        Key(VK_END);
        RECT client;
        GetClientRect(edit, &client);
        POINT caret{};
        GetCaretPos(&caret);
        const int end = XOfChar(int(count));
        EXPECT_EQ(caret.x, end);
        EXPECT_GT(caret.x, client.right / 2) << "End shows the end of the line";
        EXPECT_LT(caret.x, client.right);
        // EM_POSFROMCHAR packs x in 16 bits, so the start's place is known only for the shorter lines.
        const int width = LineWidth(edit, text);
        // With a width under 30000 the start's x, about the caret's place minus the width, still
        // fits in a signed 16-bit value.
        if (width < 30000) {
            EXPECT_EQ(end - XOfChar(0), width) << "the caret places add up to the drawn line";
        }

        // The last characters are drawn just left of the caret.
        PumpUntilIdle();
        // Finds the rightmost pixel that is not background. The 3-pixel margin keeps the sunken
        // frame, which is drawn inside the client area, from counting as ink.
        int lastInk = -1;
        for (int y = 3; y < client.bottom - 3; ++y)
            for (int x = 3; x < client.right - 3; ++x)
                if (ClientPixel(edit, x, y) != GetSysColor(COLOR_WINDOW)) lastInk = std::max(lastInk, x);
        // Lines of 257 and 30000 characters end in a space, so the ink may stop a few pixels short
        // of the end. The caret may itself be drawn at x = end, so ink in that column is allowed,
        // but none beyond it.
        EXPECT_GE(lastInk, end - 8);
        EXPECT_LT(lastInk, end + 1);

        // Shift+Left three times: the band covers exactly the last three characters' places.
        KeyDown(VK_SHIFT);
        for (int i = 0; i < 3; ++i) Key(VK_LEFT);
        KeyUp(VK_SHIFT);
        EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{DWORD(count - 3), DWORD(count)}));
        PumpUntilIdle();
        // The band is the highlight colour, and its inverse where the caret stands at its left edge.
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), underCaret = highlight ^ 0xFFFFFF;
        // The band starts out empty, so the first match sets both edges. The right edge is stored
        // as x + 1 to be exclusive, which lets it be compared directly with the caret place after
        // the last character.
        int bandLeft = client.right, bandRight = -1;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (ClientPixel(edit, x, y) == highlight || ClientPixel(edit, x, y) == underCaret) {
                    bandLeft = std::min(bandLeft, x);
                    bandRight = std::max(bandRight, x + 1);
                }
        EXPECT_EQ(bandLeft, XOfChar(int(count - 3)));
        EXPECT_EQ(bandRight, end);

        // A click on a character's place puts the caret there.
        const int target = int(count) - 10;
        Click(edit, XOfChar(target), client.bottom / 2);
        EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{DWORD(target), DWORD(target)}));
    }
}

TEST_F(EditTest, DragHeldPastTheEdgeKeepsSelectingAndScrolling) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps on running";
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Press(edit, XOfChar(2), 10);
    // The field is 150 wide, so x 170 is 20 pixels outside it.
    MoveTo(edit, 170, 10);  // past the right edge
    const DWORD reached = Selection().second;
    // The move alone must not reach the end of the text. The rest has to come from time passing
    // with the button held, as no further mouse move follows.
    EXPECT_LT(reached, text.size());
    Advance(2000);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{2, DWORD(text.size())})) << "held there, it runs to the end";
    Release(edit, 170, 10);
    EXPECT_LT(XOfChar(0), 0);
}

TEST_F(EditTest, SetTextNotifiesAndStylesRefuseWhatTheyForbid) {
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(Changes(), 1) << "WM_SETTEXT is a change too";

    HWND number = MakeChild(WC_EDIT, "", WS_BORDER | ES_NUMBER, 10, 40, 80, 21, 102);
    Click(number, 5, 10);
    // The letter is dropped while the digits on either side of it are kept.
    Type("4x2");
    EXPECT_EQ(TextOf(number), "42");

    HWND readOnly = MakeChild(WC_EDIT, "fixed", WS_BORDER | ES_READONLY, 10, 70, 80, 21, 103);
    Click(readOnly, 5, 10);
    Type("z");
    Key(VK_BACK);
    EXPECT_EQ(TextOf(readOnly), "fixed");

    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    // Clicking far to the right of "abc" puts the caret behind it. The limit of 5 then leaves room
    // for "d" and "e", while "f" and "g" are refused with one EN_MAXTEXT each.
    Click(edit, 140, 10);
    ClearNotices();
    Type("defg");
    EXPECT_EQ(TextOf(edit), "abcde");
    EXPECT_EQ(Count(WM_COMMAND, EN_MAXTEXT), 2);
}

TEST_F(EditTest, FocusNotificationsAndTheDisabledLook) {
    HWND other = MakeChild(WC_EDIT, "", WS_BORDER, 10, 40, 80, 21, 102);
    Click(edit, 5, 10);
    Click(other, 5, 10);
    // The whole list is compared, ids included, so the order counts too: the old field reports
    // losing the focus before the new one reports gaining it.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_COMMAND, 101, EN_SETFOCUS, 0},
                                              {WM_COMMAND, 101, EN_KILLFOCUS, 0},
                                              {WM_COMMAND, 102, EN_SETFOCUS, 0}}));
    // The field is empty, so this point shows plain background: white while enabled, the dialog's
    // face colour once disabled.
    EXPECT_EQ(ClientPixel(edit, 20, 10), RGB(255, 255, 255));
    EnableWindow(edit, FALSE);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(edit, 20, 10), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(ClientPixel(edit, 0, 0), GetSysColor(COLOR_3DSHADOW)) << "the sunken frame's outer corner";
}

}  // namespace
}  // namespace controls_test
