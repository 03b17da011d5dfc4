/*
 * Turns a sketch into files on disk and hands back the level those files hold. The two images go
 * first because the asset is made from them; a sketch with tubes then needs a second pass that
 * fills in their entries and writes the asset again. The first step to fail ends the work, with
 * its reason in the error and no level set.
 */
#include "solver/generated_level_files.hpp"

#include <sstream>
#include <system_error>

#include "board/level_asset_file.hpp"
#include "board/level_authoring.hpp"
#include "platform/image/png.hpp"

namespace carpool::solver {

namespace fs = std::filesystem;

WrittenLevel writeGeneratedLevel(const fs::path& folder, const std::string& name,
                                 const LevelSketch& sketch) {
    WrittenLevel written;
    written.asset = folder / (name + ".json");
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that is already there is no error; ec is set only when it could not be made.
    if (ec) {
        written.error = folder.string() + ": cannot make the folder: " + ec.message();
        return written;
    }
    NewLevelOptions options;
    options.file = written.asset;
    options.bottom = folder / (name + "_bottom.png");
    options.top = folder / (name + "_top.png");
    options.design = sketch.design;
    options.replace = true;
    for (const auto& [file, image] : {std::pair{options.bottom, paintBottom(sketch)},
                                      std::pair{options.top, paintTop(sketch)}}) {
        if (std::string problem = platform::writePng(file, image); !problem.empty()) {
            written.error = file.string() + ": " + problem;
            return written;
        }
    }
    // `new` lists what is left to do (the tubes' mouths and cars) on `out`.
    std::ostringstream out;
    std::ostringstream err;
    // With tubes the fresh asset has errors until their entries are filled in below.
    const AuthoringResult created = createLevelFile(options, out, err);
    // Without tubes no later step would mend the errors, so they end the work here just as a
    // refusal does.
    if (created == AuthoringResult::Refused ||
        (created == AuthoringResult::HasErrors && sketch.tubes.empty())) {
        written.error = err.str();
        return written;
    }
    LevelAssetResult read = readLevelAsset(written.asset);
    if (read && !sketch.tubes.empty()) {
        if (std::string problem = fillTubes(sketch, *read.level); !problem.empty()) {
            written.error = written.asset.string() + ": " + problem;
            return written;
        }
        if (std::string problem = writeLevelAsset(written.asset, *read.level); !problem.empty()) {
            written.error = problem;
            return written;
        }
        read = readLevelAsset(written.asset);
    }
    // Catches a failure of either read: a failed first one skips the tube pass and lands here too.
    if (!read) {
        written.error = read.error;
        return written;
    }
    written.level = std::move(read.level);
    return written;
}

}  // namespace carpool::solver
