// The recovery copy kept while the user works: written once the keyboard has rested for
// two seconds (or after 300 keys), only while there is unsaved work, named after the
// screen image the work belongs to, and announced by the next start when a run left it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

// A time of day on 15 June 2026 as the local clock has it, for a copy's date.
timespec juneAt(int hour, int minute) {
    std::tm parts{};
    parts.tm_year = 126;
    parts.tm_mon = 5;
    parts.tm_mday = 15;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    return {std::mktime(&parts), 0};
}

void dated(const std::string& path, timespec when) {
    const timespec times[2] = {when, when};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

const std::string hints = "  R=RESTORE DEL=DISCARD OTHER=KEEP";

// Two copies an earlier run left beside form.scr, the newer one named first.
class EarlierWork : public RecoveryCopy {
  protected:
    void SetUp() override {
        RecoveryCopy::SetUp();
        dir.write("form.scr", screenWith("FORM"));
        dir.write("form.scr.save", screenWith("OLDER"));
        dir.write("form.scr.save.1", screenWith("NEWER"));
        dated(dir.file("form.scr.save"), juneAt(9, 5));
        dated(dir.file("form.scr.save.1"), juneAt(14, 2));
    }
};

TEST_F(EarlierWork, IsOfferedOnTheStatusRowNewestFirstAndAnyKeyKeepsIt) {
    Scenario asked;  // stops while the question waits
    asked.run({"form.scr"});
    const std::string question = "UNSAVED WORK \"form.scr.save.1\" 06-15 14:02 +1" + hints;
    EXPECT_EQ(asked.text(24, 0, int(question.size())), question);
    EXPECT_EQ(asked.attr(24, 0), 0x0C);
    EXPECT_EQ(asked.host.beeps.size(), 1u);
    EXPECT_EQ(asked.rowText(0).substr(0, 5), "FORM ");

    Scenario kept;  // X keeps both and is not typed; this run's copy takes a new name
    kept.keys({'X'}).type("Y").pause(2100);
    kept.run({"form.scr"});
    EXPECT_EQ(kept.text(24, 0, 22), "F1-help  file[form.scr");
    EXPECT_EQ(kept.text(0, 0, 5), "YORM ");
    EXPECT_EQ(dir.read("form.scr.save"), screenWith("OLDER"));
    EXPECT_EQ(dir.read("form.scr.save.1"), screenWith("NEWER"));
    EXPECT_EQ(dir.read("form.scr.save.2"), screenWith("YORM"));
}

// R: the work becomes the copy and still belongs to form.scr, which S writes; the copy
// goes once that save succeeds. The restore is one undo step, which leaves the copy be.
TEST_F(EarlierWork, RestoreThenSaveWritesTheRealFileAndRemovesTheCopy) {
    Scenario s;
    s.keys({'r'}).keys({keys::f10, 'S', keys::enter, 'E'});
    s.run({"form.scr"});
    EXPECT_EQ(s.text(24, 0, 22), "F1-help  file[form.scr");
    EXPECT_EQ(dir.read("form.scr"), screenWith("NEWER"));
    EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"form.scr", "form.scr.save"}));

    dir.write("form.scr", screenWith("FORM"));
    dir.write("form.scr.save.1", screenWith("NEWER"));
    Scenario undone;
    undone.keys({'R', keys::altBackspace}).pause(2100);
    undone.run({"form.scr"});
    EXPECT_EQ(undone.copyText(0, 0, 5), "FORM ");
    EXPECT_EQ(dir.read("form.scr.save.1"), screenWith("NEWER"));
    Scenario redone;  // the copy is this run's again and follows the work
    redone.keys({'R', keys::altBackspace, keys::altN}).type("!").pause(2100);
    redone.run({"form.scr"});
    EXPECT_EQ(dir.read("form.scr.save.1"), screenWith("!EWER"));
    EXPECT_EQ(sortedNames(dir),
              (std::vector<std::string>{"form.scr", "form.scr.save", "form.scr.save.1"}));
}

// Del asks again, as F9 does; confirmed, the copy is gone and the next one is offered.
TEST_F(EarlierWork, DelDiscardsAfterAskingAgain) {
    Scenario confirm;
    confirm.keys({keys::del});
    confirm.run({"form.scr"});
    EXPECT_EQ(confirm.text(24, 0, 44), " Hit the DEL key  TO CONFIRM  \"DISCARD WORK\"");
    Scenario s;
    s.keys({keys::del, keys::del});
    s.run({"form.scr"});
    const std::string question = "UNSAVED WORK \"form.scr.save\" 06-15 09:05" + hints;
    EXPECT_EQ(s.text(24, 0, int(question.size())), question);
    EXPECT_FALSE(dir.exists("form.scr.save.1"));
    Scenario cancelled;  // any other key at the second question keeps it
    cancelled.keys({keys::del, 'x'});
    cancelled.run({"form.scr"});
    EXPECT_EQ(dir.read("form.scr.save"), screenWith("OLDER"));
    EXPECT_EQ(cancelled.copyText(0, 0, 5), "FORM ");
}

// Copies that went to the fallback places are found too: work of no screen image in the
// home directory, and a copy of an image whose directory could not be written, named
// after the image's whole path.
TEST_F(RecoveryCopy, CopiesInTheFallbackPlacesAreOffered) {
    std::filesystem::create_directory(dir.file("home"));
    ::setenv("HOME", dir.file("home").c_str(), 1);
    dir.write("home/kelvastrum.save", screenWith("HOMEWORK"));
    Scenario unnamed;
    unnamed.skipTitle().keys({'R'});
    unnamed.run();
    EXPECT_EQ(unnamed.copyText(0, 0, 8), "HOMEWORK");

    std::string flat = std::filesystem::canonical(dir.path()).string() + "/nodir/form.scr.save";
    std::replace(flat.begin(), flat.end(), '/', '%');
    dir.write(flat, screenWith("AWAY"));
    Scenario named;  // after the message that the image is missing
    named.pause(2100).keys({'R'});
    named.run({"nodir/form.scr"});
    EXPECT_EQ(named.copyText(0, 0, 4), "AWAY");
    EXPECT_EQ(named.text(24, 0, 20), "F1-help  file[form.s");
}

// A copy another running program holds locked is its own: never offered, restored,
// removed or written over.
TEST_F(RecoveryCopy, ALockedCopyIsLeftToItsProgram) {
    dir.write("form.scr", screenWith("FORM"));
    dir.write("form.scr.save", screenWith("THEIRS"));
    const int theirs = ::open(dir.file("form.scr.save").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(theirs, LOCK_EX), 0);
    Scenario s;
    s.type("R").pause(2100).keys({keys::f10, 'S', keys::enter, 'E'}).type("Z").pause(2100);
    s.run({"form.scr"});
    EXPECT_EQ(s.text(0, 0, 4), "RZRM");  // no question took the R
    EXPECT_EQ(dir.read("form.scr"), screenWith("RORM"));
    EXPECT_EQ(dir.read("form.scr.save"), screenWith("THEIRS"));
    EXPECT_EQ(dir.read("form.scr.save.1"), screenWith("RZRM"));
    ::close(theirs);
}

}  // namespace

namespace {

// A script host that runs an action when the program takes a given key.
class ActingHost : public ScriptHost {
  public:
    KeyCode nextKey() override {
        const KeyCode key = ScriptHost::nextKey();
        if (key == trigger && action) std::exchange(action, nullptr)();
        return key;
    }
    KeyCode trigger = 0;
    std::function<void()> action;
};

// With no place to write the copy (the current directory removed, no home directory
// yet), the status row says so as soon as the first copy fails; when a copy can be
// written again, it says that too. The key that ends such a notice is typed as usual.
TEST_F(RecoveryCopy, NoPlaceForTheCopyIsSaidAtOnceAndSoIsOneLater) {
    std::filesystem::create_directory(dir.file("gone"));
    std::filesystem::current_path(dir.file("gone"));
    std::filesystem::remove(dir.file("gone"));
    const std::string home = dir.file("home");
    ::setenv("HOME", home.c_str(), 1);
    const std::string failed = "NO RECOVERY COPY CAN BE WRITTEN, TRIED  \"kelvastrum.save\"";
    const std::string again = "RECOVERY COPY WRITTEN AGAIN AS  \"" + home + "/kelvastrum.save\"";

    ActingHost told;  // stops while the first notice shows
    told.pause(2100).type("A").pause(2100);
    runProgram({}, told);
    EXPECT_EQ(Scenario::text(24, 0, int(failed.size())), failed);
    EXPECT_EQ(told.beeps.size(), 1u);

    ActingHost later;  // B ends that notice and is typed; then a home appears
    later.pause(2100).type("A").pause(2100).type("B").pause(2100);
    later.trigger = 'B';
    later.action = [&] { std::filesystem::create_directory(home); };
    runProgram({}, later);
    EXPECT_EQ(Scenario::text(24, 0, int(again.size())), again);
    EXPECT_EQ(Scenario::text(0, 0, 3), "AB ");
    EXPECT_EQ(later.beeps.size(), 2u);
    EXPECT_EQ(dir.read("home/kelvastrum.save"), screenWith("AB"));
}

}  // namespace

namespace {

// A real second program holding a lock on a file until it is ended.
class LockHolder {
  public:
    explicit LockHolder(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        child = ::fork();
        if (child == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            const char done = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &done, 1);
            for (;;) ::pause();
        }
        char answer = 'n';
        [[maybe_unused]] const ssize_t heard = ::read(ready[0], &answer, 1);
        locked = answer == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() {
        if (child <= 0) return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    bool locked = false;

  private:
    pid_t child = -1;
};

// What a save cut short by a kill left (".kelvastrum-" and six letters or digits) goes at
// the next start, beside the screen image and in the current directory; not a file a
// running program holds, nor one just made, nor the old content a save in place set aside.
TEST_F(RecoveryCopy, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
    std::filesystem::create_directory(dir.file("art"));
    const char* left[] = {".kelvastrum-Orph01", "art/.kelvastrum-a1B2c3"};
    const char* kept[] = {".kelvastrum-Held01", ".kelvastrum-New001", ".kelvastrum-old-Xyz123"};
    for (const char* name : left) dir.write(name, screenWith("LEFT"));
    for (const char* name : kept) dir.write(name, screenWith("KEPT"));
    for (const char* name : {left[0], left[1], kept[0], kept[2]}) {
        dated(dir.file(name), juneAt(9, 0));
    }
    const LockHolder holder(dir.file(kept[0]));
    ASSERT_TRUE(holder.locked);
    Scenario s;
    s.pause(2100);  // past the message that art/form.scr is missing
    s.run({"art/form.scr"});
    for (const char* name : left) EXPECT_FALSE(dir.exists(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(dir.exists(name)) << name;
}

}  // namespace
