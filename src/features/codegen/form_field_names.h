// What the fields of a form program (the curses C and the Python targets) are called
// before each target makes the names unique: the field's letters; for a field without
// letters the words of its label, the text left of it on its row ("Name:" gives
// "name", "Date of birth:" gives "date_of_birth"); without a label, "field" and the
// field's number in scan order from 1.
#pragma once

#include <vector>

#include "features/codegen/generator_input.h"
#include "features/codegen/screen_scans.h"

// The input fields of the screen, each with the name it asks for.
std::vector<InputField> formFields(const GeneratorInput& in);
