// Bakes a font's glyph atlas for the game: the glyphs the game's texts use, as signed
// distance fields in one PNG (so one atlas draws crisp text at any size) and their metrics
// and kerning in a JSON file beside it. Shipping these few kilobytes instead of the font
// file keeps the web build small. The results are kept under assets/fonts; `--check`
// bakes in memory and tells whether the kept files are still what this font gives.
//
//   carpool-font-baker FONT.ttf OUT_FOLDER NAME [--check]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <stb/stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/files/file_service.hpp"
#include "platform/image/png.hpp"

namespace {

// Pixels per em of the baked glyphs, and how far (in those pixels) the distance field
// reaches outside and inside each outline.
constexpr int kBakeSize = 32;
constexpr int kSpread = 4;
constexpr int kAtlasWidth = 512;
constexpr std::size_t kMaxFontBytes = 8 * 1024 * 1024;

// Printable ASCII, and a few symbols for counts, arrows and colour marks.
std::vector<int> codepoints() {
    std::vector<int> out;
    for (int c = 32; c < 127; ++c) out.push_back(c);
    for (int c :
         {0x00D7, 0x00B0, 0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x25A0, 0x25B2, 0x25BC,
          0x25CF, 0x25C6, 0x2605, 0x2660, 0x2663, 0x2665, 0x2666, 0x2714, 0x2716, 0x271A}) {
        out.push_back(c);
    }
    return out;
}

struct Baked {
    int codepoint = 0;
    int glyph = 0;
    float advance = 0.0f;  // em
    int width = 0, height = 0, xoff = 0, yoff = 0;
    std::vector<unsigned char> sdf;
    int x = 0, y = 0;  // place in the atlas, from its top-left corner
};

// The distance field, one byte per pixel, rows from the top.
struct Atlas {
    nlohmann::json metrics;
    int height = 0;
    std::vector<unsigned char> pixels;
};

std::optional<Atlas> bake(const std::string& fontBytes, const std::string& name) {
    stbtt_fontinfo info;
    const auto* data = reinterpret_cast<const unsigned char*>(fontBytes.data());
    if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return std::nullopt;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
    const float emPerUnit = scale / kBakeSize;

    std::vector<Baked> glyphs;
    for (int cp : codepoints()) {
        Baked g;
        g.codepoint = cp;
        g.glyph = stbtt_FindGlyphIndex(&info, cp);
        if (g.glyph == 0) {
            std::fprintf(stderr, "font has no glyph for U+%04X, left out\n", cp);
            continue;
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g.glyph, &advance, &bearing);
        g.advance = static_cast<float>(advance) * emPerUnit;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&info, scale, g.glyph, kSpread, 128, 128.0f / kSpread, &g.width,
                              &g.height, &g.xoff, &g.yoff);
        if (sdf) {
            g.sdf.assign(sdf, sdf + static_cast<std::size_t>(g.width) * g.height);
            stbtt_FreeSDF(sdf, nullptr);
        } else {
            g.width = g.height = 0;
        }
        glyphs.push_back(std::move(g));
    }

    // Shelves of glyphs, tallest first, one pixel apart.
    std::vector<Baked*> order;
    for (Baked& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const Baked* a, const Baked* b) { return a->height > b->height; });
    int x = 1, y = 1, shelf = 0;
    for (Baked* g : order) {
        if (g->width == 0) continue;
        if (x + g->width + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + 1;
        shelf = std::max(shelf, g->height);
    }
    const int atlasHeight = (y + shelf + 1 + 3) / 4 * 4;

    Atlas atlas{{}, atlasHeight, std::vector<unsigned char>(kAtlasWidth * atlasHeight, 0)};
    nlohmann::json glyphList = nlohmann::json::array();
    for (const Baked& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(g.sdf.begin() + static_cast<std::ptrdiff_t>(row) * g.width, g.width,
                        atlas.pixels.begin() + (g.y + row) * kAtlasWidth + g.x);
        }
        glyphList.push_back({g.codepoint, g.advance, g.x, g.y, g.width, g.height,
                             static_cast<float>(g.xoff) / kBakeSize,
                             static_cast<float>(-g.yoff) / kBakeSize});
    }
    nlohmann::json kerning = nlohmann::json::array();
    for (const Baked& a : glyphs) {
        for (const Baked& b : glyphs) {
            if (int k = stbtt_GetGlyphKernAdvance(&info, a.glyph, b.glyph); k != 0) {
                kerning.push_back({a.codepoint, b.codepoint, static_cast<float>(k) * emPerUnit});
            }
        }
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas.metrics = {
        {"name", name},
        {"atlas", name + ".png"},
        {"atlasWidth", kAtlasWidth},
        {"atlasHeight", atlasHeight},
        {"bakeSize", kBakeSize},
        {"spread", kSpread},
        {"ascent", static_cast<float>(ascent) * emPerUnit},
        {"descent", static_cast<float>(descent) * emPerUnit},
        {"lineGap", static_cast<float>(lineGap) * emPerUnit},
        {"glyphs", glyphList},
        {"kerning", kerning},
    };
    return atlas;
}

// The game's PNG writer stores RGBA; the atlas has one channel, which makes the file a
// third of the size.
std::vector<unsigned char> encodeGray(const Atlas& atlas) {
    std::vector<unsigned char> out;
    auto append = [](void* context, void* data, int size) {
        auto* buffer = static_cast<std::vector<unsigned char>*>(context);
        buffer->insert(buffer->end(), static_cast<unsigned char*>(data),
                       static_cast<unsigned char*>(data) + size);
    };
    stbi_write_png_to_func(append, &out, kAtlasWidth, atlas.height, 1, atlas.pixels.data(),
                           kAtlasWidth);
    return out;
}

// A distance may differ by one step between compilers' rounding; anything more is a change.
bool samePixels(const platform::PixelImage& kept, const Atlas& atlas) {
    if (kept.width() != kAtlasWidth || kept.height() != atlas.height) return false;
    for (int y = 0; y < atlas.height; ++y) {
        for (int x = 0; x < kAtlasWidth; ++x) {
            const float baked = atlas.pixels[(atlas.height - 1 - y) * kAtlasWidth + x] / 255.0f;
            if (std::abs(kept.pixel(x, y).r - baked) > 1.5f / 255.0f) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 5 && std::string(argv[4]) == "--check";
    if (argc != 4 && !check) {
        std::fprintf(stderr, "usage: carpool-font-baker FONT.ttf OUT_FOLDER NAME [--check]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const std::string name = argv[3];
    auto font = platform::files::readFile(argv[1], kMaxFontBytes);
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", argv[1], font.problem.c_str());
        return font.missing() ? 77 : 1;  // 77: nothing to check against here
    }
    auto atlas = bake(font.bytes, name);
    if (!atlas) {
        std::fprintf(stderr, "%s: not a font\n", argv[1]);
        return 1;
    }
    const std::string metrics = atlas->metrics.dump() + "\n";
    const std::filesystem::path metricsFile = folder / (name + ".json");
    const std::filesystem::path imageFile = folder / (name + ".png");
    if (check) {
        auto kept = platform::files::readFile(metricsFile, kMaxFontBytes);
        auto keptImage = platform::loadPng(imageFile);
        const bool same =
            kept && kept.bytes == metrics && keptImage && samePixels(*keptImage.image, *atlas);
        if (!same) {
            std::fprintf(stderr, "%s and %s are not what %s bakes to; bake them again\n",
                         metricsFile.c_str(), imageFile.c_str(), argv[1]);
            return 1;
        }
        return 0;
    }
    std::filesystem::create_directories(folder);
    if (auto problem = platform::files::writeFileAtomically(metricsFile, metrics);
        !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", metricsFile.c_str(), problem.c_str());
        return 1;
    }
    const std::vector<unsigned char> png = encodeGray(*atlas);
    const std::string_view pngBytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (auto problem = platform::files::writeFileAtomically(imageFile, pngBytes);
        !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", imageFile.c_str(), problem.c_str());
        return 1;
    }
    std::printf("%s: %zu glyphs, %d x %d atlas\n", name.c_str(), atlas->metrics["glyphs"].size(),
                kAtlasWidth, atlas->height);
    return 0;
}
