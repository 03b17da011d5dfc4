/*
 * Holds a level's palette and turns its two images into cell lists. GetLevel runs GetFields on
 * each image: it measures the drawn content, reads an area of that size and has Classify match
 * each pixel to the palette. Multi pixels also register a tube in field_tube, which both images
 * share. The palette must be final before decoding, because pixels are compared with its current
 * values.
 */
#include "board/level_scriptable.hpp"

#include <array>
#include <cmath>

#include "platform/core/float_text.hpp"
#include "platform/core/log.hpp"
#include "platform/image/hsv.hpp"

namespace carpool {

namespace {

// Hue is a fraction of a full turn, so the constructor divides degrees by 360. Alpha is always 1.
glm::vec4 fromHsv(float h, float s, float v) {
    return glm::vec4(platform::hsvToRgb(h, s, v), 1.0f);
}

// The log line is written for the pixel at this place of the decoded area.
constexpr int kLogColumn = 2;
// Both places count from zero, so an area under 3 columns or 6 rows logs nothing.
constexpr int kLogRow = 5;

}  // namespace

// Brown is orange's hue at half the value: red and green of about 1 and 0.42 become 0.5 and 0.21.
// Tolerance has to keep such neighbours apart.
LevelScriptable::LevelScriptable()
    : red(fromHsv(0.0f, 1.0f, 1.0f)),
      orange(fromHsv(25.0f / 360.0f, 1.0f, 1.0f)),
      yellow(fromHsv(50.0f / 360.0f, 1.0f, 1.0f)),
      green(fromHsv(100.0f / 360.0f, 1.0f, 1.0f)),
      blue(fromHsv(200.0f / 360.0f, 1.0f, 1.0f)),
      purple(fromHsv(270.0f / 360.0f, 1.0f, 1.0f)),
      pink(fromHsv(300.0f / 360.0f, 1.0f, 1.0f)),
      brown(fromHsv(25.0f / 360.0f, 1.0f, 0.5f)),
      grey(fromHsv(0.0f, 0.0f, 0.75f)),
      block(0.0f, 0.0f, 0.0f, 1.0f),
      multi(fromHsv(0.0f, 0.0f, 0.25f)),
      empty(1.0f, 1.0f, 1.0f, 1.0f) {}

// Lime takes the palette's green. Null, or a number outside the enumeration, falls out of the
// switch and gives transparent black.
glm::vec4 LevelScriptable::carColor(ColorType colorType) const {
    switch (colorType) {
        case ColorType::Red:
            return red;
        case ColorType::Orange:
            return orange;
        case ColorType::Yellow:
            return yellow;
        case ColorType::Lime:
            return green;
        case ColorType::Blue:
            return blue;
        case ColorType::Purple:
            return purple;
        case ColorType::Pink:
            return pink;
        case ColorType::Grey:
            return grey;
        case ColorType::Brown:
            return brown;
        case ColorType::Null:
            break;
    }
    return glm::vec4(0.0f);
}

bool LevelScriptable::IsBlank(glm::vec4 pixel) {
    // The limit is on the squared length, so blank means a length below about 0.00001. Alpha
    // counts: opaque black is content, and so is white with zero alpha. A single channel at 1/255
    // already squares to about 0.000015, far above the limit.
    const float squared =
        pixel.r * pixel.r + pixel.g * pixel.g + pixel.b * pixel.b + pixel.a * pixel.a;
    return squared < 9.99999944e-11f;
}

LevelScriptable::Boundaries LevelScriptable::CheckBoundries(const platform::PixelImage& image) {
    // A pixel that lowers a minimum is not looked at for the maximum, so a maximum can
    // stay unset (a single content pixel leaves both maxima unset).
    Boundaries b;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool content = !IsBlank(image.pixel(x, y));
            if ((!b.minX || x < *b.minX) && content) {
                b.minX = x;
            } else if ((!b.maxX || x > *b.maxX) && content) {
                b.maxX = x;
            }
        }
    }
    // This pass goes column by column with y rising. For a row of three content pixels at y 0, the
    // first sets minY to 0; the second is not below it, so it sets maxY to 0, and the height comes
    // out as 1.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const bool content = !IsBlank(image.pixel(x, y));
            if ((!b.minY || y < *b.minY) && content) {
                b.minY = y;
            } else if ((!b.maxY || y > *b.maxY) && content) {
                b.maxY = y;
            }
        }
    }
    return b;
}

// Each channel, alpha included, must be within the tolerance by itself; the differences are not
// summed.
bool LevelScriptable::ColorsAreClose(glm::vec4 color1, glm::vec4 color2, float tolerance) {
    // Written as "<=" so that a NaN channel makes the colours not close.
    for (int c = 0; c < 4; ++c) {
        if (!(std::fabs(color1[c] - color2[c]) <= tolerance)) {
            return false;
        }
    }
    return true;
}

bool LevelScriptable::HaveTube(int x, int y) const {
    for (const Tube& tube : field_tube) {
        if (tube.x == x && tube.y == y) {
            return true;
        }
    }
    return false;
}

// A tube already at this place keeps its inside cell and its cars, so decoding the images again
// does not wipe or double it.
void LevelScriptable::SetTube(int x, int y) {
    if (HaveTube(x, y)) {
        return;
    }
    Tube tube;
    tube.x = x;
    tube.y = y;
    field_tube.push_back(std::move(tube));
}

// The first match wins and ends the search. A pixel near no reference keeps the Field's default
// types, and the position is left for the caller to fill in.
LevelScriptable::Field LevelScriptable::Classify(glm::vec4 pixel) const {
    struct Entry {
        const glm::vec4* reference;
        MechanicType mechanic;
        ColorType color;
    };
    // Green is looked at before yellow; the order decides between overlapping colours.
    const std::array<Entry, 12> palette = {{
        {&red, MechanicType::Color, ColorType::Red},
        {&orange, MechanicType::Color, ColorType::Orange},
        {&green, MechanicType::Color, ColorType::Lime},
        {&yellow, MechanicType::Color, ColorType::Yellow},
        {&blue, MechanicType::Color, ColorType::Blue},
        {&purple, MechanicType::Color, ColorType::Purple},
        {&pink, MechanicType::Color, ColorType::Pink},
        {&grey, MechanicType::Color, ColorType::Grey},
        {&brown, MechanicType::Color, ColorType::Brown},
        {&block, MechanicType::Block, ColorType::Null},
        {&multi, MechanicType::Multi, ColorType::Null},
        {&empty, MechanicType::EMPTY, ColorType::Null},
    }};
    Field field;
    for (const Entry& entry : palette) {
        if (ColorsAreClose(pixel, *entry.reference, kTolerance)) {
            field.fieldMechanicType = entry.mechanic;
            field.fieldColorType = entry.color;
            break;
        }
    }
    return field;
}

void LevelScriptable::GetFields(std::vector<Field>& fields, const platform::PixelImage& field) {
    const Boundaries b = CheckBoundries(field);
    fields.clear();
    // Covers a blank image as well as one with a single content pixel; the list has been cleared
    // by then, so it ends up empty.
    if (!b.maxY) {
        return;
    }
    // Both ends count: 0 to 3 is a width of 4. As the minimum is never negative, the area cannot
    // reach past the maximum and so stays inside the image.
    const int width = (b.minX && b.maxX) ? *b.maxX - *b.minX + 1 : 0;
    const int height = (b.minY && b.maxY) ? *b.maxY - *b.minY + 1 : 0;
    // The area read starts at the image's corner, not at the content's minimum: images
    // are drawn with their content against the left and bottom edges.
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const glm::vec4 pixel = field.pixel(j, i);
            if (i == kLogRow && j == kLogColumn) {
                platform::log::info(hsvLogLine(pixel));
            }
            Field entry = Classify(pixel);
            entry.x = j;
            entry.y = i;
            if (entry.fieldMechanicType == MechanicType::Multi) {
                SetTube(j, i);
            }
            // Entries go in row by row, so the cell at (x, y) has index y * width + x: with width
            // 4, (1, 2) is entry 9.
            fields.push_back(entry);
        }
    }
}

// Replaces both field lists but only adds to field_tube.
void LevelScriptable::GetLevel(const platform::PixelImage& bottom,
                               const platform::PixelImage& top) {
    GetFields(field_bottom, bottom);
    GetFields(field_top, top);
}

std::string shortestFloat(float value) {
    return platform::shortestFloat(value);
}

// Alpha is dropped. Hue is shown in degrees, saturation and value in percent, so pure red reads as
// 0, 100 and 100.
std::string hsvLogLine(glm::vec4 pixel) {
    const platform::Hsv hsv = platform::rgbToHsv(glm::vec3(pixel));
    return "H:" + shortestFloat(hsv.h * 360.0f) + " S:" + shortestFloat(hsv.s * 100.0f) +
           " V:" + shortestFloat(hsv.v * 100.0f);
}

}  // namespace carpool
