// Writes a file so that a failure never destroys the old one: the bytes go to a
// temporary file in the same directory, which replaces the target only when every
// write and the close succeeded. What the user had stays as it was: an existing target
// keeps its permissions, and its owner and group where the process may set them; a file
// with more than one name (hard links) is written in place, so every name sees the new
// content, with its old content copied aside first and put back if the write fails; a
// symbolic link is written through to the file it names, which is created if missing.
#pragma once

#include <cstdio>
#include <string>

class SafeOutput {
  public:
    enum class Result { ok, cantCreate, writeError };

    SafeOutput() = default;
    SafeOutput(const SafeOutput&) = delete;
    SafeOutput& operator=(const SafeOutput&) = delete;
    ~SafeOutput();  // abandons an uncommitted file

    // Creates the temporary file for target; false when the target cannot be created
    // (missing directory, a target that exists and is not writable, a loop of links ...).
    bool open(const std::string& target);
    // The stream to write to (binary; no translation).
    std::FILE* stream() const { return file; }
    // Records a failed write that the caller noticed itself.
    void markFailed() { failed = true; }
    // Whether the target existed when it was opened, so that committing replaces it.
    bool replacesFile() const { return existed; }
    // The file a commit writes (symbolic links followed).
    const std::string& target() const { return targetName; }
    // Puts what was written in the target's place when nothing failed; otherwise
    // removes the temporary file and leaves the target as it was.
    Result commit();
    // Removes the temporary file without touching the target.
    void abandon();

  private:
    bool writeInPlace();
    void dropTempFile();

    std::FILE* file = nullptr;
    std::string targetName;
    std::string tempName;
    int tempSlot = -1;  // in the table of temporary files a crash removes
    int tempLock = -1;  // holds the temporary file's lock until it is renamed or removed
    bool failed = false;
    bool existed = false;
    bool inPlace = false;
};
