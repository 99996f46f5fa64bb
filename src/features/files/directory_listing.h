// The directory listing of the menu's D: the entries matching a specification, sorted
// by extension, in three columns, page by page.
#pragma once

#include "features/files/directory_search.h"

constexpr int directoryTableSize = 1000;

// Completes spec (typed, at most 28 characters) in place and lists what it matches on a
// cleared display, waiting for a key at the end. spec needs room for 32 characters.
void listDirectory(char* spec);
// "" becomes "*.*"; a spec ending in "/" or ":" gets "*.*", and one ending in "\" gets
// that "\" as "/" and "*.*" ("\" alone is the root); one that names a directory by its
// exact name gets "/*.*"; any other stays as typed.
void completeDirectorySpec(char* spec);
// By extension (from the first "."), then by the whole name, bytes compared unsigned;
// negative, zero or positive.
int compareDirectoryEntries(const DirectoryEntry& a, const DirectoryEntry& b);
