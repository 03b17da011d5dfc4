// Fuzz target: the settings asset from JSON text, read field by field. Enumerations always
// hold one of their values, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/settings_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carpool::SettingsRead read = carpool::readSettingsData(text, "fuzz.json");
    const auto& s = read.settings;
    const int buildType = static_cast<int>(s.releaseSettings.buildType);
    const int loadingType = static_cast<int>(s.loadSettings.loadingType);
    const int loadingStyle = static_cast<int>(s.loadSettings.loadingStyle);
    if (buildType < 0 || buildType > 1 || loadingType < 0 || loadingType > 1 || loadingStyle < 0 ||
        loadingStyle > 1) {
        __builtin_trap();
    }
    if (read.textStyles.find("..") != std::string::npos) __builtin_trap();
    return 0;
}
