// The PC key codes the program acts on. Names are prefixed by their namespace so they
// cannot collide with a terminal library's KEY_* macros.
#pragma once

#include "console/cell.h"

namespace keys {
constexpr KeyCode backspace = 0x0008;
constexpr KeyCode tab = 0x0009;
constexpr KeyCode enter = 0x000D;
constexpr KeyCode esc = 0x001B;

constexpr KeyCode f1 = 0x3B00;
constexpr KeyCode f2 = 0x3C00;
constexpr KeyCode f3 = 0x3D00;
constexpr KeyCode f4 = 0x3E00;
constexpr KeyCode f5 = 0x3F00;
constexpr KeyCode f6 = 0x4000;
constexpr KeyCode f7 = 0x4100;
constexpr KeyCode f8 = 0x4200;
constexpr KeyCode f9 = 0x4300;
constexpr KeyCode f10 = 0x4400;
constexpr KeyCode f11 = 0x8500;
constexpr KeyCode f12 = 0x8600;
constexpr KeyCode shiftF1 = 0x5400;  // Shift-F1..F10: 0x5400..0x5D00
constexpr KeyCode ctrlF1 = 0x5E00;   // Ctrl-F1..F10: 0x5E00..0x6700
constexpr KeyCode altF1 = 0x6800;    // Alt-F1..F10: 0x6800..0x7100
constexpr KeyCode shiftTab = 0x0F00;

constexpr KeyCode home = 0x4700;
constexpr KeyCode up = 0x4800;
constexpr KeyCode pgUp = 0x4900;
constexpr KeyCode left = 0x4B00;
constexpr KeyCode right = 0x4D00;
constexpr KeyCode end = 0x4F00;
constexpr KeyCode down = 0x5000;
constexpr KeyCode pgDn = 0x5100;
constexpr KeyCode ins = 0x5200;
constexpr KeyCode del = 0x5300;
constexpr KeyCode ctrlLeft = 0x7300;
constexpr KeyCode ctrlRight = 0x7400;
constexpr KeyCode ctrlEnd = 0x7500;
constexpr KeyCode ctrlPgDn = 0x7600;
constexpr KeyCode ctrlHome = 0x7700;
constexpr KeyCode ctrlPgUp = 0x8400;
constexpr KeyCode altHome = 0x9700;
constexpr KeyCode altPgUp = 0x9900;
constexpr KeyCode altEnd = 0x9F00;
constexpr KeyCode altPgDn = 0xA100;
constexpr KeyCode altIns = 0xA200;
constexpr KeyCode altDel = 0xA300;

// Alt with a letter: the letter's scan code times 256.
constexpr KeyCode altQ = 0x1000;
constexpr KeyCode altW = 0x1100;
constexpr KeyCode altE = 0x1200;
constexpr KeyCode altR = 0x1300;
constexpr KeyCode altT = 0x1400;
constexpr KeyCode altY = 0x1500;
constexpr KeyCode altU = 0x1600;
constexpr KeyCode altI = 0x1700;
constexpr KeyCode altO = 0x1800;
constexpr KeyCode altP = 0x1900;
constexpr KeyCode altN = 0x3100;
constexpr KeyCode altM = 0x3200;
constexpr KeyCode altA = 0x1E00;
constexpr KeyCode altS = 0x1F00;
constexpr KeyCode altD = 0x2000;
constexpr KeyCode altF = 0x2100;
constexpr KeyCode altG = 0x2200;
constexpr KeyCode altK = 0x2500;
constexpr KeyCode altZ = 0x2C00;
constexpr KeyCode altX = 0x2D00;
constexpr KeyCode altC = 0x2E00;
constexpr KeyCode altV = 0x2F00;
constexpr KeyCode alt1 = 0x7800;  // Alt-1..Alt-9: 0x7800..0x8000, Alt-0 0x8100
constexpr KeyCode alt2 = 0x7900;
constexpr KeyCode alt0 = 0x8100;
constexpr KeyCode altMinus = 0x8200;
constexpr KeyCode altEquals = 0x8300;
constexpr KeyCode altBackspace = 0x0E00;
// The PC gives Alt-Shift-Backspace Alt-Backspace's code; where a terminal tells the two
// apart it arrives as this one, above every scan code the PC keyboard delivers (the
// highest is 0xA6, Alt with the keypad's Enter).
constexpr KeyCode altShiftBackspace = 0xF000;
// Not a key: a host's mouse event, delivered in the keys' order. Only the loops that ask
// for mouse events see it (pollKeyOrMouse); its details are in lastMouse().
constexpr KeyCode mouse = 0xF100;
}  // namespace keys
