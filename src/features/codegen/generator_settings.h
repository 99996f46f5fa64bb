// The options that the generation driver asks for and hands on to the generators (the
// BASIC line numbers go straight into the generator's input).
#pragma once

struct GeneratorSettings {
    int dbaseDialect = 0;  // the key answered to the dBASE dialect question
};

extern GeneratorSettings generatorSettings;

// Puts the generator settings back to their start values.
void resetGeneratorSettings();
