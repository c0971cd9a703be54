/*
 * Gives each install a stable MD5 string made from a random id. A call first tries the id file in
 * the data folder, and replaces it when it is missing or does not hold a well-formed id. If the
 * new id cannot be written, or no folder is given, an id held in memory for the run takes over.
 * Either way the id is hashed last, so callers receive the digest and not the id itself.
 */
#include "game/ads/device_id.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/assert.h"
#include "engine/core/file_writer.h"
#include "engine/core/log.h"

namespace game {
namespace {

constexpr const char* InstallIdFile = "install-id";
// Two digits for each of the 16 random bytes NewInstallId draws.
constexpr std::size_t InstallIdDigits = 32;

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The high half goes first, so byte 0x3f becomes "3f".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

// Accepts just the form Hex writes; an uppercase digit or trailing space fails, and KeptInstallId
// then makes a new id.
bool IsInstallId(const std::string& text) {
    return text.size() == InstallIdDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewInstallId() {
    std::random_device entropy;
    unsigned char bytes[InstallIdDigits / 2];
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(entropy() & 0xff);
    }
    return Hex(bytes, sizeof bytes);
}

// The id kept in the folder, made and kept there on first use; empty when it cannot be kept.
std::string KeptInstallId(const std::string& dataFolder) {
    const std::filesystem::path path = std::filesystem::path(dataFolder) / InstallIdFile;
    std::ifstream in(path);
    std::string kept;
    if (in && std::getline(in, kept) && IsInstallId(kept)) {
        return kept;
    }
    std::string made = NewInstallId();
    // Passing an error code keeps a filesystem error from throwing. It is not read, because the
    // write below decides whether the id was kept.
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (const engine::Status written = engine::WriteFile(path.string(), made + "\n"); !written) {
        engine::Log::Warning("the install id cannot be kept (%s); it holds for this run only",
                             written.error().c_str());
        return {};
    }
    return made;
}

}  // namespace

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const int done = EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    CAKERUN_ASSERT(done == 1 && length == 16, "the MD5 digest is available");
    return Hex(digest, length);
}

std::string AdvertisingDeviceId(const std::string& dataFolder) {
    // Made once per process, so repeated calls that fall back to it return the same digest.
    static const std::string runOnly = NewInstallId();
    std::string id = dataFolder.empty() ? std::string() : KeptInstallId(dataFolder);
    if (id.empty()) {
        id = runOnly;
    }
    return Md5Hex(id);
}

}  // namespace game
