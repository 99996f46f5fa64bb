// The real binary's command line: help, version and usage errors, and export, generate
// and show, whose files must be byte for byte what the editor's menu writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "scenario.h"
#include "temp_dir.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    const Bytes bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return std::string(bytes.begin(), bytes.end());
}

// How a run differs from a plain one: a limit on the size of the files it writes, a
// standard output that is a pipe nobody reads any more, a copy of the program elsewhere.
struct RunOptions {
    rlim_t fileBytes = RLIM_INFINITY;
    bool stdoutClosed = false;
    std::string program = KELVASTRUM_BINARY;
};

// Runs the binary with args in directory cwd; TERM as given (unset when empty).
ToolRun runTool(const std::vector<std::string>& args, const std::string& cwd,
                const std::string& term = "xterm-256color", RunOptions options = {}) {
    const std::string outPath = cwd + "/.stdout";
    const std::string errPath = cwd + "/.stderr";
    // The pipe's reading end is closed before the program starts, so that nobody reads
    // it from the program's first write on (closed after the fork, a quick program could
    // write into the pipe while the test still held it open).
    int pipeEnds[2] = {-1, -1};
    if (options.stdoutClosed) {
        if (::pipe(pipeEnds) != 0) return {};
        ::close(pipeEnds[0]);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        if (options.stdoutClosed) ::dup2(pipeEnds[1], 1);
        // The limit comes last: the files above are the test's, not the program's.
        const rlimit limit{options.fileBytes, options.fileBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (term.empty()) {
            ::unsetenv("TERM");
        } else {
            ::setenv("TERM", term.c_str(), 1);
        }
        ::unsetenv("COLORTERM");
        ::unsetenv("NO_COLOR");
        std::vector<char*> argv{options.program.data()};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (options.stdoutClosed) ::close(pipeEnds[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

// A form: a double box, labels, three input fields in 0x1F, a blinking notice, and two
// cells an ANSI file cannot hold as glyphs; saved with its input-field colour.
Bytes formImage() {
    Bytes image = filledScreen(0x0720);
    auto put = [&](int row, int col, const std::string& text, std::uint8_t attribute) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            image[std::size_t(row * 80 + col + int(i)) * 2] = std::uint8_t(text[i]);
            image[std::size_t(row * 80 + col + int(i)) * 2 + 1] = attribute;
        }
    };
    put(1, 2, "\xC9" + std::string(40, '\xCD') + "\xBB", 0x1E);
    put(3, 4, "Name:", 0x0F);
    put(3, 10, std::string(20, ' '), 0x1F);
    put(5, 4, "City:", 0x0F);
    put(5, 10, std::string(12, ' '), 0x1F);
    put(7, 10, std::string(8, '.'), 0x1F);
    put(20, 30, "PRESS F10", 0x8E);
    put(22, 0, "\x1b\x0a", 0x4F);
    put(24, 79, "\xDB", 0x0C);
    image.push_back(0x1F);
    return image;
}

// Two directories holding the same form: the menu works in one, the tool in the other.
class CommandTools : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
        menuDir.write("in.scr", formImage());
        toolDir.write("in.scr", formImage());
        menuDir.enter();
    }
    void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }

    // Opens in.scr at start, then runs the keys in the menu.
    void menu(std::initializer_list<KeyCode> keys, const std::string& typed = "",
              std::initializer_list<KeyCode> after = {}) {
        Scenario s;
        s.keys(keys);
        if (!typed.empty()) s.type(typed);
        s.keys(after).run({"in.scr"});
    }

    // Files in the tool's directory besides in.scr.
    std::vector<std::string> toolFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : toolDir.names()) {
            if (name != "in.scr") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir menuDir;
    TempDir toolDir;
};

TEST_F(CommandTools, ExportWritesWhatTheMenuWrites) {
    struct Case {
        const char* name;
        bool save;  // S writes screen images, T the rest
    };
    for (const Case c : {Case{"OUT.TXT", false}, Case{"OUT.ANS", false}, Case{"OUT.PNG", false},
                         Case{"OUT.HTML", false}, Case{"OUT.HTM", false}, Case{"OUT.scr", true}}) {
        menu({keys::f10, c.save ? KeyCode('S') : KeyCode('T')}, c.name, {keys::enter});
        const ToolRun run = runTool({"export", "in.scr", c.name}, toolDir.path());
        EXPECT_EQ(run.exitCode, 0) << c.name << run.err;
        ASSERT_TRUE(menuDir.exists(c.name)) << c.name;
        EXPECT_EQ(toolDir.read(c.name), menuDir.read(c.name)) << c.name;
        if (std::string(c.name) == "OUT.ANS") {
            EXPECT_NE(run.err.find("\"OUT.ANS\": 2 cells written as blanks"), std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(run.err, "") << c.name;
        }
    }
    // And back: the ANSI file and a BinaryText file read as the screen they came from.
    ASSERT_EQ(runTool({"export", "OUT.ANS", "back.scr"}, toolDir.path()).exitCode, 0);
    ASSERT_EQ(runTool({"export", "in.scr", "out.bin"}, toolDir.path()).exitCode, 0);
    ASSERT_EQ(runTool({"export", "out.bin", "bin.scr"}, toolDir.path()).exitCode, 0);
    Bytes expected = formImage();
    expected.pop_back();  // neither carries the input-field colour
    EXPECT_EQ(toolDir.read("bin.scr"), expected);
    expected[22 * 160] = expected[22 * 160 + 2] = ' ';
    EXPECT_EQ(toolDir.read("back.scr"), expected);
}

TEST_F(CommandTools, GenerateWritesWhatTheMenuWrites) {
    struct Case {
        std::vector<std::string> args;
        KeyCode choice;
        std::string answers;  // to the generator's window
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{"basic"}, '3', "\r\r", {"in.BAS"}},
        {{"basic", "--lines=100,2000"}, '3', "100\r2000\r", {"in.BAS"}},
        {{"c"}, '1', "", {"in.C"}},
        {{"pascal"}, '4', "", {"in.PAS"}},
        {{"dbase2"}, '2', "2", {"ii.PRG", "io.PRG"}},
        {{"dbase3"}, '2', "3", {"ii.PRG", "io.PRG"}},
        {{"dbase3plus"}, '2', "4", {"ii.PRG", "io.PRG"}},
        {{"curses"}, '5', "", {"in.c"}},
        {{"python"}, '6', "", {"in.py"}},
    };
    for (const Case& c : cases) {
        for (TempDir* dir : {&menuDir, &toolDir}) {
            for (const std::string& name : dir->names()) {
                if (name != "in.scr") std::filesystem::remove(dir->file(name));
            }
        }
        menu({keys::f10, c.choice, keys::enter}, c.answers);
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("in.scr");
        const ToolRun run = runTool(args, toolDir.path());
        EXPECT_EQ(run.exitCode, 0) << c.args[0] << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(toolFiles(), c.files) << c.args[0];
        for (const std::string& name : c.files) {
            ASSERT_TRUE(menuDir.exists(name)) << name;
            EXPECT_EQ(toolDir.read(name), menuDir.read(name)) << c.args[0] << " " << name;
        }
    }
    // OUT, when given, is the name to write (for dBASE, the names made from it).
    ASSERT_EQ(runTool({"generate", "dbase3", "in.scr", "FORM.PRG"}, toolDir.path()).exitCode, 0);
    EXPECT_TRUE(toolDir.exists("FORi.PRG") && toolDir.exists("FORo.PRG"));
}

// A taller file is generated from its first 25 rows, as the editor's view shows it on
// opening, and the tool says so.
TEST_F(CommandTools, GenerateOfATallFileTakesItsFirst25RowsAndSaysSo) {
    Bytes tall = formImage();
    tall.resize(4000);
    for (int row = 25; row < 30; ++row) {
        for (char c : std::string(80, 'Z')) {
            tall.push_back(std::uint8_t(c));
            tall.push_back(0x07);
        }
    }
    toolDir.write("tall.bin", tall);
    const ToolRun run = runTool({"generate", "c", "tall.bin", "TALL.C"}, toolDir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "kelvastrum: \"tall.bin\": taller than the screen; the source is made from rows "
              "0-24\n");
    const Bytes source = toolDir.read("TALL.C");
    EXPECT_EQ(std::string(source.begin(), source.end()).find("ZZZZ"), std::string::npos);
}

TEST_F(CommandTools, FailuresNameTheFileAndTheReasonAndLeaveNoFile) {
    ::mkdir(toolDir.file("adir.png").c_str(), 0755);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;  // the first line on standard error
    };
    const Case cases[] = {
        {{"export", "missing.scr", "out.txt"},
         1,
         "kelvastrum: cannot open \"missing.scr\": No such file or directory"},
        {{"export", "in.scr", "nodir/out.ans"},
         1,
         "kelvastrum: cannot create \"nodir/out.ans\": No such file or directory"},
        {{"export", "in.scr", "adir.png"},
         1,
         "kelvastrum: cannot create \"adir.png\": Is a directory"},
        {{"export", "in.scr", "out.doc"}, 2, "kelvastrum: cannot tell the format of out.doc"},
        {{"show", "."}, 1, "kelvastrum: cannot open \".\": Is a directory"},
        {{"generate", "cobol", "in.scr"},
         2,
         "kelvastrum: unknown target 'cobol' (one of basic, c, dbase2, dbase3, dbase3plus, "
         "pascal, curses, python)"},
        {{"generate", "c", "missing.scr"}, 1, "kelvastrum: cannot open \"missing.scr\""},
        {{"generate", "pascal", "in.scr", "nodir/x.pas"},
         1,
         "kelvastrum: cannot create \"nodir/x.pas\": No such file or directory"},
        {{"generate", "basic", "--lines=65000,65500", "in.scr"},
         1,
         "kelvastrum: cannot write \"in.BAS\": its BASIC lines would be numbered past 65529"},
        {{"generate", "basic", "--lines=8000", "in.scr"}, 2, "kelvastrum: --lines takes"},
        {{"generate", "c", "--lines=1,2", "in.scr"}, 2, "kelvastrum: --lines belongs"},
        {{"--bogus"}, 2, "kelvastrum: unrecognized option '--bogus'"},
        {{"export", "in.scr"}, 2, "kelvastrum: export takes IN OUT"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args, toolDir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("Usage: kelvastrum"), std::string::npos);
        }
        EXPECT_EQ(toolFiles(), std::vector<std::string>{"adir.png"}) << c.message;
    }
}

// A file past the size limit and a closed pipe are write errors like any other: no
// signal ends the program unannounced, and no part of the file stays behind.
TEST_F(CommandTools, AFileSizeLimitOrAClosedPipeIsAWriteError) {
    const RunOptions small{64, false};
    struct Case {
        std::vector<std::string> args;
        const char* file;
    };
    const Case cases[] = {
        {{"export", "in.scr", "o.txt"}, "o.txt"},     {{"export", "in.scr", "o.ans"}, "o.ans"},
        {{"export", "in.scr", "o.png"}, "o.png"},     {{"export", "in.scr", "o.html"}, "o.html"},
        {{"export", "in.scr", "o.scr"}, "o.scr"},     {{"export", "in.scr", "o.bin"}, "o.bin"},
        {{"generate", "basic", "in.scr"}, "in.BAS"},  {{"generate", "c", "in.scr"}, "in.C"},
        {{"generate", "pascal", "in.scr"}, "in.PAS"}, {{"generate", "curses", "in.scr"}, "in.c"},
        {{"generate", "dbase3", "in.scr"}, "ii.PRG"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args, toolDir.path(), "xterm-256color", small);
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(run.err, "kelvastrum: cannot write \"" + std::string(c.file) +
                               "\": " + std::strerror(EFBIG) + "\n");
        EXPECT_EQ(toolFiles(), std::vector<std::string>{}) << c.file;
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "in.scr"}, {"--help"}, {"--version"}}) {
        const ToolRun run = runTool(args, toolDir.path(), "xterm-256color", {RLIM_INFINITY, true});
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.err, "kelvastrum: cannot write standard output: " +
                               std::string(std::strerror(EPIPE)) + "\n");
    }
}

// A copy of the program in bin/ of an installation of its own, with the picture helper
// given (or none): the helper is used only from beside the program or from the
// installation's helper directory, never from the build tree it came from.
class PictureHelper : public CommandTools {
  protected:
    void SetUp() override {
        CommandTools::SetUp();
        std::filesystem::create_directories(install.file("bin"));
        std::filesystem::copy_file(KELVASTRUM_BINARY, program);
    }
    void giveHelper(const std::string& where, const std::string& script = "") {
        const std::string path = install.file(where + "/kelvastrum-png");
        std::filesystem::create_directories(install.file(where));
        if (script.empty()) {
            std::filesystem::copy_file(
                std::filesystem::path(KELVASTRUM_BINARY).parent_path() / "kelvastrum-png", path);
        } else {
            std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
    }
    ToolRun exportPicture() {
        return runTool({"export", "in.scr", "out.png"}, toolDir.path(), "xterm-256color",
                       {RLIM_INFINITY, false, program});
    }

    TempDir install;
    const std::string program = install.file("bin/kelvastrum");
};

TEST_F(PictureHelper, OnlyBesideTheProgramOrInItsHelperDirectory) {
    const ToolRun alone = exportPicture();
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err.rfind("kelvastrum: cannot draw \"out.png\": the picture helper "
                              "kelvastrum-png is not installed (looked in " +
                                  install.file("bin/"),
                              0),
              0u)
        << alone.err;
    EXPECT_EQ(toolFiles(), std::vector<std::string>{});

    giveHelper("bin/" KELVASTRUM_HELPER_DIR_FROM_BIN);
    const ToolRun installed = exportPicture();
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    const Bytes png = toolDir.read("out.png");
    EXPECT_EQ(std::string(png.begin(), png.begin() + std::min<std::size_t>(png.size(), 4)),
              "\x89PNG");
    std::filesystem::remove(toolDir.file("out.png"));

    // Beside the program comes first.
    giveHelper("bin", "echo the one beside >&2; exit 3");
    const ToolRun beside = exportPicture();
    EXPECT_EQ(beside.exitCode, 1);
    EXPECT_EQ(beside.err, "kelvastrum: cannot draw \"out.png\": the one beside\n");
    EXPECT_EQ(toolFiles(), std::vector<std::string>{});
}

// A helper that never finishes is ended after 10 seconds, with whatever it started, and
// nothing is written.
TEST_F(PictureHelper, OneThatHangsIsEndedAndTheExportFails) {
    giveHelper("bin", "sleep 60 & printf x; exec sleep 60");
    const auto started = std::chrono::steady_clock::now();
    const ToolRun run = exportPicture();
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "kelvastrum: cannot draw \"out.png\": the picture helper kelvastrum-png did not "
              "finish within 10 seconds\n");
    EXPECT_GE(took, std::chrono::seconds(10));
    EXPECT_LT(took, std::chrono::seconds(30));
    EXPECT_EQ(toolFiles(), std::vector<std::string>{});
}

TEST_F(CommandTools, HelpAndVersionGoToStandardOutput) {
    const ToolRun help = runTool({"--help"}, toolDir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: kelvastrum [SCREEN]\n", 0), 0u);
    for (const char* part :
         {"export IN OUT", "generate [--lines=INPUT,PRINT] TARGET IN [OUT]", "show IN",
          "TARGET is one of basic, c, dbase2", "pascal, curses, python;", "--version"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    const ToolRun version = runTool({"--version"}, toolDir.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("kelvastrum [0-9][0-9.]*\n")))
        << version.out;
}

TEST_F(CommandTools, ShowPrintsTheScreenInColourAsUtf8) {
    for (const std::string term : {"xterm-256color", ""}) {
        const ToolRun run = runTool({"show", "in.scr"}, toolDir.path(), term);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Without its pens (and the character-set choice of a plain pen), each of the 25
        // lines is the row's glyphs.
        const std::string text =
            std::regex_replace(run.out, std::regex("\x1b\\[[0-9;:]*m|\x1b\\(B"), "");
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        ASSERT_EQ(lines.size(), 25u) << term;
        std::string box = "  \u2554";
        for (int i = 0; i < 40; ++i) box += "\u2550";
        EXPECT_EQ(lines[1], box + "\u2557" + std::string(36, ' ')) << term;
        EXPECT_EQ(lines[3].substr(0, 10), "    Name: ");
        EXPECT_EQ(lines[22].substr(0, 7), "\u2190\u25D9" + std::string(1, ' '));
        EXPECT_EQ(run.out.find_first_of("\r\x1a\a"), std::string::npos);
    }
    // A taller file shows every row; a shorter one a screen's 25.
    struct Tall {
        const char* name;
        std::string contents;
        std::size_t lines;
    };
    const Tall talls[] = {
        {"tall.bin", std::string(30 * 160, 'x'), 30},
        {"short.ans", "one\r\ntwo\r\n", 25},
    };
    for (const Tall& t : talls) {
        toolDir.write(t.name, Bytes(t.contents.begin(), t.contents.end()));
        const ToolRun tall = runTool({"show", t.name}, toolDir.path(), "xterm-256color");
        EXPECT_EQ(tall.exitCode, 0) << tall.err;
        EXPECT_EQ(std::size_t(std::count(tall.out.begin(), tall.out.end(), '\n')), t.lines);
    }
    // Bright white for the labels, blue behind the fields, blinking for the notice.
    const ToolRun run = runTool({"show", "in.scr"}, toolDir.path(), "xterm-256color");
    EXPECT_NE(run.out.find("38;5;231"), std::string::npos);
    EXPECT_NE(run.out.find("48;5;19"), std::string::npos);
    EXPECT_NE(run.out.find(";5m"), std::string::npos);
}

// iCE colours show bit 7 as a bright background; NO_COLOR, TERM=dumb and --color decide
// whether there are colours at all.
TEST_F(CommandTools, ShowFollowsIceColoursAndTheColourConventions) {
    // One row of XBin with its iCE flag: white on bright blue, and the same without it.
    const std::string cells = std::string(
                                  "I\x9f"
                                  "C\x9f"
                                  "E\x9f") +
                              std::string(77 * 2, '\0');
    const std::string header = std::string("XBIN\x1a\x50\x00\x01\x00\x10", 10);
    for (const auto& [name, flags] : {std::pair{"ice.xb", '\x08'}, std::pair{"blink.xb", '\0'}}) {
        const std::string file = header + flags + cells;
        toolDir.write(name, Bytes(file.begin(), file.end()));
    }
    const ToolRun ice = runTool({"show", "ice.xb"}, toolDir.path());
    EXPECT_NE(ice.out.find("48;5;63"), std::string::npos);  // the VGA bright blue
    const ToolRun blink = runTool({"show", "blink.xb"}, toolDir.path());
    EXPECT_NE(blink.out.find("48;5;19"), std::string::npos);  // blue, blinking
    EXPECT_EQ(blink.out.find("48;5;63"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        const char* term;
        bool noColor;
        bool colored;
    };
    const Case cases[] = {
        {{"show", "ice.xb"}, "xterm-256color", true, false},
        {{"show", "ice.xb"}, "dumb", false, false},
        {{"show", "--color=never", "ice.xb"}, "xterm-256color", false, false},
        {{"show", "--color=auto", "ice.xb"}, "xterm-256color", false, false},  // not a terminal
        {{"show", "--color=always", "ice.xb"}, "xterm-256color", true, true},
        {{"show", "--color", "ice.xb"}, "dumb", false, true},
    };
    for (const Case& c : cases) {
        // NO_COLOR through env(1): the runs otherwise go without it.
        std::vector<std::string> args = c.args;
        RunOptions options;
        if (c.noColor) {
            args.insert(args.begin(), {"NO_COLOR=1", options.program});
            options.program = "/usr/bin/env";
        }
        const ToolRun run = runTool(args, toolDir.path(), c.term, options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.find('\x1b') != std::string::npos, c.colored)
            << c.args[1] << " " << c.term;
        EXPECT_EQ(run.out.substr(0, 4), c.colored ? run.out.substr(0, 4) : "ICE ");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 25);
    }
    const ToolRun wrong = runTool({"show", "--color=sometimes", "ice.xb"}, toolDir.path());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("'--color' (one of auto, always, never)"), std::string::npos);
}

}  // namespace
