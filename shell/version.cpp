/*
 * Wraps two macros of carpool_version_info.h in functions, so that their callers need not include
 * that header.
 */
#include "shell/version.hpp"

#include "carpool_version_info.h"

namespace carpool::version {

const char* number() {
    return CARPOOL_VERSION_NUMBER;
}

const char* commit() {
    return CARPOOL_VERSION_COMMIT;
}

std::string text() {
    return std::string(number()) + " (" + commit() + ")";
}

}  // namespace carpool::version
