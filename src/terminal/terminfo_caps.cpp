/*
 * Reads a terminfo entry through unibilium and reduces it to TerminalCaps. Standard sequences
 * become flags: gives() runs the entry's string with sample parameters and compares the result
 * with the exact bytes expected. Other strings are copied, either already run, when they take no
 * parameters, or raw, for runTerminfo to run once the values are known. limitToMultiplexer
 * switches flags off afterwards, and has to do so before a TerminalWriter builds its tables from
 * them.
 */
#include "terminal/terminfo_caps.h"

extern "C" {
#include <unibilium.h>
}

#include <memory>

namespace {

struct EntryCloser {
    void operator()(unibi_term* entry) const { unibi_destroy(entry); }
};

std::string stringOf(const unibi_term* entry, unibi_string name) {
    const char* value = unibi_get_str(entry, name);
    return value != nullptr ? runTerminfo(value, 0, 0) : std::string();
}

// Whether the entry has the string and running it gives exactly the sequence wanted.
bool gives(const unibi_term* entry, unibi_string name, const char* wanted, int p1 = 0, int p2 = 0) {
    const char* value = unibi_get_str(entry, name);
    // The null test comes first because runTerminfo's std::string parameter cannot be built from a
    // null pointer.
    return value != nullptr && runTerminfo(value, p1, p2) == wanted;
}

}  // namespace

std::string runTerminfo(const std::string& format, int p1, int p2) {
    unibi_var_t params[9] = {};
    params[0] = unibi_var_from_num(p1);
    params[1] = unibi_var_from_num(p2);
    char out[128];
    const std::size_t length = unibi_run(format.c_str(), params, out, sizeof out);
    // unibi_run returns the full length even when that exceeds the buffer, so the copy is capped;
    // output past 128 bytes is cut off.
    return std::string(out, length < sizeof out ? length : sizeof out);
}

std::optional<TerminalCaps> readTerminalCaps(const std::string& termType) {
    // The strings read below belong to the entry, which is freed on return, so caps holds copies
    // of them.
    std::unique_ptr<unibi_term, EntryCloser> entry(unibi_from_term(termType.c_str()));
    if (!entry) return std::nullopt;
    const unibi_term* e = entry.get();
    TerminalCaps caps;
    // Parameters count from 0 and %i in the string adds 1, so row 4, column 9 must come out as
    // 5;10.
    caps.cursorAddress = gives(e, unibi_cursor_address, "\033[5;10H", 4, 9);
    caps.columnAddress = gives(e, unibi_column_address, "\033[10G", 9);
    caps.rowAddress = gives(e, unibi_row_address, "\033[5d", 4);
    caps.cursorForward = gives(e, unibi_parm_right_cursor, "\033[7C", 7);
    caps.cursorBackward = gives(e, unibi_parm_left_cursor, "\033[7D", 7);
    caps.cursorUp = gives(e, unibi_parm_up_cursor, "\033[7A", 7);
    caps.cursorDown = gives(e, unibi_parm_down_cursor, "\033[7B", 7);
    caps.carriageReturn = gives(e, unibi_carriage_return, "\r");
    caps.backspace = gives(e, unibi_cursor_left, "\b");
    caps.lineFeed = gives(e, unibi_cursor_down, "\n");
    caps.eraseLine = gives(e, unibi_clr_eol, "\033[K");
    caps.eraseChars = gives(e, unibi_erase_chars, "\033[7X", 7);
    // REP counts only the further copies: seven in all are the character itself and a parameter of
    // 6, the same count - 1 that TerminalWriter::repeat sends.
    caps.repeatChar = gives(e, unibi_repeat_char, "x\033[6b", 'x', 7);
    caps.backColorErase = unibi_get_bool(e, unibi_back_color_erase) > 0;
    caps.autoWrap = unibi_get_bool(e, unibi_auto_right_margin) > 0 &&
                    unibi_get_bool(e, unibi_eat_newline_glitch) > 0;
    caps.colors = unibi_get_num(e, unibi_max_colors);

    if (const char* cup = unibi_get_str(e, unibi_cursor_address); cup != nullptr) {
        caps.cursorAddressString = cup;  // run later with its parameters
    }
    if (const char* setaf = unibi_get_str(e, unibi_set_a_foreground); setaf != nullptr) {
        caps.setForeground = setaf;
    }
    if (const char* setab = unibi_get_str(e, unibi_set_a_background); setab != nullptr) {
        caps.setBackground = setab;
    }
    // Keeps the % codes in, since these strings need row numbers or counts that scrollRows
    // supplies when it runs them.
    const auto raw = [e](unibi_string name) {
        const char* value = unibi_get_str(e, name);
        return value != nullptr ? std::string(value) : std::string();
    };
    caps.scrollRegion = raw(unibi_change_scroll_region);
    caps.scrollUp = stringOf(e, unibi_scroll_forward);
    caps.scrollDown = stringOf(e, unibi_scroll_reverse);
    caps.scrollUpBy = raw(unibi_parm_index);
    caps.scrollDownBy = raw(unibi_parm_rindex);
    caps.enterScreen = stringOf(e, unibi_enter_ca_mode);
    caps.leaveScreen = stringOf(e, unibi_exit_ca_mode);
    caps.hideCursor = stringOf(e, unibi_cursor_invisible);
    caps.showCursor = stringOf(e, unibi_cursor_normal);
    caps.clearScreen = stringOf(e, unibi_clear_screen);
    caps.plainPen = stringOf(e, unibi_exit_attribute_mode);
    caps.bold = stringOf(e, unibi_enter_bold_mode);
    caps.blink = stringOf(e, unibi_enter_blink_mode);
    caps.reverse = stringOf(e, unibi_enter_reverse_mode);
    caps.underline = stringOf(e, unibi_enter_underline_mode);

    // SGR numbers are used when the entry's own attribute strings are SGR; its colours,
    // when it has none or they are SGR too.
    const bool colours = caps.colors >= 8;
    // Colour 1 may come out in the short or the indexed form, but foreground and background must
    // both pass. An entry without colours passes untested.
    const bool ecmaColours = !colours || ((gives(e, unibi_set_a_foreground, "\033[31m", 1) ||
                                           gives(e, unibi_set_a_foreground, "\033[38;5;1m", 1)) &&
                                          (gives(e, unibi_set_a_background, "\033[41m", 1) ||
                                           gives(e, unibi_set_a_background, "\033[48;5;1m", 1)));
    // Searched for rather than compared, since sgr0 often resets the character set as well, as in
    // \033(B\033[m.
    const bool ecmaAttributes = caps.plainPen.find("\033[m") != std::string::npos ||
                                caps.plainPen.find("\033[0m") != std::string::npos;
    caps.ecmaPen = ecmaColours && ecmaAttributes && (caps.bold.empty() || caps.bold == "\033[1m");
    // An entry that merely puts the number after the 3 gives \033[39m for colour 9 and fails this
    // test.
    caps.brightColors = gives(e, unibi_set_a_foreground, "\033[91m", 9);
    return caps;
}

void limitToMultiplexer(TerminalCaps& caps) {
    caps.repeatChar = false;
    caps.eraseChars = false;
    caps.backColorErase = false;
}
