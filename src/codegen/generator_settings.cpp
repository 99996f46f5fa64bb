/*
 * Holds the one shared settings object; a reset restores its defaults.
 */
#include "codegen/generator_settings.h"

#include "codegen/generate_source.h"

GeneratorSettings generatorSettings;

void resetGeneratorSettings() {
    generatorSettings = GeneratorSettings{};
}
