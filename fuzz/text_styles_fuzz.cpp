// Fuzz target: the text-style asset from JSON text, read field by field. Colours read are
// always within 0 and 1.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/text_settings_data.hpp"

namespace {

bool inRange(glm::vec4 c) {
    for (int i = 0; i < 4; ++i) {
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carpool::TextSettingsRead read = carpool::readTextSettingsData(text, "fuzz.json");
    for (carpool::TextType type :
         {carpool::TextType::t1, carpool::TextType::t2, carpool::TextType::t3,
          carpool::TextType::t4, carpool::TextType::b1}) {
        const auto* style = read.styles.style(type);
        if (!inRange(style->outlineEffectColor) || !inRange(style->shadowEffectColor)) {
            __builtin_trap();
        }
    }
    return 0;
}
