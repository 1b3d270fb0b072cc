// Any text into the resource compiler's parser: it compiles it or reports a fault with a line, nothing else.
#include <string>

#include "tools/rc/emit.h"
#include "tools/rc/lexer.h"
#include "tools/rc/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    try {
        // Files named by the script are looked for in a folder that does not exist; names outside the script's
        // folder are refused by the parser itself, as they are when the build runs it.
        rc::Script script = rc::ParseScriptSource(source, "/nonexistent/fuzz/input.rc");
        (void)rc::EmitDialogs(script, "input.rc");
        (void)rc::EmitData(script, "input.rc");
    } catch (const rc::CompileError& e) {
        if (e.line < 0) __builtin_trap();
    }
    return 0;
}
