/*
 * Turns the text of a resource script into a Script by recursive descent over a token list held in
 * memory. The parser reads statements until the End token; each one checks its operands, reads the
 * file it names if it has one, and adds its result to one shared Script. Names from an included
 * header go into a symbol table that later values look up, so an INCLUDE has to come before the
 * statements that use its names. The first fault throws CompileError and ends the parse, so a
 * caller gets a complete Script or none.
 */
#include "parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "header.h"
#include "lexer.h"
#include "style_names.h"

namespace rc {
namespace {

// Values are read recursively; the limit keeps a hostile script from exhausting the stack.
constexpr int kMostParentheses = 64;

constexpr std::uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_TABSTOP = 0x00010000, WS_GROUP = 0x00020000,
                        WS_BORDER = 0x00800000;

// The control statements and what Windows' resource compiler implies for each.
struct ControlKind {
    // Matched by exact, case-sensitive comparison with the token's text.
    const char* keyword;
    const char* className;
    // Added to WS_CHILD and WS_VISIBLE, which ControlStatement gives to every control.
    std::uint32_t style;
    // When false, the statement goes straight to the id: EDITTEXT and COMBOBOX take no text
    // operand.
    bool hasText;
    std::uint32_t typeMask;  // the bits that choose the control's type: a script's own type replaces the implied one
};
constexpr ControlKind kControlKinds[] = {
    {"PUSHBUTTON", "Button", 0x0000 | WS_TABSTOP, true, 0xF},
    {"DEFPUSHBUTTON", "Button", 0x0001 | WS_TABSTOP, true, 0xF},
    {"CHECKBOX", "Button", 0x0002 | WS_TABSTOP, true, 0xF},
    {"AUTOCHECKBOX", "Button", 0x0003 | WS_TABSTOP, true, 0xF},
    {"RADIOBUTTON", "Button", 0x0004 | WS_TABSTOP, true, 0xF},
    {"AUTORADIOBUTTON", "Button", 0x0009 | WS_TABSTOP, true, 0xF},
    {"GROUPBOX", "Button", 0x0007, true, 0xF},
    {"LTEXT", "Static", 0x0000 | WS_GROUP, true, 0x1F},
    {"CTEXT", "Static", 0x0001 | WS_GROUP, true, 0x1F},
    {"RTEXT", "Static", 0x0002 | WS_GROUP, true, 0x1F},
    {"EDITTEXT", "Edit", 0x0000 | WS_BORDER | WS_TABSTOP, false, 0x3},
    {"COMBOBOX", "ComboBox", 0x0001 | WS_TABSTOP, false, 0x3},
};

// Opens in binary mode so that image and sound bytes arrive unchanged. ok tells whether the file
// could be opened, which separates a missing file from an empty one: both give an empty string.
std::string ReadText(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the state of one parse: a cursor into the tokens, the names known so far, the ids already
// taken and the Script being built. The token list does not change after the constructor, so
// references returned by Peek and Next stay valid while the cursor moves on.
class Parser {
public:
    Parser(const std::string& source, const std::string& scriptPath)
        : path_(scriptPath), dir_(std::filesystem::path(scriptPath).parent_path()) {
        // The whole source is split into tokens here, so a fault found by the lexer is thrown
        // before any statement runs.
        tokens_ = Tokenize(source, path_);
        script_.dependencies.push_back(path_);
    }

    // Moves the result out, so call it once per Parser.
    Script Run() {
        while (Peek().kind != TokenKind::End) Statement();
        return std::move(script_);
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // Returns the current token and then steps forward, but stays on the last one however often it
    // is called. This keeps Peek in range, provided the list is not empty; the loops that look for
    // End also need it to be the last token.
    const Token& Next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    [[noreturn]] void Fail(const Token& at, const std::string& message) const {
        throw CompileError(path_, at.line, message);
    }
    // For faults noticed after the operands have been consumed: the caller saves the line of the
    // statement's first token and reports that.
    [[noreturn]] void Fail(int line, const std::string& message) const { throw CompileError(path_, line, message); }

    static std::string Describe(const Token& t) {
        switch (t.kind) {
            case TokenKind::End:
                return "end of file";
            case TokenKind::String:
                return "\"" + t.text + "\"";
            default:
                return "'" + t.text + "'";
        }
    }

    // Checks the kind as well as the text, so a quoted "BEGIN" or "END" is not taken for the
    // keyword.
    bool PeekName(const char* word) const { return Peek().kind == TokenKind::Name && Peek().text == word; }

    void Expect(TokenKind kind, const char* what) {
        if (Peek().kind != kind) Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
        Next();
    }
    void Comma() { Expect(TokenKind::Comma, "','"); }
    // Tells the caller whether a comma was consumed. Where it introduces an optional operand, a
    // comma with nothing suitable after it is therefore a fault.
    bool OptionalComma() {
        if (Peek().kind != TokenKind::Comma) return false;
        Next();
        return true;
    }

    std::string String(const char* what) {
        if (Peek().kind != TokenKind::String)
            Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
        return Next().text;
    }

    // A number, or a name from the included id header, in as many parentheses as a person would write.
    long long Value(const char* what, int depth = 0) {
        const Token& t = Peek();
        if (t.kind == TokenKind::Number) return Next().number;
        if (t.kind == TokenKind::LParen) {
            // depth counts the parentheses already open, so 64 nested pairs are accepted and the
            // 65th opening one fails.
            if (depth == kMostParentheses)
                Fail(t, "parentheses nested deeper than " + std::to_string(kMostParentheses));
            Next();
            long long v = Value(what, depth + 1);
            Expect(TokenKind::RParen, "')'");
            return v;
        }
        if (t.kind == TokenKind::Name) {
            auto it = symbols_.find(t.text);
            if (it == symbols_.end()) Fail(t, "unknown name " + t.text);
            Next();
            return it->second;
        }
        Fail(t, std::string("expected ") + what + ", found " + Describe(t));
    }

    // Limits coordinates, sizes and point sizes to a signed 16-bit range. The first token is kept
    // before Value moves the cursor, so that a range fault names the line where the value starts.
    int Int(const char* what) {
        const Token& at = Peek();
        long long v = Value(what);
        if (v < -32768 || v > 32767) Fail(at, std::string(what) + " out of range: " + std::to_string(v));
        return static_cast<int>(v);
    }

    // Accepts 0 to 65535, and also -1 so that IDC_STATIC can be used for controls. Resource and
    // dialog statements reject -1 and 0 themselves.
    int Id(const char* what) {
        const Token& at = Peek();
        long long v = Value(what);
        if (v < -1 || v > 0xFFFF) Fail(at, std::string(what) + " out of range: " + std::to_string(v));
        return static_cast<int>(v);
    }

    // Flags joined by '|'; "NOT name" takes bits away from what the statement implies.
    struct Flags {
        std::uint32_t add = 0, remove = 0;
        // Removes first and adds second, so a flag named both ways ends up set. For a PUSHBUTTON
        // the base is 0x50010000, and "NOT WS_TABSTOP" turns it into 0x50000000.
        std::uint32_t Apply(std::uint32_t base) const { return (base & ~remove) | add; }
    };
    Flags StyleExpression() {
        Flags f;
        for (;;) {
            bool negate = false;
            // NOT covers only the flag right after it: in "NOT A | B", A is removed and B is
            // added.
            if (PeekName("NOT")) {
                Next();
                negate = true;
            }
            const Token& t = Peek();
            std::uint32_t bits = 0;
            if (t.kind == TokenKind::Number) {
                bits = static_cast<std::uint32_t>(Next().number);
            } else if (t.kind == TokenKind::Name) {
                auto v = StyleValue(t.text);
                if (!v) Fail(t, "unknown style flag " + t.text);
                bits = *v;
                Next();
            } else {
                Fail(t, "expected a style flag, found " + Describe(t));
            }
            (negate ? f.remove : f.add) |= bits;
            if (Peek().kind != TokenKind::Bar) break;
            Next();
        }
        return f;
    }

    void Statement() {
        const Token& t = Peek();
        if (t.kind != TokenKind::Name) Fail(t, "expected a statement, found " + Describe(t));
        if (t.text == "INCLUDE") return Include();
        if (t.text == "BITMAP") return File(FileKind::Bitmap);
        if (t.text == "WAVE") return File(FileKind::Wave);
        if (t.text == "CURSOR") return File(FileKind::Cursor);
        if (t.text == "ICON") return File(FileKind::Icon);
        if (t.text == "DIALOG") return DialogStatement();
        Fail(t, "unknown statement " + t.text);
    }

    // The id header: see header.h for what it may hold.
    void Include() {
        // Faults in the name or the file are reported at the INCLUDE line of the script.
        int line = Next().line;
        const auto file = InScriptFolder(line, String("a header file name"));
        bool ok = false;
        std::string text = ReadText(file, ok);
        if (!ok) Fail(line, "cannot read " + file.string());
        script_.dependencies.push_back(file.string());
        ReadHeaderSymbols(text, symbols_);
    }

    // A script reads only files inside its own folder: a name that is absolute or climbs out with ".." is a
    // fault, so that a script cannot make the build read other files of the machine.
    std::filesystem::path InScriptFolder(int line, const std::string& name) const {
        // Normalizing first folds inner ".." parts, so looking at the first element is enough to
        // spot a climb: "a/../b.bmp" becomes "b.bmp" and passes, while "a/../../b.bmp" becomes
        // "../b.bmp" and fails.
        const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
        if (name.empty() || relative.has_root_path() || relative.has_root_name())
            Fail(line, "\"" + name + "\" is not a file name relative to the script's folder");
        if (!relative.empty() && *relative.begin() == "..")
            Fail(line, "\"" + name + "\" is outside the script's folder");
        return dir_ / relative;
    }

    // Compares the leading bytes with the signature of the declared kind, so that a wrong file
    // fails here and not when the program loads it.
    static bool LooksLike(FileKind kind, const std::vector<std::uint8_t>& b) {
        // Reads past the end as 0, so short files need no separate check for the letter
        // signatures.
        auto at = [&](std::size_t i) { return i < b.size() ? b[i] : 0; };
        switch (kind) {
            case FileKind::Bitmap:
                return at(0) == 'B' && at(1) == 'M';
            case FileKind::Wave:
                return std::string(b.begin(), b.begin() + std::min<std::size_t>(4, b.size())) == "RIFF" &&
                       at(8) == 'W' && at(9) == 'A' && at(10) == 'V' && at(11) == 'E';
            case FileKind::Cursor:
                // The size test matters here because the expected bytes include zeros, which at()
                // also returns past the end. The third byte tells the kinds apart: 2 for a cursor,
                // 1 for an icon.
                return b.size() >= 6 && at(0) == 0 && at(1) == 0 && at(2) == 2 && at(3) == 0;
            case FileKind::Icon:
                return b.size() >= 6 && at(0) == 0 && at(1) == 0 && at(2) == 1 && at(3) == 0;
        }
        return false;
    }

    void File(FileKind kind) {
        // Indexed by FileKind, as fileIds_ is. A new kind needs an entry here in the same order, a
        // larger fileIds_ and a case in LooksLike.
        static const char* const names[] = {"bitmap", "wave", "cursor", "icon"};
        const char* kindName = names[static_cast<int>(kind)];
        int line = Next().line;
        int id = Id("a resource id");
        if (id <= 0) Fail(line, "resource ids start at 1");
        // Ids are unique within a kind only: bitmap 5 and icon 5 can coexist, but a second bitmap
        // 5 is a fault.
        if (!fileIds_[static_cast<int>(kind)].insert(id).second)
            Fail(line, std::string("duplicate ") + kindName + " id " + std::to_string(id));
        const auto file = InScriptFolder(line, String("a file name"));
        bool ok = false;
        std::string bytes = ReadText(file, ok);
        if (!ok) Fail(line, "missing file " + file.string());
        FileResource r{kind, id, file.string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), line};
        if (!LooksLike(kind, r.bytes)) Fail(line, file.string() + " is not a " + kindName + " file");
        // Has to come before the move below, which takes the path out of r.
        script_.dependencies.push_back(r.path);
        script_.files.push_back(std::move(r));
    }

    void DialogStatement() {
        Dialog d;
        d.line = Next().line;
        d.id = Id("a dialog id");
        if (d.id <= 0) Fail(d.line, "resource ids start at 1");
        if (!dialogIds_.insert(d.id).second) Fail(d.line, "duplicate dialog id " + std::to_string(d.id));
        OptionalComma();
        d.x = Int("x");
        Comma();
        d.y = Int("y");
        Comma();
        d.cx = Int("width");
        Comma();
        d.cy = Int("height");
        bool hasFont = false;
        // The clauses may come in any order, and a repeated one replaces the earlier value. End of
        // file lands in the last branch, so a missing BEGIN is reported and does not loop.
        while (!PeekName("BEGIN")) {
            const Token& t = Peek();
            if (PeekName("STYLE")) {
                Next();
                d.style = StyleExpression().Apply(0);
            } else if (PeekName("EXSTYLE")) {
                Next();
                d.exStyle = StyleExpression().Apply(0);
            } else if (PeekName("CAPTION")) {
                Next();
                d.caption = String("a caption");
            } else if (PeekName("FONT")) {
                Next();
                d.fontPointSize = Int("a point size");
                Comma();
                d.fontFace = String("a font name");
                hasFont = true;
            } else {
                Fail(t, "expected STYLE, EXSTYLE, CAPTION, FONT or BEGIN, found " + Describe(t));
            }
        }
        // Done after the loop because a STYLE that follows FONT assigns the whole style and would
        // wipe the bit.
        if (hasFont) d.style |= 0x40;  // DS_SETFONT, as the resource compiler implies it
        Next();
        std::set<int> controlIds;
        while (!PeekName("END")) {
            if (Peek().kind == TokenKind::End) Fail(Peek(), "missing END of dialog " + std::to_string(d.id));
            int line = Peek().line;
            Control c = ControlStatement();
            // -1 may repeat, so that many labels can share IDC_STATIC. Any other id, 0 included,
            // must be unique within its dialog.
            if (c.id != -1 && !controlIds.insert(c.id).second)
                Fail(line, "duplicate control id " + std::to_string(c.id) + " in dialog " + std::to_string(d.id));
            d.controls.push_back(std::move(c));
        }
        Next();
        script_.dialogs.push_back(std::move(d));
    }

    void Rect(Control& c) {
        c.x = Int("x");
        Comma();
        c.y = Int("y");
        Comma();
        c.cx = Int("width");
        Comma();
        c.cy = Int("height");
    }

    // Reads one control in either of two forms. CONTROL spells out its class and puts the style
    // before the rectangle; the keyword forms take class and base style from kControlKinds and put
    // an optional style after the rectangle. In both, an extended style may follow the style, and
    // ITEMS comes last.
    Control ControlStatement() {
        const Token& t = Next();
        Control c;
        if (t.kind == TokenKind::Name && t.text == "CONTROL") {
            c.text = String("the control's text");
            Comma();
            c.id = Id("a control id");
            Comma();
            c.className = String("a class name");
            Comma();
            c.style = StyleExpression().Apply(WS_CHILD | WS_VISIBLE);
            Comma();
            Rect(c);
            if (OptionalComma()) c.exStyle = StyleExpression().Apply(0);
            Items(c);
            return c;
        }
        const ControlKind* kind = nullptr;
        for (const auto& k : kControlKinds)
            if (t.kind == TokenKind::Name && t.text == k.keyword) kind = &k;
        if (!kind) Fail(t, "expected a control or END, found " + Describe(t));
        c.className = kind->className;
        if (kind->hasText) {
            c.text = String("the control's text");
            Comma();
        }
        c.id = Id("a control id");
        Comma();
        Rect(c);
        c.style = WS_CHILD | WS_VISIBLE | kind->style;
        if (OptionalComma()) {
            Flags f = StyleExpression();
            // The type is a number, not a set of independent bits, so the implied one is cleared
            // before a new one is added. COMBOBOX implies 1; with a script type of 2, a plain OR
            // would give 3, which is another type. Flags outside the mask leave the implied type
            // in place.
            if (f.add & kind->typeMask) c.style &= ~kind->typeMask;
            c.style = f.Apply(c.style);
            if (OptionalComma()) c.exStyle = StyleExpression().Apply(0);
        }
        Items(c);
        return c;
    }

    // A combo box's initial list: ITEMS "a", "b", ...
    void Items(Control& c) {
        if (!PeekName("ITEMS")) return;
        const Token& at = Next();
        // The comparison is exact, so a CONTROL statement has to spell the class "ComboBox" to
        // take a list.
        if (c.className != "ComboBox") Fail(at, "ITEMS belongs to a combo box");
        c.items.push_back(String("a list item"));
        while (OptionalComma()) c.items.push_back(String("a list item"));
    }

    std::string path_;
    std::filesystem::path dir_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    // The standard ids, as the platform headers define them.
    std::map<std::string, long long> symbols_{{"IDC_STATIC", -1}, {"IDOK", 1},     {"IDCANCEL", 2}, {"IDABORT", 3},
                                              {"IDRETRY", 4},     {"IDIGNORE", 5}, {"IDYES", 6},    {"IDNO", 7},
                                              {"IDCLOSE", 8},     {"IDHELP", 9}};
    // One set of used ids per FileKind, indexed by its value.
    std::set<int> fileIds_[4];
    std::set<int> dialogIds_;
    Script script_;
};

}  // namespace

Script ParseScript(const std::string& scriptPath) {
    bool ok = false;
    std::string source = ReadText(scriptPath, ok);
    if (!ok) throw CompileError(scriptPath, 0, "cannot read the script");
    return ParseScriptSource(source, scriptPath);
}

// Takes the text from the caller, but still reads the header and resource files from disk,
// relative to the folder of scriptPath. If scriptPath has no folder part, they are looked up in
// the current directory.
Script ParseScriptSource(const std::string& source, const std::string& scriptPath) {
    return Parser(source, scriptPath).Run();
}

}  // namespace rc
