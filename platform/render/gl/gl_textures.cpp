/*
 * Turns PNG files into GL textures on first request and hands out the same id afterwards. Only a
 * path and mipmap flag not asked for before go through load, which decodes the file, converts its
 * pixels to bytes and passes them to upload. The constructor makes the white texture first,
 * because every failed load falls back on it. All of it needs a current GL context, the destructor
 * included.
 */
#include "platform/render/gl/gl_textures.hpp"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/image/png.hpp"
#include "platform/render/data/quad_list.hpp"

namespace platform {
namespace {

// Leaves the new texture bound to GL_TEXTURE_2D on the active unit, replacing whatever the caller
// had bound there.
unsigned upload(int width, int height, const std::uint8_t* rgba, bool mipmapped) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

}  // namespace

GlTextures::GlTextures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white, false);
}

GlTextures::~GlTextures() {
    glDeleteTextures(1, &white_);
    for (auto& [key, id] : textures_) {
        // Failed loads are stored under the white texture's own id, which is already deleted
        // above.
        if (id != white_) glDeleteTextures(1, &id);
    }
}

unsigned GlTextures::get(const std::string& path, bool mipmapped) {
    if (path.empty()) return white_;
    auto [it, added] = textures_.try_emplace({path, mipmapped}, white_);
    // A failure is stored like a success, so a bad file is neither read nor reported again for
    // this pair.
    if (added) it->second = load(path, mipmapped);
    return it->second;
}

unsigned GlTextures::load(const std::string& path, bool mipmapped) {
    const std::filesystem::path file = assets::root() / path;  // an absolute path stays
    auto refuse = [&](const std::string& problem) {
        log::warning(file.string() + ": " + problem + "; drawn white");
        return white_;
    };
    PngResult png = loadPng(file, limits::kAnyImage);
    if (!png) return refuse(png.error);
    const PixelImage& image = *png.image;
    // Rows from the bottom up, as GL counts them.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.pixels().size() * 4);
    for (const glm::vec4& p : image.pixels()) {
        for (int c = 0; c < 4; ++c) rgba.push_back(channelToByte(p[c]));
    }
    // The first four bytes are the first texel of the first row uploaded; all four channels become
    // 255.
    if (path == plainTexture() && !rgba.empty()) {
        for (int c = 0; c < 4; ++c) rgba[static_cast<std::size_t>(c)] = 255;
    }
    return upload(image.width(), image.height(), rgba.data(), mipmapped);
}

}  // namespace platform
