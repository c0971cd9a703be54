#include "app/option_checks.h"

#include <filesystem>

#include "engine/reflect/readable_file.h"

namespace app {
namespace {

engine::Status CheckContentFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::status(folder, ec).type();
    if (type == fs::file_type::not_found) {
        return engine::Fail(folder + ": there is no such folder");
    }
    if (type != fs::file_type::directory) {
        return engine::Fail(folder + ": is a file, not a folder");
    }
    const std::string project = (fs::path(folder) / "project.json").string();
    // Only a lookup that succeeded may say the file is absent; if the lookup itself failed,
    // CheckReadableFile below gives the reason.
    if (!fs::exists(project, ec) && !ec) {
        return engine::Fail(folder + ": holds no project.json, so it is not a game's content");
    }
    return engine::CheckReadableFile(project);
}

}  // namespace

engine::Status CheckOptions(const Options& options) {
    if (options.headless && !options.screenshotFile.empty()) {
        return engine::Fail("--screenshot draws the game, so it does not go with --headless");
    }
    if (!options.iconsFolder.empty() && (options.headless || !options.screenshotFile.empty())) {
        return engine::Fail(
            "--icons draws the shop's items, so it goes with neither --headless nor --screenshot");
    }
    if (options.autoplay && (options.tapStart || !options.inputFile.empty())) {
        return engine::Fail(
            "--autoplay taps and steers by itself, so it goes with neither --tap-start nor "
            "--input");
    }
    if (!options.screenshotFile.empty() && options.frames < 1) {
        return engine::Fail("--screenshot needs at least one frame (--frames 1 or more)");
    }
    if (!options.inputFile.empty()) {
        if (const engine::Status input = engine::CheckReadableFile(options.inputFile); !input) {
            return engine::Fail("--input: " + input.error());
        }
    }
    if (const engine::Status content = CheckContentFolder(options.contentDir); !content) {
        return engine::Fail("--content: " + content.error());
    }
    return {};
}

}  // namespace app
