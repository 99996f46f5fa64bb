// The temporary files the program has made and not yet renamed or removed, in a fixed
// table that a signal handler can read: a crash removes them instead of leaving
// ".kelvastrum-XXXXXX" files behind. Every other way out removes them as it unwinds.
#pragma once

#include <string>

// Every temporary file's name begins so, followed by six letters or digits.
constexpr char tempPrefix[] = ".kelvastrum-";

// Notes a temporary file; returns its place in the table, or -1 when the table is full
// or the name too long (a crash then leaves that one file).
int holdTempFile(const char* path);
// The held file is now a complete copy of target's old content, about to be written in
// place: a crash first puts that content back into target, then removes the copy.
void restoreOnCrash(int slot, const char* target);
// Forgets a file of the table (renamed, removed, or no longer needed); -1 is ignored.
void releaseTempFile(int slot);
// Puts the aside copies back and removes every held file. Async-signal-safe.
void removeHeldTempFiles();
// Locks the temporary file open as fd for as long as the program keeps it: another
// program that starts meanwhile leaves it alone. Returns a descriptor of its own that
// holds the lock (close it when done), or -1.
int lockTempFile(int fd);
// Removes the temporary files in directory that a program killed during a save left:
// those no running program holds locked, and older than a moment.
void removeLeftTempFiles(const std::string& directory);
// Copies the whole content of the file open as from into to, from the start, and cuts
// to there; false on any failure. Async-signal-safe.
bool copyFileContent(int from, int to);
