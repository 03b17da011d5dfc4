// Fuzz target: a level code as a player types or a link carries it. Reading never fails
// but by a one-line refusal; a code that reads gives inputs whose own code reads back to
// the same inputs.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "solver/level_code.hpp"

namespace {

carpool::solver::GenerateOptions withShape(const carpool::solver::LevelCodeRead& read) {
    carpool::solver::GenerateOptions options = *read.options;
    if (!read.shape.empty()) {
        options.shape = carpool::solver::LevelShape{};
        options.shape->name = read.shape;
    }
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carpool::solver::LevelCodeRead read = carpool::solver::readLevelCode(text);
    if (!read.options) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    const carpool::solver::GenerateOptions first = withShape(read);
    const carpool::solver::LevelCodeRead again =
        carpool::solver::readLevelCode(carpool::solver::levelCode(first));
    if (!again.options || again.shape != read.shape) __builtin_trap();
    const carpool::solver::GenerateOptions& o = *again.options;
    if (o.seed != first.seed || o.colours != first.colours || o.tubes != first.tubes ||
        o.blocks != first.blocks || o.slots != first.slots || o.difficulty != first.difficulty ||
        o.columns != first.columns || o.design != first.design ||
        o.maxAttempts != first.maxAttempts || o.maxStates != first.maxStates ||
        (read.shape.empty() && (o.width != first.width || o.height != first.height)))
        __builtin_trap();
    return 0;
}
