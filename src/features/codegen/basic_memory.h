// How much of BASIC's memory a generated program takes once loaded: its lines as BASIC
// stores them (keywords as tokens, numbers in binary) and the field variables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "features/codegen/screen_scans.h"

// What BASIC has free for program and variables right after it starts (FRE(0) in
// PC-BASIC 2.0.5, which keeps GW-BASIC's layout).
constexpr std::size_t basicFreeBytes = 60300;
// Left free for the program that calls the subroutines, its variables and its stack.
constexpr std::size_t basicMemoryMargin = 8192;

// The bytes one program line takes, given its statements (without the line number):
// link and number, the statements with each keyword as its token and each number in
// binary, and the end mark. Never less than BASIC stores.
std::size_t basicLineBytes(std::string_view statements);
std::size_t basicProgramBytes(const std::vector<std::string>& lines);
// The bytes the input subroutine's variables take once every field is filled: each
// variable's entry and its text, and the work variable.
std::size_t basicVariableBytes(const std::vector<InputField>& fields,
                               const std::vector<std::string>& names);
