#include "terminal/terminal_modes.h"

#include <array>
#include <string_view>

namespace {

// "Alt sends Esc first" (metaSendsEscape). xterm and mlterm otherwise send Alt-Q as
// U+00F1; the terminals that always send Esc ignore the mode, as every terminal ignores
// a private mode it does not know.
constexpr char metaSendsEscapeOn[] = "\033[?1036h";
constexpr char metaSendsEscapeOff[] = "\033[?1036l";
// Set and reset the cursor's colour (OSC 12, OSC 112).
constexpr char cursorColorIntro[] = "\033]12;";
constexpr char cursorColorReset[] = "\033]112\a";

bool isSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

// Terminals known to take OSC 12: by their types, by the variables they set (VTE's
// terminals and kitty call themselves xterm), and tmux, which passes the colour on to
// the terminal it runs in. The Linux console would show the string as text, and GNU
// screen drops it.
bool setsCursorColor(std::string_view type, const EnvironmentLookup& environment) {
    constexpr std::array<std::string_view, 8> known = {
        "xterm", "rxvt", "tmux", "alacritty", "mlterm", "kitty", "foot", "wezterm",
    };
    for (std::string_view prefix : known) {
        if (type.starts_with(prefix)) return true;
    }
    if (type.starts_with("screen")) return isSet(environment, "TMUX");
    return isSet(environment, "VTE_VERSION") || isSet(environment, "KITTY_WINDOW_ID");
}

}  // namespace

TerminalModes terminalModesFor(const std::string& termType, const EnvironmentLookup& environment) {
    TerminalModes modes{metaSendsEscapeOn, metaSendsEscapeOff};
    if (setsCursorColor(termType, environment)) {
        modes.on += std::string(cursorColorIntro) + cursorColor + "\a";
        modes.off += cursorColorReset;
    }
    return modes;
}
