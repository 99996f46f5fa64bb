/*
 * Carries out libtickit's output requests through a TerminalWriter, so that the writer's record of
 * pen and cursor keeps up with the bytes sent. The library calls in through the vtable, and the
 * functions that send something recover the writer from the driver pointer and add to its output
 * buffer. Only the writer's address is kept, so the writer must outlive the driver.
 */
#include "terminal/tickit_driver.h"

#include <tickit-termdrv.h>
#include <tickit.h>

namespace {

struct Driver {
    TickitTermDriver base;  // first, so the library's pointer is one to this
    TerminalWriter* writer;
};

TerminalWriter& writerOf(TickitTermDriver* driver) {
    // Valid only while base is the first member: the library hands back the address of base, which
    // is then also that of the Driver.
    return *reinterpret_cast<Driver*>(driver)->writer;
}

// Frees nothing, since Parts belongs to TickitDriver's unique_ptr and would otherwise be freed
// twice.
void destroy(TickitTermDriver*) {}

bool print(TickitTermDriver* driver, const char* text, size_t length) {
    TerminalWriter& writer = writerOf(driver);
    writer.output().append(text, length);
    // The text may hold escape sequences, so neither pen nor cursor can be worked out from its
    // length.
    writer.forget();
    return true;
}

bool gotoAbsolute(TickitTermDriver* driver, int line, int col) {
    TerminalWriter& writer = writerOf(driver);
    if (line < 0 || col < 0) return false;
    writer.moveTo(line, col);
    return true;
}

bool moveRelative(TickitTermDriver* driver, int downward, int rightward) {
    TerminalWriter& writer = writerOf(driver);
    const CursorSpot at = writer.cursor();
    // The move is made absolute, so it needs a known start: from row 5, column 10, a move of -2, 3
    // goes to 3, 13. A pending cursor, left by writing the last column, is refused too.
    if (!at.known() || at.pending) return false;
    writer.moveTo(at.row + downward, at.col + rightward);
    return true;
}

bool scrollRect(TickitTermDriver*, const TickitRect*, int, int) {
    return false;
}

bool eraseChars(TickitTermDriver* driver, int count, TickitMaybeBool) {
    TerminalWriter& writer = writerOf(driver);
    writer.output().append(static_cast<std::size_t>(count), ' ');
    writer.forget();
    return true;
}

bool clear(TickitTermDriver* driver) {
    TerminalWriter& writer = writerOf(driver);
    // Must come before the clear: a terminal with bce would otherwise fill the screen with the
    // current background, and cleared() records the normal pen.
    writer.resetPen();
    writer.output() += writer.caps().clearScreen;
    writer.cleared();
    return true;
}

// The program sets its pens through the writer; a pen set through the library can
// only be the normal one.
bool changePen(TickitTermDriver* driver, const TickitPen*, const TickitPen*) {
    writerOf(driver).resetPen();
    return true;
}

bool getControl(TickitTermDriver* driver, TickitTermCtl control, int* value) {
    if (control != TICKIT_TERMCTL_COLORS) return false;
    *value = writerOf(driver).caps().colors;
    return true;
}

bool setControl(TickitTermDriver* driver, TickitTermCtl control, int value) {
    TerminalWriter& writer = writerOf(driver);
    const TerminalCaps& caps = writer.caps();
    switch (control) {
        case TICKIT_TERMCTL_ALTSCREEN:
            // An entry without the string adds no bytes, and the request still succeeds.
            writer.output() += value != 0 ? caps.enterScreen : caps.leaveScreen;
            writer.forgetCursor();  // the pen stays as it was
            return true;
        case TICKIT_TERMCTL_CURSORVIS:
            writer.output() += value != 0 ? caps.showCursor : caps.hideCursor;
            return true;
        default:
            return false;
    }
}

bool setControlText(TickitTermDriver*, TickitTermCtl, const char*) {
    return false;
}

// Filled by position, so the order must match the library's struct; it holds no state and serves
// every driver.
TickitTermDriverVTable vtable = {
    nullptr,       // attach
    destroy,       //
    nullptr,       // start
    nullptr,       // started
    nullptr,       // stop
    nullptr,       // pause
    nullptr,       // resume
    print,         //
    gotoAbsolute,  //
    moveRelative,  //
    scrollRect,    //
    eraseChars,    //
    clear,         //
    changePen,     //
    getControl,    //
    setControl,    //
    setControlText,
    nullptr,  // on_modereport
    nullptr,  // on_decrqss
};

}  // namespace

struct TickitDriver::Parts {
    Driver driver;
};

TickitDriver::TickitDriver(TerminalWriter& writer) : parts(std::make_unique<Parts>()) {
    parts->driver.base.tt = nullptr;
    parts->driver.base.vtable = &vtable;
    parts->driver.base.name = "terminfo";
    parts->driver.writer = &writer;
}

// Defined here because unique_ptr needs the complete Parts to delete it.
TickitDriver::~TickitDriver() = default;

// Points into the heap-allocated Parts, so it is valid only as long as this object; TickitTerminal
// releases the library's terminal before its driver member goes.
TickitTermDriver* TickitDriver::driver() {
    return &parts->driver.base;
}
