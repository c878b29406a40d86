#pragma once

#include <nlohmann/json.hpp>

#include "platform/store/key_value_store.h"

namespace dotori {

// The --dump-state sections "records" (the registry's four records) and "settings" (the
// scalar settings as the settings holder has them, or as stored when there is none).
void RegisterSaveStateDump();

// The 26 stored settings by key; a key the store lacks is null.
nlohmann::ordered_json StoredSettingsJson(const engine::KeyValueStore& store);

}  // namespace dotori
