// The texts the command line prints: --help, --version and the short usage.
#pragma once

#include <string>

// The full help, for standard output.
std::string helpText();
// The program's name and version, for standard output.
std::string versionText();
// The command line's source targets, as "basic, c, ...".
std::string targetNames();
// The usage in brief and where the help is, for standard error after a usage error.
std::string shortUsage();
