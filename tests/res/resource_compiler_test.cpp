// The resource compiler, run as the build runs it: faults in a script stop it with the file and line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A status of -1 means the compiler could not be started or did not exit normally. The output
// holds its standard output and standard error together, in the order they arrived.
struct Result {
    int status;
    std::string output;
};

class ResourceCompiler : public testing::Test {
protected:
    void SetUp() override {
        // Each test works in a folder named after itself, so tests don't meet in one another's
        // files. Deleting it first matters: tables left in "out" by an earlier run would otherwise
        // satisfy Generated().
        dir_ = fs::path(ORVEL_TEST_OUTPUT_DIR) / "rc" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // IDC_ALIAS is defined through another name, so reaching 1001 takes two lookups, and
        // IDC_STATIC is a negative value in parentheses.
        Write("ids.h", "#define IDB_ONE 1\n#define IDC_STATIC (-1)\n#define IDC_OK 1001\n#define IDC_ALIAS IDC_OK\n");
        // 2 + 60 bytes make 62, the size expected in the bitmap's table row below.
        Write("one.bmp", std::string("BM") + std::string(60, '\0'));
        // The length is given because the literal contains zero bytes; without it the string would
        // end after "RIFF\4", 5 bytes instead of 12.
        Write("one.wav", std::string("RIFF\4\0\0\0WAVE", 12));
    }

    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the compiler is started.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // The quotes keep the shell from splitting paths that contain spaces, and 2>&1 sends error
    // messages into the same pipe.
    Result Compile(const std::string& script) {
        Write("test.rc", script);
        const std::string command = std::string("'") + ORVEL_RC_PATH + "' '" + (dir_ / "test.rc").string() + "' '" +
                                    (dir_ / "out").string() + "' 2>&1";
        Result r{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
        // The pipe has been read to its end by now, so the child can't be stuck writing to it. A
        // crash ends up as -1 here or as the shell's 128 plus the signal number, and neither can
        // pass for the status 1 of a reported fault.
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    // A file that doesn't exist reads as an empty string, so the searches in the tests fail
    // instead of the read.
    std::string Generated(const char* name) {
        std::ifstream in(dir_ / "out" / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

const char* const kGoodScript =
    "INCLUDE \"ids.h\"\n"
    "BITMAP IDB_ONE \"one.bmp\"\n"
    "WAVE 7 \"one.wav\"\n"
    "DIALOG 5 0, 0, 100, 50\n"
    "STYLE WS_CHILD | DS_SETFONT\n"
    "FONT 8, \"MS Sans Serif\"\n"
    "BEGIN\n"
    "    PUSHBUTTON \"O\\\"K\", IDC_ALIAS, 1, 2, 3, 4, NOT WS_TABSTOP\n"
    "    COMBOBOX 1002, 1, 2, 3, 40, CBS_DROPDOWNLIST | WS_VSCROLL\n"
    "        ITEMS \"a\", \"b\"\n"
    "    LTEXT \"x\", IDC_STATIC, 0, 0, 5, 5\n"
    "END\n";

TEST_F(ResourceCompiler, AGoodScriptBecomesTables) {
    Result r = Compile(kGoodScript);
    ASSERT_EQ(r.status, 0) << r.output;
    // 0x50000000 is WS_CHILD 0x40000000 plus WS_VISIBLE 0x10000000; a tab stop would add
    // 0x00010000.
    const std::string dialogs = Generated("resources_dialogs.cpp");
    EXPECT_NE(dialogs.find(".id = 1001, .className = \"Button\", .style = 0x50000000"), std::string::npos)
        << "NOT WS_TABSTOP takes the implied tab stop away\n"
        << dialogs;
    // The sum is WS_CHILD and WS_VISIBLE 0x50000000, WS_VSCROLL 0x00200000, WS_TABSTOP 0x00010000
    // and CBS_DROPDOWNLIST 3.
    EXPECT_NE(dialogs.find(".style = 0x50210003"), std::string::npos)
        << "the script's combo type replaces the implied one instead of mixing with it";
    // The quote must still be escaped in the generated source, or the C++ string would end after
    // the O.
    EXPECT_NE(dialogs.find("\"O\\\"K\""), std::string::npos);
    EXPECT_NE(dialogs.find(".initialStrings = {\"a\", \"b\"}"), std::string::npos);
    // A bare -1 would be a narrowing conversion to an unsigned id inside braces, hence the cast in
    // the generated text.
    EXPECT_NE(dialogs.find(".id = static_cast<UINT>(-1)"), std::string::npos);
    const std::string data = Generated("resources_data.cpp");
    EXPECT_NE(data.find("{Type::Bitmap, 1, kBitmap1, 62}"), std::string::npos) << data.substr(0, 400);
    EXPECT_NE(data.find("{Type::Wave, 7, kWave7, 12}"), std::string::npos);
}

TEST_F(ResourceCompiler, NamesInsideTheFolderAndParenthesizedValuesCompile) {
    // The folder has to exist, because the system walks through "sub" when it opens
    // "sub/../ids.h".
    fs::create_directories(dir_ / "sub");
    // 64 is the deepest nesting accepted; the fault cases below expect the message for anything
    // deeper.
    Result r = Compile("INCLUDE \"sub/../ids.h\"\nBITMAP " + std::string(64, '(') + "IDB_ONE" + std::string(64, ')') +
                       " \"./one.bmp\"\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(Generated("resources_data.cpp").find("{Type::Bitmap, 1, kBitmap1, 62}"), std::string::npos);
}

TEST_F(ResourceCompiler, FaultsNameTheFileAndLine) {
    struct Case {
        const char* fault;
        std::string script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"syntax error", "INCLUDE \"ids.h\"\nDIALOG 5 0, 0, 100 50\nBEGIN\nEND\n", 2, "expected ','"},
        {"unknown flag", "DIALOG 5 0, 0, 1, 1\nSTYLE WS_CHILD |\n  WS_SHINY\nBEGIN\nEND\n", 3,
         "unknown style flag WS_SHINY"},
        {"duplicate resource id", "BITMAP 1 \"one.bmp\"\n\nBITMAP 1 \"one.bmp\"\n", 3, "duplicate bitmap id 1"},
        {"duplicate control id",
         "DIALOG 5 0,0,1,1\nBEGIN\n PUSHBUTTON \"a\", 9, 0,0,1,1\n PUSHBUTTON \"b\", 9, 0,0,1,1\nEND\n", 4,
         "duplicate control id 9"},
        {"missing file", "WAVE 2 \"one.wav\"\nWAVE 3 \"gone.wav\"\n", 2, "missing file"},
        {"file of the wrong kind", "CURSOR 4 \"one.bmp\"\n", 1, "is not a cursor file"},
        {"unknown id name", "INCLUDE \"ids.h\"\nBITMAP IDB_TWO \"one.bmp\"\n", 2, "unknown name IDB_TWO"},
        {"unterminated string", "DIALOG 5 0,0,1,1\nCAPTION \"open\nBEGIN\nEND\n", 2, "unterminated string"},
        {"missing END", "DIALOG 5 0,0,1,1\nBEGIN\n LTEXT \"a\", -1, 0,0,1,1\n", 4, "missing END"},
        {"items on a button", "DIALOG 5 0,0,1,1\nBEGIN\n PUSHBUTTON \"a\", 9, 0,0,1,1\n ITEMS \"x\"\nEND\n", 4,
         "ITEMS belongs to a combo box"},
        {"id out of range", "BITMAP 70000 \"one.bmp\"\n", 1, "out of range"},
        // Values are read recursively: this once overflowed the compiler's stack.
        {"60,000 nested parentheses",
         "\nBITMAP " + std::string(60000, '(') + "1" + std::string(60000, ')') + " \"one.bmp\"\n", 2,
         "parentheses nested deeper than 64"},
        {"absolute INCLUDE", "INCLUDE \"/dev/zero\"\n", 1,
         "\"/dev/zero\" is not a file name relative to the script's folder"},
        {"INCLUDE out of the folder", "INCLUDE \"sub/../../test/ids.h\"\n", 1, "is outside the script's folder"},
        {"absolute file", "ICON 1 \"/etc/hostname\"\n", 1, "is not a file name relative to the script's folder"},
        {"file out of the folder", "WAVE 1 \"../one.wav\"\n", 1, "is outside the script's folder"},
    };
    // The cases share one folder, and each Compile() overwrites test.rc.
    for (const auto& c : cases) {
        Result r = Compile(c.script);
        EXPECT_EQ(r.status, 1) << c.fault << "\n" << r.output;
        const std::string where = (dir_ / "test.rc").string() + ":" + std::to_string(c.line) + ": ";
        // Searching backwards from position 0 can match only at the very start, so the location
        // must be the first thing printed.
        EXPECT_EQ(r.output.rfind(where, 0), 0u) << c.fault << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.fault << ": " << r.output;
    }
}

}  // namespace
