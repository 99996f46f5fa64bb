// The console: one 80x25 text screen with one cursor, written through these operations
// only. The same 4000 bytes are the display memory that the work screen copies in bulk.
#pragma once

#include <cstdint>

#include "console/cell.h"
#include "console/host.h"

// Connects the console to a host and clears its screen; called by runProgram.
void attachConsole(Host& host);

// What the program does while the user rests the keyboard (keeping the recovery copy),
// told of the keyboard by pollKey.
class KeyboardWatch {
  public:
    virtual ~KeyboardWatch() = default;
    // A key was taken.
    virtual void keyTaken() = 0;
    // No key is waiting. Returns the milliseconds until the watch next has work, or -1
    // when it has none before the next key: the host's wait ends by then.
    virtual int keyboardResting() = 0;
};
// Until the next attachConsole; nullptr for none.
void setKeyboardWatch(KeyboardWatch* watch);
Host& consoleHost();
// The screen as the host shows it (display memory, cursor, cursor visibility).
TextScreen& consoleScreen();
// Page 0 of the display memory: 4000 bytes, 160 a row, character then attribute.
std::uint8_t* displayMemoryBytes();

// Reads the video mode: always 3 (80x25 colour text) here.
int setupConsole();
// 1 for a colour display; the host decides.
int isColorDisplay();

CursorPos getCursor();
void setCursorPos(CursorPos pos);
void setCursor(int row, int col);
int cursorRow();
int cursorCol();
// Adds the steps; a row beyond 24 becomes 24, a column beyond 79 becomes 79.
void moveCursor(int rowStep, int colStep);

Cell readCell();
std::uint8_t readAttribute();
void writeCell(Cell cell);
void writeCharAttr(std::uint8_t character, std::uint8_t attribute);
// Writes count cells from the cursor rightwards; the cursor stays.
void writeRepeated(std::uint8_t character, int count, std::uint8_t attribute);
// Writes one cell and moves right, except in column 79 where the cursor stays.
void putCharAttr(std::uint8_t character, std::uint8_t attribute);
// Writes a zero-terminated text at the cursor, wrapping at column 80 and scrolling past
// the bottom-right cell; a line feed goes to column 0 of the next row.
void putText(const char* text, std::uint8_t attribute);
// The BIOS teletype: CR, LF, BS and BEL act; other characters keep the cell's attribute.
void teletype(std::uint8_t character);
// Moves the cursor to (row, col) and writes count spaces; attribute 0 keeps the colours.
void clearSpan(int row, int col, int count, std::uint8_t attribute);
// Fills the screen with spaces in the attribute (the callers' current colour, charColor,
// or a fixed one); the cursor stays.
void clearScreen(std::uint8_t attribute);
// The same for the part of the rectangle (bounds inclusive) that lies on the screen.
void clearWindow(int top, int left, int bottom, int right, std::uint8_t attribute);
// Scrolls the whole screen up one row; the new bottom row takes the given attribute.
void scrollUp(std::uint8_t attribute);
void hideCursor();
void showCursor();

// The next key, or 0 at once when none is waiting. Finding none lets the keyboard watch
// do its work and the host show the screen and wait for a key: without end, or until the
// earliest of the times asked for with wakeAt and the watch's next work, so loops on
// pollKey neither spin nor lag.
KeyCode pollKey();
// Asks that the waits for a key end by this time of day even when no key comes (for a
// loop that watches the clock). A time reached is forgotten; so is one cancelled.
void wakeAt(TimeOfDay time);
void cancelWake(TimeOfDay time);
// Waits for a nonzero key (a loop on pollKey).
KeyCode waitKey();
// pollKey and waitKey drop the host's mouse events, so every loop on them ignores the
// mouse. These two give them, in their place among the keys, as keys::mouse; the event
// itself is then lastMouse().
KeyCode pollKeyOrMouse();
KeyCode waitKeyOrMouse();
// The mouse event last taken; a press of no button at (0, 0) before the first.
const MouseEvent& lastMouse();
// Returns after n seconds of the time of day, or at once when a key comes (that key is
// discarded). The clock is read in whole seconds and may pass midnight.
void waitSeconds(int seconds);
// The same, returning the key that ended the wait (0 when the time ran out).
KeyCode waitSecondsForKey(int seconds);
// The next read of a key gives this key first (0: none), for a notice that a key ends
// without taking it from the user.
void keepKey(KeyCode key);
// The paste the key last read came from (Host::pasteOfLastKey), 0 for a key typed.
int keyPaste();
void beep(int frequency, int units);
TimeOfDay timeOfDay();
// A time of day in milliseconds since midnight (to the hundredth the clock gives).
long msOfDay(TimeOfDay time);

// The DOS console: extended keys arrive as 0 and then the scan code.
int dosKeyReady();
int dosReadKey();
// 0x08 moves left without erasing, 0x0D goes to column 0; others as the teletype.
void dosPutChar(std::uint8_t character);
