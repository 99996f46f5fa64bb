#include "features/help/help_page_data.h"

// The second page (PgDn on the first): the keys the first page has no room for. Same
// letters as the first page: ~g frames, ~w titles, ~l keys, ~y a sample value, ~d text.
// clang-format off
const char* const helpPageTwo[helpPageRows] = {
    "~g┌─ ~wUNDO AND REDO (editor)~g ────────────┐  ┌─ ~wMOUSE AND PASTE~g ───────────────────┐",
    "~g│ ~lAlt-Backspace~d        undo           ~g│  │ ~lclick~d      cursor; ~lstatus line~d: menu~g│",
    "~g│ ~lAlt-N~d                redo           ~g│  │ ~ldrag~d       marks a block            ~g│",
    "~g│ ~lAlt-Shift-Backspace~d  redo           ~g│  │ ~lShift+drag~d the terminal's selection ~g│",
    "~g│~d each action is one step             ~g│  │ ~lpaste~d      typed; one undo step     ~g│",
    "~g└─────────────────────────────────────┘  └─────────────────────────────────────┘",
    "~g┌─ ~wEDITING~g ───────────────────────────┐  ┌─ ~wMARKED BLOCK (F5 F7 F8)~g ───────────┐",
    "~g│ ~lIns~d        insert / overwrite       ~g│  │ ~lcursor keys~d  stretch the block      ~g│",
    "~g│ ~lBackspace~d  delete left / move left  ~g│  │ ~lF3~d paint  ~lF5~d last block  ~lF6~d end     ~g│",
    "~g│ ~lDel~d        delete; row closes up    ~g│  │ ~lF7~d copy  ~lF8~d move  ~lF9~d clear (~lDel~d)    ~g│",
    "~g│ ~lEnter~d      column 0, next row       ~g│  │~d floating: ~lcursor keys~d, ~ldrag~d carry   ~g│",
    "~g│ ~lEsc Tab Ctrl-keys~d: typed as glyphs  ~g│  │   ~lEnter F6 F7 F8~d drop it            ~g│",
    "~g└─────────────────────────────────────┘  └─────────────────────────────────────┘",
    "~g┌─ ~wCOLORS (F3)~g ───────────────────────┐  ┌─ ~wUTILITIES (F10 or Alt-M)~g ──────────┐",
    "~g│ ~lF2~d character     ~lF4~d blank character ~g│  │ ~lE~d edit ~lR~d read ~lS~d save ~lT~d text ~lD~d dir   ~g│",
    "~g│ ~lF6~d blank color   ~lF8~d input fields    ~g│  │ ~l1~d C  ~l2~d dBASE  ~l3~d Basic  ~l4~d Pascal     ~g│",
    "~g│ ~y1e~d yellow on blue  ~lEnter~d ~lEsc~d: back  ~g│  │ ~l5~d curses  ~l6~d Python  ~lH~d help  ~lQ~d quit  ~g│",
    "~g└─────────────────────────────────────┘  └─────────────────────────────────────┘",
    "~g┌─ ~wTEXT EXPORT (F10 T): the extension of the name chooses~g ─────────────────────┐",
    "~g│ ~l.TXT~d plain text    ~l.ANS~d ANSI colors    ~l.PNG~d image    ~l.HTM .HTML~d web page     ~g│",
    "~g├─ ~wTALL DOCUMENTS: the cursor keys, Enter and typing scroll at the edges~g ──────┤",
    "~g│ ~lAlt-PgUp Alt-PgDn~d pages  ~lAlt-Home Alt-End~d top, end  ~lAlt-Ins Alt-Del~d a row +- ~g│",
    "~g└──────────────────────────────────────────────────────────────────────────────┘",
    "  ~wHELP, PAGE 2~d (~lF1~d or ~lAlt-K~d)                              ~lPgUp~d or any key: close",
};
// clang-format on
