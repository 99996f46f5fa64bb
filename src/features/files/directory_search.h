// The directory search of the listing, over the host's file system: a specification is
// a directory part ending in "/" (or none, for the current directory) and a name
// pattern. "*" matches any run of characters and "?" one character, letter case aside;
// a pattern ending in ".*" or "." also matches names that have no ".", so "*.*" matches
// every name. A specification that starts with a drive ("A:") names no drive here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr std::uint8_t directoryBit = 0x10;
constexpr std::uint8_t hiddenBit = 0x02;

struct DirectoryEntry {
    std::uint8_t attribute = 0;  // directoryBit, hiddenBit
    std::uint64_t size = 0;      // bytes
    std::string name;            // as the file system has it, case kept
};

// True when the directory specification begins with a drive letter and a colon.
bool hasDrive(const std::string& spec);
// Calls visit for every entry that matches the directory specification, in the order the
// directory gives them. Names beginning with "." (but not "." and "..") carry the hidden
// bit. Entries are only looked at (stat), never opened, so a FIFO cannot block.
void searchDirectory(const std::string& spec, const std::function<void(DirectoryEntry&&)>& visit);
// Bytes free to the user on the file system of the directory specification's directory
// (of its nearest existing parent when it is missing); 0 for a drive.
std::uint64_t freeSpace(const std::string& spec);
// The DOS-style wildcard match described above.
bool wildcardMatch(const std::string& pattern, const std::string& name);
// Names here tell letter case apart, DOS names did not. For a path that does not exist:
// the path of the one entry of its directory whose name is its last part, letter case
// aside (TEST.scr for TEST.SCR); empty when none or several are. The directory part is
// taken as written.
std::string caseBlindMatch(const std::string& path);
