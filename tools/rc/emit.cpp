/*
 * Turns a parsed Script into the text of two C++ source files and returns each as a string for the
 * caller to write. EmitData gives each file resource a byte array and lists the arrays in kEntries
 * behind Entries(). EmitDialogs builds the dialog templates behind Dialogs() and also hands over
 * the address of Entries, so the two outputs must be linked into one program. Nothing is checked
 * here: array names are made from kind and id, so the Script must already hold no duplicate of
 * that pair.
 */
#include "emit.h"

#include <cstdio>
#include <sstream>

namespace rc {
namespace {

// EmitData uses the result twice, as an enumerator of the generated Type and as part of the
// array's name, so the words must match the enumerators the generated code sees. The return after
// the switch serves a value outside the enum.
const char* TypeName(FileKind k) {
    switch (k) {
        case FileKind::Bitmap:
            return "Bitmap";
        case FileKind::Wave:
            return "Wave";
        case FileKind::Cursor:
            return "Cursor";
        case FileKind::Icon:
            return "Icon";
    }
    return "Bitmap";
}

// A C++ string literal; every byte outside printable ASCII as a three-digit octal escape.
std::string Literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            // Three digits are the longest octal escape C++ reads, so a digit that follows in the
            // text stays separate: a newline before '1' becomes \0121. The question mark comes
            // here too, as \077, so that no trigraph can form.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// Names in comments are written as literals: escaped, they cannot end the comment's line or splice the next one.
std::string Header(const std::string& scriptName) {
    return "// Made by the resource compiler from " + Literal(scriptName) + "; edit the script, not this file.\n";
}

}  // namespace

std::string EmitData(const Script& script, const std::string& scriptName) {
    std::ostringstream o;
    o << Header(scriptName)
      << "#include <orvelbutton/platform/res/generated_tables.h>\n\nnamespace res::generated {\nnamespace {\n\n";
    for (const auto& f : script.files) {
        o << "// " << Literal(f.name) << "\nalignas(4) constexpr std::uint8_t k" << TypeName(f.kind) << f.id << "[] = {";
        for (std::size_t i = 0; i < f.bytes.size(); ++i) {
            // True at i = 0 as well, so the first value already starts on a line of its own.
            if (i % 24 == 0) o << "\n   ";
            o << ' ' << static_cast<int>(f.bytes[i]) << ',';
        }
        // C++ has no arrays of length zero, so an empty file gets one 0 byte, while its entry in
        // kEntries still gives the size 0.
        if (f.bytes.empty()) o << "0";
        o << "\n};\n\n";
    }
    o << "constexpr ResourceEntry kEntries[] = {\n";
    for (const auto& f : script.files)
        o << "    {Type::" << TypeName(f.kind) << ", " << f.id << ", k" << TypeName(f.kind) << f.id << ", "
          << f.bytes.size() << "},\n";
    // The same rule for the table: with no files it holds one dummy row, and Entries() then
    // returns a span of length 0 that hides it.
    if (script.files.empty()) o << "    {Type::Bitmap, 0, nullptr, 0},\n";
    o << "};\n\n}  // namespace\n\nstd::span<const ResourceEntry> Entries() { return {kEntries, "
      << (script.files.empty() ? "0" : "std::size(kEntries)") << "}; }\n\n}  // namespace res::generated\n";
    return o.str();
}

std::string EmitDialogs(const Script& script, const std::string& scriptName, const std::string& textDomain) {
    std::ostringstream o;
    o << Header(scriptName) << "#include <orvelbutton/platform/res/generated_tables.h>\n\nnamespace res::generated {\n\n"
      << "const std::vector<DialogTemplate>& Dialogs() {\n    static const std::vector<DialogTemplate> dialogs = {\n";
    for (const auto& d : script.dialogs) {
        o << "        {.id = " << d.id << ", .style = " << Hex(d.style) << ", .exStyle = " << Hex(d.exStyle)
          << ", .x = " << d.x << ", .y = " << d.y << ", .cx = " << d.cx << ", .cy = " << d.cy
          << ",\n         .caption = " << Literal(d.caption) << ", .fontFace = " << Literal(d.fontFace)
          << ", .fontPointSize = " << d.fontPointSize << ",\n         .items = {\n";
        const bool translated = !textDomain.empty();
        for (const auto& c : d.controls) {
            // A plain -1 inside braces would be a narrowing error for an unsigned member, hence
            // the cast.
            o << "             {.id = " << (c.id == -1 ? std::string("static_cast<UINT>(-1)") : std::to_string(c.id))
              << ", .className = " << Literal(c.className) << ", .style = " << Hex(c.style)
              << ", .exStyle = " << Hex(c.exStyle) << ", .text = " << Literal(c.text) << ", .x = " << c.x
              << ", .y = " << c.y << ", .cx = " << c.cx << ", .cy = " << c.cy;
            // Every member is named, even when empty, so that -Wmissing-field-initializers has nothing to say.
            o << ", .initialStrings = {";
            for (std::size_t i = 0; i < c.items.size(); ++i) o << (i ? ", " : "") << Literal(c.items[i]);
            // The list items share the control's context, so a combo box with items gets one even
            // when its own text is not shown.
            o << "}, .context = "
              << Literal(translated && (IsShownText(c, c.text) || !c.items.empty()) ? TextContext(d, c) : std::string())
              << "},\n";
        }
        o << "         }, .context = " << Literal(translated && !d.caption.empty() ? TextContext(d) : std::string())
          << ", .textDomain = {}},\n";  // the program's own domain
    }
    // The comma operator drops what UseProgramTables returns and yields true, which lets the call
    // stand as the initializer of a namespace-scope constant.
    o << "    };\n    return dialogs;\n}\n\n"
      << "namespace {\n\n// Hands this program's tables to the loaders before main runs.\n"
      << "[[maybe_unused]] const bool kTablesInUse = (UseProgramTables({&Entries, &Dialogs, "
      << (textDomain.empty() ? std::string("nullptr") : Literal(textDomain)) << "}), true);\n\n"
      << "}  // namespace\n\n}  // namespace res::generated\n";
    return o.str();
}

}  // namespace rc
