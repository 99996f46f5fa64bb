/*
 * Defines the one shared settings object and restores its declared defaults.
 */
#include "features/codegen/generator_settings.h"

GeneratorSettings generatorSettings;

void resetGeneratorSettings() {
    generatorSettings = GeneratorSettings{};
}
