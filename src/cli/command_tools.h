// The command line's work outside the editor: the help and version texts, usage
// errors, and the export, generate and show subcommands, for scripts and build
// pipelines.
#pragma once

#include <cstdio>

#include "app/command_line.h"

// Exit codes: 0 done, 1 a file could not be read or written, 2 a usage error.
constexpr int toolFailed = 1;
constexpr int toolUsageError = 2;

// Runs a command line whose kind is not edit; output goes to out, messages to err.
// Returns the exit code. No failure leaves a partial output file.
int runCommandTool(const CommandLine& line, std::FILE* out, std::FILE* err);
