// The recovery copy kept while the user works: written once the keyboard has rested for
// two seconds (or after 300 keys), only while there is unsaved work, named after the
// screen image the work belongs to, and announced by the next start when a run left it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/recovery.h"
#include "app/run_program.h"
#include "robust_fixture.h"

namespace {

constexpr std::uint8_t normal = 0x07;

Bytes screenWith(const std::string& row0, std::uint16_t fill = 0x0720) {
    Bytes screen = filledScreen(fill);
    putBytes(screen, 0, 0, row0, normal);
    return screen;
}

// Every name in the directory, sorted.
std::vector<std::string> sortedNames(const TempDir& dir) {
    std::vector<std::string> names = dir.names();
    std::sort(names.begin(), names.end());
    return names;
}

class RecoveryCopy : public ScratchTest {};

// The script running out ends the program without a rescue, as SIGKILL would: what is
// left is the copy the rests wrote.
TEST_F(RecoveryCopy, TheCopyIsWrittenOnceTheKeyboardHasRested) {
    struct Case {
        int restMs;
        bool written;
    };
    for (const Case c : {Case{1900, false}, Case{2100, true}}) {
        SCOPED_TRACE(c.restMs);
        Scenario s;
        s.skipTitle().type("HELLO").pause(c.restMs);
        EXPECT_EQ(s.run(), ScriptHost::stoppedCode);
        EXPECT_EQ(dir.exists("kelvastrum.save"), c.written);
        if (c.written) {
            EXPECT_EQ(dir.read("kelvastrum.save"), screenWith("HELLO"));
        }
    }
}

// Rows of 60 letters, each ended by Enter: 305 keys without a rest.
TEST_F(RecoveryCopy, ThreeHundredKeysWriteTheCopyWithoutARest) {
    Scenario s;
    s.skipTitle();
    for (int row = 0; row < 5; ++row) s.type(std::string(60, 'a') + "\r");
    s.run();
    const Bytes copy = dir.read("kelvastrum.save");
    ASSERT_EQ(copy.size(), 4000u);
    int typed = 0;
    for (std::size_t i = 0; i < copy.size(); i += 2) typed += copy[i] == 'a';
    EXPECT_GE(typed, 240);  // four rows at least
    EXPECT_LT(typed, 300);  // written before the end
}

// Records what each wait after the first key is told (the title's own timed wait comes
// before): a host that sleeps until the next key must still wake when the copy falls due.
class DeadlineHost : public ScriptHost {
  public:
    KeyCode nextKey() override {
        const KeyCode key = ScriptHost::nextKey();
        typing = typing || key != 0;
        return key;
    }
    void idle(int wakeAfterMs) override {
        if (typing) wakes.push_back(wakeAfterMs);
        ScriptHost::idle(wakeAfterMs);
    }
    std::vector<int> wakes;
    bool typing = false;
};

TEST_F(RecoveryCopy, TheHostsWaitIsToldWhenTheCopyFallsDue) {
    DeadlineHost host;
    host.pause(2100).type("HELLO").pause(2500);
    runProgram({}, host);
    const auto firstDue =
        std::find_if(host.wakes.begin(), host.wakes.end(), [](int wake) { return wake >= 0; });
    ASSERT_NE(firstDue, host.wakes.end());
    EXPECT_TRUE(std::all_of(host.wakes.begin(), firstDue, [](int wake) { return wake == -1; }));
    EXPECT_EQ(*firstDue, 2000);
    const auto due = std::find(firstDue, host.wakes.end(), -1);
    ASSERT_NE(due, host.wakes.end());
    EXPECT_TRUE(std::is_sorted(firstDue, due, std::greater<int>()));
    EXPECT_LE(*(due - 1), 10);  // the last wait before the copy ends when it is due
    EXPECT_TRUE(std::all_of(due, host.wakes.end(), [](int wake) { return wake == -1; }));
    EXPECT_TRUE(dir.exists("kelvastrum.save"));
}

// One name for the run however often the copy is written, and no temporary file.
TEST_F(RecoveryCopy, TheCopyIsKeptUpToDateUnderOneName) {
    Scenario s;
    s.skipTitle().type("HELLO").pause(2100).type(" WORLD").pause(2100);
    s.run();
    EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"kelvastrum.save"});
    EXPECT_EQ(dir.read("kelvastrum.save"), screenWith("HELLO WORLD"));
}

// A copy only while the work screen differs from its file: a stop or a quit then leaves
// nothing behind.
TEST_F(RecoveryCopy, NoCopyWithoutUnsavedWork) {
    struct Case {
        const char* name;
        std::function<void(Scenario&)> script;
        int exitCode;
    };
    const Case cases[] = {
        {"opened, unchanged, stopped", [](Scenario& s) { s.host.hangUp(); },
         ScriptHost::hangUpCode},
        {"changed, rested, saved, stopped",
         [](Scenario& s) {
             s.type("X").pause(2100).keys({keys::f10, 'S', keys::enter, 'E'});
             s.host.hangUp();
         },
         ScriptHost::hangUpCode},
        {"changed, rested, quit without saving",
         [](Scenario& s) {
             s.type("X").pause(2100).keys({keys::f10, 'Q', 'N', keys::enter});
         },
         0},
        {"changed, rested, quit with a cancelled name",
         [](Scenario& s) {
             s.type("X").pause(2100).keys({keys::f10, 'Q', 'Y', keys::enter, keys::esc});
         },
         0},
        {"changed, rested, cleared, rested",
         [](Scenario& s) {
             s.type("X").pause(2100).keys({keys::f9, keys::del}).pause(2100);
         },
         ScriptHost::stoppedCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("form.scr", screenWith("FORM"));
        Scenario s;
        c.script(s);
        EXPECT_EQ(s.run({"form.scr"}), c.exitCode);
        EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"form.scr"});
    }
    Scenario unchanged;
    unchanged.host.hangUp();
    unchanged.run({"form.scr"});
    EXPECT_EQ(
        rescueReport(),
        "kelvastrum: stopped; the work screen is the same as \"form.scr\", nothing to save\n");
}

// The copy is named after the screen image the work belongs to, whatever the name the
// last command used.
TEST_F(RecoveryCopy, TheCopyIsNamedAfterTheScreenImageOfTheWork) {
    struct Case {
        const char* name;
        std::function<void(Scenario&)> script;
        const char* copy;
        const char* row0;
    };
    const Case cases[] = {
        {"in the BASIC dialog",
         [](Scenario& s) {
             s.type("X").keys({keys::f10, '3', keys::enter});
         },
         "FORM.scr.save", "XORM"},
        {"after a failed read",
         [](Scenario& s) {
             s.type("X").keys({keys::f10, 'R'}).type("nonexist").keys({keys::enter});
             s.pause(2100);
         },
         "FORM.scr.save", "XORM"},
        {"after a save under another name",
         [](Scenario& s) {
             s.type("X").keys({keys::f10, 'S'}).type("other").keys({keys::enter, 'E'}).type("Y");
         },
         "other.scr.save", "XYRM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("FORM.scr", screenWith("FORM"));
        Scenario s;
        c.script(s);
        s.host.hangUp();
        s.run({"FORM.scr"});
        EXPECT_EQ(dir.read(c.copy), screenWith(c.row0));
        for (const std::string& name : dir.names()) {
            EXPECT_TRUE(name == c.copy || !name.ends_with(".save")) << name;
        }
        std::filesystem::remove(dir.file(c.copy));
    }
}

// A copy an earlier run left is named at start, never overwritten, and removed once its
// work is saved.
TEST_F(RecoveryCopy, AnEarlierCopyIsAnnouncedKeptAndRemovedOnceSaved) {
    dir.write("form.scr", screenWith("FORM"));
    dir.write("form.scr.save", screenWith("OLDER"));
    dir.write("form.scr.save.1", screenWith("NEWER"));
    const timespec older[2] = {{1000, 0}, {1000, 0}};
    ::utimensat(AT_FDCWD, dir.file("form.scr.save").c_str(), older, 0);

    Scenario shown;  // stops during the message
    shown.run({"form.scr"});
    EXPECT_EQ(shown.text(24, 0, 34), "UNSAVED WORK IN  \"form.scr.save.1\"");
    EXPECT_EQ(shown.attr(24, 0), 0x0C);
    EXPECT_EQ(shown.host.beeps.size(), 1u);

    Scenario kept;
    kept.pause(2100).type("X");
    kept.host.hangUp();
    kept.run({"form.scr"});
    EXPECT_EQ(kept.text(24, 0, 14), "F1-help  file[");
    EXPECT_EQ(dir.read("form.scr.save"), screenWith("OLDER"));
    EXPECT_EQ(dir.read("form.scr.save.1"), screenWith("NEWER"));
    EXPECT_EQ(dir.read("form.scr.save.2"), screenWith("XORM"));
    std::filesystem::remove(dir.file("form.scr.save.2"));

    Scenario saved;  // reads the newer copy and saves it as the form
    saved.pause(2100).keys({keys::f10, 'R'}).type("form.scr.save.1").keys({keys::enter});
    saved.keys({keys::f10, 'S'}).type("form.scr").keys({keys::enter});
    saved.run({"form.scr"});
    EXPECT_EQ(dir.read("form.scr"), screenWith("NEWER"));
    EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"form.scr", "form.scr.save"}));
}

}  // namespace
