// What a recovery copy holds, written and read in one place. The work of a 25-row
// document: the screen image's bytes (the 4000 bytes of the screen, then the input-field
// colour when one is set). The work of a taller one: BinaryText of every row followed by
// the EOF byte, one SAUCE comment line naming the input-field colour when one is set,
// and a SAUCE record, so that it reads back whole wherever art files are read; BinaryText
// holds every cell exactly, where ANSI art could not hold some codes as glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "app/recovery_store.h"
#include "console/cell.h"
#include "model/document.h"

// The work: document with the rows from viewTop replaced by view (the rows on view as
// the user sees them). Async-signal-safe: a crash handler saves the work through it.
WorkBytes encodeRecoveryCopy(const Document& document, int viewTop, const ScreenBytes& view,
                             std::uint16_t inputFieldColor);
// The digest of a file's bytes, as a WorkBytes holds it.
std::uint64_t workDigest(const std::uint8_t* bytes, std::size_t length);
// The document (at least 25 rows) and the input-field colour (0: none) a copy's bytes
// hold; false when they hold none (an empty file).
bool decodeRecoveryCopy(const std::vector<std::uint8_t>& bytes, Document& document,
                        std::uint16_t& inputFieldColor);
