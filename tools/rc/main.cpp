// The resource compiler: orvel_rc <script> <output folder> [--depfile <file>]
// Writes resources_data.cpp (file bytes) and resources_dialogs.cpp (dialog templates) into the folder.
// A fault in the script is reported as "file:line: message" and fails with exit status 1.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "emit.h"
#include "lexer.h"
#include "parser.h"

namespace {

// Leaves an unchanged file alone so that the build does not recompile it.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            if (s.str() == text) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string EscapeForMake(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--depfile")) {
        std::cerr << "usage: orvel_rc <script> <output folder> [--depfile <file>]\n";
        return 2;
    }
    const std::string scriptPath = argv[1];
    const std::filesystem::path outDir = argv[2];
    rc::Script script;
    try {
        script = rc::ParseScript(scriptPath);
    } catch (const rc::CompileError& e) {
        std::cerr << e.file << ":" << e.line << ": " << e.what() << "\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::string name = std::filesystem::path(scriptPath).filename().string();
    const auto dataFile = outDir / "resources_data.cpp";
    const auto dialogFile = outDir / "resources_dialogs.cpp";
    if (!WriteIfChanged(dataFile, rc::EmitData(script, name)) ||
        !WriteIfChanged(dialogFile, rc::EmitDialogs(script, name))) {
        std::cerr << outDir.string() << ": cannot write the generated sources\n";
        return 1;
    }
    if (argc == 5) {
        std::ostringstream dep;
        dep << EscapeForMake(dataFile.string()) << ":";
        for (const auto& d : script.dependencies)
            dep << " \\\n  " << EscapeForMake(std::filesystem::absolute(d).string());
        dep << "\n";
        std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
        out << dep.str();
    }
    return 0;
}
