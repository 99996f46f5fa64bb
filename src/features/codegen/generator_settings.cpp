#include "features/codegen/generator_settings.h"

#include "features/codegen/generate_source.h"

GeneratorSettings generatorSettings;

void resetGeneratorSettings() {
    generatorSettings = GeneratorSettings{};
}
