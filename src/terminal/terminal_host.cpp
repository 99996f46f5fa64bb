#include "terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "terminal/input_wait.h"
#include "terminal/terminal_signals.h"

namespace {

// The user's locale settings say whether the terminal takes UTF-8: the first of LC_ALL,
// LC_CTYPE and LANG that is set names the character set. They are read, not loaded, as
// the C library's locale machinery costs a start-up its files; and the program keeps the
// C locale, so character tests on code-page-437 bytes never depend on them.
bool localeIsUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string lower;
        for (const char* c = value; *c != '\0'; ++c) {
            if (*c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        return lower.find("utf8") != std::string::npos;
    }
    return false;
}

bool directColorAsked() {
    const char* value = std::getenv("COLORTERM");
    return value != nullptr &&
           (std::strcmp(value, "truecolor") == 0 || std::strcmp(value, "24bit") == 0);
}

// Inside tmux or screen with TERM naming another terminal: the output goes to the
// multiplexer all the same.
bool throughMultiplexer(const std::string& type) {
    const bool inside = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
    return inside && !type.starts_with("tmux") && !type.starts_with("screen");
}

std::string terminalType() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        throw TerminalError(
            "TERM is not set; set it to the terminal's type, for example TERM=xterm-256color");
    }
    return type;
}

// Raw mode: every key reaches the program, Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q included,
// and Enter arrives as CR.
termios rawModes(termios modes) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    // A line feed the painter sends moves down one row and no more.
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

long monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000;
}

// A stop gives the terminal this long to take what is still to be written: a terminal
// that has stalled (a connection gone quiet, output held) is then left as it is, in
// pieces small enough that one write never blocks for long.
constexpr long stopOutputMs = 1000;
constexpr std::size_t stopPieceBytes = 256;

// A terminal's bell has no length: the program never waits for it. Beeps closer together
// than this ring it once, as one long beep would sound.
constexpr long bellGapMs = 100;

// Keys handled within this long of reading the input are shown without another look at
// the terminal: a look so soon finds nothing, and costs a system call per key.
constexpr long lookAgainMs = 2;

}  // namespace

TerminalHost::TerminalHost() {
    if (!isatty(inputFd) || !isatty(outputFd)) {
        throw TerminalError("standard input and output must be a terminal");
    }
    const std::string type = terminalType();
    terminal = std::make_unique<TerminalCodec>(type, localeIsUtf8(), throughMultiplexer(type));
    terminal->setColorMode(colorModeFor(terminal->colors(), directColorAsked()));
    if (tcgetattr(inputFd, &savedModes) != 0) {
        throw TerminalError(std::string("cannot read the terminal's modes: ") +
                            std::strerror(errno));
    }
    installSignalHandlers();
    enter();
}

TerminalHost::~TerminalHost() {
    leave();
    removeSignalHandlers();
}

void TerminalHost::enter() {
    termios raw = rawModes(savedModes);
    tcsetattr(inputFd, TCSANOW, &raw);
    terminal->enterFullScreen();
    armCrashRestore(inputFd, savedModes, terminal->exitSequence());
    measured = false;
    flush();
}

void TerminalHost::leave() {
    terminal->leaveFullScreen();
    flush();
    disarmCrashRestore();
    tcsetattr(inputFd, TCSANOW, &savedModes);
}

void TerminalHost::flush() {
    std::string bytes = terminal->takeOutput();
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && !gone) {
        // A write blocked on the terminal ends when a stop signal comes (EINTR or a part
        // written); from then on the output is bounded in time.
        const bool stopping = pendingStopSignal() != 0;
        if (stopping && !outputTakenSoon()) {
            gone = true;
            break;
        }
        ssize_t written = write(outputFd, next, stopping ? std::min(left, stopPieceBytes) : left);
        if (written > 0) {
            next += written;
            left -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR) {
            gone = true;
        }
    }
}

bool TerminalHost::outputTakenSoon() {
    if (stopSeenAtMs < 0) stopSeenAtMs = monotonicMs();
    for (;;) {
        const long left = std::max(0L, stopSeenAtMs + stopOutputMs - monotonicMs());
        pollfd watch{outputFd, POLLOUT, 0};
        const int ready = poll(&watch, 1, static_cast<int>(left));
        if (ready > 0) return (watch.revents & POLLOUT) != 0;
        if (ready == 0 || errno != EINTR || left == 0) return false;
    }
}

void TerminalHost::handleSignals() {
    // Both ends rescue the work: the user did not choose to leave it.
    if (int signal = pendingStopSignal(); signal != 0) throw HostStop(128 + signal, true);
    if (gone) throw HostStop(1, true);
    if (takeSuspendRequest()) {
        leave();
        suspendProcess();
        takeContinued();
        enter();
    } else if (takeContinued()) {
        // Stopped and continued from outside: the shell may have changed the modes and
        // drawn over the screen meanwhile.
        enter();
    }
    if (takeWindowChange()) measured = false;
}

void TerminalHost::takeKeys() {
    if (terminal->pendingEvents().empty()) return;
    const std::vector<InputKey> decoded = decodeInputKeys(terminal->pendingEvents());
    terminal->dropEvents();
    // Keys typed while the screen cannot be shown would edit it blind.
    if (!tooSmall) keys.insert(keys.end(), decoded.begin(), decoded.end());
}

void TerminalHost::readInput(int timeoutMs) {
    if (const short events = waitForInput(inputFd, timeoutMs); events != 0) {
        if ((events & POLLIN) != 0) {
            ssize_t length = read(inputFd, inputBuffer.data(), inputBuffer.size());
            if (length > 0) {
                terminal->pushInput(inputBuffer.data(), static_cast<std::size_t>(length));
                takeKeys();
            } else if (length == 0 || (errno != EINTR && errno != EAGAIN)) {
                gone = true;
            }
        } else if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            gone = true;
        }
    }
    // A lone Esc becomes a key once its wait is over, now that the input has been read.
    terminal->decideTimedOutInput();
    takeKeys();
}

KeyCode TerminalHost::nextKey() {
    handleSignals();
    // After an idle wait the input is already read: only work that took long enough for
    // more keys to come needs a look before the screen is shown. Keys that come sooner
    // end the next wait at once.
    if (keys.empty() && (inputReadAtMs < 0 || monotonicMs() - inputReadAtMs >= lookAgainMs)) {
        readInput(0);
        inputReadAtMs = -1;
    }
    if (keys.empty()) return 0;
    const InputKey key = keys.front();
    keys.pop_front();
    lastPaste = key.paste;
    lastMouse = key.mouse;
    keyLog.note(key.code, lastMouse);
    return key.code;
}

void TerminalHost::idle(int timeoutMs) {
    handleSignals();
    // A resize or a continue that came since the screen was shown: show it again first.
    if (!measured) return;
    int wait = timeoutMs;
    // A cut sequence or a lone Esc is decided when its delay is over.
    if (int pending = terminal->inputTimeoutMs(); pending >= 0) {
        wait = wait < 0 ? pending : std::min(wait, pending);
    }
    readInput(wait);
    inputReadAtMs = monotonicMs();
    handleSignals();
}

void TerminalHost::measure() {
    winsize size{};
    if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        cols = size.ws_col;
    } else {
        rows = screenRows;
        cols = screenCols;
    }
    terminal->setSize(rows, cols);
    terminal->clear();
    painter.invalidate();
    painter.assumeBlank(terminal->writer().look(' ', TerminalWriter::plainPen));
    tooSmall = rows < screenRows || cols < screenCols;
    noticeShown = false;
    measured = true;
}

void TerminalHost::showSizeNotice() {
    const std::string lines[] = {
        "This terminal is " + std::to_string(cols) + " columns by " + std::to_string(rows) +
            " rows.",
        "Kelvastrum needs at least 80 by 25.",
        "Enlarge the window to go on.",
    };
    int row = 0;
    for (const std::string& line : lines) {
        if (row >= rows) break;
        terminal->writeNotice(row++, 0, line.substr(0, static_cast<std::size_t>(cols)));
    }
    noticeShown = true;
}

void TerminalHost::present(const TextScreen& screen) {
    if (!measured) measure();
    if (tooSmall) {
        if (!noticeShown) showSizeNotice();
    } else {
        // Every pen with bit 7 changes its look: the whole screen is painted again.
        if (screen.iceColors != terminal->writer().iceColors()) {
            terminal->writer().setIceColors(screen.iceColors);
            painter.invalidate();
        }
        painter.paint(screen, *terminal);
    }
    flush();
}

void TerminalHost::beep(int, int) {
    const long now = monotonicMs();
    if (lastBellMs >= 0 && now - lastBellMs < bellGapMs) return;
    lastBellMs = now;
    terminal->bell();
    flush();
}

bool TerminalHost::keepsMenuKey() {
    const char* vte = std::getenv("VTE_VERSION");
    return vte != nullptr && *vte != '\0';
}

TimeOfDay TerminalHost::timeOfDay() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The time zone's rules are looked at once a second, not at every key.
    if (now.tv_sec != localSecond) {
        localtime_r(&now.tv_sec, &localTime);
        localSecond = now.tv_sec;
    }
    TimeOfDay time;
    time.hours = localTime.tm_hour;
    time.minutes = localTime.tm_min;
    time.seconds = localTime.tm_sec;
    time.hundredths = static_cast<int>(now.tv_nsec / 10000000);
    return time;
}
