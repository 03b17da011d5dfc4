#pragma once
// A single-line text entry as plain data: the input layer edits `text`; game code reads it.

#include <string>

#include "platform/core/component.hpp"

namespace platform {

class InputField : public Component {
  public:
    std::string text;
    std::string placeholder;
};

}  // namespace platform
