/*
 * Supplies shortestFloat by forwarding to the printf and strtof routine.
 */
#include "platform/core/float_text.hpp"

namespace platform {

std::string shortestFloat(float value) {
    return shortestFloatPrinted(value);
}

}  // namespace platform
