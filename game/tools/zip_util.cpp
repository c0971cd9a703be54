/*
 * Gives the archive helpers bodies that ignore their arguments: two return at once, and
 * ZipDirectoryContents answers with nullopt.
 */
#include "game/tools/zip_util.h"

namespace game {

void ZipUtil::Unzip(const std::string&, const std::string&) {}

void ZipUtil::Zip(const std::string&, const std::vector<std::string>&) {}

std::optional<std::vector<std::string>> ZipUtil::ZipDirectoryContents(const std::string&,
                                                                      const std::string&) {
    return std::nullopt;
}

}  // namespace game
