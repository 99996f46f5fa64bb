// Every identifier of letters and digits that glibc's C library headers declare or
// define with _GNU_SOURCE (the C standard headers, <strings.h>, <alloca.h>,
// <libintl.h>, <monetary.h>): their functions, which GCC also knows as built-ins
// (a variable named free or strlen clashes with the built-in even where no header
// declares it), types, objects and macros. The list is data, c_library_words.txt,
// that the build turns into the definition.
#pragma once

// The words, separated by white space.
extern const char* const cLibraryWords;
