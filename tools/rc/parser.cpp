/*
 * Reads a resource script by recursive descent and returns a Script with its names resolved, its
 * files loaded and checked, and its dependencies listed. ParseScript fetches the text and
 * ParseScriptSource runs a Parser on it; Run calls Statement until the End token, and Statement
 * hands each keyword to a method. Peek looks, Next consumes, and the first fault throws a
 * CompileError, so a caller gets a whole Script or none. Names are looked up in symbols_ as they
 * are met, so an include or define must stand before the lines that use it.
 */
#include "parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "file_checks.h"
#include "header.h"
#include "lexer.h"
#include "script_files.h"
#include "shown.h"
#include "style_names.h"

namespace rc {
namespace {

// Values are read recursively; the limit keeps a hostile script from exhausting the stack.
constexpr int kMostParentheses = 64;

// WS_TABSTOP, WS_GROUP and WS_BORDER go into the table below per statement, while ControlStatement
// adds WS_CHILD and WS_VISIBLE to each control.
constexpr std::uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_TABSTOP = 0x00010000, WS_GROUP = 0x00020000,
                        WS_BORDER = 0x00800000;

// The control statements and what Windows' resource compiler implies for each.
struct ControlKind {
    const char* keyword;
    const char* className;
    std::uint32_t style;
    // False for EDITTEXT and COMBOBOX, whose statements go straight to the id.
    bool hasText;
    std::uint32_t typeMask;  // the bits that choose the control's type: a script's own type replaces the implied one
};
// The low bits of a style are a number and not separate flags, which is why the mask is stored
// with it: AUTORADIOBUTTON is type 9, and its mask 0xF covers the whole field.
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

// The window classes a control may have: the system's own, as the dialog manager finds them registered. A
// class is named as Windows names it, in any case.
constexpr const char* kControlClasses[] = {"Button", "Static",          "Edit",           "ComboBox",
                                           "ListBox", "msctls_trackbar32", "SysTabControl32", "tooltips_class32"};

// The standard headers a classic script includes with <...>: what they define is known here already.
constexpr const char* kStandardHeaders[] = {"windows.h", "winres.h", "afxres.h", "winuser.h", "commctrl.h"};

// The sizes are compared first because std::equal takes the length from a alone and would read
// past a shorter b. Window classes and standard headers are matched this way; statement keywords
// must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

class Parser {
public:
    // Tokenizing happens here, so a fault in the characters throws before any statement runs. The
    // script is its own first dependency.
    Parser(const std::string& source, const std::string& scriptPath) : path_(scriptPath), files_(scriptPath) {
        tokens_ = Tokenize(source, path_);
        script_.dependencies.push_back(path_);
    }

    Script Run() {
        while (Peek().kind != TokenKind::End) Statement();
        // The result is moved out, so a Parser is good for one Run.
        return std::move(script_);
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // Stays on the last token, which is End, so pos_ never leaves the list and Peek needs no check
    // however often Next is called.
    const Token& Next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    // Marked noreturn so that methods such as Value may end in Fail without a return statement.
    [[noreturn]] void Fail(const Token& at, const std::string& message) const {
        throw CompileError(path_, at.line, message);
    }
    [[noreturn]] void Fail(int line, const std::string& message) const { throw CompileError(path_, line, message); }

    // Names the token found, for the "expected ..., found ..." messages. The token's text passes
    // through Shown, and a directive gets back the '#' that the lexer cut off.
    static std::string Describe(const Token& t) {
        switch (t.kind) {
            case TokenKind::End:
                return "end of file";
            case TokenKind::String:
                return "\"" + Shown(t.text) + "\"";
            case TokenKind::Directive:
                return "#" + Shown(t.text);
            default:
                return "'" + Shown(t.text) + "'";
        }
    }

    // The kind is tested too, so a quoted "END" is not taken for the keyword.
    bool PeekName(const char* word) const { return Peek().kind == TokenKind::Name && Peek().text == word; }

    void Expect(TokenKind kind, const char* what) {
        if (Peek().kind != kind) Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
        Next();
    }
    void Comma() { Expect(TokenKind::Comma, "','"); }
    // Tells whether an optional part follows: after a comma the caller must parse that part, as
    // the comma is gone.
    bool OptionalComma() {
        if (Peek().kind != TokenKind::Comma) return false;
        Next();
        return true;
    }

    std::string String(const char* what) {
        if (Peek().kind != TokenKind::String)
            Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
        // The lexer has already resolved the escapes, so this is the text itself, without its
        // quotes.
        return Next().text;
    }

    // A number, or a name from the included id header, in as many parentheses as a person would write.
    long long Value(const char* what, int depth = 0) {
        const Token& t = Peek();
        if (t.kind == TokenKind::Number) return Next().number;
        if (t.kind == TokenKind::LParen) {
            // depth starts at 0, so 64 nested parentheses are accepted and the 65th is refused.
            if (depth == kMostParentheses)
                Fail(t, "parentheses nested deeper than " + std::to_string(kMostParentheses));
            Next();
            long long v = Value(what, depth + 1);
            Expect(TokenKind::RParen, "')'");
            return v;
        }
        if (t.kind == TokenKind::Name) {
            auto it = symbols_.find(t.text);
            // Tested before the token is consumed. A name must be known at this point of the
            // script; a definition further down does not help.
            if (it == symbols_.end()) Fail(t, "unknown name " + Shown(t.text));
            Next();
            return it->second;
        }
        Fail(t, std::string("expected ") + what + ", found " + Describe(t));
    }

    int Int(const char* what) {
        // Taken before Value moves on, so a range fault is reported at the line where the value
        // starts. The limits are those of a signed 16-bit number.
        const Token& at = Peek();
        long long v = Value(what);
        if (v < -32768 || v > 32767) Fail(at, std::string(what) + " out of range: " + std::to_string(v));
        return static_cast<int>(v);
    }

    // `name`, when given, receives the id as the script wrote it (a header name, or the number).
    int Id(const char* what, std::string* name = nullptr) {
        const Token& at = Peek();
        const bool named = at.kind == TokenKind::Name;
        if (name && named) *name = at.text;
        long long v = Value(what);
        // The stored name is then the decimal value, not the spelling: 0x3E9 and (1001) both
        // become "1001". TextContext builds translation contexts from it.
        if (name && !named) *name = std::to_string(v);
        // -1 passes because IDC_STATIC has that value. Resource and dialog ids are narrowed
        // further by their callers, which refuse values below 1.
        if (v < -1 || v > 0xFFFF) Fail(at, std::string(what) + " out of range: " + std::to_string(v));
        return static_cast<int>(v);
    }

    // Flags joined by '|'; "NOT name" takes bits away from what the statement implies.
    struct Flags {
        std::uint32_t add = 0, remove = 0;
        // Removal comes first, so a bit that is both removed and added ends up set. With base
        // 0x50000000, "NOT WS_VISIBLE" removes 0x10000000 and leaves 0x40000000.
        std::uint32_t Apply(std::uint32_t base) const { return (base & ~remove) | add; }
    };
    Flags StyleExpression() {
        Flags f;
        for (;;) {
            // Reset for each term, so NOT reaches only the flag right after it: in "NOT A | B" the
            // bits of B are added.
            bool negate = false;
            if (PeekName("NOT")) {
                Next();
                negate = true;
            }
            const Token& t = Peek();
            std::uint32_t bits = 0;
            if (t.kind == TokenKind::Number) {
                // A negative number wraps to its 32-bit pattern, so -1 sets all the bits.
                bits = static_cast<std::uint32_t>(Next().number);
            } else if (t.kind == TokenKind::Name) {
                auto v = StyleValue(t.text);
                if (!v) Fail(t, "unknown style flag " + Shown(t.text));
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
        if (t.kind == TokenKind::Directive) return Directive();
        if (t.kind != TokenKind::Name) Fail(t, "expected a statement, found " + Describe(t));
        if (t.text == "INCLUDE") {
            // The keyword's line is read before String moves on, so faults about the header point
            // at the statement even if the name stands on the next line.
            const int line = Next().line;
            return Include(line, String("a header file name"));
        }
        if (t.text == "BITMAP") return File(FileKind::Bitmap);
        if (t.text == "WAVE") return File(FileKind::Wave);
        if (t.text == "CURSOR") return File(FileKind::Cursor);
        if (t.text == "ICON") return File(FileKind::Icon);
        if (t.text == "DIALOG") return DialogStatement();
        Fail(t, "unknown statement " + Shown(t.text));
    }

    // The id header: see header.h for what it may hold.
    void Include(int line, const std::string& name) {
        // Resolve before reading: the name has to be accepted as lying in the script's folder
        // before the file is opened.
        const auto file = InScriptFolder(line, name);
        const std::string text = ReadInFolder(line, name, file, kMostHeaderBytes);
        script_.dependencies.push_back(file.string());
        // Goes into the same map as the standard ids, so a header may give one of those names a
        // new value.
        ReadHeaderSymbols(text, symbols_);
    }

    // The preprocessor lines of a classic script: #include "file" (as INCLUDE), #include <windows.h> and the other
    // standard headers (whose names are known already), and #define NAME value as an id header has it.
    void Directive() {
        const Token& t = Next();
        // A view into the token's text, shortened from the front by word(). It stays valid because
        // the token list does not change during parsing.
        std::string_view rest = t.text;
        auto word = [&rest] {
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
            std::size_t n = 0;
            while (n < rest.size() && !std::isspace(static_cast<unsigned char>(rest[n]))) ++n;
            std::string_view w = rest.substr(0, n);
            rest.remove_prefix(n);
            return w;
        };
        // word() skips blanks first, so "#  define" is read like "#define".
        const std::string_view directive = word();
        if (directive == "include") {
            const std::string_view target = word();
            // A third word is refused, and with it a file name that contains a blank, even in
            // quotes. The size test makes sure that there are two delimiters for substr to strip.
            if (!word().empty() || target.size() < 2) Fail(t, "expected #include \"file\" or #include <file>");
            const std::string name(target.substr(1, target.size() - 2));
            if (target.front() == '"' && target.back() == '"') return Include(t.line, name);
            if (target.front() == '<' && target.back() == '>') {
                for (const char* h : kStandardHeaders)
                    if (SameName(name, h)) return;
                Fail(t, "<" + Shown(name) + "> is not a standard header this compiler knows; include the script's "
                        "own headers with quotes");
            }
            Fail(t, "expected #include \"file\" or #include <file>");
        }
        if (directive == "define") {
            const std::string_view name = word();
            if (name.empty()) Fail(t, "expected a name after #define");
            // The line is put together again and given to the header reader, so a define in the
            // script follows the same rules as one in an id header.
            ReadHeaderSymbols("#define " + std::string(name) + " " + std::string(rest), symbols_);
            if (!symbols_.count(std::string(name)))
                Fail(t, "#define " + Shown(name) + ": the value is not a number or a name defined before");
            return;
        }
        Fail(t, "#" + Shown(directive) + " is not read here: a script may use #include and #define only");
    }

    // A script reads only files inside its own folder, links followed: a name that is absolute, climbs out with
    // ".." or leads out through a link is a fault, so that a script cannot make the build read other files of
    // the machine.
    std::filesystem::path InScriptFolder(int line, const std::string& name) const {
        try {
            // The refusal's text continues the quoted name, and the handler adds the line, which
            // ScriptFiles does not know.
            return files_.Resolve(name);
        } catch (const FileRefused& e) {
            Fail(line, "\"" + Shown(name) + "\" " + e.what());
        }
    }

    std::string ReadInFolder(int line, const std::string& name, const std::filesystem::path& file,
                             std::size_t most) {
        try {
            return files_.Read(file, most);
        } catch (const FileRefused& e) {
            Fail(line, "\"" + Shown(name) + "\" " + e.what());
        }
    }

    void File(FileKind kind) {
        // Indexed by FileKind, so the order must follow the enum.
        static const char* const names[] = {"bitmap", "wave", "cursor", "icon"};
        const char* kindName = names[static_cast<int>(kind)];
        int line = Next().line;
        int id = Id("a resource id");
        // Id lets 0 and -1 through, and neither can name a resource.
        if (id <= 0) Fail(line, "resource ids start at 1");
        // One set per kind: BITMAP 1 and ICON 1 may stand side by side, but a second BITMAP 1 is a
        // fault. EmitData relies on this for its array names.
        if (!fileIds_[static_cast<int>(kind)].insert(id).second)
            Fail(line, std::string("duplicate ") + kindName + " id " + std::to_string(id));
        const std::string name = String("a file name");
        const auto file = InScriptFolder(line, name);
        const std::string bytes = ReadInFolder(line, name, file, kMostFileBytes);
        FileResource r{kind, id, file.string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), line};
        // Tidied by its text alone, without asking the disk: "art/./a.bmp" becomes "art/a.bmp".
        r.name = std::filesystem::path(name).lexically_normal().string();
        // Checked before the resource is added, so what reaches script_.files has passed its
        // decoder.
        if (const auto fault = FileFault(kind, r.bytes)) Fail(line, "\"" + Shown(name) + "\" " + *fault);
        // Must come before the move below, which empties r.
        script_.dependencies.push_back(r.path);
        script_.files.push_back(std::move(r));
    }

    void DialogStatement() {
        Dialog d;
        d.line = Next().line;
        d.id = Id("a dialog id", &d.idName);
        if (d.id <= 0) Fail(d.line, "resource ids start at 1");
        if (!dialogIds_.insert(d.id).second) Fail(d.line, "duplicate dialog id " + std::to_string(d.id));
        // The comma after the id may be left out; those between the four numbers may not.
        OptionalComma();
        d.x = Int("x");
        Comma();
        d.y = Int("y");
        Comma();
        d.cx = Int("width");
        Comma();
        d.cy = Int("height");
        bool hasFont = false;
        // The settings may come in any order, and a repeated one replaces the earlier. A script
        // that ends here does not loop, since the End token falls into the last branch and fails.
        while (!PeekName("BEGIN")) {
            const Token& t = Peek();
            if (PeekName("STYLE")) {
                Next();
                // Nothing is implied for a dialog, so the base is 0 and a NOT has no effect.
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
        // Set after the loop because a STYLE line that follows FONT assigns d.style anew and would
        // wipe the bit out.
        if (hasFont) d.style |= 0x40;  // DS_SETFONT, as the resource compiler implies it
        Next();
        std::set<int> controlIds;
        while (!PeekName("END")) {
            // Caught here so that the message can name the dialog; ControlStatement would only say
            // that it expected a control.
            if (Peek().kind == TokenKind::End) Fail(Peek(), "missing END of dialog " + std::to_string(d.id));
            int line = Peek().line;
            Control c = ControlStatement();
            c.line = line;
            // -1 may repeat, as labels and frames commonly share IDC_STATIC. Other ids must be
            // unique within their dialog but may recur in another.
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

    Control ControlStatement() {
        // Two forms are read from here. CONTROL gives text, id, class, style and rectangle, then
        // perhaps an extended style. The short forms take class and basic style from kControlKinds
        // and give text if they have one, id and rectangle, then perhaps a style and an extended
        // style.
        const Token& t = Next();
        Control c;
        if (t.kind == TokenKind::Name && t.text == "CONTROL") {
            c.text = String("the control's text");
            Comma();
            c.id = Id("a control id", &c.idName);
            Comma();
            const int classLine = Peek().line;
            c.className = String("a class name");
            KnownClass(classLine, c.className);
            Comma();
            // Child and visible are implied even in this general form, so a hidden control has to
            // say NOT WS_VISIBLE.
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
        c.id = Id("a control id", &c.idName);
        Comma();
        Rect(c);
        c.style = WS_CHILD | WS_VISIBLE | kind->style;
        if (OptionalComma()) {
            Flags f = StyleExpression();
            // The implied type is cleared first, since two types joined by OR would make a third:
            // AUTOCHECKBOX (3) with a script's type 9 would give 0xB, but with the mask cleared it
            // gives 9. Flags without type bits leave the implied type alone.
            if (f.add & kind->typeMask) c.style &= ~kind->typeMask;
            c.style = f.Apply(c.style);
            if (OptionalComma()) c.exStyle = StyleExpression().Apply(0);
        }
        Items(c);
        return c;
    }

    // A class no one registers would leave the control out of its dialog when the program runs.
    void KnownClass(int line, const std::string& name) const {
        for (const char* known : kControlClasses)
            if (SameName(name, known)) return;
        std::string list;
        // The list is built from the same table that the test uses, so the message keeps up when a
        // class is added.
        for (const char* known : kControlClasses) list += std::string(list.empty() ? "" : ", ") + known;
        Fail(line, "unknown window class \"" + Shown(name) + "\" (the classes a control may have: " + list + ")");
    }

    // A combo box's initial list: ITEMS "a", "b", ...
    void Items(Control& c) {
        // The list is optional, and without the keyword nothing is consumed. With it, at least one
        // string must follow.
        if (!PeekName("ITEMS")) return;
        const Token& at = Next();
        if (c.className != "ComboBox") Fail(at, "ITEMS belongs to a combo box");
        c.items.push_back(String("a list item"));
        while (OptionalComma()) c.items.push_back(String("a list item"));
    }

    std::string path_;
    ScriptFiles files_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    // The standard ids, as the platform headers define them.
    std::map<std::string, long long> symbols_{{"IDC_STATIC", -1}, {"IDOK", 1},     {"IDCANCEL", 2}, {"IDABORT", 3},
                                              {"IDRETRY", 4},     {"IDIGNORE", 5}, {"IDYES", 6},    {"IDNO", 7},
                                              {"IDCLOSE", 8},     {"IDHELP", 9}};
    // One set for each of the four FileKind values; a new kind needs a larger array.
    std::set<int> fileIds_[4];
    std::set<int> dialogIds_;
    Script script_;
};

}  // namespace

Script ParseScript(const std::string& scriptPath) {
    std::string source;
    try {
                // The script itself may be reached through a link, as any file given on a command line.
        std::error_code ec;
        const auto file = std::filesystem::weakly_canonical(std::filesystem::absolute(scriptPath), ec);
        // If the path cannot be made canonical, it is tried as given, and a refusal by Read
        // becomes the reported fault.
        source = ScriptFiles(scriptPath).Read(ec ? std::filesystem::path(scriptPath) : file, kMostHeaderBytes, false);
    } catch (const FileRefused& e) {
        throw CompileError(scriptPath, 0, std::string("the script ") + e.what());
    }
    // The path goes on as the user gave it, not in its resolved form, so messages show the
    // familiar name.
    return ParseScriptSource(source, scriptPath);
}

Script ParseScriptSource(const std::string& source, const std::string& scriptPath) {
    // The source comes from the caller, so scriptPath is not read here; it labels faults, heads
    // the dependency list and tells ScriptFiles where the script lies.
    return Parser(source, scriptPath).Run();
}

}  // namespace rc
