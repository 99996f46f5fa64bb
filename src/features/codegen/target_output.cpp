/*
 * Writes lines until the first failure, after which later calls do nothing.
 */
#include "features/codegen/target_output.h"

void SourceWriter::line(std::string_view text) {
    if (!ok_) return;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out_) != text.size()) ok_ = false;
    if (ok_ && std::fwrite("\r\n", 1, 2, out_) != 2) ok_ = false;
}
