// Reading the files art and screens come from into a document: the screen image
// (.scr), BinaryText (.bin), XBin (.xb), ANSI art (.ans) and text (.txt, .asc, .nfo,
// .diz), chosen by the name and by what the file holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "model/document.h"

// Which reader took the file.
enum class DocumentSource { screenImage, binaryText, xbin, ansi, text };

struct DocumentNotes {
    bool rowsPastLimit = false;  // rows below the last a document can hold were dropped
    int columnsDropped = 0;      // columns right of column 80 that were cut off
    bool fontDropped = false;    // an XBin's own font, which the document cannot hold
    bool paletteMapped = false;  // an XBin's own colours, taken as the nearest PC colours
};

struct LoadedDocument {
    Document document;
    std::optional<std::uint8_t> inputFieldColor;  // byte 4000 of a screen image
    DocumentSource source = DocumentSource::screenImage;
    DocumentNotes notes;
    std::string refused;  // why the file cannot be read (the document is then blank)
};

// True when the name's extension (after the last "." of its last part) is ext, letter
// case aside.
bool hasExtension(const std::string& name, const char* ext);

// Reads a whole file's bytes. XBin: begins with its signature, or is named .xb. ANSI art: named
// .ans, or longer than a screen image and marked as character data by its SAUCE record. Text: named
// .txt, .asc, .nfo or .diz. BinaryText: marked so by SAUCE, or named .bin (unless it is a screen
// image with its input-field colour, 4001 bytes). Anything else is a screen image of 25 rows: up to
// 4000 bytes over blanks, then byte 4000 as the input-field colour when there is one,
// unless it is the EOF byte in front of a SAUCE record.
LoadedDocument readDocument(std::span<const std::uint8_t> file, const std::string& name);

// Reads an open file from its start as above.
LoadedDocument readDocumentFile(std::FILE* file, const std::string& name);

// Opens a regular file and reads it; false, with the reason in `reason`, when it cannot
// be opened or its reader refuses it.
bool loadDocumentFile(const std::string& name, LoadedDocument& loaded, std::string& reason);
