// The small framed windows in which the generation driver asks for a language's options.
#pragma once

// The BASIC line-number window: sets inputLine and printLine in the generator settings.
// A first key that is not a digit, or a typed number of 0, keeps the shown default.
void askBasicLineNumbers();
// The dBASE dialect question: stores the key in dbaseDialect; true for "2", "3" or "4".
bool askDbaseDialect();
