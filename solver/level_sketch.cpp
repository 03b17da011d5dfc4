/*
 * Turns a level sketch into a level asset by way of two painted images. decodeSketch paints the
 * grid and the passenger columns, lets GetLevel decode them, and then has fillTubes write in the
 * mouths and cars, which the pixels do not carry. That order matters, because fillTubes works on
 * the tube entries decoding has added. Both painters take their colours from a default-constructed
 * LevelScriptable, as the level that decodes them is, and pass each one through stored().
 */
#include "solver/level_sketch.hpp"

#include <algorithm>

#include "platform/image/png.hpp"

namespace carpool::solver {

namespace {

// A colour as an 8-bit PNG stores it, so the painted image decodes as the file does.
glm::vec4 stored(glm::vec4 colour) {
    // Going to a byte and back puts the channel on a multiple of 1/255: 0.5 would be 127.5 steps,
    // so it moves to a neighbouring one.
    const auto byte = [](float channel) {
        return static_cast<float>(platform::channelToByte(channel)) / 255.0f;
    };
    return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// Lime takes the palette's green. Null has no pixel of its own and gets the empty one, so a Car
// cell with a Null colour is painted exactly like an Empty cell.
glm::vec4 carPixel(const LevelScriptable& palette, ColorType colour) {
    switch (colour) {
        case ColorType::Red:
            return palette.red;
        case ColorType::Orange:
            return palette.orange;
        case ColorType::Yellow:
            return palette.yellow;
        case ColorType::Lime:
            return palette.green;
        case ColorType::Blue:
            return palette.blue;
        case ColorType::Purple:
            return palette.purple;
        case ColorType::Pink:
            return palette.pink;
        case ColorType::Grey:
            return palette.grey;
        case ColorType::Brown:
            return palette.brown;
        case ColorType::Null:
            break;
    }
    return palette.empty;
}

// Mid grey: a quarter away from the grey car and the tube in every channel.
constexpr glm::vec4 kHolePixel{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

platform::PixelImage paintBottom(const LevelSketch& sketch) {
    const LevelScriptable palette;
    platform::PixelImage image(sketch.width, sketch.height);
    for (int y = 0; y < sketch.height; ++y) {
        for (int x = 0; x < sketch.width; ++x) {
            const auto i = static_cast<std::size_t>(sketch.cellIndex(x, y));
            glm::vec4 pixel = kHolePixel;
            switch (sketch.cells[i]) {
                case LevelSketch::Cell::Hole:
                    break;
                case LevelSketch::Cell::Empty:
                    pixel = palette.empty;
                    break;
                case LevelSketch::Cell::Car:
                    pixel = carPixel(palette, sketch.colours[i]);
                    break;
                case LevelSketch::Cell::Block:
                    pixel = palette.block;
                    break;
                case LevelSketch::Cell::Tube:
                    pixel = palette.multi;
                    break;
            }
            image.setPixel(x, y, stored(pixel));
        }
    }
    return image;
}

platform::PixelImage paintTop(const LevelSketch& sketch) {
    const LevelScriptable palette;
    std::size_t height = 0;
    // The longest column sets the height: columns of 3 and 5 passengers give an image 2 wide and 5
    // high, with two pixels of the first column left unpainted. A sketch without columns gives a 0
    // by 0 image.
    for (const auto& column : sketch.columns) height = std::max(height, column.size());
    platform::PixelImage image(static_cast<int>(sketch.columns.size()), static_cast<int>(height));
    for (std::size_t x = 0; x < sketch.columns.size(); ++x) {
        for (std::size_t y = 0; y < sketch.columns[x].size(); ++y)
            image.setPixel(static_cast<int>(x), static_cast<int>(y),
                           stored(carPixel(palette, sketch.columns[x][y])));
    }
    return image;
}

// Entries and tubes are paired by cell, so their two lists may be in different orders. An empty
// string means success; when a cell is not found, the entries handled before it are already filled
// in.
std::string fillTubes(const LevelSketch& sketch, LevelScriptable& level) {
    if (level.field_tube.size() != sketch.tubes.size())
        return "decoding found " + std::to_string(level.field_tube.size()) +
               " tubes, the drawing has " + std::to_string(sketch.tubes.size());
    for (LevelScriptable::Tube& entry : level.field_tube) {
        const int cell = sketch.cellIndex(entry.x, entry.y);
        const auto tube =
            std::find_if(sketch.tubes.begin(), sketch.tubes.end(),
                         [cell](const LevelSketch::Tube& t) { return t.cell == cell; });
        if (tube == sketch.tubes.end())
            return "decoding found a tube at (" + std::to_string(entry.x) + ", " +
                   std::to_string(entry.y) + ") that the drawing has not";
        // Undoes cellIndex: with a width of 7, mouth 16 is x = 2, y = 2.
        entry.insideX = tube->mouth % sketch.width;
        entry.insideY = tube->mouth / sketch.width;
        entry.color = tube->cars;
    }
    return {};
}

LevelScriptable decodeSketch(const LevelSketch& sketch) {
    LevelScriptable level;
    level.design = sketch.design;
    level.GetLevel(paintBottom(sketch), paintTop(sketch));
    // The sketch's tubes are one per tube pixel, so the entries always match.
    fillTubes(sketch, level);
    return level;
}

}  // namespace carpool::solver
