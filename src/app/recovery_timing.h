// When the recovery copy is brought up to date: once the keyboard has rested for two
// seconds after a key, and after every 300 keys however fast they come. Timed by the
// host's clock through the console, so the script host's virtual clock times it too.
#pragma once

constexpr int recoveryRestMs = 2000;
constexpr int recoveryKeyLimit = 300;

// Starts timing for this run (the console forgets the watch at each attachConsole).
void watchKeyboardForRecovery();
