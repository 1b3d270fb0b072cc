// The floors point down: every #include of a header from the repository's folders is checked against the
// table in docs/floors.md, and a violation names the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ORVEL_SOURCE_DIR;
constexpr const char* kRuleSection = "## Which floor may include which";

// A file that cannot be opened reads as an empty string, with no error raised here; for
// docs/floors.md the row count in SetUp turns that into a failure.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the table says: for each folder, the folders its files may include (its own row's folders among them).
struct FloorRules {
    // Keys and members are whole folder paths compared exactly, so permission to include high does
    // not bring high/parts with it.
    std::map<std::string, std::set<std::string>> allowed;
    std::set<std::string> roots;  // first components of every folder named: the includes the rules govern
};

// Text counts when it stands between backquotes, which are stripped; a cell with none gives an
// empty list, the way a folder that may include no other floor is written.
std::vector<std::string> QuotedNames(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

FloorRules ParseRules(const std::string& markdown) {
    FloorRules rules;
    std::istringstream lines(markdown);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        // Each second-level heading switches the section on or off; a ### heading does not match
        // and leaves it as it was.
        if (line.rfind("## ", 0) == 0) inSection = line.rfind(kRuleSection, 0) == 0;
        // Folder rows begin with a backquoted name, so the column titles and the |---| line drop
        // out here.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // | folders | may include |
        const size_t split = line.find('|', 1);
        if (split == std::string::npos) continue;
        const std::vector<std::string> folders = QuotedNames(line.substr(1, split - 1));
        const std::vector<std::string> below = QuotedNames(line.substr(split + 1));
        for (const std::string& folder : folders) {
            // operator[] makes the entry even when the second cell is empty, so that folder still
            // has a row; a folder listed on two rows gets the union of both.
            std::set<std::string>& may = rules.allowed[folder];
            may.insert(folders.begin(), folders.end());
            may.insert(below.begin(), below.end());
            // Without a slash, find gives npos and substr keeps the whole name: low stays low,
            // while high/parts becomes high.
            rules.roots.insert(folder.substr(0, folder.find('/')));
        }
    }
    return rules;
}

struct Violation {
    int line;
    std::string header;
};

// The includes of one file, in a folder of the table, that the table does not allow.
std::vector<Violation> UpwardIncludes(const FloorRules& rules, const std::string& folder, const std::string& text) {
    std::vector<Violation> found;
    // Takes both the quoted and the angle-bracket form; the anchor at the line start leaves out an
    // #include behind //.
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    const auto row = rules.allowed.find(folder);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        // Resolves dot segments by text alone: high/parts/../b.h becomes high/b.h and is judged as
        // a header of high, where the raw parent path would match no folder of the table.
        const std::string header = fs::path(match[1].str()).lexically_normal().generic_string();
        const std::string root = header.substr(0, header.find('/'));
        if (header.find('/') == std::string::npos || !rules.roots.count(root)) continue;  // a library's header
        const std::string headerFolder = fs::path(header).parent_path().generic_string();
        if (row == rules.allowed.end() || !row->second.count(headerFolder)) found.push_back({number, header});
    }
    return found;
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// Every folder below the table's roots that holds sources, as a path from the repository root.
std::map<std::string, std::vector<fs::path>> SourceFolders(const FloorRules& rules) {
    std::map<std::string, std::vector<fs::path>> folders;
    for (const std::string& root : rules.roots) {
        // The iterator below would throw for a folder that the table names but the tree lacks.
        if (!fs::is_directory(kSourceDir / root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / root)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string folder = entry.path().parent_path().lexically_relative(kSourceDir).generic_string();
            folders[folder].push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the reports, and the file that front() names,
    // the same from run to run.
    for (auto& [folder, files] : folders) std::sort(files.begin(), files.end());
    return folders;
}

class FloorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules_ = ParseRules(ReadFile(kSourceDir / "docs" / "floors.md"));
        // An empty table has no roots, so SourceFolders would find nothing and both tests below
        // would pass without checking a file; a fatal failure in SetUp keeps their bodies from
        // running.
        ASSERT_GE(rules_.allowed.size(), 10u) << "docs/floors.md has lost its table \"" << kRuleSection << "\"";
    }
    FloorRules rules_;
};

TEST_F(FloorsTest, EveryFolderOfSourcesHasARowInTheTable) {
    for (const auto& [folder, files] : SourceFolders(rules_))
        EXPECT_TRUE(rules_.allowed.count(folder))
            << folder << " (" << files.front().filename().string() << " and others) has no row in docs/floors.md";
}

TEST_F(FloorsTest, EveryIncludePointsDownTheTable) {
    for (const auto& [folder, files] : SourceFolders(rules_)) {
        for (const fs::path& file : files) {
            for (const Violation& v : UpwardIncludes(rules_, folder, ReadFile(file))) {
                // Not fatal, so one run lists all the violations instead of stopping at the first.
                ADD_FAILURE() << file.lexically_relative(kSourceDir).generic_string() << ":" << v.line << ": includes "
                              << v.header << ", which " << folder << " may not use (docs/floors.md)";
            }
        }
    }
}

TEST(FloorRules, AnIncludeTheTableDoesNotAllowIsReportedWithItsLine) {
    const FloorRules rules = ParseRules(
        "## Which floor may include which\n"
        "| folder | may include |\n|---|---|\n"
        "| `low` | |\n"
        "| `high`, `high/parts` | `low` |\n"
        "## Next\n"
        "| `ignored` | `high` |\n");
    // These are low, high and high/parts; the row under "## Next" lies outside the section.
    ASSERT_EQ(rules.allowed.size(), 3u);
    EXPECT_TRUE(rules.allowed.at("high/parts").count("high"));

    const std::string text =
        "#include <vector>\n"
        "#include \"pixman.h\"\n"
        "#include \"low/a.h\"\n"
        "  #  include \"high/parts/../b.h\"\n"
        "#include <high/c.h>\n";
    EXPECT_TRUE(UpwardIncludes(rules, "high/parts", text).empty());
    const std::vector<Violation> up = UpwardIncludes(rules, "low", text);
    // The headers without a slash are skipped and low/a.h is in low's own row, which leaves the
    // two headers of high.
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].line, 4);
    EXPECT_EQ(up[0].header, "high/b.h");
    EXPECT_EQ(up[1].line, 5);
    // A folder without a row may include nothing of the repository.
    EXPECT_EQ(UpwardIncludes(rules, "ignored", text).size(), 3u);
}

}  // namespace
