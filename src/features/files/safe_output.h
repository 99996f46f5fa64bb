// Writes a file so that a failure never destroys the old one: the bytes go to a
// temporary file in the same directory, which replaces the target only when every
// write and the close succeeded. An existing target keeps its permissions.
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
    // (missing directory, a target that exists and is not writable, ...).
    bool open(const std::string& target);
    // The stream to write to (binary; no translation).
    std::FILE* stream() const { return file; }
    // Records a failed write that the caller noticed itself.
    void markFailed() { failed = true; }
    // Closes and renames over the target when nothing failed; otherwise removes the
    // temporary file and leaves the target as it was.
    Result commit();
    // Removes the temporary file without touching the target.
    void abandon();

  private:
    std::FILE* file = nullptr;
    std::string targetName;
    std::string tempName;
    bool failed = false;
};
