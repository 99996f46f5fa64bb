#include "features/help/help_page_data.h"

// One row per line, so the picture reads as it shows.
// clang-format off
const char* const helpPage[helpPageRows] = {
    "                   ~g┌──~d ALT(~lchar~d) -> ~ychar~g ──┐",
    "                   ~g│                       │",
    "  ~r╒════════════════~g│~l 1(~y│~l) 2(~y─~l)             ~g│~r═══════════════════════════════╕",
    "  ~r│░░░░░░░░░░░░░░░░~g│~l  Q  W  E     ~y┌ ┬ ┐    ~g│~r░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│",
    "~n┌───────┬───────┐~r░░~g│~l   A  S  D  = ~y├ ┼ ┤    ~g│~r░░░░░░░░░░░░░░~d Status Line ---~wPgUp",
    "~n│  ~wHELP ~n│ ~wLINE ┼~n│~r░░~g│~l    Z  X  C   ~y└ ┴ ┘    ~g│~r░░░░░░░~d╔═══════════════════════════╗",
    "~n├───────┼───────┤~r░░~g│                       │~r░░░░░░░~d║ ~wHome~d        ^             ║",
    "~n│ ~rC~wO~bL~yO~cR ~n│ ~wINC ↕↔~n│~r░░~g│~l     TTT   ~y▄▄▄▄        ~g│~r░░░░░░░~d║         ~wCtrl-Pgup~d         ║",
    "~n├───────┼───────┤~r░░~g│~l     F G = ~y▌  ▐        ~g│~r░░░░░░░~d║~w<-Ctrl               Ctrl->~d║",
    "~n│  ~wMARK ~n│ ~wMK-OFF~n│~r░░~g│~l     VVV   ~y▀▀▀▀        ~g│~r░░░░░░░~d║         ~wCtrl-PgDn~d         ║",
    "~n├───────┼───────┤~r░░~g│                       │~r░░░░░░░~d║ ~wEnd~d         V             ║",
    "~n│  ~wCOPY ~n│ ~wMOVE  ~n│~r░░~g│~l Y(~y░~l)  U(~y▒~l)  I(~y▓~l)  O(~y█~l)~g│~r░░░░░░░~d╚═══════════════════════════╝",
    "~n├───────┼───────┤~r░░~g└───────────────────────┘~r░░░░░░░░░░░░░░~d Status Line ---~wPgDn",
    "~n│ ~wCLEAR ~n│~wUTILITY~n│~r░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│",
    "~n└───────┴───────┘~r░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│",
    "  ~r│░░░░░░░░░░░░░░░░░░░░░░░░░░░░~l┌────────┐~r░~l┌────────┐~r░░░░░░░~l┌───────┐~r░░░░~l┌──────┐",
    "  ~r╘════════════════════════════~l│  ~wMODE  ~l│~r═~l│ ~wCURSOR ~l│───────│ ~wBLANK ~l│~r════~l│ ~wLINE ~l│",
    "~l┌────────┐                     │ ~wOVRWRT ~l│ │        │ ~wCHAR  ~l│ ~wCHAR  ~l│    │ ~wSTYLE~l│",
    "~l│ ~wHELP   ~l│                     │ ~wINSERT ~l│ │ ~wROW    ~l│ ~wUNDER ~l└───~w│~l───┘────└────~w│~l─┘",
    "~l│ ~wPROMPT ~l│  ┌───────────────┐  │ ~wMARK↔↕ ~l│ │  ~w│ COL ~l│ ~wCURSOR ~l│  ~w│~l│ ~wDIRECTION ~l│~w│",
    "~l└──~w│~l─────┘  │   ~wFILE NAME   ~l│  │ ~wCOPY↔↕ ~l│ └──~w│~l──~w│~l──┘ ~w(HEX)  ~l│  ~w│~l│  ~wCURSOR   ~l│~w│",
    "   ~w│        ~l└───────~w│~l───────┘  │ ~wMOVE↔↕ ~l│    ~w│  │  ~l└────~w│~l───┘  ~w│~l│  ~wMOVES    ~l│~w│",
    "   ~w▼                ▼          ~l└───~w▼~l────┘    ~w▼  ▼       ▼      ▼~l└─────~w▼~l─────┘~w▼",
    "~dF1-help  file[               ]  [~wOVRWRT~d] rc[ ~w0~d, ~w0~d] chr[~w20~d] spc[ ] inc[~w↓~d] lin[~w┼~d]",
};
// clang-format on

namespace {

struct HelpColor {
    char letter;
    std::uint8_t attribute;
};

constexpr HelpColor helpColors[] = {
    {'d', 0x07},  // plain text and the cursor-key box
    {'r', 0x0C},  // the keyboard outline and its shading
    {'n', 0x06},  // the function-key grid
    {'w', 0x0F},  // key names and labels, the sample values
    {'g', 0x02},  // the Alt-key panel's frame
    {'l', 0x0A},  // the Alt-key letters, the frames of the status line's boxes
    {'y', 0x0E},  // the characters the Alt keys type
    {'b', 0x09},  // L of COLOR (its letters go red, white, blue, yellow, cyan)
    {'c', 0x0B},
};

}  // namespace

std::uint8_t helpAttributeOf(char letter) {
    for (const HelpColor& color : helpColors) {
        if (color.letter == letter) return color.attribute;
    }
    return 0x07;
}
