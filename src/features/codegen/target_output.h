// Line output shared by the C, dBASE and Pascal generators: every line ends in CR LF,
// and one failed write marks the whole output as failed.
#pragma once

#include <cstdio>
#include <string_view>

class SourceWriter {
  public:
    explicit SourceWriter(std::FILE* out) : out_(out) {}
    // Writes text and CR LF; after a failed write nothing more is tried.
    void line(std::string_view text);
    // Writes an empty line.
    void blank() { line({}); }
    // False once any write failed.
    bool ok() const { return ok_; }

  private:
    std::FILE* out_;
    bool ok_ = true;
};
