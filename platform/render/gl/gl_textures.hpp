#pragma once
// Textures from PNG files below the assets folder, each read once and kept. A file that
// is missing, broken or larger than limits::kAnyImage is reported once and drawn white.
// The font atlas that plain rectangles share gets a white corner texel (see QuadList).

#include <map>
#include <set>
#include <string>

namespace platform {

class GlTextures {
  public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Mipmapped textures are for meshes, which are seen at any distance; quads are drawn
    // near their own size and distance fields must not be blurred into each other.
    unsigned get(const std::string& path, bool mipmapped);
    unsigned white() const { return white_; }

  private:
    unsigned load(const std::string& path, bool mipmapped);

    unsigned white_ = 0;
    std::map<std::pair<std::string, bool>, unsigned> textures_;
};

}  // namespace platform
