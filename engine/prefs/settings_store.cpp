/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "engine/prefs/settings_store.h"

namespace engine {

SettingsStore::~SettingsStore() = default;

}  // namespace engine
