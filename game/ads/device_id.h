#pragma once

#include <string>
#include <string_view>

namespace game {

// The MD5 digest of `text` as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view text);

// The advert network's test-device form of this install's identifier: the MD5 of a random id
// made on first use and kept in `dataFolder`. A desktop has no secure device id of its own; a
// kept random one is what tells two installs apart and one install from itself. Without a
// folder, or when the id cannot be kept, the id holds for this run only (and says so once).
std::string AdvertisingDeviceId(const std::string& dataFolder);

}  // namespace game
