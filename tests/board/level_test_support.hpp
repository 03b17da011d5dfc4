#pragma once
// Shared by the level asset tests: images drawn as text in the default palette, a
// temporary folder, and small files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/image/pixel_image.hpp"
#include "support/temp_folder.hpp"

namespace carpool::testing {

// 8-bit colours of the default palette, as a designer's drawing program stores them.
inline glm::vec4 paletteByte(char c) {
    static const std::map<char, glm::vec4> colours = {
        {'R', {255, 0, 0, 255}},   {'O', {255, 106, 0, 255}},   {'Y', {255, 213, 0, 255}},
        {'L', {85, 255, 0, 255}},  {'B', {0, 170, 255, 255}},   {'P', {128, 0, 255, 255}},
        {'K', {255, 0, 255, 255}}, {'G', {191, 191, 191, 255}}, {'N', {128, 53, 0, 255}},
        {'#', {0, 0, 0, 255}},     {'T', {64, 64, 64, 255}},    {'.', {255, 255, 255, 255}},
        {'_', {0, 0, 0, 0}},       {'?', {0, 128, 128, 255}},
    };
    const auto it = colours.find(c);
    EXPECT_NE(it, colours.end()) << "no colour for '" << c << "'";
    return it == colours.end() ? glm::vec4(0) : it->second / 255.0f;
}

// An image drawn as text lines, the first line being the top row (the highest y).
// R O Y L B P K G N: car colours; # block; T tube; . free; _ transparent; ? no palette colour.
inline platform::PixelImage drawImage(const std::vector<std::string>& lines) {
    const int height = static_cast<int>(lines.size());
    const int width = height == 0 ? 0 : static_cast<int>(lines[0].size());
    platform::PixelImage image(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(
                x, height - 1 - row,
                paletteByte(lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)]));
        }
    }
    return image;
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace carpool::testing
