#include "console/console.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/key_codes.h"

namespace {

constexpr long dayMs = 24L * 3600 * 1000;

// A time to be woken at, as milliseconds of the day, and the longest wait it may cause
// (how far off it was when asked for), so a clock set back never stretches a wait.
struct WakeTime {
    long atMs = -1;
    long longestMs = 0;
};

struct Console {
    Host* host = nullptr;
    KeyboardWatch* watch = nullptr;
    TextScreen screen;
    int pendingChar = 0;      // the DOS console's pending character
    int pendingScanCode = 0;  // second half of an extended key read through DOS
    std::array<WakeTime, 4> wakeTimes{};
    MouseEvent mouse;     // the mouse event last taken
    KeyCode keptKey = 0;  // a key that ended a notice, for the next read
};

Console console;

void storeCell(int row, int col, std::uint8_t character, std::uint8_t attribute) {
    std::uint8_t* cell = console.screen.memory.data() + cellOffset(row, col);
    cell[0] = character;
    cell[1] = attribute;
}

std::uint8_t attributeAt(int row, int col) {
    return console.screen.memory[cellOffset(row, col) + 1];
}

// Carriage return, then line feed: on the last row the screen scrolls, and the new row
// takes the attribute of the cell the carriage return left the cursor on (column 0).
void newLine() {
    teletype(0x0D);
    teletype(0x0A);
}

}  // namespace

void attachConsole(Host& host) {
    console = Console{};
    console.host = &host;
    for (int row = 0; row < screenRows; ++row) {
        for (int col = 0; col < screenCols; ++col) storeCell(row, col, ' ', 0x07);
    }
}

void setKeyboardWatch(KeyboardWatch* watch) {
    console.watch = watch;
}

Host& consoleHost() {
    return *console.host;
}
TextScreen& consoleScreen() {
    return console.screen;
}
std::uint8_t* displayMemoryBytes() {
    return console.screen.memory.data();
}

int setupConsole() {
    return 3;
}

int isColorDisplay() {
    return console.host->isColorDisplay() ? 1 : 0;
}

CursorPos getCursor() {
    return static_cast<CursorPos>(console.screen.row * 256 + console.screen.col);
}

void setCursorPos(CursorPos pos) {
    setCursor(pos >> 8, pos & 0xFF);
}

void setCursor(int row, int col) {
    console.screen.row = row < 0 ? 0 : (row >= screenRows ? screenRows - 1 : row);
    console.screen.col = col < 0 ? 0 : (col >= screenCols ? screenCols - 1 : col);
}

int cursorRow() {
    return console.screen.row;
}
int cursorCol() {
    return console.screen.col;
}

void moveCursor(int rowStep, int colStep) {
    setCursor(console.screen.row + rowStep, console.screen.col + colStep);
}

Cell readCell() {
    const std::uint8_t* cell =
        console.screen.memory.data() + cellOffset(console.screen.row, console.screen.col);
    return makeCell(cell[0], cell[1]);
}

std::uint8_t readAttribute() {
    return cellAttr(readCell());
}

void writeCell(Cell cell) {
    writeCharAttr(cellChar(cell), cellAttr(cell));
}

void writeCharAttr(std::uint8_t character, std::uint8_t attribute) {
    storeCell(console.screen.row, console.screen.col, character, attribute);
}

void writeRepeated(std::uint8_t character, int count, std::uint8_t attribute) {
    // The BIOS carries a long run on into the next rows; callers keep it in one row, but
    // a run that did overflow stops at the last cell rather than leaving the screen.
    int offset = console.screen.row * screenCols + console.screen.col;
    for (int i = 0; i < count && offset < screenRows * screenCols; ++i, ++offset) {
        storeCell(offset / screenCols, offset % screenCols, character, attribute);
    }
}

void putCharAttr(std::uint8_t character, std::uint8_t attribute) {
    writeCharAttr(character, attribute);
    if (console.screen.col < screenCols - 1) ++console.screen.col;
}

void putText(const char* text, std::uint8_t attribute) {
    for (; *text != '\0'; ++text) {
        auto character = static_cast<std::uint8_t>(*text);
        if (character == 0x0A) {
            newLine();
            continue;
        }
        writeCharAttr(character, attribute);
        if (++console.screen.col == screenCols) newLine();
    }
}

void teletype(std::uint8_t character) {
    switch (character) {
        case 0x0D:
            console.screen.col = 0;
            return;
        case 0x0A:
            if (console.screen.row == screenRows - 1) {
                scrollUp(attributeAt(screenRows - 1, console.screen.col));
            } else {
                ++console.screen.row;
            }
            return;
        case 0x08:
            if (console.screen.col > 0) --console.screen.col;
            return;
        case 0x07:
            beep(800, 100);
            return;
        default:
            storeCell(console.screen.row, console.screen.col, character,
                      attributeAt(console.screen.row, console.screen.col));
            if (++console.screen.col == screenCols) newLine();
    }
}

void clearSpan(int row, int col, int count, std::uint8_t attribute) {
    setCursor(row, col);
    if (row < 0 || row >= screenRows) return;  // no such row: nothing to blank
    for (int i = std::max(0, -col); i < count && col + i < screenCols; ++i) {
        storeCell(row, col + i, ' ', attribute != 0 ? attribute : attributeAt(row, col + i));
    }
}

void clearScreen(std::uint8_t attribute) {
    clearWindow(0, 0, screenRows - 1, screenCols - 1, attribute);
}

void clearWindow(int top, int left, int bottom, int right, std::uint8_t attribute) {
    // Only the part of the rectangle that lies on the screen.
    for (int row = std::max(top, 0); row <= std::min(bottom, screenRows - 1); ++row) {
        for (int col = std::max(left, 0); col <= std::min(right, screenCols - 1); ++col) {
            storeCell(row, col, ' ', attribute);
        }
    }
}

void scrollUp(std::uint8_t attribute) {
    auto& memory = console.screen.memory;
    const int rowBytes = screenCols * 2;
    std::copy(memory.begin() + rowBytes, memory.end(), memory.begin());
    for (int col = 0; col < screenCols; ++col) storeCell(screenRows - 1, col, ' ', attribute);
}

void hideCursor() {
    console.screen.cursorVisible = false;
}
void showCursor() {
    console.screen.cursorVisible = true;
}

long msOfDay(TimeOfDay time) {
    return ((time.hours * 60L + time.minutes) * 60 + time.seconds) * 1000 + time.hundredths * 10;
}

namespace {

// Milliseconds from now until atMs; 0 when it has just passed.
long msUntil(long atMs, long nowMs) {
    const long ahead = ((atMs - nowMs) % dayMs + dayMs) % dayMs;
    return ahead > dayMs / 2 ? 0 : ahead;
}

// How long the host may wait for a key: until the earliest time asked for (forgetting
// those reached), or without end (-1).
int idleTimeoutMs() {
    long shortest = -1;
    bool clockRead = false;
    long nowMs = 0;
    for (WakeTime& wake : console.wakeTimes) {
        if (wake.atMs < 0) continue;
        if (!clockRead) {
            nowMs = msOfDay(console.host->timeOfDay());
            clockRead = true;
        }
        const long left = std::min(msUntil(wake.atMs, nowMs), wake.longestMs);
        if (left == 0) wake = WakeTime{};
        if (shortest < 0 || left < shortest) shortest = left;
    }
    return static_cast<int>(shortest);
}

}  // namespace

void wakeAt(TimeOfDay time) {
    const long atMs = msOfDay(time);
    const long longestMs = msUntil(atMs, msOfDay(console.host->timeOfDay()));
    for (WakeTime& wake : console.wakeTimes) {
        if (wake.atMs < 0 || wake.atMs == atMs) {
            wake = {atMs, longestMs};
            return;
        }
    }
    // All taken: the latest gives way, so no wait lasts longer than asked.
    auto latest = std::max_element(
        console.wakeTimes.begin(), console.wakeTimes.end(),
        [](const WakeTime& a, const WakeTime& b) { return a.longestMs < b.longestMs; });
    if (latest->longestMs > longestMs) *latest = {atMs, longestMs};
}

void cancelWake(TimeOfDay time) {
    for (WakeTime& wake : console.wakeTimes) {
        if (wake.atMs == msOfDay(time)) wake = WakeTime{};
    }
}

namespace {

// The next key, skipping the mouse's events unless they are wanted.
KeyCode takeKey(bool withMouse) {
    if (const KeyCode kept = std::exchange(console.keptKey, 0); kept != 0) return kept;
    KeyCode key = console.host->nextKey();
    while (key == keys::mouse && !withMouse) key = console.host->nextKey();
    if (key != 0) {
        if (key == keys::mouse) console.mouse = console.host->mouseOfLastKey();
        if (console.watch != nullptr) console.watch->keyTaken();
        return key;
    }
    // The wait ends at the earliest of the times asked for and the watch's next work.
    int timeoutMs = idleTimeoutMs();
    const int watchMs = console.watch != nullptr ? console.watch->keyboardResting() : -1;
    // The watch's work may have shown a notice that a key ended: that key is the answer.
    if (const KeyCode kept = std::exchange(console.keptKey, 0); kept != 0) return kept;
    if (watchMs >= 0 && (timeoutMs < 0 || watchMs < timeoutMs)) timeoutMs = watchMs;
    console.host->present(console.screen);
    console.host->idle(timeoutMs);
    return key;
}

KeyCode waitForKey(bool withMouse) {
    KeyCode key = 0;
    while (key == 0) key = takeKey(withMouse);
    return key;
}

}  // namespace

KeyCode pollKey() {
    return takeKey(false);
}

KeyCode waitKey() {
    return waitForKey(false);
}

KeyCode pollKeyOrMouse() {
    return takeKey(true);
}

KeyCode waitKeyOrMouse() {
    return waitForKey(true);
}

const MouseEvent& lastMouse() {
    return console.mouse;
}

int keyPaste() {
    return console.host->pasteOfLastKey();
}

void beep(int frequency, int units) {
    console.host->present(console.screen);
    console.host->beep(frequency, units);
}

TimeOfDay timeOfDay() {
    return console.host->timeOfDay();
}

namespace {
int secondsOfDay() {
    TimeOfDay now = timeOfDay();
    return now.hours * 3600 + now.minutes * 60 + now.seconds;
}
}  // namespace

void waitSeconds(int seconds) {
    waitSecondsForKey(seconds);
}

void keepKey(KeyCode key) {
    console.keptKey = key;
}

KeyCode waitSecondsForKey(int seconds) {
    constexpr int day = 24 * 3600;
    int start = secondsOfDay();
    // Woken when the seconds field reaches start + seconds, not polled until then.
    const int end = (start + seconds) % day;
    const TimeOfDay deadline{end / 3600, end / 60 % 60, end % 60, 0};
    wakeAt(deadline);
    KeyCode key = 0;
    for (;;) {
        int elapsed = ((secondsOfDay() - start) % day + day) % day;
        if (elapsed >= seconds) break;
        key = pollKey();
        if (key != 0) break;
    }
    cancelWake(deadline);
    return key;
}

int dosKeyReady() {
    if (console.pendingScanCode != 0) {
        console.pendingChar = console.pendingScanCode;
        console.pendingScanCode = 0;
        return console.pendingChar;
    }
    KeyCode key = pollKey();
    if (key > 0xFF) {
        // An extended key: 0 now, its scan code on the next read.
        console.pendingScanCode = key >> 8;
        console.pendingChar = 0;
        return 0;
    }
    console.pendingChar = key;
    return key;
}

int dosReadKey() {
    if (console.pendingChar != 0) {
        int character = console.pendingChar;
        console.pendingChar = 0;
        return character;
    }
    if (console.pendingScanCode != 0) {
        int scanCode = console.pendingScanCode;
        console.pendingScanCode = 0;
        return scanCode;
    }
    KeyCode key = waitKey();
    if (key > 0xFF) {
        console.pendingScanCode = key >> 8;
        return 0;
    }
    return key;
}

void dosPutChar(std::uint8_t character) {
    if (character == 0x08) {
        if (console.screen.col > 0) --console.screen.col;
        return;
    }
    teletype(character);
}
