#include "codegen/generate_source.h"

void generateSource(int) {}

void resetGeneratorSettings() {}
