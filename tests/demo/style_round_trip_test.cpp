// Every member of the style survives "Copy as C++": a button with one row changed is exported, the statements
// are carried out on a fresh button of the same kind, and the two must then agree on every row. A member added
// to the style table without a way to be written, or written so that it reads back differently, fails here.
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "control/OrvelButtonStyle.h"
#include "demo/StyleCode.h"
#include "pages_fixture.h"

namespace pages_test {
namespace {

// ---- Carrying out the exported statements

const std::map<std::string, long long>& Names() {
    // Built once, on the first call. The values are the control's own constants, so a name read
    // back from exported code means what it means to the control. A name absent from this table
    // fails the test in ValueReader::Number.
    static const std::map<std::string, long long> names = {
        {"TRUE", 1},
        {"FALSE", 0},
        {"NULL", 0},
        {"EFFECT_FLAT", EFFECT_FLAT},
        {"EFFECT_UP", EFFECT_UP},
        {"EFFECT_DOWN", EFFECT_DOWN},
        {"POS_TOP_LEFT", POS_TOP_LEFT},
        {"POS_TOP_CENTER", POS_TOP_CENTER},
        {"POS_TOP_RIGHT", POS_TOP_RIGHT},
        {"POS_MIDDLE_LEFT", POS_MIDDLE_LEFT},
        {"POS_MIDDLE_CENTER", POS_MIDDLE_CENTER},
        {"POS_MIDDLE_RIGHT", POS_MIDDLE_RIGHT},
        {"POS_BOTTOM_LEFT", POS_BOTTOM_LEFT},
        {"POS_BOTTOM_CENTER", POS_BOTTOM_CENTER},
        {"POS_BOTTOM_RIGHT", POS_BOTTOM_RIGHT},
        {"POS_WRAP_LEFT", POS_WRAP_LEFT},
        {"POS_WRAP_CENTER", POS_WRAP_CENTER},
        {"POS_WRAP_RIGHT", POS_WRAP_RIGHT},
        {"TEXTSTYLE_BOLD", TEXTSTYLE_BOLD},
        {"TEXTSTYLE_ITALIC", TEXTSTYLE_ITALIC},
        {"TEXTSTYLE_UNDERLINE", TEXTSTYLE_UNDERLINE},
        {"TEXTSTYLE_STRIKEOUT", TEXTSTYLE_STRIKEOUT},
        {"DISABLE_BACKGROUND", DISABLE_BACKGROUND},
        {"DISABLE_TEXT", DISABLE_TEXT},
        {"DISABLE_BITMAP", DISABLE_BITMAP},
        {"DISABLE_BORDER", DISABLE_BORDER},
        {"DISABLE_FOCUSRECT", DISABLE_FOCUSRECT},
        {"STATE_NORMAL", STATE_NORMAL},
        {"STATE_PUSHED", STATE_PUSHED},
        {"STATE_OVER", STATE_OVER},
        {"STATE_DISABLED", STATE_DISABLED},
    };
    return names;
}

// Reads the C++ values the export writes: numbers, names joined by |, RGB(...), CRect(...), string literals.
class ValueReader {
public:
    explicit ValueReader(const std::string& text) : s_(text) {}

    // The first characters decide which alternative of the StyleValue comes back: a quote gives a
    // CString, CRect gives a rectangle, and anything else is a long long. Colours, flags and TRUE
    // or FALSE therefore all arrive as plain numbers.
    StyleValue Value() {
        Skip();
        if (Peek('"')) return Literal();
        if (Word("CRect")) {
            Expect('(');
            CRect rc;
            rc.left = LONG(Number());
            Expect(',');
            rc.top = LONG(Number());
            Expect(',');
            rc.right = LONG(Number());
            Expect(',');
            rc.bottom = LONG(Number());
            Expect(')');
            return rc;
        }
        return Number();
    }
    // Reads one operand, then calls itself for whatever follows a | or a -, so operators group to
    // the right. That makes no difference to a chain of | or to a single subtraction, the two
    // forms expected here.
    long long Number() {
        Skip();
        long long n = 0;
        // Tested before the general name branch, because RGB is not in Names() and would be
        // reported there as unknown.
        if (Word("RGB")) {
            Expect('(');
            const long long r = Number();
            Expect(',');
            const long long g = Number();
            Expect(',');
            const long long b = Number();
            Expect(')');
            n = RGB(r, g, b);
        } else if (std::isalpha(static_cast<unsigned char>(s_[at_])) || s_[at_] == '_') {
            size_t end = at_;
            while (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) ++end;
            const std::string name = s_.substr(at_, end - at_);
            at_ = end;
            const auto found = Names().find(name);
            EXPECT_NE(found, Names().end()) << "unknown name " << name;
            n = found != Names().end() ? found->second : 0;
        } else {
            char* end = nullptr;
            // Base 0 takes decimal and 0x forms, and a leading sign belongs to the number: -1 is
            // consumed whole here and never reaches the subtraction below.
            n = std::strtoll(s_.c_str() + at_, &end, 0);
            at_ = size_t(end - s_.c_str());
        }
        Skip();
        if (Peek('|')) {
            ++at_;
            return n | Number();
        }
        if (Peek('-')) {  // STATE_X - STATE_NORMAL
            ++at_;
            return n - Number();
        }
        return n;
    }
    // A missing character is recorded as a failure but not skipped, and reading goes on from the
    // same place.
    void Expect(char c) {
        Skip();
        EXPECT_TRUE(Peek(c)) << "expected " << c << " at " << at_ << " of " << s_;
        if (Peek(c)) ++at_;
    }
    bool Peek(char c) {
        Skip();
        return at_ < s_.size() && s_[at_] == c;
    }

private:
    void Skip() {
        while (at_ < s_.size() && s_[at_] == ' ') ++at_;
    }
    // Compares at the current position without skipping blanks, so callers call Skip first. It
    // consumes the word only on a match, and it does not check that the word ends there: a longer
    // name with the same beginning would match too.
    bool Word(const char* w) {
        const std::string word(w);
        if (s_.compare(at_, word.size(), word) != 0) return false;
        at_ += word.size();
        return true;
    }
    // Undoes the escapes of a string literal. Called with at_ on the opening quote, and leaves it
    // just past the closing one.
    CString Literal() {
        std::string out;
        ++at_;
        while (at_ < s_.size() && s_[at_] != '"') {
            // A digit after the backslash means exactly three octal digits: \303 is 3*64 + 0*8 + 3
            // = 195, one byte, and four characters are consumed.
            if (s_[at_] == '\\' && std::isdigit(static_cast<unsigned char>(s_[at_ + 1]))) {
                out += char(std::strtol(s_.substr(at_ + 1, 3).c_str(), nullptr, 8));
                at_ += 4;
            } else if (s_[at_] == '\\') {
                // Any other escaped character stands for itself, which covers \" and \\.
                out += s_[at_ + 1];
                at_ += 2;
            } else {
                out += s_[at_++];
            }
        }
        ++at_;
        return CString(out.c_str());
    }
    std::string s_;
    size_t at_ = 0;
};

// Carries out one exported line on a button named m_btnSample.
void Perform(COrvelButton& b, const std::string& line) {
    const std::string kName = "m_btnSample.";
    if (line.rfind("//", 0) == 0) return;
    if (line.rfind("for (", 0) == 0) {  // for (T& v : m_btnSample.member) v = VALUE;
        // The member name runs from the dot to the parenthesis that closes the for header. A line
        // ending in "m_btnSample.m_crText) v = RGB(12, 34, 56);" gives m_crText here and, once the
        // semicolon is cut off, RGB(12, 34, 56) as the value.
        const size_t from = line.find(kName) + kName.size(), to = line.find(')', from);
        const StyleMember* row = FindStyleMember(line.substr(from, to - from).c_str());
        ASSERT_NE(row, nullptr) << line;
        const std::string value = line.substr(line.find("v = ") + 4);
        const StyleValue v = ValueReader(value.substr(0, value.size() - 1)).Value();
        for (int i = 0; i < 4; ++i) row->Set(b, i, v);
        return;
    }
    // Everything else must be a statement on the sample button; an empty line fails too. The
    // assertion returns from Perform only, so the caller goes on with the next line.
    ASSERT_EQ(line.rfind(kName, 0), 0u) << line;
    const std::string statement = line.substr(kName.size(), line.size() - kName.size() - 1);  // without the ;
    // The blanks around = tell an assignment from a call, so a string passed to a setter must not
    // itself contain " = ".
    const size_t assign = statement.find(" = ");
    if (assign != std::string::npos) {  // member = VALUE, member[STATE_X - STATE_NORMAL] = VALUE
        std::string member = statement.substr(0, assign);
        int index = 0;
        // Without a bracket the index stays 0. With one, the text between [ and ] is evaluated as
        // an expression, and the name is cut back to what the style table knows.
        if (const size_t bracket = member.find('['); bracket != std::string::npos) {
            index = int(ValueReader(member.substr(bracket + 1, member.size() - bracket - 2)).Number());
            member = member.substr(0, bracket);
        }
        const StyleMember* row = FindStyleMember(member.c_str());
        ASSERT_NE(row, nullptr) << line;
        row->Set(b, index, ValueReader(statement.substr(assign + 3)).Value());
        return;
    }
    const std::string call = statement.substr(0, statement.find('('));
    ValueReader args(statement.substr(call.size() + 1));
    if (call == "ApplySettings") {
        // The first argument is read only to get past it; the call below passes nullptr in its
        // place. The mask and the check flag are carried over as written.
        args.Number();
        args.Expect(',');
        const int mask = int(args.Number());
        args.Expect(',');
        b.ApplySettings(nullptr, mask, BOOL(args.Number()));
        return;
    }
    // Repainting alters no row of the style, so there is nothing to carry out.
    if (call == "InvalidateRect") return;
    // Rows written through a setter are found by the setter's name and take a single value at
    // index 0.
    for (const StyleMember& row : StyleMembers()) {
        if (row.pszSetter != nullptr && call == row.pszSetter) {
            row.Set(b, 0, args.Value());
            return;
        }
    }
    ADD_FAILURE() << "a call the round trip does not know: " << line;
}

// ---- The round trip

class StyleRoundTrip : public PageTest {
protected:
    // A new button of a kind beside the sample, attached as DDX_Control attaches it.
    COrvelButton& NewButton(DWORD dwKind) {
        // Source and copy get the same size and the sample's font, so neither can account for a
        // difference between them. The font is sent before the control is attached.
        HWND hWnd = ::CreateWindowEx(0, "Button", "Round trip", WS_CHILD | dwKind, 0, 0, 90, 52, Dlg().GetSafeHwnd(),
                                     nullptr, nullptr, nullptr);
        ::SendMessage(hWnd, WM_SETFONT, Sample().SendMessage(WM_GETFONT, 0, 0), FALSE);
        // Held by pointer so that the reference returned for the source stays valid when adding
        // the copy makes the vector grow.
        buttons_.push_back(std::make_unique<COrvelButton>());
        buttons_.back()->SubclassWindow(hWnd);
        return *buttons_.back();
    }
    // The windows are children of the dialog, so they are destroyed while their objects still
    // exist and before the base fixture tears down.
    void TearDown() override {
        for (auto& b : buttons_) b->DestroyWindow();
        buttons_.clear();
        PageTest::TearDown();
    }

    // A value of the row that is none of its defaults and in the range the pages keep to.
    static StyleValue Changed(const StyleMember& row, const StyleValue& was) {
        // The quote, the backslash and the two bytes above 127 each need an escape that Literal()
        // has to undo.
        if (std::holds_alternative<CString>(was)) return CString("Edited \"\\\" \303\251");
        // Four different sides, like the three different channels below, make swapped values show
        // up.
        if (std::holds_alternative<CRect>(was)) return CRect(7, 6, 41, 29);
        if (row.code == StyleCode::Colour) return (long long)RGB(12, 34, 56);
        if (row.code == StyleCode::TextStyle) return (long long)(TEXTSTYLE_BOLD | TEXTSTYLE_UNDERLINE);
        const long long n = std::get<long long>(was);
        // For a row ranging from 0 to 1, a 1 becomes 0 and a 0 becomes 1. The two bounds must
        // differ, or nothing would change.
        return n == row.nHigh ? row.nLow : row.nHigh;
    }

    static void ExpectSameStyle(const COrvelButton& copy, const COrvelButton& source, bool bPushLook,
                                const std::string& what, const std::string& code) {
        for (const StyleMember& row : StyleMembers()) {
            if (bPushLook && row.exportAs == StyleExport::CheckRect) continue;  // no glyph on a push look
            for (int i = 0; i < (row.bPerState ? 4 : 1); ++i)
                EXPECT_TRUE(row.Get(copy, i) == row.Get(source, i))
                    << what << ": " << row.pszName << "[" << i << "] differs after the round trip of\n"
                    << code;
        }
    }

    // Each row changed alone, in one state and then in all four, on a button of this kind.
    void RoundTripEveryRow(DWORD dwKind, BOOL bCheck) {
        for (const StyleMember& row : StyleMembers()) {
            // One state and all four, because Perform knows both an indexed assignment and a loop
            // over every state.
            for (int states : {1, 4}) {
                if (states == 4 && !row.bPerState) continue;
                COrvelButton& source = NewButton(dwKind);
                for (int i = 0; i < states; ++i) {
                    // A per-state row is changed in the pushed state rather than the first, so an
                    // index lost in the export would land on the wrong state and be noticed.
                    const int index = states == 1 && row.bPerState ? STATE_PUSHED - STATE_NORMAL : i;
                    row.Set(source, index, Changed(row, row.Get(source, index)));
                }
                // Comes after the rows are set, so that the new values are in place when it runs;
                // -1 has every mask bit set.
                source.ApplySettings(nullptr, -1, bCheck);
                SampleSources sources;
                const std::string code = static_cast<LPCTSTR>(StyleAsCode(source, sources, "m_btnSample"));

                COrvelButton& copy = NewButton(dwKind);
                std::istringstream lines(code);
                for (std::string line; std::getline(lines, line);) Perform(copy, line);
                // BS_PUSHBUTTON is zero and cannot be tested as a bit, hence the comparison.
                const bool bPushLook = dwKind == BS_PUSHBUTTON || (dwKind & BS_PUSHLIKE);
                // A layer switched off goes by its disable bit; a kind lays out its own text or glyph rectangle.
                const bool bWrittenByName = row.exportAs != StyleExport::DisableMask &&
                                            !(bPushLook && row.exportAs == StyleExport::CheckRect) &&
                                            !(!bPushLook && row.exportAs == StyleExport::TextRect);
                const char* pszWritten = row.pszSetter != nullptr ? row.pszSetter : row.pszName;
                // Reads as "if it should be written by name, the name is there". It reports a row
                // the export left out separately from one that reads back differently.
                EXPECT_TRUE(!bWrittenByName || code.find(pszWritten) != std::string::npos)
                    << row.pszName << " changed and not written:\n"
                    << code;
                ExpectSameStyle(copy, source, bPushLook,
                                row.pszName + std::string(" changed in ") + std::to_string(states) + " state(s)", code);
                // The check state reaches the copy through the third argument of the exported
                // ApplySettings.
                EXPECT_EQ(copy.m_bChecked, source.m_bChecked) << row.pszName << "\n" << code;
            }
        }
    }

    // Two buttons are added for each round trip and kept until TearDown.
    std::vector<std::unique_ptr<COrvelButton>> buttons_;
};

TEST_F(StyleRoundTrip, EveryRowOfAPushButton) { RoundTripEveryRow(BS_PUSHBUTTON, FALSE); }

TEST_F(StyleRoundTrip, EveryRowOfACheckedCheckBox) { RoundTripEveryRow(BS_AUTOCHECKBOX, TRUE); }

}  // namespace
}  // namespace pages_test
