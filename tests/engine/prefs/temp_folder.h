#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace engine::prefs_test {

// A fresh folder under the system temp folder, removed with everything in it at the end of the
// scope. The name is random so that test processes running side by side never share one.
class TempFolder {
  public:
    TempFolder() {
        std::random_device random;
        std::error_code ec;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("cakerun-prefs-" + std::to_string(random()) + "-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_, ec));
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::prefs_test
