/*
 * The level authoring operations: decode the images of an existing asset again, create an asset
 * from two images, and check a list of assets. The first two load and decode everything in memory,
 * write the file, and only then validate what was written, so rule errors are reported but do not
 * stop the write. Refused means that a step failed before there was a result to judge, HasErrors
 * that a level was read or written but breaks rules. Errors go to `err`, sizes and lesser problems
 * to `out`.
 */
#include "board/level_authoring.hpp"

#include <algorithm>
#include <system_error>

#include "board/level_asset_file.hpp"
#include "board/level_scriptable.hpp"
#include "board/level_validation.hpp"

namespace carpool {

namespace {

namespace fs = std::filesystem;

// "W x H" of a decoded list (1 + the largest x and y), "empty" for none.
std::string listSize(const std::vector<LevelScriptable::Field>& fields) {
    if (fields.empty()) {
        return "empty";
    }
    // Coordinates start at 0, so the size is the largest one plus 1: a list whose largest x is 6
    // and largest y is 8 gives "7 x 9", even if cells in between are absent.
    int w = 0;
    int h = 0;
    for (const auto& f : fields) {
        w = std::max(w, f.x + 1);
        h = std::max(h, f.y + 1);
    }
    return std::to_string(w) + " x " + std::to_string(h);
}

// Prints each problem, errors on `err`; true when there is an error.
bool reportProblems(const fs::path& file, const std::vector<LevelProblem>& problems,
                    std::ostream& out, std::ostream& err) {
    // Problems that are not errors are printed too, but do not affect the result.
    for (const LevelProblem& p : problems) {
        (p.isError() ? err : out) << file.string() << ": " << p.text() << "\n";
    }
    return hasErrors(problems);
}

// The sizes of what was written and what is still to do, and every problem of it.
AuthoringResult reportDecoded(const fs::path& file, const LevelScriptable& level, std::ostream& out,
                              std::ostream& err) {
    out << file.string() << ": field_bottom " << listSize(level.field_bottom) << ", field_top "
        << listSize(level.field_top) << ", " << level.field_tube.size()
        << (level.field_tube.size() == 1 ? " tube" : " tubes") << "\n";
    // Validated without a slot count, unlike validateLevelFiles, which can pass one on.
    return reportProblems(file, validateLevel(level), out, err) ? AuthoringResult::HasErrors
                                                                : AuthoringResult::Done;
}

// The image path as the asset stores it: relative to the asset's folder where possible.
std::string storedImagePath(const fs::path& assetFile, const fs::path& image) {
    // Both paths are made absolute and normalised first, because a relative form can only be
    // worked out between paths with the same base. For levels/a.json and art/b.png it is
    // ../art/b.png. The comparison is on the text alone and follows no links.
    std::error_code ec;
    const fs::path folder = fs::absolute(assetFile, ec).parent_path().lexically_normal();
    const fs::path absolute = fs::absolute(image, ec).lexically_normal();
    const fs::path relative = absolute.lexically_relative(folder);
    // The relative path is empty when none exists, such as between two Windows drives; the
    // absolute one is stored then. Forward slashes keep the text the same on every platform.
    return (relative.empty() ? absolute : relative).generic_string();
}

}  // namespace

AuthoringResult decodeLevelFile(const fs::path& file, std::ostream& out, std::ostream& err) {
    LevelAssetResult read = readLevelAsset(file);
    if (!read) {
        err << read.error << "\n";
        return AuthoringResult::Refused;
    }
    LevelScriptable& level = *read.level;
    if (std::string problem = decodeLevelImages(file, level); !problem.empty()) {
        err << problem << "\n";
        return AuthoringResult::Refused;
    }
    // The first step that touches the file; a failed read or decode has returned by now and left
    // it as it was.
    if (std::string problem = writeLevelAsset(file, level); !problem.empty()) {
        err << problem << "\n";
        return AuthoringResult::Refused;
    }
    return reportDecoded(file, level, out, err);
}

AuthoringResult createLevelFile(const NewLevelOptions& options, std::ostream& out,
                                std::ostream& err) {
    std::error_code ec;
    if (!options.replace && fs::exists(options.file, ec)) {
        err << options.file.string() << ": already exists (--force replaces it)\n";
        return AuthoringResult::Refused;
    }
    // Only the design and the image paths are set by hand; the lists come from the images, and the
    // rest starts from the LevelScriptable defaults.
    LevelScriptable level;
    level.design = options.design;
    level.spr_bottom = storedImagePath(options.file, options.bottom);
    level.spr_top = storedImagePath(options.file, options.top);
    // Finds the images through the stored paths, not the given ones, so a path that does not lead
    // back from the asset's folder fails here, before anything is written.
    if (std::string problem = decodeLevelImages(options.file, level); !problem.empty()) {
        err << problem << "\n";
        return AuthoringResult::Refused;
    }
    if (std::string problem = writeLevelAsset(options.file, level); !problem.empty()) {
        err << problem << "\n";
        return AuthoringResult::Refused;
    }
    return reportDecoded(options.file, level, out, err);
}

AuthoringResult validateLevelFiles(const std::vector<fs::path>& files, std::optional<int> slotCount,
                                   std::ostream& out, std::ostream& err) {
    // Kept apart because they give different results, and an unreadable file outweighs errors
    // whatever the order of the files. One bad file does not stop the check of the others.
    bool errors = false;
    bool unreadable = false;
    for (const fs::path& file : files) {
        const LevelAssetResult read = readLevelAsset(file);
        if (!read) {
            err << read.error << "\n";
            (read.unreadable ? unreadable : errors) = true;
            continue;
        }
        // "ok" is printed only for a file without problems of any kind. One with lesser problems
        // gets their lines instead, yet still counts as passed.
        const std::vector<LevelProblem> problems = validateLevel(*read.level, slotCount);
        if (reportProblems(file, problems, out, err)) {
            errors = true;
        } else if (problems.empty()) {
            out << file.string() << ": ok\n";
        }
    }
    if (unreadable) return AuthoringResult::Refused;
    return errors ? AuthoringResult::HasErrors : AuthoringResult::Done;
}

}  // namespace carpool
