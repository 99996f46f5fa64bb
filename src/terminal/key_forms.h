// Some terminals send their own forms of the modified editing and function keys; the
// key decoding knows xterm's. This rewrites such a sequence into xterm's form.
#pragma once

#include <string>
#include <string_view>

// rxvt's ESC [ n ^ (Ctrl), ESC [ n $ (Shift) and ESC [ n @ (Ctrl-Shift) become xterm's
// ESC [ n ; m ~ (m 5, 2 and 6); a leading extra ESC (Alt) is kept. Any other sequence
// is returned as it is.
std::string xtermKeyForm(std::string_view sequence);
