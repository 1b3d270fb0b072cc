// The resource compiler: orvel_rc <script> <output folder> [--depfile <file>] [--text-domain <domain>] [--pot <file>]
// Writes resources_data.cpp (file bytes) and resources_dialogs.cpp (dialog templates) into the folder; with a
// text domain the dialogs' texts are translated in it at run time, and --pot writes their translation template.
// A fault in the script is reported as "file:line: message" and fails with exit status 1; the outputs are then
// left as they were.
#include <filesystem>
#include <iostream>
#include <new>
#include <sstream>

#include "emit.h"
#include "lexer.h"
#include "outputs.h"
#include "parser.h"
#include "pot.h"
#include "shown.h"

namespace {

const char kUsage[] =
    "usage: orvel_rc <script> <output folder> [--depfile <file>] [--text-domain <domain>] [--pot <file>]\n";

const char kHelp[] =
    "Compiles a resource script (dialogs, pictures, sounds, cursors, icons) into C++ tables that the OrvelButton\n"
    "library finds at run time.\n"
    "\n"
    "  <script>           the resource script; the files it names are read from its folder and nowhere else\n"
    "  <output folder>    receives resources_data.cpp and resources_dialogs.cpp (made if missing)\n"
    "  --depfile <file>   also writes the files the script read, as a make rule, for the build's dependencies\n"
    "  --text-domain <d>  the dialogs' texts are shown translated in the gettext domain <d>\n"
    "  --pot <file>       also writes the translation template of the dialogs' texts\n"
    "  --help             prints this text\n"
    "\n"
    "A fault is reported as \"file:line: message\" with exit status 1, and no output is changed; a wrong command\n"
    "line exits with 2. The script's language: the resource-script guide (docs/resource-script.md) and\n"
    "orvel_rc(1).\n";

std::string EscapeForMake(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

// An empty string means that the option was not given; Compile then skips that output, and the
// dialogs stay untranslated.
struct Options {
    std::string depfile;
    std::string textDomain;
    std::string potFile;
};

// Returns the exit status, 0 or 1. The script is parsed in full before the folder is made, and the
// texts are complete in memory before Commit writes the first one, so a fault in the script
// changes nothing on disk.
int Compile(const std::string& scriptPath, const std::filesystem::path& outDir, const Options& options) {
    const std::string& depfile = options.depfile;
    rc::Script script;
    try {
        script = rc::ParseScript(scriptPath);
    } catch (const rc::CompileError& e) {
        std::cerr << e.file << ":";
        if (e.line > 0) std::cerr << e.line << ":";
        std::cerr << " " << e.what() << "\n";
        return 1;
    }
    // With an error code the call does not throw on a file system error, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << outDir.string() << ": cannot make the output folder: " << ec.message() << "\n";
        return 1;
    }
    // The bare file name goes into the generated comments, so the text does not depend on the path
    // the script was called by. Otherwise a different working directory could make unchanged
    // outputs look new to Commit.
    const std::string name = std::filesystem::path(scriptPath).filename().string();
    const auto dataFile = outDir / "resources_data.cpp";
    rc::Outputs outputs;
    outputs.Add(dataFile, rc::EmitData(script, name));
    outputs.Add(outDir / "resources_dialogs.cpp", rc::EmitDialogs(script, name, options.textDomain));
    if (!options.potFile.empty()) outputs.Add(options.potFile, rc::EmitTranslationTemplate(script, name));
    if (!depfile.empty()) {
        std::ostringstream dep;
        // The rule names resources_data.cpp alone as its target. The dependencies are made
        // absolute, so they do not depend on the folder that make runs in.
        dep << EscapeForMake(dataFile.string()) << ":";
        for (const auto& d : script.dependencies)
            dep << " \\\n  " << EscapeForMake(std::filesystem::absolute(d).string());
        dep << "\n";
        outputs.Add(depfile, dep.str());
    }
    if (const std::string problem = outputs.Commit(); !problem.empty()) {
        std::cerr << problem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Help counts only as the sole argument; in another position the word is treated like an
    // ordinary argument.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage << "\n" << kHelp;
        // The flush brings out a write error, such as a full disk behind a redirected output,
        // which then shows in the exit status.
        return std::cout.flush() ? 0 : 1;
    }
    Options options;
    bool usage = argc < 3;
    // Options follow the two fixed arguments and come in pairs of name and value, hence the step
    // of two. A name without a value is a usage error, and a repeated option keeps its last value.
    for (int i = 3; i < argc && !usage; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) usage = true;
        else if (option == "--depfile") options.depfile = argv[i + 1];
        else if (option == "--text-domain") options.textDomain = argv[i + 1];
        else if (option == "--pot") options.potFile = argv[i + 1];
        else usage = true;
    }
    if (usage) {
        std::cerr << kUsage << "(orvel_rc --help says more)\n";
        return 2;
    }
    const std::string scriptPath = argv[1];
    try {
        // Faults in the script are already reported inside Compile. What arrives in the handlers
        // below is the rest, for instance an exception from std::filesystem::absolute.
        return Compile(scriptPath, argv[2], options);
    } catch (const std::bad_alloc&) {
        std::cerr << rc::Shown(scriptPath) << ": out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << rc::Shown(scriptPath) << ": " << e.what() << "\n";
    }
    // Both handlers end here, so an unexpected failure exits with 1 like a fault in the script.
    return 1;
}
