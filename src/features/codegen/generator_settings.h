// The line counters and options that the generation driver sets up and the generators
// read and advance.
#pragma once

struct GeneratorSettings {
    int inputLine = 8000;  // next line number of the BASIC input subroutine
    int printLine = 9000;  // next line number of the BASIC print subroutine
    int lineStep = 10;     // between BASIC line numbers
    int dbaseDialect = 0;  // the key answered to the dBASE dialect question
};

extern GeneratorSettings generatorSettings;

// Puts the generator settings back to their start values.
void resetGeneratorSettings();
