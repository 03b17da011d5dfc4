#pragma once
// The shortest text that reads back as the same float ("25", "41.666668", "1e-05"): the
// digits of std::to_chars, in its fixed or scientific form, whichever is shorter. The web
// build's C++ library has no floating-point to_chars, so that build makes the same text
// through printf and strtof instead (CMake picks the file).

#include <string>

namespace platform {

std::string shortestFloat(float value);

// The printf and strtof way, in every build (the web build's shortestFloat).
std::string shortestFloatPrinted(float value);

}  // namespace platform
