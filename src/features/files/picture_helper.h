// The picture helper, kelvastrum-png: a program of its own that draws the PNG, so that
// the editor needs no image libraries. It is looked for only beside the running
// program and in the installed helper directory relative to it; never in PATH, the
// environment, the build tree or a directory fixed when the program was built, so
// nothing outside the program's own installation can choose what runs.
#pragma once

#include <string>

enum class PictureFailure { none, noHelper, helperTooSlow, helperFailed };

constexpr int pictureHelperSeconds = 10;

// The helper's path, or empty when there is none; the places looked in, for a message.
std::string pictureHelperPath(std::string& placesLooked);

// Runs the helper with request on its standard input and its standard output as png. A
// helper still running after pictureHelperSeconds is ended. On failure, error says why.
PictureFailure runPictureHelper(const std::string& request, std::string& png, std::string& error);
