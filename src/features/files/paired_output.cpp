#include "features/files/paired_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/path_parts.h"
#include "features/files/temp_files.h"

namespace {

// Everything written is on disk: a full disk or a file-size limit shows here, before
// either file is touched. 0, or the errno of the failure.
int writtenOut(SafeOutput& out) {
    errno = 0;
    if (out.stream() == nullptr) return EBADF;
    if (std::fflush(out.stream()) == 0 && ::fsync(::fileno(out.stream())) == 0) return 0;
    const int error = errno;
    out.markFailed();
    return error != 0 ? error : EIO;
}

// A copy of the first file's old content, beside it, that a crash also puts back.
class OldContent {
  public:
    // False when the copy cannot be made; errno tells why.
    bool keep(const std::string& target) {
        name = directoryPart(target) + ".kelvastrum-XXXXXX";
        copy = ::mkstemp(name.data());
        if (copy < 0) return false;
        slot = holdTempFile(name.c_str());
        const int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        const bool copied = from >= 0 && copyFileContent(from, copy) && ::fsync(copy) == 0;
        if (from >= 0) ::close(from);
        if (copied) restoreOnCrash(slot, target.c_str());
        return copied;
    }
    // Writes the old content back into target.
    void putBack(const std::string& target) const {
        const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (to < 0) return;
        if (copyFileContent(copy, to)) ::fsync(to);
        ::close(to);
    }
    ~OldContent() {
        if (copy < 0) return;
        ::close(copy);
        ::unlink(name.c_str());
        releaseTempFile(slot);
    }

  private:
    std::string name;
    int copy = -1;
    int slot = -1;
};

}  // namespace

PairOutcome commitBoth(SafeOutput& first, SafeOutput& second) {
    PairOutcome outcome;
    outcome.firstError = writtenOut(first);
    outcome.secondError = writtenOut(second);
    outcome.firstFailed = outcome.firstError != 0;
    outcome.secondFailed = outcome.secondError != 0;
    OldContent old;
    if (outcome.ok() && first.replacesFile() && !old.keep(first.target())) {
        outcome.firstFailed = true;
        outcome.firstError = errno != 0 ? errno : EIO;
    }
    if (!outcome.ok()) {
        first.abandon();
        second.abandon();
        return outcome;
    }
    const std::string firstTarget = first.target();
    errno = 0;
    if (first.commit() != SafeOutput::Result::ok) {
        outcome.firstFailed = true;
        outcome.firstError = errno != 0 ? errno : EIO;
        second.abandon();
        return outcome;
    }
    errno = 0;
    if (second.commit() != SafeOutput::Result::ok) {
        outcome.secondFailed = true;
        outcome.secondError = errno != 0 ? errno : EIO;
        if (first.replacesFile()) {
            old.putBack(firstTarget);
        } else {
            ::unlink(firstTarget.c_str());
        }
    }
    return outcome;
}
