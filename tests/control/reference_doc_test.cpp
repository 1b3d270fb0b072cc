// docs/COrvelButton.md, the reference, names every public member, member function and constant that
// control/OrvelButton.h declares: a member added without a word for its users fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names a program sees: constants before the class, and what its public sections declare.
std::set<std::string> PublicNames(const std::string& header) {
    std::set<std::string> names;
    std::istringstream lines(header);
    const std::regex constant(R"(^constexpr \w+ ([A-Z][A-Z0-9_]+) =)");
    const std::regex member(R"(\b(m_\w+))");
    const std::regex function(R"(\b([A-Z][A-Za-z0-9]+)\()");
    bool inClass = false, inPublic = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, constant)) names.insert(m[1]);
        if (line.rfind("class COrvelButton", 0) == 0) inClass = true;
        if (!inClass) continue;
        if (line == "public:") inPublic = true;
        if (line == "protected:" || line == "private:") inPublic = false;
        if (line == "};") break;
        const std::string code = line.substr(0, line.find("//"));
        if (!inPublic || code.find("DECLARE_") != std::string::npos) continue;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), member); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1]);
        // A declaration's own name: the first call-like word that is not a type or a default value.
        for (auto it = std::sregex_iterator(code.begin(), code.end(), function); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            if (name != "COrvelButton" && name != "CRect" && name != "CString" && name != "GetSysColor" &&
                name != "RGB")
                names.insert(name);
            break;
        }
    }
    return names;
}

TEST(ReferenceDoc, NamesEveryPublicMemberFunctionAndConstant) {
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::set<std::string> names = PublicNames(Read(root / "control" / "OrvelButton.h"));
    ASSERT_GT(names.size(), 100u) << "the header was not read";
    const std::string doc = Read(root / "docs" / "COrvelButton.md");
    for (const std::string& name : names)
        EXPECT_NE(doc.find("`" + name), std::string::npos) << name << " is not in docs/COrvelButton.md";
}

}  // namespace
