#include "features/files/directory_listing.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/path_parts.h"

namespace {

constexpr int linesPerPage = 21;
constexpr char cutMark = '\xAF';  // the "»" of code page 437, after a cut name part

struct EntryTable {
    std::vector<DirectoryEntry> entries;  // at most directoryTableSize
    long leftOut = 0;
};

int compareBytes(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared unsigned, bytes from 0x80 up sort after ASCII, whether or not char is signed.
        // When one string begins the other, the shorter comes first.
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The extension with its ".", empty for a name without one.
std::string dottedExtension(const std::string& name) {
    const std::size_t dot = extensionDot(name);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool before(const DirectoryEntry& a, const DirectoryEntry& b) {
    return compareDirectoryEntries(a, b) < 0;
}

// Keeps the first directoryTableSize entries in sort order: the table is a heap on the
// largest kept entry while it fills, so a huge directory never grows it.
void keep(EntryTable& table, DirectoryEntry&& entry) {
    auto& entries = table.entries;
    if (entries.size() < directoryTableSize) {
        entries.push_back(std::move(entry));
        std::push_heap(entries.begin(), entries.end(), before);
        return;
    }
    // Counted before the comparison because one entry is lost either way: the new one, or the last
    // in order among those kept.
    ++table.leftOut;
    if (!before(entry, entries.front())) return;
    // pop_heap moves the last entry in sort order to the back, where the new one overwrites it;
    // push_heap then restores the heap that the next call relies on.
    std::pop_heap(entries.begin(), entries.end(), before);
    entries.back() = std::move(entry);
    std::push_heap(entries.begin(), entries.end(), before);
}

EntryTable readTable(const std::string& spec) {
    EntryTable table;
    searchDirectory(spec, [&table](DirectoryEntry&& entry) {
        // Hidden entries are dropped before keep, so they take no room in the table and do not
        // count as left out.
        if ((entry.attribute & hiddenBit) == 0) keep(table, std::move(entry));
    });
    // sort_heap needs the same ordering that built the heap, and leaves the entries in ascending
    // order.
    std::sort_heap(table.entries.begin(), table.entries.end(), before);
    return table;
}

// Only printable ASCII reaches the screen; any other character of a name (a control
// character, a multi-byte UTF-8 sequence, a byte of another encoding) shows as one "?".
std::string printableName(const std::string& name) {
    std::string shown;
    int following = 0;  // continuation bytes still due in a UTF-8 sequence
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xC0 && following > 0) {
            --following;
            continue;
        }
        // The lead byte tells how many bytes to swallow: C3 A9 shows one "?" for C3 and skips A9.
        // A continuation byte with none due shows its own "?".
        following = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        shown += byte >= 0x20 && byte <= 0x7E ? c : '?';
    }
    return shown;
}

// Left-aligned in width; a longer part keeps width - 1 characters and the cut mark.
std::string fitted(const std::string& part, std::size_t width) {
    if (part.size() > width) return part.substr(0, width - 1) + cutMark;
    return part + std::string(width - part.size(), ' ');
}

std::string nameField(const std::string& name) {
    if (name == "." || name == "..") return fitted(name, 12);
    std::string shown = printableName(name);
    const std::size_t dot = extensionDot(shown);
    std::string stem = dot == std::string::npos ? shown : shown.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : shown.substr(dot + 1);
    return fitted(stem, 8) + "." + fitted(extension, 3);
}

// Eight characters: the size in bytes, or in K, M, G ... (rounded up) when it has nine
// digits or more.
std::string sizeField(const DirectoryEntry& entry) {
    if ((entry.attribute & directoryBit) != 0) return "  <DIR> ";
    char text[32];
    std::uint64_t size = entry.size;
    if (size < 100000000) {
        std::snprintf(text, sizeof text, "%8" PRIu64, size);
        return text;
    }
    const char* units = "KMGTPE";
    do {
        // Adding 1023 rounds up: 100000000 bytes become 97657K. The loop goes on until the number
        // fits the seven places before the unit.
        size = (size + 1023) / 1024;
    } while (size >= 10000000 && *++units != '\0');
    std::snprintf(text, sizeof text, "%7" PRIu64 "%c", size, *units);
    return text;
}

void writeField(const DirectoryEntry* entry) {
    if (entry == nullptr) {
        putText("                         ", 0x07);
        return;
    }
    // An entry takes 3 + 12 + 8 + 2 = 25 columns, so three of them and the closing blank stay
    // within 80.
    putText("   ", 0x07);
    putText(nameField(entry->name).c_str(), 0x0B);
    putText(sizeField(*entry).c_str(), 0x03);
    putText("  ", 0x07);
}

void waitForPageKey() {
    while (dosKeyReady() == 0) {
    }
    dosReadKey();
}

void writeEntries(const std::vector<DirectoryEntry>& entries) {
    const std::size_t count = entries.size();
    const std::size_t rows = (count + 2) / 3;
    int linesOnPage = 0;
    for (std::size_t line = 0; line < rows; ++line) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Entries run down each column first. Seven entries make three rows, and row 1 shows
            // entries 1 and 4 and a blank field, as index 7 is past the end.
            std::size_t index = column * rows + line;
            writeField(index < count ? &entries[index] : nullptr);
        }
        putText(" \n", 0x07);
        if (++linesOnPage == linesPerPage) {
            putText("ANY KEY TO CONTINUE.. ", 0x0E);
            waitForPageKey();
            // Goes back to the start of the line to blank out the prompt, then back again so that
            // the next row starts at the left edge.
            dosPutChar(0x0D);
            putText("                        ", 0x07);
            dosPutChar(0x0D);
            linesOnPage = 0;
        }
    }
}

void writeHeader(const char* spec, std::uint64_t free) {
    putText("Directory using \" ", 0x0F);
    putText(spec, 0x0E);
    putText(" \"      ", 0x0F);
    char text[48];
    std::snprintf(text, sizeof text, "%" PRIu64 " bytes free ", free);
    putText(text, 0x0F);
    putText("    Sorted by .EXT\n\n", 0x0F);
}

}  // namespace

int compareDirectoryEntries(const DirectoryEntry& a, const DirectoryEntry& b) {
    int byExtension = compareBytes(dottedExtension(a.name), dottedExtension(b.name));
    return byExtension != 0 ? byExtension : compareBytes(a.name, b.name);
}

void completeDirectorySpec(char* spec) {
    const std::size_t length = std::strlen(spec);
    // A DOS user ends a directory with "\": here it is the "/" that separates directories.
    if (length > 0 && spec[length - 1] == '\\') spec[length - 1] = '/';
    if (length == 0 || spec[length - 1] == '/' || spec[length - 1] == ':') {
        std::strcat(spec, "*.*");
        return;
    }
    std::string typed = spec;
    if (typed.find_first_of("*?") != std::string::npos) return;
    const std::string last = !directoryPart(typed).empty() ? std::string(lastPart(typed))
                             : hasDrive(typed)             ? typed.substr(2)
                                                           : typed;
    if (last.empty()) return;
    bool namesDirectory = false;
    searchDirectory(typed, [&](DirectoryEntry&& entry) {
        if ((entry.attribute & directoryBit) != 0 && entry.name == last) namesDirectory = true;
    });
    if (namesDirectory) std::strcat(spec, "/*.*");
}

void listDirectory(char* spec) {
    completeDirectorySpec(spec);
    const std::uint64_t free = freeSpace(spec);
    EntryTable table = readTable(spec);

    clearScreen(0x07);
    setCursor(0, 0);
    writeHeader(spec, free);
    if (table.entries.empty()) {
        putText("\n   NO FILES\n", 0x0B);
    } else {
        writeEntries(table.entries);
    }
    if (table.leftOut > 0) {
        char notice[64];
        std::snprintf(notice, sizeof notice, "   %ld MORE NOT LISTED\n", table.leftOut);
        putText(notice, 0x0B);
    }
    putText("\n(ANY KEY TO CONTINUE) ", 0x0E);
    // A first code of 0 announces an extended key, whose second code is read here so that it is
    // not left for the next reader.
    if (dosReadKey() == 0) dosReadKey();
}
