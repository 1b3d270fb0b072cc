// The program's command line: what prints and ends, what is refused, and what starts the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo/CommandLine.h"
#include "platform/base/version.h"

namespace {

// Runs the demo's command-line handler inside the test process and checks its three results: start
// the program, print and succeed, or refuse. RunWith builds an argv, gives the handler two
// temporary files in place of standard output and standard error, and returns the code with both
// texts as an Outcome. The tests compare the code and both streams, so text sent to the wrong
// stream fails too.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Takes over the file: it is closed here and must not be used again. The rewind is needed because
// the position still stands behind the text just written.
std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The program name goes in before the pointers are taken, since a later insert could move the
// strings and leave argv dangling. The closing null is not counted in argc, as in main.
Outcome RunWith(std::vector<std::string> args) {
    args.insert(args.begin(), "OrvelButtonDemo");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = demo::RunCommandLine(int(args.size()), argv.data(), out, err);
    return {code, ReadAll(out), ReadAll(err)};
}

TEST(CommandLine, NoArgumentsStartsTheProgram) {
    const Outcome o = RunWith({});
    EXPECT_EQ(o.code, -1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
}

TEST(CommandLine, HelpAndVersionPrintToStandardOutputAndSucceed) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Named so that it outlives the table below, which keeps only its c_str().
    const std::string version = std::string("OrvelButtonDemo ") + ORVEL_VERSION_STRING + "\n";
    for (const Case& c : std::vector<Case>{{{"--help"}, "Usage: OrvelButtonDemo [OPTION]"},
                                           {{"-h"}, "Usage: OrvelButtonDemo [OPTION]"},
                                           {{"--version", "--help"}, "Usage: OrvelButtonDemo [OPTION]"},
                                           {{"--version"}, version.c_str()}}) {
        SCOPED_TRACE(c.args[0]);
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, demo::kExitPrinted);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(o.out.rfind(c.expected, 0), 0u) << o.out;
        EXPECT_EQ(o.err, "");
    }
    EXPECT_NE(RunWith({"--help"}).out.find("--version"), std::string::npos);
}

TEST(CommandLine, AnythingElseIsRefusedWithUsageStatusAndNothingPrintedToStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A bad option is refused even after --help, and a trailing = is enough to make --version
    // unknown.
    for (const Case& c : std::vector<Case>{{{"--frobnicate"}, "unknown option '--frobnicate'"},
                                           {{"-x"}, "unknown option '-x'"},
                                           {{"--help", "--bogus"}, "unknown option '--bogus'"},
                                           {{"--version="}, "unknown option '--version='"},
                                           {{"file.txt"}, "unexpected argument 'file.txt'"}}) {
        SCOPED_TRACE(c.args.back());
        const Outcome o = RunWith(c.args);
        EXPECT_EQ(o.code, demo::kExitUsage);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("--help"), std::string::npos) << o.err;
    }
}

}  // namespace
