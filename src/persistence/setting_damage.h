#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/stored_settings.h"
#include "platform/store/key_value_store.h"

namespace dotori {

// "an int", "a text", ... as the save's messages name what a key holds.
std::string_view StoredKindName(engine::StoredKind kind);
engine::StoredKind StoredKindOf(SettingType type);

// Why loading refuses what `store` holds under the setting's key ("nickname holds an int, not a
// text"), or nothing when it loads it. A missing key is no damage: it loads as its default.
// Loading and `save inspect` both judge with this, so they never disagree.
std::optional<std::string> SettingDamage(const engine::KeyValueStore& store, const StoredSetting& setting);

}  // namespace dotori
