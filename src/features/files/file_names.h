// The rules that give fileName the default extension of a file command.
#pragma once

// A name without an extension (console/path_parts.h: after the last "." of the last part)
// gets ".scr"; with replaceSourceExtension, a name whose extension is C, PRG, BAS or PAS
// gets ".scr" in its place. Other names stay. Returns false, leaving fileName as it was, when the
// result would not fit.
bool completeScreenImageName(bool replaceSourceExtension);
// Writes "." at the extension's "." (or the end) of a non-empty fileName and the
// extension after it, but only into positions below 20.
void setDefaultExtension(const char* extension);
// 1 when a name's extension equals a listed extension, letter case aside; else 0.
int extensionEquals(const char* nameExtension, const char* listed);
