// What a recovery copy holds, written and read in one place: the screen image's bytes
// (the 4000 bytes of the screen, then the input-field colour when one is set).
#pragma once

#include <cstdint>
#include <vector>

#include "app/recovery_store.h"
#include "console/cell.h"

// Async-signal-safe: a crash handler saves the work through it.
WorkBytes encodeRecoveryCopy(const ScreenBytes& screen, std::uint16_t inputFieldColor);
// The screen and the input-field colour (0: none) a copy's bytes hold; false when they
// hold none (an empty file).
bool decodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, ScreenBytes& screen,
                        std::uint16_t& inputFieldColor);
