#pragma once
// A new empty folder for a test, under the system's temporary folder with a name no other
// run picks (mkdtemp), so two test runs at once never share one. It is removed with
// everything in it when the owner goes, also entries the test made unreadable.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace carpool::testing {

class TempFolder {
  public:
    // Named after the running test (or `stem`), with a unique suffix.
    TempFolder() : TempFolder(currentTestName()) {}
    explicit TempFolder(const std::string& stem) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) throw std::runtime_error("no temporary folder: " + error.message());
        std::string pattern = (base / ("carpool-" + stem + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        makeRemovable(path_);
        std::filesystem::remove_all(path_, error);
        if (error) ADD_FAILURE() << "cannot remove " << path_ << ": " << error.message();
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    // The running test's suite and name as a file name part ("" outside a test).
    static std::string currentTestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        }
        return name.substr(0, 80);
    }

    // Gives the owner back the rights to list and empty every folder inside, without
    // following links out of the folder.
    static void makeRemovable(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code ignored;
            if (!it->is_symlink(ignored) && it->is_directory(ignored)) makeRemovable(it->path());
        }
    }

    std::filesystem::path path_;
};

}  // namespace carpool::testing
