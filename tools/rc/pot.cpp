/*
 * Walks a script's dialogs and builds the text of a gettext template. Captions, control texts and
 * list entries go through one lambda that merges repeats by context and text, while a vector keeps
 * the order in which they were first seen. Escaping is left to the output step, so merging
 * compares the raw texts.
 */
#include "pot.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace rc {

// A text counts when it holds an ASCII letter or a byte from 0x80 up, so UTF-8 text passes while
// "100%" is left out. The two classes named are refused whatever their text.
bool IsShownText(const Control& c, const std::string& text) {
    if (c.className == "msctls_trackbar32" || c.className == "SysTabControl32") return false;
    return std::any_of(text.begin(), text.end(), [](unsigned char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch >= 0x80;
    });
}

namespace {

// A PO string: quotes, backslashes and control characters escaped, a long text split after its newlines.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // `c` is unsigned, which keeps UTF-8 bytes out of this branch; they are copied as
                // they are, matching the charset the header declares. Byte 0x1f splits into 1 and
                // 15, hence \x1f.
                if (c < 0x20) {
                    static const char kHex[] = "0123456789abcdef";
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

struct Entry {
    std::vector<int> lines;
    std::string comment;  // what the translator should know
};

}  // namespace

std::string EmitTranslationTemplate(const Script& script, const std::string& scriptName) {
    // In script order, one entry per context and text.
    std::vector<std::pair<std::string, std::string>> order;
    std::map<std::pair<std::string, std::string>, Entry> entries;
    auto add = [&](const std::string& context, const std::string& text, int line, const std::string& comment) {
        const auto key = std::make_pair(context, text);
        // Only the first use of a key sets its place and comment; later ones just add a line
        // number. "Red" twice in one control's list gives one msgid with its reference repeated.
        auto [it, added] = entries.try_emplace(key);
        if (added) {
            order.push_back(key);
            it->second.comment = comment;
        }
        it->second.lines.push_back(line);
    };
    for (const Dialog& d : script.dialogs) {
        if (!d.caption.empty()) add(TextContext(d), d.caption, d.line, "The title of a dialog.");
        for (const Control& c : d.controls) {
            // The low four bits of a button's style hold its type: 0x50000007 & 0x0F is 7, a group
            // box. This test must precede the plain Button one, which would match too.
            const std::string what = c.className == "Button" && (c.style & 0x0F) == 0x07 ? "A group box's title."
                                     : c.className == "Static"                           ? "A label."
                                     : c.className == "Button"                           ? "A button's caption."
                                                                                         : "A control's text.";
            if (IsShownText(c, c.text))
                add(TextContext(d, c), c.text, c.line,
                    what + std::string(" '&' marks the key letter: keep one, unique in the dialog; '&&' is an '&'."));
            for (const std::string& item : c.items)
                if (IsShownText(c, item)) add(TextContext(d, c), item, c.line, "An entry of a drop-down list.");
        }
    }
    std::ostringstream o;
    o << "# Texts of the resource script " << scriptName << ", made by the resource compiler.\n"
      << "msgid \"\"\nmsgstr \"\"\n"
      << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      << "\"Content-Transfer-Encoding: 8bit\\n\"\n\n";
    // Going through the map instead would sort the entries by context and text.
    for (const auto& key : order) {
        const Entry& e = entries[key];
        o << "#. " << e.comment << "\n#:";
        for (int line : e.lines) o << ' ' << scriptName << ':' << line;
        o << "\nmsgctxt " << Quoted(key.first) << "\nmsgid " << Quoted(key.second) << "\nmsgstr \"\"\n\n";
    }
    return o.str();
}

}  // namespace rc
