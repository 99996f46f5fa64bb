// XBin (.xb): a header ("XBIN", 0x1A, width, height, font height, flags), then an
// optional palette and font, then the cells, plain or run-length compressed. The
// program writes 80 columns, the document's rows, no palette or font of its own, the
// cells plain, and the flag for iCE colours when the document has them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "features/files/document_file.h"

// True when the bytes begin with the XBin signature.
bool isXbin(std::span<const std::uint8_t> bytes);

// Reads an XBin into loaded. A palette becomes the nearest PC colours; a font of its
// own is passed over (noted); a font of 512 characters is refused, as is a header
// that does not hold together.
void readXbin(std::span<const std::uint8_t> bytes, LoadedDocument& loaded);

std::string xbinFromDocument(const Document& document);
