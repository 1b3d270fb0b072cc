// The resource compiler, run as the build runs it: faults in a script stop it with the file and line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status is the command's exit code, or -1 when no pipe could be opened or the command did not
// end by exiting, as when a signal kills it. No test expects -1.
struct Result {
    int status;
    std::string output;
};

// A shell command's status and what it printed.
Result RunCommand(const std::string& command) {
    Result r{-1, {}};
    // Only standard output comes through the pipe, so a caller that also wants the error messages
    // puts 2>&1 into the command.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
    // The output has been read to its end by now, so the command is not held up by a full pipe
    // while pclose waits for it. What comes back is a wait status, which the macros below take
    // apart.
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Stores the least significant byte first, as BMP and RIFF files do: 100000 is 0x000186A0 and
// becomes A0 86 01 00. The four bytes from `at` must already exist, since indexing does not make
// the string longer.
void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// An uncompressed 24-bit BMP of the given size, every pixel black.
std::string Bitmap(int width, int height) {
    // Rows are padded to a multiple of four bytes. One pixel takes 3 bytes and gives a stride of
    // (3 + 3) / 4 * 4 = 4, so Bitmap(1, 1) is 54 + 4 = 58 bytes, the size the tests look for in
    // the generated table.
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::string b(54 + stride * std::size_t(height), '\0');
    b[0] = 'B', b[1] = 'M';
    PutU32(b, 2, std::uint32_t(b.size()));
    // The pixels start after the 14 bytes of the file header and the 40 of the info header, whose
    // own size goes in at 14.
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, std::uint32_t(width));
    PutU32(b, 22, std::uint32_t(height));
    b[26] = 1, b[28] = 24;
    return b;
}

// A RIFF WAVE of two 8-bit mono samples.
std::string Wave() {
    // The length is passed because the literal holds NUL bytes and would otherwise end right after
    // "RIFF". The size field starts as zero and is filled in below with 46 - 8 = 38, as a RIFF
    // size leaves out the tag and itself.
    std::string w("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\2\0\0\0\x80\x80", 46);
    PutU32(w, 4, std::uint32_t(w.size() - 8));
    return w;
}

// Gives each test a folder named after it, with a header, a picture and a sound that scripts can
// refer to. Compile puts the script beside them as test.rc and runs the compiler with the
// subfolder out as its output folder, and Generated reads the results back from there.
class ResourceCompiler : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(ORVEL_TEST_OUTPUT_DIR) / "rc" / testing::UnitTest::GetInstance()->current_test_info()->name();
        // Without this, an output left by an earlier run could pass for a new one, and
        // create_symlink and mkfifo would fail on names that already exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write("ids.h", "#define IDB_ONE 1\n#define IDC_STATIC (-1)\n#define IDC_OK 1001\n#define IDC_ALIAS IDC_OK\n");
        Write("one.bmp", Bitmap(1, 1));
        Write("one.wav", Wave());
    }

    // Replaces a file of the same name. Binary mode keeps every byte as given, and the temporary
    // stream closes at the end of the statement, so the file is complete before a compiler reads
    // it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // `before` runs in the shell first (a limit, a folder to start in); `after` adds arguments.
    Result Compile(const std::string& script, const std::string& before = "", const std::string& after = "") {
        Write("test.rc", script);
        // The inner shell's whole command stands in double quotes and the paths in single ones, so
        // `before` and `after` must not hold a double quote, and `before` has to end in a
        // separator. Limits and ignored signals set there survive exec and so apply to the
        // compiler. The redirection is outside the quotes and also catches what the inner shell
        // prints.
        const std::string command = "sh -c \"" + before + "exec '" + ORVEL_RC_PATH + "' '" +
                                    (dir_ / "test.rc").string() + "' '" + (dir_ / "out").string() + "' " + after +
                                    "\" 2>&1 </dev/null";
        return RunCommand(command);
    }

    // A file that does not exist reads as an empty string, so a search in it finds nothing and the
    // expectation fails there.
    std::string Generated(const char* name) {
        std::ifstream in(dir_ / "out" / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

// The hostile cases run with 2 GB of address space, so that one the caps miss fails at once instead of taking the
// machine's memory; the address sanitizer's shadow memory needs more than that.
#if defined(__SANITIZE_ADDRESS__)
const char* const kMemoryBound = "";
#else
// The shell counts this limit in KiB. The closing semicolon lets Compile put its exec directly
// behind it.
const char* const kMemoryBound = "ulimit -v 2000000; ";
#endif

// One script for several rules at once: an id defined through another name, a quote inside a
// caption, NOT in a style, ITEMS on a line after its combo box, and a control with the id -1.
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
    const std::string dialogs = Generated("resources_dialogs.cpp");
    // IDC_ALIAS leads through IDC_OK to 1001. The style is WS_CHILD 0x40000000 plus WS_VISIBLE
    // 0x10000000; with the tab stop kept it would be 0x50010000.
    EXPECT_NE(dialogs.find(".id = 1001, .className = \"Button\", .style = 0x50000000"), std::string::npos)
        << "NOT WS_TABSTOP takes the implied tab stop away\n"
        << dialogs;
    // This is child and visible 0x50000000, WS_VSCROLL 0x00200000, the implied WS_TABSTOP
    // 0x00010000 and CBS_DROPDOWNLIST 3.
    EXPECT_NE(dialogs.find(".style = 0x50210003"), std::string::npos)
        << "the script's combo type replaces the implied one instead of mixing with it";
    EXPECT_NE(dialogs.find("\"O\\\"K\""), std::string::npos);
    EXPECT_NE(dialogs.find(".initialStrings = {\"a\", \"b\"}"), std::string::npos);
    // The cast is needed in the generated code, because a plain -1 in a braced initializer for an
    // unsigned member is a narrowing error.
    EXPECT_NE(dialogs.find(".id = static_cast<UINT>(-1)"), std::string::npos);
    const std::string data = Generated("resources_data.cpp");
    // The last number is the size in bytes of the file taken in: 58 for the one-pixel bitmap, 46
    // for the wave.
    EXPECT_NE(data.find("{Type::Bitmap, 1, kBitmap1, 58}"), std::string::npos) << data.substr(0, 400);
    EXPECT_NE(data.find("{Type::Wave, 7, kWave7, 46}"), std::string::npos);
}

TEST_F(ResourceCompiler, TakesPicturesWithAlphaInEitherFormat) {
    // The pictures are found through this source file's own path, so the source tree must still be
    // in place when the test runs.
    const auto pictures = std::filesystem::path(__FILE__).parent_path() / "pictures";
    for (const char* name : {"rgba.png", "rgba_v5.bmp"})
        std::filesystem::copy_file(pictures / name, dir_ / name, std::filesystem::copy_options::overwrite_existing);
    Result r = Compile("BITMAP 1 \"rgba.png\"\nBITMAP 2 \"rgba_v5.bmp\"\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string data = Generated("resources_data.cpp");
    EXPECT_NE(data.find("{Type::Bitmap, 1, kBitmap1, 277}"), std::string::npos) << data.substr(0, 400);
    // 154 bytes are the 14 of the file header, the 124 of a V5 header and four pixels of four
    // bytes.
    EXPECT_NE(data.find("{Type::Bitmap, 2, kBitmap2, 154}"), std::string::npos);
}

TEST_F(ResourceCompiler, ReadsTheLinesOfAClassicScript) {
    // The ids come from the script's own #define lines here: IDB_THREE stands for (IDB_TWO), which
    // is 2. No windows.h lies in the test's folder, so that #include has to be accepted without
    // one. The class name is expected as the script spells it, in lower case.
    Result r = Compile(
        "#include \"ids.h\" // the ids\n#include <windows.h>\n  #define IDB_TWO 2\n#define IDB_THREE (IDB_TWO)\n"
        "BITMAP IDB_THREE \"one.bmp\"\nDIALOG 5 0, 0, 10, 10\nBEGIN\n"
        "  CONTROL \"x\", IDC_OK, \"button\", BS_PUSHBUTTON, 0, 0, 5, 5\nEND\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(Generated("resources_data.cpp").find("{Type::Bitmap, 2, kBitmap2, 58}"), std::string::npos);
    EXPECT_NE(Generated("resources_dialogs.cpp").find(".id = 1001, .className = \"button\""), std::string::npos);
}

// Names that could end a comment's line or splice the next one into it are written escaped.
TEST_F(ResourceCompiler, FileNamesCannotWriteCode) {
    // The file's name ends in one backslash. The script writes it as two, and the C++ literal
    // below doubles those again.
    Write("one\\", Bitmap(1, 1));
    Result r = Compile("BITMAP 1 \"one\\\\\"\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string data = Generated("resources_data.cpp");
    std::size_t start = 0;
    // Walks the text line by line. The test for end > start comes first because on an empty line
    // data[end - 1] would be the newline before it, or lie in front of the text.
    for (std::size_t end; (end = data.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_FALSE(end > start && data[end - 1] == '\\') << "a line ends in a backslash: " << data.substr(start, end - start);
}

TEST_F(ResourceCompiler, AFailureLeavesTheOldOutputs) {
    // A successful run comes first, so that there are outputs to lose; the failing runs below use
    // the same output folder.
    const Result first = Compile("BITMAP 1 \"one.bmp\"\n");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string oldData = Generated("resources_data.cpp"), oldDialogs = Generated("resources_dialogs.cpp");
    std::string many = "DIALOG 5 0,0,1,1\nBEGIN\n";
    // The ids run from 10 to 1509 without a repeat, as a duplicate would be refused before
    // anything is written.
    for (int i = 0; i < 1500; ++i) many += " PUSHBUTTON \"some text to make it long\", " + std::to_string(i + 10) + ", 0,0,1,1\n";
    many += "END\n";
    // 54 + 600 * 200 = 120,054 bytes, which is past the limit below whether 60 blocks mean 30,720
    // or 61,440 bytes.
    Write("big.bmp", Bitmap(200, 200));
    struct Case {
        const char* fault;
        std::string script, before, after, message;
    };
    // A file size limit (in blocks of 512 or 1024 bytes, as the shell counts) stands for a full disk; the
    // signal it sends is ignored, as a full disk sends none.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 60; ";
    // The second script keeps its picture tiny, so the first output fits under the limit and only
    // the long dialog table runs into it. The last one fails on the depfile alone, and even then
    // the new tables must not replace the old ones.
    const Case cases[] = {
        {"the disk full on the first file", "BITMAP 1 \"big.bmp\"\n", fullDisk, "", "resources_data.cpp: cannot be written"},
        {"the disk full on the second file", "BITMAP 1 \"one.bmp\"\n" + many, fullDisk, "",
         "resources_dialogs.cpp: cannot be written"},
        {"a depfile that cannot be written", "WAVE 1 \"one.wav\"\n", "", "--depfile '" + (dir_ / "no/such/dir.d").string() + "'",
         "dir.d: cannot be written"},
    };
    for (const auto& c : cases) {
        Result r = Compile(c.script, c.before, c.after);
        EXPECT_EQ(r.status, 1) << c.fault << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.fault << ": " << r.output;
        // Exactly one newline means exactly one message, with anything the shell might have added
        // counted too.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.fault << ": " << r.output;
        EXPECT_EQ(Generated("resources_data.cpp"), oldData) << c.fault;
        EXPECT_EQ(Generated("resources_dialogs.cpp"), oldDialogs) << c.fault;
        // The two tables are the only files allowed in the output folder after a failure.
        int files = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "out")) files += e.is_regular_file();
        EXPECT_EQ(files, 2) << c.fault << ": a temporary file was left behind";
    }
}

TEST_F(ResourceCompiler, NamesInsideTheFolderAndParenthesizedValuesCompile) {
    // The folder has to exist for sub/../ids.h to be found, since the system looks up sub before
    // it steps back out of it.
    fs::create_directories(dir_ / "sub");
    // 64 parentheses are the deepest nesting that is accepted; the test of faults expects the
    // message "nested deeper than 64".
    Result r = Compile("INCLUDE \"sub/../ids.h\"\nBITMAP " + std::string(64, '(') + "IDB_ONE" + std::string(64, ')') +
                       " \"./one.bmp\"\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(Generated("resources_data.cpp").find("{Type::Bitmap, 1, kBitmap1, 58}"), std::string::npos);
}

TEST_F(ResourceCompiler, FaultsNameTheFileAndLine) {
    struct Case {
        const char* fault;
        std::string script;
        int line;
        const char* message;
    };
    // The scripts are only text at this point; the files they name are made after the table and
    // before the loop. Where a script holds a NUL, its length is given so that the string does not
    // end there.
    const Case cases[] = {
        {"syntax error", "INCLUDE \"ids.h\"\nDIALOG 5 0, 0, 100 50\nBEGIN\nEND\n", 2, "expected ','"},
        {"unknown flag", "DIALOG 5 0, 0, 1, 1\nSTYLE WS_CHILD |\n  WS_SHINY\nBEGIN\nEND\n", 3,
         "unknown style flag WS_SHINY"},
        {"duplicate resource id", "BITMAP 1 \"one.bmp\"\n\nBITMAP 1 \"one.bmp\"\n", 3, "duplicate bitmap id 1"},
        {"duplicate control id",
         "DIALOG 5 0,0,1,1\nBEGIN\n PUSHBUTTON \"a\", 9, 0,0,1,1\n PUSHBUTTON \"b\", 9, 0,0,1,1\nEND\n", 4,
         "duplicate control id 9"},
        {"missing file", "WAVE 2 \"one.wav\"\nWAVE 3 \"gone.wav\"\n", 2, "\"gone.wav\" does not exist"},
        {"file of the wrong kind", "CURSOR 4 \"one.bmp\"\n", 1, "is not a cursor file"},
        {"an icon of the wrong kind", "ICON 4 \"one.wav\"\n", 1, "\"one.wav\" is not an icon file"},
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
        // Links are followed, and where they lead counts.
        {"a header linked to a file outside", "INCLUDE \"passwd.h\"\n", 1, "\"passwd.h\" leads outside the script's folder"},
        {"a picture through a link to the parent", "\nBITMAP 1 \"up/secret.bmp\"\n", 2, "leads outside the script's folder"},
        {"a picture linked to /dev/zero", "BITMAP 1 \"zero.bmp\"\n", 1, "leads outside the script's folder"},
        // Only regular files: a pipe would block the build for ever.
        {"a named pipe as the header", "INCLUDE \"pipe.h\"\n", 1, "\"pipe.h\" is not a regular file"},
        {"the folder itself", "INCLUDE \".\"\n", 1, "\".\" is a folder"},
        {"a file past the cap", "BITMAP 1 \"huge.bmp\"\n", 1, "\"huge.bmp\" is larger than 8 MiB"},
        {"files past the cap in all",
         "BITMAP 1 \"large.bmp\"\nBITMAP 2 \"l2.bmp\"\nBITMAP 3 \"l3.bmp\"\nBITMAP 4 \"l4.bmp\"\nBITMAP 5 \"l5.bmp\"\n"
         "BITMAP 6 \"l6.bmp\"\n", 6, "\"l6.bmp\" takes the script's files past 32 MiB in all"},
        // Headers the decoders would refuse, or would decode into gigabytes.
        {"a bitmap claiming 100,000 x 100,000 pixels", "BITMAP 1 \"wide.bmp\"\n", 1,
         "is a picture of 100000 x 100000 pixels"},
        {"a truncated bitmap", "BITMAP 1 \"cut.bmp\"\n", 1, "\"cut.bmp\" is not a bitmap file the program can read"},
        {"a GIF picture", "\nBITMAP 1 \"logo.gif\"\n", 2, "\"logo.gif\" is not a picture file the program reads (BMP or PNG)"},
        {"a truncated PNG", "BITMAP 1 \"cut.png\"\n", 1, "\"cut.png\" is not a PNG file the program can read"},
        {"an icon of 65,535 images", "ICON 1 \"many.ico\"\n", 1, "holds 65535 images"},
        {"a wave without samples", "WAVE 1 \"empty.wav\"\n", 1, "\"empty.wav\" is not a wave file the program can play"},
        // Names that would have been cut or written into the generated code.
        {"a NUL in a file name", std::string("BITMAP 1 \"one.bmp\0.txt\"\n", 23), 1, "holds a control character"},
        {"a newline and code in a file name", "BITMAP 1 \"x\\n#error injected\"\n", 1, "holds a control character"},
        // A classic script's lines, and a class no one registers.
        {"a directive this compiler does not read", "#include \"ids.h\"\n#ifdef APSTUDIO_INVOKED\n", 2,
         "#ifdef is not read here"},
        {"an unknown standard header", "#include <stdio.h>\n", 1, "<stdio.h> is not a standard header"},
        {"a #define of nothing known", "#define IDB_X SOMETHING\n", 1, "#define IDB_X: the value is not a number"},
        {"an unknown control class", "DIALOG 5 0,0,1,1\nBEGIN\n CONTROL \"a\", 9,\n   \"Buton\", 0, 0,0,1,1\nEND\n", 4,
         "unknown window class \"Buton\""},
    };
    fs::create_directories(dir_ / "sub");
    fs::create_symlink("/etc/passwd", dir_ / "passwd.h");
    // The link's target is relative to the test's folder, so up is the parent and up/secret.bmp is
    // the file written next. That file is a valid bitmap, which leaves its place as the only
    // reason to refuse it.
    fs::create_symlink("..", dir_ / "up");
    Write("../secret.bmp", Bitmap(1, 1));
    fs::create_symlink("/dev/zero", dir_ / "zero.bmp");
    ASSERT_EQ(mkfifo((dir_ / "pipe.h").c_str(), 0600), 0);
    // resize_file needs a file that exists, so an empty one is made first.
    std::ofstream(dir_ / "huge.bmp").close();
    fs::resize_file(dir_ / "huge.bmp", std::uintmax_t(1) << 30);  // sparse: a gigabyte claimed, none written
    // Each name counts 54 + 4200 * 1400 = 5,880,054 bytes, below the cap of 8 MiB for one file.
    // Five of them come to 29,400,270, still under 32 MiB (33,554,432), and the sixth makes
    // 35,280,324. The links stay inside the folder, so only the total can refuse them.
    Write("large.bmp", Bitmap(1400, 1400));
    for (const char* copy : {"l2.bmp", "l3.bmp", "l4.bmp", "l5.bmp", "l6.bmp"}) fs::create_symlink("large.bmp", dir_ / copy);
    std::string wide = Bitmap(1, 1);
    // Only the width and height fields change. The file remains 58 bytes long but claims 30 GB of
    // pixels, so the size has to be judged from the header, before any memory is taken for it.
    PutU32(wide, 18, 100000);
    PutU32(wide, 22, 100000);
    Write("wide.bmp", wide);
    // The header stays whole and promises 1,200 bytes of pixels, of which 300 - 54 = 246 are left.
    Write("cut.bmp", Bitmap(20, 20).substr(0, 300));
    Write("logo.gif", std::string("GIF89a\2\0\2\0\0\0\0;", 14));
    // The IHDR chunk announces 13 bytes, but the file ends after 10 of them, without a checksum.
    Write("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\2\0\0\0\2\x08\x06", 26));
    // An icon header with a count of 0xFFFF, followed by room for a single directory entry of 16
    // bytes, where 65,535 entries would need 1,048,560.
    std::string many("\0\0\1\0\xFF\xFF", 6);
    many += std::string(16, '\0');
    Write("many.ico", many);
    // The RIFF size of 4 covers only the word WAVE, so there is neither a format nor a data chunk.
    Write("empty.wav", std::string("RIFF\4\0\0\0WAVE", 12));
    for (const auto& c : cases) {
        Result r = Compile(c.script, kMemoryBound);
        EXPECT_EQ(r.status, 1) << c.fault << "\n" << r.output;
        const std::string where = (dir_ / "test.rc").string() + ":" + std::to_string(c.line) + ": ";
        // rfind with position 0 matches only at the very start, so the message has to begin with
        // the script's path as it was given on the command line.
        EXPECT_EQ(r.output.rfind(where, 0), 0u) << c.fault << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.fault << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.fault << ": " << r.output;
        // This relies on every case failing: one successful run would leave a file that the later
        // cases would trip over.
        EXPECT_FALSE(fs::exists(dir_ / "out" / "resources_data.cpp")) << c.fault << ": an output was written";
    }
}

// What a message repeats of the script is short and printable, whatever the script holds.
TEST_F(ResourceCompiler, MessagesShowNamesShortAndEscaped) {
    // A name of 10,485,760 characters, terminal escape bytes outside any string, and an escape
    // byte behind a backslash inside one.
    const std::string cases[] = {
        "BITMAP " + std::string(10 << 20, 'N') + " \"one.bmp\"\n",
        "BITMAP 1 \"one.bmp\"\n\x1b]0;owned\x07\n",
        "DIALOG 5 0,0,1,1\nCAPTION \"a\\\x1b\"\nBEGIN\nEND\n",
    };
    for (const auto& script : cases) {
        Result r = Compile(script);
        EXPECT_EQ(r.status, 1) << r.output.substr(0, 200);
        // The 300 characters include the path of the test's folder, which the message begins with.
        EXPECT_LT(r.output.size(), 300u) << r.output.substr(0, 300);
        // The last byte is left out because it is the newline that ends the message. Writing i + 1
        // < size also keeps empty output from wrapping around, and the cast keeps bytes from 0x80
        // up from counting as negative.
        for (std::size_t i = 0; i + 1 < r.output.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(r.output[i]), 0x20) << "a control byte at " << i << ": " << r.output;
    }
}

// A script named from another folder, or one that is not there, is reported by its name, never at line 0.
TEST_F(ResourceCompiler, TheScriptIsFoundFromAnyFolder) {
    Write("test.rc", "INCLUDE \"ids.h\"\n\nBITMAP IDB_NONE \"one.bmp\"\n");
    // Both runs start in the parent folder. The first path goes through a folder that the command
    // creates, and ids.h lies beside the script, not where the compiler was started.
    for (const std::string& script : {std::string("reliable/../") + dir_.filename().string() + "/test.rc", std::string("gone.rc")}) {
        const std::string command = "cd '" + dir_.parent_path().string() + "' && mkdir -p reliable && '" + ORVEL_RC_PATH +
                                    "' '" + script + "' out 2>&1";
        const auto [status, output] = RunCommand(command);
        EXPECT_NE(status, 0) << output;
        EXPECT_EQ(output.find(":0:"), std::string::npos) << output;
        if (script == "gone.rc") EXPECT_EQ(output, "gone.rc: the script does not exist\n");
        else EXPECT_EQ(output, script + ":3: unknown name IDB_NONE\n");
    }
}

TEST_F(ResourceCompiler, HelpIsAskedForAndGiven) {
    // There is no 2>&1 here, so the help text has to come on standard output.
    const auto [status, output] = RunCommand(std::string("'") + ORVEL_RC_PATH + "' --help");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output.rfind("usage: orvel_rc <script> <output folder>", 0), 0u) << output;
    EXPECT_NE(output.find("--depfile"), std::string::npos) << output;
}

// The guide for users names every style flag and control the compiler knows (its lists are read from the
// compiler's own sources, so a name added there and not here fails).
TEST(ResourceScriptGuide, NamesEveryFlagAndControl) {
    // Three steps up from tests/res/resource_compiler_test.cpp: to tests/res, to tests, and to the
    // root of the sources.
    const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path();
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string guide = read(source / "docs/resource-script.md");
    ASSERT_FALSE(guide.empty());
    std::vector<std::string> names;
    for (const char* file : {"tools/rc/style_names.cpp", "tools/rc/parser.cpp"}) {
        const std::string code = read(source / file);
        // Takes the text between each {" and the next quote, so {"WS_CHILD" gives WS_CHILD. The
        // filter below drops strings with lower-case letters or other characters, which are not
        // flags or keywords.
        for (std::size_t at = 0; (at = code.find("{\"", at)) != std::string::npos; at += 2) {
            const std::size_t end = code.find('"', at + 2);
            const std::string name = code.substr(at + 2, end - at - 2);
            if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isupper(c) || std::isdigit(c) || c == '_'; }))
                names.push_back(name);
        }
    }
    // Without a lower bound the test would pass on an empty list, for instance when a source could
    // not be read or its tables were laid out differently.
    EXPECT_GT(names.size(), 150u);
    // The backquotes make the whole name count: WS_CHILDWINDOW in the guide does not stand in for
    // WS_CHILD.
    for (const std::string& name : names) EXPECT_NE(guide.find("`" + name + "`"), std::string::npos) << name;
}

}  // namespace
