// The headers a program that uses the control includes (those cmake/public_headers.cpp names, and every header of
// this tree they reach) carry nothing of the libraries beneath the platform: a program compiles them with the
// standard library alone, and pixman, FreeType, HarfBuzz or SDL stay the platform's own business.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ORVEL_SOURCE_DIR;

struct Include {
    bool angled;
    std::string name;
    int line;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Include> found;
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, include)) found.push_back({match[1] == "<", match[2].str(), number});
    }
    return found;
}

// A header of this tree by its include name; a configured header counts by its template.
fs::path TreeHeader(const std::string& name) {
    if (fs::exists(kSourceDir / name)) return kSourceDir / name;
    if (fs::exists(kSourceDir / (name + ".in"))) return kSourceDir / (name + ".in");
    return {};
}

// The standard library's headers are named without an extension or folder (<vector>, <cstdint>); every
// other library's have one (<pixman.h>, <SDL2/SDL.h>, <hb.h>).
bool IsStandardHeader(const std::string& name) { return name.find_first_of("./") == std::string::npos; }

TEST(PublicHeaders, IncludeTheStandardLibraryAndEachOtherOnly) {
    const fs::path stub = kSourceDir / "cmake" / "public_headers.cpp";
    std::vector<fs::path> pending{stub};
    std::set<fs::path> seen{stub};
    while (!pending.empty()) {
        const fs::path file = pending.back();
        pending.pop_back();
        for (const Include& inc : IncludesOf(file)) {
            const fs::path header = inc.angled ? fs::path() : TreeHeader(inc.name);
            if (!header.empty()) {
                if (seen.insert(header).second) pending.push_back(header);
                continue;
            }
            EXPECT_TRUE(IsStandardHeader(inc.name))
                << file.lexically_relative(kSourceDir).generic_string() << ":" << inc.line
                << ": a public header includes " << inc.name << ", which a program using the control would need too";
        }
    }
    // The walk reached the control's header and the framework beneath it, not just the stub.
    EXPECT_TRUE(seen.count(kSourceDir / "control" / "OrvelButton.h"));
    EXPECT_TRUE(seen.count(kSourceDir / "platform" / "gdi" / "gdi.h"));
}

}  // namespace
