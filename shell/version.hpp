#pragma once
// The version of this build: the number set once in the top CMakeLists.txt and the commit
// the sources came from ("unknown" outside a git checkout, "-modified" appended when the
// sources differed from it). The programs print it, the settings panel shows it and the
// preferences file records which version last saved.

#include <string>

namespace carpool::version {

// "0.1.0"
const char* number();
// "3f2a9c1d0e", "3f2a9c1d0e-modified" or "unknown"
const char* commit();
// "0.1.0 (3f2a9c1d0e)"
std::string text();

}  // namespace carpool::version
