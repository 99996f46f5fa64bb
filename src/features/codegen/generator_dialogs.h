// The small framed windows in which the generation driver asks for a language's options.
#pragma once

struct BasicStartLines {
    int inputLine;
    int printLine;
};
// The BASIC line-number window: the two start numbers. A first key that is not a
// digit, or a typed number of 0, keeps the shown default.
BasicStartLines askBasicLineNumbers();
// The dBASE dialect question: stores the key in dbaseDialect; true for "2", "3" or "4".
bool askDbaseDialect();
