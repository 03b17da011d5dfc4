// Fuzz target: a level code as a player types or a link carries it. Reading never fails
// but by a one-line refusal; a code that reads is the very code its inputs write, once
// its forgiven letters are made plain (each level has one code).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solver/level_code.hpp"

namespace {

// The shipped shapes, so shaped codes read too (corpus/level_code holds some).
const std::vector<std::string>& shapes() {
    static const std::vector<std::string> names =
        carpool::solver::shapeNames(carpool::solver::shapesFolder());
    return names;
}

// The letters the reader takes for others, and dashes, made plain.
std::string plain(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'I' || c == 'L') c = '1';
        if (c == 'O') c = '0';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carpool::solver::LevelCodeRead read = carpool::solver::readLevelCode(text, shapes());
    if (!read.options) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    carpool::solver::GenerateOptions options = *read.options;
    if (!read.shape.empty()) {
        options.shape = carpool::solver::LevelShape{};
        options.shape->name = read.shape;
    }
    if (plain(carpool::solver::levelCode(options)) != plain(text)) __builtin_trap();
    return 0;
}
