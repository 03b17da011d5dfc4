#pragma once
// The level asset: the look of the cars, the palette that level images are decoded
// against, the two image paths and the cell and tube lists decoded from them. The game
// builds its board from the lists alone; GetLevel (an authoring step) rewrites them.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/types.hpp"
#include "platform/image/pixel_image.hpp"

namespace carpool {

class LevelScriptable {
  public:
    // One decoded pixel. A new entry is all zero.
    struct Field {
        int x = 0;  // column, 0 at the image's left edge
        int y = 0;  // row, 0 at the image's bottom edge
        MechanicType fieldMechanicType = MechanicType::Null;
        ColorType fieldColorType = ColorType::Null;

        friend bool operator==(const Field&, const Field&) = default;
    };

    // One tube. Decoding sets its own cell; the designer sets the mouth (insideX, insideY)
    // and the cars inside, element 0 coming out first.
    struct Tube {
        int x = 0;
        int y = 0;
        int insideX = 0;
        int insideY = 0;
        std::vector<ColorType> color;

        friend bool operator==(const Tube&, const Tube&) = default;
    };

    // The extent of an image's content; a bound stays unset when no pixel set it.
    struct Boundaries {
        std::optional<int> minX;
        std::optional<int> maxX;
        std::optional<int> minY;
        std::optional<int> maxY;
    };

    // Closeness of a pixel to a palette colour, per channel.
    static constexpr float kTolerance = 0.05f;

    // The default palette (hue, saturation and value turned into RGB; alpha 1) and
    // empty lists.
    LevelScriptable();

    Design design = Design::Stickman;
    glm::vec4 red;
    glm::vec4 orange;
    glm::vec4 yellow;
    glm::vec4 green;  // reference colour of ColorType::Lime
    glm::vec4 blue;
    glm::vec4 purple;
    glm::vec4 pink;
    glm::vec4 brown;
    glm::vec4 grey;
    glm::vec4 block;
    glm::vec4 multi;
    glm::vec4 empty;
    // Image files, relative to the asset file's folder. Decoding is handed the pixels.
    std::string spr_bottom;
    std::string spr_top;
    std::vector<Field> field_bottom;
    std::vector<Field> field_top;
    std::vector<Tube> field_tube;

    // Decodes the bottom image into field_bottom, then the top image into field_top.
    // Tube pixels of either image add entries to field_tube; none is ever removed.
    void GetLevel(const platform::PixelImage& bottom, const platform::PixelImage& top);

    // The steps of GetLevel, public so they can be checked one by one.
    void GetFields(std::vector<Field>& fields, const platform::PixelImage& field);
    static Boundaries CheckBoundries(const platform::PixelImage& image);
    static bool ColorsAreClose(glm::vec4 color1, glm::vec4 color2, float tolerance);
    void SetTube(int x, int y);
    bool HaveTube(int x, int y) const;

    // The palette's colour of a car colour (`green` for Lime); (0, 0, 0, 0) for any other.
    glm::vec4 carColor(ColorType colorType) const;

    // The kind and colour a pixel decodes to, by the palette order (first close match).
    Field Classify(glm::vec4 pixel) const;

    // Transparent black up to float noise.
    static bool IsBlank(glm::vec4 pixel);

    friend bool operator==(const LevelScriptable&, const LevelScriptable&) = default;
};

// "H:<hue x 360> S:<saturation x 100> V:<value x 100>", each number in shortestFloat's form.
std::string hsvLogLine(glm::vec4 pixel);

// The shortest text that reads back as the same float ("25", "41.666668", "1e-05").
std::string shortestFloat(float value);

}  // namespace carpool
